// The scenes of a minigame's ordinary course, each run on the virtual clock.
#include <gtest/gtest.h>

#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "foundation/game_input.hpp"
#include "minigame/config/checksum.hpp"
#include "minigame/world/level.hpp"
#include "platform/input.hpp"
#include "platform/screen_grab.hpp"
#include "scene_fixture.hpp"

namespace {

using Names = std::vector<std::string>;

// The countdown starts with 100 seconds and its timer running, and the no-penalty timer runs for
// 500 ms; the checks after the scene show which of them the message lets run.
TEST_F(SceneTest, LevelMessageStandsItsTimeWhileTheCountdownTicks) {
    Start("hogger", 3, 2);
    auto clock = std::make_shared<TClock>();
    clock->numSecsLeft = 100;
    clock->clockTimer->Start(0);
    game->monitor->clock = clock;
    auto noPenalty = game->noPenaltyTimer;
    noPenalty->Start(500);
    TSoundLog sounds;
    TSceneHarness harness;
    harness.SaveFrame(30, FramePath("level_message"));
    const int frames = harness.Run([&] { game->SceneNewLevel(0); });
    // 1200 ms is (1200+15)/16 = 75 frames.
    EXPECT_FRAMES(frames, FramesOf(1200));
    EXPECT_EQ(sounds.Started(), Names{"sndMinigameLevelUp"});
    // The clock's tick ran through the message; the runner's own timers stood still.
    EXPECT_FALSE(clock->clockTimer->isOn());
    EXPECT_TRUE(noPenalty->isOn());
}

TEST_F(SceneTest, GetReadyPulsesForItsTimeUnlessTheGameIsLost) {
    Start("hogger", 3, 0);
    TSceneHarness harness;
    harness.SaveFrame(10, FramePath("get_ready"));
    EXPECT_FRAMES(harness.Run([&] { game->SceneGetReady(0, 1200); }), FramesOf(1200));
    game->doLoseGame = 1;
    // With the game marked lost, the scene returns before flipping any frame.
    EXPECT_EQ(harness.Run([&] { game->SceneGetReady(1, 1200); }), 0);
}

TEST_F(SceneTest, ResetLevelExplodesThePlayerFor400Ms) {
    Start("hogger", 3, 0);
    TSoundLog sounds;
    TSceneHarness harness;
    harness.SaveFrame(8, FramePath("reset_level"));
    // 400 ms is 25 frames.
    EXPECT_FRAMES(harness.Run([&] { game->SceneResetLevel(); }), FramesOf(400));
    EXPECT_EQ(sounds.Started(), Names{"sndMinigameExplode"});
}

TEST_F(SceneTest, FirstLevelZoomsInThenGetsReadyAndSwallowsFire) {
    Start("hogger", 3, 0);
    TSceneHarness harness;
    harness.SaveFrame(20, FramePath("transition_in"));
    harness.PressAt(60, vk::SPACE);
    const int frames = harness.Run([&] { game->SceneNewLevel(0); });
    // The zoom takes 47 frames and get-ready takes 75, for 122; the press at frame 60 falls inside
    // the scene.
    EXPECT_FRAMES(frames, FramesOf(750) + FramesOf(1200));
    EXPECT_EQ(game->isTransition, 0);
    // Zero here shows that the scene consumed the press at frame 60.
    EXPECT_EQ(InputFireHit(), 0);
}

TEST_F(SceneTest, SpecialMinigameOpensWithItsTreasureInsteadOfTheZoom) {
    Start("hogger", 3, 0);
    game->isSpecial = 1;
    TSoundLog sounds;
    TSceneHarness harness;
    // The treasure takes 238 frames and get-ready takes 75; unlike SceneTreasure run alone, this
    // opening does not record the treasure in the profile.
    EXPECT_FRAMES(harness.Run([&] { game->SceneNewLevel(0); }), FramesOf(3800) + FramesOf(1200));
    EXPECT_EQ(sounds.Started(), Names{"sndMinigameTreasure"});
    EXPECT_FALSE(profile->HasTreasure("hogger"));
}

TEST_F(SceneTest, PerfectTwoLevelGameWithMultiplierTwoEndsDoublePerfect) {
    // Level index 1 is the last of two, so the transition out ends the game.
    Start("hogger", 2, 1);
    game->multiplier = 2;
    EXPECT_EQ(game->GetClearMessage1(), "DOUBLE PERFECT!");
    EXPECT_EQ(game->GetClearMessage2(), "2000 POINTS");
    TSceneHarness harness;
    harness.SaveFrame(20, FramePath("transition_out"));
    const int frames = harness.Run([&] { game->SceneTransitionOut(); });
    // 1000 ms and 750 ms come to 63 + 47 = 110 frames.
    EXPECT_FRAMES(frames, FramesOf(1000) + FramesOf(750));
    EXPECT_EQ(game->checksum, ComputeMinigameChecksum("hogger"));

    // The remaining messages are checked by changing the flags alone, without running the scene
    // again.
    game->isPerfect = 0;
    EXPECT_EQ(game->GetClearMessage1(), "GAME CLEARED");
    EXPECT_EQ(game->GetClearMessage2(), "");
    game->isPerfect = 1;
    game->multiplier = 3;
    EXPECT_EQ(game->GetClearMessage1(), "TRIPLE PERFECT!");
    game->multiplier = 1;
    EXPECT_EQ(game->GetClearMessage1(), "PERFECT GAME!");
}

TEST_F(SceneTest, VectorHeroZoomsOutInsideThePlayScreenBelowTheEndText) {
    Start("shape_invaders", 2, 1);
    game->isPerfect = 1;
    // The end text alone (before the zoom) against the zoom's last frame: the outline may change only
    // the play screen's rows below the text's lines ("1000 POINTS" ends above row 330).
    std::shared_ptr<TPixmap> textOnly, last;
    TSceneHarness harness;
    harness.EachFrame([&](int frame) {
        (frame == 10 ? textOnly : last) = ImgGrabPixmap(0, 0, 800, 600);
    });
    harness.Run([&] { game->SceneTransitionOut(); });
    ASSERT_TRUE(textOnly && last);
    int changedOutside = 0, changedInside = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) {
            const size_t i = size_t(y * 800 + x);
            if (textOnly->argb[i] == last->argb[i]) continue;
            (x >= 130 && x < 670 && y >= 330 && y < 520 ? changedInside : changedOutside) += 1;
        }
    EXPECT_EQ(changedOutside, 0);
    EXPECT_GT(changedInside, 500);  // the outline is still drawn
}

TEST_F(SceneTest, ClearedVirusLevelHoldsItsEndTextByMultiplier) {
    struct Case {
        int perfect, multiplier, ms;
        Names sounds;
    } cases[] = {
        {1, 1, 1800, {"sndMinigamePerfect"}},
        {1, 2, 1500, {"sndMinigamePerfectDouble"}},
        {1, 3, 2000, {"sndMinigamePerfectTriple"}},
        {0, 1, 1200, {"sndMinigameGameComplete"}},
    };
    for (const auto& c : cases) {
        Start("hogger", 4, 3);
        game->isVirus = 1;
        game->isPerfect = c.perfect;
        game->multiplier = c.multiplier;
        TSoundLog sounds;
        TSceneHarness harness;
        // The extra frame comes before the timed hold; for multiplier 2 the total is 1 + 94 = 95.
        EXPECT_FRAMES(harness.Run([&] { game->SceneGameCleared(); }), 1 + FramesOf(c.ms)) << c.multiplier;
        EXPECT_EQ(sounds.Started(), c.sounds);
        EXPECT_EQ(game->checksum, ComputeMinigameChecksum("hogger"));
        game->Cleanup();
    }
}

}  // namespace
