// What the arcade game takes back from a minigame it ran: the score and bonuses, the result record,
// the history of perfect games, the escaping virus and the hero coming out. Each minigame is entered
// the way the game enters it and is ended in one frame of the game's minigame loop.
#include "arcade_play_fixture.hpp"

#include <string>
#include <vector>

namespace {

class MinigameResultsTest : public ArcadePlayTest {
protected:
    void SetUp() override {
        ArcadePlayTest::SetUp();
        profile->isFirstMistake = 0;  // the help would wait for a press
        // The countdown stands still: the seconds a result counts are its penalties and its multiplier's.
        game->clock->clockTimer->Stop();
        row0 = game->currentRow->cabinets->ToVector();
        for (const auto& c : row0) c->hasVirus = 0;
    }
    std::vector<std::shared_ptr<TCabinet>> row0;  // at x 101, 253, 405, 557 and 709
};

TEST_F(MinigameResultsTest, AWonMinigameGivesItsScoreResultHistoryAndWayOut) {
    struct Case {
        const char* what;
        int cabinet, multiplier;
        bool virus, mistake;
        const char* history;   // the entry it adds to the perfect history
        const char* scoreText;  // of its result record
        int numSecs;            // seconds played (a mistake costs 5) and 5 per multiplier step
        float virusX;           // where the escaping virus starts; 0: none escapes
        int emergeMs;           // before the hero comes out
    } cases[] = {
        {"plain", 0, 1, false, false, "1", "1234", 5, 0, 500},
        {"double", 1, 2, false, false, "2", "1234x2", 10, 0, 500},
        {"triple with a mistake", 2, 3, false, true, "0", "1234", 10, 0, 500},
        {"triple virus", 3, 3, true, false, "3", "1234x3", 15, 680, 800},
        {"virus, the hero far right", 4, 1, true, false, "1", "1234", 5, 750, 800},
    };
    std::vector<std::string> history;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto& cabinet = row0[size_t(c.cabinet)];
        cabinet->multiplier = c.multiplier;
        cabinet->hasVirus = c.virus;
        const int scoreBefore = game->score, perfectBefore = game->numPerfectGames;
        TMiniGame& runner = Enter(cabinet, c.virus ? 1 : 4);
        EXPECT_EQ(runner.numLevels, c.virus ? 4 : 1);
        Happen(runner, {"SCORE(1234)"});
        if (c.mistake) Happen(runner, {"LOSE_LIFE"});
        runner.isWon = 1;
        game->LoopMinigame();

        EXPECT_EQ(game->minigame, nullptr);
        EXPECT_EQ(gameState, GAMESTATE_FLOOR);
        EXPECT_EQ(cabinet->isCompleted, 1);
        EXPECT_EQ(game->score, scoreBefore + 1234);
        EXPECT_EQ(game->numPerfectGames, perfectBefore + (c.mistake ? 0 : 1));
        history.push_back(c.history);
        EXPECT_EQ(game->perfectHistory, history);
        const auto result = game->gameResults.Last();
        EXPECT_EQ(result->score, c.scoreText);
        EXPECT_EQ(result->numSecs, c.numSecs);
        if (c.virusX > 0) {
            EXPECT_FLOAT_EQ(game->flyingVirusX, c.virusX);
            EXPECT_EQ(game->currentRow->isCompleted, 1);
            EXPECT_EQ(game->hidePellox, 1);
            EXPECT_TRUE(game->preEmergeTimer->isOn());
            EXPECT_FALSE(game->emergeTimer->isOn());
            EXPECT_EQ(game->preEmergeTimer->currentDuration, c.emergeMs);
        } else {
            EXPECT_TRUE(game->emergeTimer->isOn());
            EXPECT_FALSE(game->preEmergeTimer->isOn());
            EXPECT_EQ(game->emergeTimer->currentDuration, c.emergeMs);
        }
        game->preEmergeTimer->Stop();
        game->emergeTimer->Stop();
    }
}

TEST_F(MinigameResultsTest, AVirusCabinetLostOnItsFourthLevelCountsMinusFourAndEndsTheGame) {
    row0[4]->hasVirus = 1;
    TMiniGame& runner = Enter(row0[4], 1, 3);
    runner.doLoseGame = 1;
    game->LoopMinigame();
    EXPECT_EQ(gameState, GAMESTATE_GAME_LOST);
    EXPECT_EQ(game->gameResults.Last()->numSecs, -4);
    EXPECT_EQ(game->clock->numSecsLeft, 0);
    EXPECT_EQ(game->numGamesWon, 0);
}

TEST_F(MinigameResultsTest, TheBossBeatenWithTwoLivesLeftPaysSevenThousandAndTwelveInTheMysteryMix) {
    struct Case {
        int playMode, bonus;
    } cases[] = {{PLAYMODE_ARCADE, 7000}, {PLAYMODE_MYSTERY, 12000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playMode);
        if (game->playMode != c.playMode) NewGame(c.playMode);
        const int before = game->score;
        TMiniGame& runner = Enter(game->boss, 1);  // the chick's token
        EXPECT_EQ(runner.isBoss, 1);
        Happen(runner, {"SCORE(500)"});
        Happen(runner, {"LOSE_LIFE"});
        ASSERT_EQ(runner.numLives, 2);
        runner.isWon = 1;
        game->LoopMinigame();
        EXPECT_EQ(gameState, GAMESTATE_GAME_WON);
        EXPECT_EQ(game->isWon, 1);
        EXPECT_EQ(game->finalLives, 2);
        EXPECT_EQ(game->score, before + 500 + c.bonus);
    }
}

// Sums past the 32-bit range, from a damaged minigame, stay at its end instead of turning negative.
TEST_F(MinigameResultsTest, TheScoreStopsAtTheTopOfItsRange) {
    game->score = 2'000'000'000;
    TMiniGame& runner = Enter(game->boss, 1);
    Happen(runner, {"SCORE(2000000000)"});
    runner.isWon = 1;
    game->LoopMinigame();
    EXPECT_EQ(game->score, INT32_MAX);
    game->AddScore(1000);
    EXPECT_EQ(game->targetScore, INT32_MAX);
    // The boss's bonus for lives left, from lives no level gives.
    NewGame(PLAYMODE_ARCADE);
    TMiniGame& boss = Enter(game->boss, 1);
    boss.numLives = 3'000'000;
    boss.isWon = 1;
    game->LoopMinigame();
    EXPECT_EQ(game->score, INT32_MAX);
}

}  // namespace
