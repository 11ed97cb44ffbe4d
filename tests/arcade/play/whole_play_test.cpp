// Whole plays of the first arcade from the splash screen: the coin, start, the menus, the floor's
// three rows, the boss area and the results.
#include "whole_play_fixture.hpp"

namespace {

TEST_F(WholePlayTest, TheFirstArcadeIsWonThroughItsRowsAndBossAndAfterARestartLostOnItsSecondGame) {
    SeedRandom(7);
    std::vector<int> rowsSeen;
    std::set<int> multipliers;
    bool bossAreaSeen = false;
    const auto direct = directed->onGameFrame;
    directed->onGameFrame = [&](TGame1* g) {
        direct(g);
        if (gameState != GAMESTATE_FLOOR) return;
        if (rowsSeen.empty() || rowsSeen.back() != g->rowIndex) rowsSeen.push_back(g->rowIndex);
        bossAreaSeen |= g->isBossArea == 1;
        if (g->insertAnimTimer->isOn() && g->selected) multipliers.insert(g->selected->multiplier);
    };
    Play(true);
    EXPECT_EQ(rowsSeen, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(bossAreaSeen);
    EXPECT_EQ(multipliers, (std::set<int>{1, 2, 3}));  // the double cabinet, and one taken back at triple
    ASSERT_EQ(games.size(), 13u);  // four cabinets a row, then the boss
    EXPECT_EQ(games.back(), "star_chores*");
    EXPECT_EQ(ended.isWon, 1);
    EXPECT_EQ(ended.numGamesWon, 13);
    EXPECT_GE(helps, 2);  // after the first minigame; the first double-score cabinet
    const int wonScore = ended.score;
    EXPECT_GT(wonScore, 0);
    EXPECT_EQ(ScoreFile(), "ARCADE1 " + std::to_string(wonScore) + ",1,1\r\nFORCE_UNLOCK 0\r\n");

    // A restart reads the profile afresh: the helps shown stay away, the arcade's record stays.
    profile = std::make_shared<TProfile>();
    profile->SetDefaults();
    profile->LoadState();
    profile->LoadScores();
    profile->musicVolume = 0;
    EXPECT_EQ(profile->isFirstMinigame, 0);
    EXPECT_EQ(profile->isFirstMultiplier, 0);
    multipliers.clear();
    Play(false);
    EXPECT_EQ(games.size(), 2u);
    EXPECT_EQ(ended.isWon, 0);
    EXPECT_EQ(ended.numGamesWon, 1);
    EXPECT_EQ(helps, 0);  // not even after the first minigame won
    EXPECT_EQ(ScoreFile(), "ARCADE1 " + std::to_string(std::max(wonScore, ended.score)) + ",1,2\r\nFORCE_UNLOCK 0\r\n");
}

}  // namespace
