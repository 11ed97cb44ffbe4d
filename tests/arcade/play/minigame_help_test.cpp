// The first-time help inside a minigame, through the game's own loop: the first mistake, the first
// bonus letter and the first counter step each open their box once, and the countdown stands still
// while one is open. The 1-dollar dash never explains the next token.
#include "arcade_play_fixture.hpp"

#include <string>
#include <vector>

#include "platform/clock.hpp"

namespace {

using MinigameHelpTest = ArcadePlayTest;

TEST_F(MinigameHelpTest, EachMinigameHelpOpensOnceAndTheCountdownStandsStillMeanwhile) {
    struct Cause {
        const char* effect;
        int TProfile::*flag;
    } causes[] = {{"LOSE_LIFE", &TProfile::isFirstMistake},
                  {"BONUS", &TProfile::isFirstBonus},
                  {"COUNTER", &TProfile::isFirstCounter}};
    // Each cause twice, 60 frames apart from a second into the level (past the grace after its start):
    // the first one explains itself, the second does not.
    std::vector<int> opened(6, 0);
    size_t step = 0;
    int stepFrame = 60, helpFrames = 0, openedAt = 0, secsAtOpen = -1;
    bool clockStill = true;
    TMiniGame& runner = Enter(game->currentRow->cabinets->First(), 4);  // hogger: a counter of 10
    director = [&] {
        if (game->isRenderingHelp) {
            if (helpFrames++ == 0) {
                ++opened[step];
                openedAt = GameMillisecs();
                secsAtOpen = game->clock->numSecsLeft;
            }
            clockStill &= game->clock->numSecsLeft == secsAtOpen && game->clock->clockTimer->pauseMS != 0;
            if (GameMillisecs() - openedAt > 1500) InjectKeyPress(vk::SPACE);  // read for a while
            return;
        }
        helpFrames = 0;
        if (step == 6) return Leave();
        if (frame == stepFrame + 1) Happen(runner, {causes[step / 2].effect});
        if (frame >= stepFrame + 60) ++step, stepFrame = frame;
    };
    game->MainLoop();
    EXPECT_EQ(opened, (std::vector<int>{1, 0, 1, 0, 1, 0}));
    EXPECT_TRUE(clockStill);
    TProfile restarted;  // what the next run reads
    restarted.SetDefaults();
    restarted.LoadState();
    for (const Cause& c : causes) {
        EXPECT_EQ(profile.get()->*c.flag, 0) << c.effect;
        EXPECT_EQ(restarted.*c.flag, 0) << c.effect;
    }
    EXPECT_EQ(restarted.isFirstMinigame, 1) << "only the boxes shown are marked";
}

TEST_F(MinigameHelpTest, TheOneDollarDashNeverExplainsTheNextToken) {
    NewGame(PLAYMODE_1DOLLAR);
    ASSERT_EQ(profile->isFirstMinigame, 1);
    int backAt = 0, helps = 0;
    Enter(game->currentRow->cabinets->First(), game->numTokens);
    director = [&] {
        helps += game->isRenderingHelp;
        if (gameState == GAMESTATE_MINIGAME && game->minigame) game->minigame->isWon = 1;
        if (gameState == GAMESTATE_FLOOR && !backAt) backAt = frame;
        // Well past the hero's coming out and the half second after it.
        if (backAt && frame > backAt + 90) Leave();
    };
    game->MainLoop();
    EXPECT_GT(backAt, 0);
    EXPECT_EQ(helps, 0);
    EXPECT_EQ(profile->isFirstMinigame, 1);
    EXPECT_FALSE(game->firstGameHelpTimer->isOn());
}

}  // namespace
