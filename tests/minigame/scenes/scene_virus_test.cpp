// The virus's face, taunt, escape and death.
#include <gtest/gtest.h>

#include "core/profile.hpp"
#include "foundation/frame.hpp"
#include "platform/clock.hpp"
#include "scene_fixture.hpp"

namespace {

using Names = std::vector<std::string>;

// Starting the spawn timer at 32 and advancing the virtual clock by 48 takes it past its length.
// The loop below then allows up to three frame flips, so the flash may start on any of them.
TEST_F(SceneTest, BigVirusFlashesEveryNineSecondsUntilTheVirusIsDead) {
    Start("hogger", 4, 0);
    game->isVirus = 1;
    game->spawnShowVirusTimer->Start(32);
    AdvanceVirtualClock(48);
    game->RenderBigVirus();  // the spawn timer's frame gate has not passed yet
    // The loop stops as soon as showVirusTimer comes on.
    for (int i = 0; i < 3 && !game->showVirusTimer->isOn(); ++i) {
        FlipFrame();
        game->RenderBigVirus();
    }
    EXPECT_TRUE(game->showVirusTimer->isOn());
    // Starting the flash leaves the spawn timer running.
    EXPECT_TRUE(game->spawnShowVirusTimer->isOn());
    // Second phase: the flash is stopped, the spawn timer is rearmed with 1 and the virus is
    // marked dead. Even after the clock passes that length and a frame flips, RenderBigVirus must
    // not start the flash again.
    game->showVirusTimer->Stop();
    game->spawnShowVirusTimer->Start(1);
    game->virusIsDead = 1;
    AdvanceVirtualClock(100);
    FlipFrame();
    game->RenderBigVirus();
    EXPECT_FALSE(game->showVirusTimer->isOn());
}

// One case per boss flag. Each starts a fresh game and calls Cleanup at the end, so no timer or
// sound state carries into the next case.
TEST_F(SceneTest, VirusTauntsOnceAtTheVirusLevel) {
    struct Case {
        int boss;
    } cases[] = {{0}, {1}};
    for (const auto& c : cases) {
        Start("hogger", 4, 3);
        game->isVirus = 1;
        game->isBoss = c.boss;
        TSoundLog sounds;
        TSceneHarness harness;
        harness.SaveFrame(60, FramePath("virus_taunt"));
        // The scene must run for exactly FramesOf(2000) frames, and frame 60 is saved as a
        // picture.
        EXPECT_FRAMES(harness.Run([&] { game->SceneNewLevel(0); }), FramesOf(2000));
        const Names started = sounds.Started();
        // At a boss level both the taunt and the crowd sound are fixed. Otherwise exactly one of
        // two taunts plays, chosen at random, so either one passes.
        if (c.boss) {
            EXPECT_EQ(started, (Names{"sndVirusTaunt2", "sndCrowdOoh"}));
        } else {
            ASSERT_EQ(started.size(), 1u);
            EXPECT_TRUE(started[0] == "sndVirusTaunt0" || started[0] == "sndVirusTaunt1") << started[0];
        }
        // Whichever branch ran, the taunt leaves the spawn timer armed for the flashes.
        EXPECT_TRUE(game->spawnShowVirusTimer->isOn());
        game->Cleanup();
    }
}

TEST_F(SceneTest, VirusEscapesLaughingFourTimes) {
    Start("hogger", 4, 3);
    game->isVirus = 1;
    TSoundLog sounds;
    TSceneHarness harness;
    harness.SaveFrame(25, FramePath("virus_escape"));
    // 20 + 10 + 81 = 111 frames in all.
    EXPECT_EQ(harness.Run([&] { game->SceneVirusEscape(); }), 20 + 10 + 81);
    ASSERT_EQ(sounds.Started(), Names(4, "sndVrsHa1"));
    const float fx = profile->fxVolume;
    for (int k = 0; k < 4; ++k) {
        // Each laugh is 0.25 quieter than the one before, starting from 1.1 times fxVolume. Its
        // pan moves right in thirds from 0 to 0.8; for k = 3 the volume is 0.35 * fx and the pan
        // is 0.8.
        EXPECT_NEAR(sounds.Events()[size_t(k)].volume, (1.1f - 0.25f * float(k)) * fx, 1e-5) << k;
        EXPECT_NEAR(sounds.Events()[size_t(k)].pan, 0.8f * float(k) / 3, 1e-5) << k;
    }
}

TEST_F(SceneTest, VirusDeathFillsTheScreenWithGarbageAndBursts) {
    Start("hogger", 4, 3);
    game->isVirus = game->isBoss = 1;
    TSoundLog sounds;
    TSceneHarness harness;
    harness.SaveFrame(120, FramePath("virus_death_shake"));
    harness.SaveFrame(230, FramePath("virus_death_garbage"));
    harness.SaveFrame(300, FramePath("virus_death_burst"));
    size_t fragsSeen = 0;
    // The fragment count is sampled at frame 300, the same frame that is saved as the burst
    // picture.
    harness.EachFrame([&](int n) {
        if (n == 300) fragsSeen = game->virusFrags->Count();
    });
    // 80 + 60 + 121 + 240 = 501 frames.
    EXPECT_EQ(harness.Run([&] { game->SceneVirusDeath(); }), 80 + 60 + 121 + 240);
    const Names started = sounds.Started();
    ASSERT_EQ(started.size(), 6u);
    EXPECT_EQ(started[0], "sndMinigamePreexplode");
    // The death cry is one of two sounds chosen at random, so only its place in the list is fixed.
    EXPECT_TRUE(started[1] == "sndVirusDeath0" || started[1] == "sndVirusDeath1") << started[1];
    EXPECT_EQ((Names{started.begin() + 2, started.end()}),
              (Names{"sndMinigameTextClutter", "sndMinigameVrsExplode", "sndArcadeEmerge", "sndCrowdCheer"}));
    // bossRumble is resumed rather than started, so it does not appear in Started().
    EXPECT_EQ(sounds.Resumed(), Names{"bossRumble"});
    // 100 fragments were alive at frame 300, and none remain after the scene ends.
    EXPECT_EQ(fragsSeen, 100u);
    EXPECT_TRUE(game->virusFrags->IsEmpty());
    // The scene ends with the monitor showing no clock, the HUD blank and the shake back at 0.
    EXPECT_EQ(game->monitor->hasClock, 0);
    EXPECT_EQ(game->monitor->blankHUD, 1);
    EXPECT_EQ(game->monitor->shakeX, 0);
}

}  // namespace
