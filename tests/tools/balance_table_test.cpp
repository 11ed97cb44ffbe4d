// The balance table plays one level of a folder on a seed and prints its row; a folder that is not
// there is an error before any play.
#include <gtest/gtest.h>

#include <regex>

#include "test_support.hpp"

TEST(BalanceTable, PlaysOneLevelIntoARowOrSaysWhatIsMissing) {
    const TToolRun row = RunBuiltTool("balance_table", "--game air_supply --level 1 --seeds 7 --random-seeds 1 --random-seconds 5");
    EXPECT_EQ(row.code, 0) << row.output;
    // game, level, won, play time, mistakes, cost, random mistakes a minute and random wins.
    EXPECT_TRUE(std::regex_search(row.output, std::regex(R"(\nair_supply +1 +1/1 +[0-9.]+ \([0-9.-]+\) +[0-9]+ \(.*\) +[0-9.]+ +[01]/1\n)")))
        << row.output;
    EXPECT_FALSE(std::regex_search(row.output, std::regex(R"(\nair_supply +2 )"))) << "only the level asked for";

    const TToolRun missing = RunBuiltTool("balance_table", "--game no_such_game");
    EXPECT_EQ(missing.code, 2);
    EXPECT_NE(missing.output.find("no minigame folder no_such_game"), std::string::npos) << missing.output;
}

// One process plays a level's runs one after another; a seed must play the same after another run as
// alone, scenes included (here a reset after the hog's mistake), or the table's spread is noise.
TEST(BalanceTable, ASeedPlaysTheSameAfterAnotherRun) {
    const TToolRun row = RunBuiltTool("balance_table", "--game hogger --level 2 --seeds 8,8,8 --random-seeds 1 --random-seconds 1");
    ASSERT_EQ(row.code, 0) << row.output;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(row.output, m, std::regex(R"(\nhogger +2 +3/3 .* ([0-9]+) \(([0-9]+)-([0-9]+)\) +([0-9.]+) \(([0-9.]+)-([0-9.]+)\))")))
        << row.output;
    EXPECT_GE(std::stoi(m[1]), 1) << "the runs should hold a mistake and its reset scene; pick a seed that does";
    EXPECT_EQ(m[2], m[3]) << row.output;
    EXPECT_EQ(m[5], m[6]) << row.output;
}
