// The balance table plays one level of a folder on a seed and prints its row, or whole games of an
// arcade; a folder or an arcade that is not there is an error before any play.
#include <gtest/gtest.h>

#include <regex>
#include <utility>

#include "players/key_delay.hpp"
#include "test_support.hpp"

TEST(BalanceTable, PlaysOneLevelIntoARowOrSaysWhatIsMissing) {
    const TToolRun row =
        RunBuiltTool("balance_table", "--game air_supply --level 1 --seeds 7 --check-seeds 8 --delay-ms 0 --random-seeds 1 --random-seconds 5");
    EXPECT_EQ(row.code, 0) << row.output;
    // game, level, won, play time, mistakes, scene time, cost, the check seeds' wins and cost, random
    // mistakes a minute and random wins.
    const std::string spread = R"([0-9.]+ \([0-9.]+-[0-9.]+\))";
    EXPECT_TRUE(std::regex_search(row.output, std::regex(R"(\nair_supply +1 +1/1 +)" + spread + " +" + spread + " +" + spread +
                                                         " +" + spread + " +[01]/1 +" + spread + R"( +[0-9.]+ +[01]/1\n)")))
        << row.output;
    EXPECT_FALSE(std::regex_search(row.output, std::regex(R"(\nair_supply +2 )"))) << "only the level asked for";

    const TToolRun missing = RunBuiltTool("balance_table", "--game no_such_game");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.output.find("no minigame folder no_such_game"), std::string::npos) << missing.output;
}

// A boss game played whole, four levels on three lives: a won run ends as the virus dies, and is not
// left waiting in the closing scenes for a press that no one gives.
TEST(BalanceTable, ABossGameWonEndsAsTheVirusDies) {
    const TToolRun row =
        RunBuiltTool("balance_table", "--game fortran --boss --seeds 7 --check-seeds 8 --random-seeds 1 --random-seconds 1");
    ASSERT_EQ(row.code, 0) << row.output;
    EXPECT_TRUE(std::regex_search(row.output, std::regex(R"(\nfortran +boss +1/1 )"))) << row.output;
}

// A person's reaction: each frame's keys come out the delay later, in order, nothing held before.
TEST(BalanceTable, KeysComeOutAReactionLate) {
    for (const auto& [delayMs, frames] : {std::pair{0, 0}, {250, 15}, {100, 6}}) {
        TKeyDelay delay(delayMs);
        for (int frame = 0; frame < 40; ++frame) {
            TKeys chosen;
            chosen.left = frame % 2 == 0, chosen.fire = frame % 3 == 0;
            const TKeys out = delay.Pass(chosen);
            const int from = frame - frames;
            EXPECT_EQ(out.left, from >= 0 && from % 2 == 0) << delayMs << " ms, frame " << frame;
            EXPECT_EQ(out.fire, from >= 0 && from % 3 == 0) << delayMs << " ms, frame " << frame;
        }
    }
}

// One process plays a level's runs one after another; a seed must play the same after another run as
// alone, scenes included (here a reset after the hog's mistake), or the table's spread is noise.
TEST(BalanceTable, ASeedPlaysTheSameAfterAnotherRun) {
    const TToolRun row =
        RunBuiltTool("balance_table", "--game hogger --level 2 --seeds 7,7,7 --check-seeds 7 --random-seeds 1 --random-seconds 1");
    ASSERT_EQ(row.code, 0) << row.output;
    std::smatch m;
    const std::string spread = R"(([0-9.]+) \(([0-9.]+)-([0-9.]+)\))";
    ASSERT_TRUE(std::regex_search(row.output, m, std::regex(R"(\nhogger +2 +3/3 +)" + spread + " +" + spread + " +" + spread + " +" + spread)))
        << row.output;
    EXPECT_GE(std::stoi(m[4]), 1) << "the runs should hold a mistake and its reset scene; pick a seed that does";
    for (int column : {1, 4, 7, 10}) EXPECT_EQ(m[column + 1], m[column + 2]) << row.output;
    // The reset after a mistake and the level's opening are countdown time too.
    EXPECT_GT(std::stod(m[7]), 1.2 * std::stoi(m[4])) << row.output;
}

// A whole game of the first arcade on the countdown of EASY, cut short after 40 s: a row with the
// seconds left and where the countdown went, which adds up to what the countdown lost, and the
// summary of the run. A bad arcade is an error before any play.
TEST(BalanceTable, PlaysAWholeArcadeAndSaysWhereTheCountdownWent) {
    const TToolRun table = RunBuiltTool("balance_table", "--arcade 1 --time-limit EASY --seeds 7 --cap 40");
    ASSERT_EQ(table.code, 0) << table.output;
    // arcade, limit, seed, delay, input, the three rows' seconds left, the boss, the seconds left and
    // used, play, mistakes, their penalty, scenes, floor, the time run on at 0, the end and the
    // minigame and level it came in (40 s take the first cabinet, Shape Invaders, into its level 2).
    std::smatch m;
    ASSERT_TRUE(std::regex_search(table.output, m, std::regex(R"(\n1 +EASY +7 +250 +rules +- +- +- +- +(\d+) +(\d+) +(\d+) +(\d+) +(\d+) +(\d+) +(\d+) +0 +capped +shape_invaders:2\n)")))
        << table.output;
    const int left = std::stoi(m[1]), used = std::stoi(m[2]), play = std::stoi(m[3]), mistakes = std::stoi(m[4]),
              penalty = std::stoi(m[5]), scenes = std::stoi(m[6]), floor = std::stoi(m[7]);
    EXPECT_EQ(used, 14 * 60 - left) << "EASY starts at 14:00";
    EXPECT_EQ(used, play + penalty + scenes + floor);
    EXPECT_EQ(penalty, 5 * mistakes);
    EXPECT_GE(used, 40);  // the cap counts game time from the first floor frame
    // The first cabinet's insert, warp and get-ready, then its level.
    EXPECT_GE(scenes, 3);
    EXPECT_GT(play, 20);
    EXPECT_TRUE(std::regex_search(table.output, std::regex(R"(\n1 EASY delay 250 rules: first row finished 0/1, boss reached 0/1, .*boss won 0/1; medians: used )" +
                                                           std::to_string(used) + ", play " + std::to_string(play))))
        << table.output;

    const TToolRun bad = RunBuiltTool("balance_table", "--arcade 4");
    EXPECT_EQ(bad.code, 2);
    EXPECT_NE(bad.output.find("--arcade takes 1, 2, 3, mystery or all"), std::string::npos) << bad.output;
}
