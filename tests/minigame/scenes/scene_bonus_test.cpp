// The rewarding scenes and the blinks.
#include <gtest/gtest.h>

#include <functional>

#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/game_input.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/sound.hpp"
#include "scene_fixture.hpp"
#include "test_support.hpp"

namespace {

using Names = std::vector<std::string>;

// Set 1 lasts 2100 ms, which is FramesOf 132, with sndMinigameBonusSet; set 2 lasts 4500 ms, which
// is 282 frames, with the last-set sound. Each case starts a fresh game and ends with Cleanup so
// the next Start begins clean.
TEST_F(SceneTest, BonusWordSceneLastsByItsWord) {
    struct Case {
        int set, ms;
        const char* sound;
    } cases[] = {{1, 2100, "sndMinigameBonusSet"}, {2, 4500, "sndMinigameBonusSetLast"}};
    for (const auto& c : cases) {
        Start("hogger", 3, 0);
        game->bonusSet = c.set;
        // Made after Start, so sounds played while the level loads are not in the log.
        TSoundLog sounds;
        TSceneHarness harness;
        harness.SaveFrame(40, FramePath("bonus_word" + std::to_string(c.set)));
        EXPECT_FRAMES(harness.Run([&] { game->SceneBonus(); }), FramesOf(c.ms)) << c.set;
        EXPECT_EQ(sounds.Started(), Names{c.sound});
        game->Cleanup();
    }
}

// FramesOf(4500) is (4500+15)/16 = 282 frames, within one either way.
TEST_F(SceneTest, AllPerfectSceneShowsItsAwardForFourAndAHalfSeconds) {
    Start("hogger", 4, 3);
    TSoundLog sounds;
    TSceneHarness harness;
    harness.SaveFrame(40, FramePath("all_perfect"));
    EXPECT_FRAMES(harness.Run([&] { game->SceneAllPerfect(10000); }), FramesOf(4500));
    EXPECT_EQ(sounds.Started(), Names{"sndMinigameBonusSetLast"});
}

TEST_F(SceneTest, TreasureSceneRecordsTheTreasureAndStopsItsSoundWhenSkipped) {
    Start("hogger", 3, 0);
    {
        TSoundLog sounds;
        TSceneHarness harness;
        harness.SaveFrame(40, FramePath("treasure"));
        // The full scene is 3800 ms, which is (3800+15)/16 = 238 frames.
        EXPECT_FRAMES(harness.Run([&] { game->SceneTreasure(); }), FramesOf(3800));
        EXPECT_EQ(sounds.Started(), Names{"sndMinigameTreasure"});
        EXPECT_TRUE(profile->HasTreasure("hogger"));
    }
    // Erased so the second, skipped run must record the treasure afresh.
    profile->EraseTreasures();
    TSceneHarness harness;
    harness.PressAt(5, vk::SPACE);  // read before the fifth frame
    TSoundLog sounds;
    // A press read while building frame 5 ends the scene after flipping 4 frames.
    EXPECT_EQ(harness.Run([&] { game->SceneTreasure(); }), 4);
    ASSERT_EQ(sounds.Started(), Names{"sndMinigameTreasure"});
    // The channel kept in the first event shows that the skip stopped the sound.
    EXPECT_FALSE(SndChannelPlaying(sounds.Events()[0].channel));
    EXPECT_TRUE(profile->HasTreasure("hogger"));
}

// The picture of a reward shows in its own colours under the title's yellow: a blue treasure stays
// blue (tinted, its blue would be gone).
TEST_F(SceneTest, TheTreasureAndTheTrophyShowInTheirOwnColours) {
    Start("hogger", 4, 3);
    TPixmap blue;
    blue.width = blue.height = 4;
    // The colour has red 0x30 = 48, green 0x60 = 96 and blue 0xF0 = 240; the checks below compare
    // against these ratios.
    blue.argb.assign(16, 0xFF3060F0u);
    const TImagePtr picture = ImgFromPixmaps({blue});
    ImgCenterHandle(picture);
    // imgMinigameTrophy is global, so the original is kept and restored after the cases.
    const TImagePtr trophy = imgMinigameTrophy;
    game->config->imgCollect = picture;
    imgMinigameTrophy = picture;
    struct Case {
        const char* scene;
        std::function<void()> run;
    } cases[] = {
        {"treasure", [&] { game->SceneTreasure(); }},
        {"all perfect", [&] { game->SceneAllPerfect(10000); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scene);
        unsigned middle = 0;
        TSceneHarness harness;
        harness.EachFrame([&](int frame) {
            // Read after frame 10 is drawn, at the screen centre where the picture is expected.
            if (frame == 10) middle = ReadBackPixel(400, 300);
        });
        harness.PressAt(12, vk::SPACE);  // the treasure's scene ends there; the trophy's runs on
        harness.Run(c.run);
        const int r = int(middle >> 16 & 255), g = int(middle >> 8 & 255), b = int(middle & 255);
        EXPECT_GT(b, 200) << std::hex << middle;
        // Checks that g*240 and b*96 differ by at most 6*240, so green is within 6 levels of
        // 96/240 of blue; for b=240 that means g between 90 and 102. Red is checked the same way
        // against 48/240.
        EXPECT_NEAR(g * 240, b * 96, 6 * 240) << std::hex << middle;
        EXPECT_NEAR(r * 240, b * 48, 6 * 240) << std::hex << middle;
    }
    imgMinigameTrophy = trophy;
}

// One harness runs the three blink scenes in turn, and its watcher counts per frame across each
// run.
TEST_F(SceneTest, BlinkScenesSetTheirFlagForTheirTimeAndRestoreThePlayer) {
    Start("hogger", 3, 0);
    auto& sprite = *game->currentLevel->player->sprite;
    sprite.config->depthOrder = 1;
    sprite.speed = 3;
    int blinking = 0, inDepthPass = 0;
    TSceneHarness harness;
    harness.SaveFrame(10, FramePath("blink_scores"));
    harness.EachFrame([&](int) {
        // Adds the three flags, so the total equals the frame count when exactly one flag is up on
        // every frame.
        blinking += game->monitor->doBlinkBonus + game->doBlinkPlayer + game->doBlinkTreasure;
        inDepthPass += sprite.config->depthOrder;
    });
    struct Case {
        std::function<void()> scene;
        int ms;
        bool playerOffDepthPass;
    } cases[] = {
        {[&] { game->SceneBlinkScores(1200); }, 1200, true},
        {[&] { game->SceneBlinkPlayer(800); }, 800, true},
        {[&] { game->SceneBlinkTreasure(); }, 1500, false},
    };
    for (const auto& c : cases) {
        blinking = inDepthPass = 0;
        const int frames = harness.Run(c.scene);
        EXPECT_FRAMES(frames, FramesOf(c.ms));
        EXPECT_EQ(blinking, frames) << c.ms;
        // The score and player blinks take the player out of the depth pass on every frame; the
        // treasure blink leaves it in.
        EXPECT_EQ(inDepthPass, c.playerOffDepthPass ? 0 : frames) << c.ms;
        EXPECT_EQ(game->monitor->doBlinkBonus + game->doBlinkPlayer + game->doBlinkTreasure, 0);
    }
    // The scenes restore the depth order set above, while the sprite's speed of 3 ends at 0.
    EXPECT_EQ(sprite.config->depthOrder, 1);
    EXPECT_EQ(sprite.speed, 0);
}

}  // namespace
