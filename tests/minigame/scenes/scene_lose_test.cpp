// The losing scenes, and the ends of a minigame played through the runner: a lost game in lives
// and in clock mode, a virus level cleared and failed, and the boss game won.
#include <gtest/gtest.h>

#include <algorithm>

#include "arcade/frontend/top.hpp"
#include "arcade/startup/program.hpp"
#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "minigame/config/checksum.hpp"
#include "platform/input.hpp"
#include "platform/music.hpp"
#include "scene_fixture.hpp"

namespace {

using Names = std::vector<std::string>;

// 32 frames for 500 ms, then 30+1+30+10+40+50 = 161 counted frames, then 94 frames for 1500 ms,
// for 287 in all.
const int kLoseFrames = FramesOf(500) + 30 + 1 + 30 + 10 + 40 + 50 + FramesOf(1500);

TEST_F(SceneTest, LosingSceneCagesTheLifeMarkerAndEndsInStatic) {
    Start("hogger", 3, 1);
    game->chickStartTimer->Start(5000);
    game->shakeTimer->Start(300);
    TSoundLog sounds;
    TSceneHarness harness;
    harness.SaveFrame(FramesOf(500) + 20, FramePath("lose_marker_falls"));
    // Frame 133 falls within the 40-frame stretch that follows the first 103 frames.
    harness.SaveFrame(FramesOf(500) + 30 + 1 + 30 + 10 + 30, FramePath("lose_virus_slides_in"));
    // Saved 10 frames before the end, at frame 277.
    harness.SaveFrame(kLoseFrames - 10, FramePath("lose_static"));
    EXPECT_FRAMES(harness.Run([&] { game->SceneLose(); }), kLoseFrames);
    EXPECT_EQ(sounds.Started(), Names{"sndMinigameLose"});
    EXPECT_EQ(sounds.Resumed(), Names{"sndMinigameWhiteNoise"});
    // Both timers were started before the scene; afterwards the chick timer is off and the shake
    // offset is 0.
    EXPECT_FALSE(game->chickStartTimer->isOn());
    EXPECT_EQ(game->checksum, ComputeMinigameChecksum("hogger"));
    EXPECT_EQ(game->monitor->shakeX, 0);
}

TEST_F(SceneTest, OneDollarLossShowsGameOverWhileTheMusicFadesOut) {
    Start("hogger", 3, 1);
    // The music system is opened and a track started so the scene has music to fade.
    fmodSystem.Init(4);
    musicDir = BuildPath("game/media/music/full/");
    profile->musicVolume = 1;
    top->NewTrack("tovrin_ingame1.ogg", 1);
    top->StartMusic();
    TSceneHarness harness;
    harness.SaveFrame(40, FramePath("one_dollar_lose"));
    // 75 frames of game over plus 32 for the 500 ms fade.
    EXPECT_FRAMES(harness.Run([&] { game->Scene1DollarLose(); }), FramesOf(1200) + FramesOf(500));
    EXPECT_EQ(game->checksum, ComputeMinigameChecksum("hogger"));
    EXPECT_EQ(top->musicIsStopped, 1);
    EXPECT_TRUE(fmodSystem.IsPaused());
    fmodSystem.Stop();
}

TEST_F(SceneTest, ALostGameEndsInTheLosingSceneInLivesAndInClockMode) {
    // Lives: the boss game's third mistake.
    Start("hogger", 4, 0);
    game->isBoss = game->isVirus = 1;
    game->numLives = 3;
    {
        TSceneHarness harness;
        // The first two of three lives are lost without any scene, so no frame flips.
        EXPECT_EQ(harness.Run([&] {
            game->LoseLife();
            game->LoseLife();
        }), 0);
        EXPECT_EQ(game->doLoseGame, 0);
        EXPECT_FRAMES(harness.Run([&] { game->LoseLife(); }), kLoseFrames);
        EXPECT_EQ(game->doLoseGame, 1);
    }
    game->Cleanup();
    // Clock: a mistake with the countdown at zero.
    Start("hogger", 3, 1);
    auto clock = std::make_shared<TClock>();
    clock->numSecsLeft = 3;
    game->monitor->clock = clock;
    TSceneHarness harness;
    // The first mistake takes the clock from 3 seconds to 0 without a scene; the second, at zero,
    // runs the losing scene.
    EXPECT_EQ(harness.Run([&] { game->LoseLife(); }), 0);
    EXPECT_EQ(clock->numSecsLeft, 0);
    EXPECT_EQ(game->doLoseGame, 0);
    EXPECT_FRAMES(harness.Run([&] { game->LoseLife(); }), kLoseFrames);
    EXPECT_EQ(game->doLoseGame, 1);
}

TEST_F(SceneTest, VirusLevelClearedLetsTheVirusEscapeAndFailedLosesTheGame) {
    Start("hogger", 4, 3);
    game->isVirus = 1;
    {
        TSoundLog sounds;
        TSceneHarness harness;
        // One frame, 113 frames for the 1800 ms perfect text, then 111 counted frames: 225 in all.
        EXPECT_FRAMES(harness.Run([&] { game->AdvanceLevel(); }), 1 + FramesOf(1800) + 111);
        EXPECT_EQ(sounds.Started().front(), "sndMinigamePerfect");
        EXPECT_EQ(sounds.Started().back(), "sndVrsHa1");
    }
    EXPECT_EQ(game->isWon, 1);
    EXPECT_EQ(game->virusIsDead, 1);
    EXPECT_EQ(profile->virusesDefeated, Names{"hogger"});
    game->Cleanup();

    Start("hogger", 4, 3);
    game->isVirus = 1;
    TSceneHarness harness;
    EXPECT_FRAMES(harness.Run([&] { game->LoseGame(); }), kLoseFrames);
    EXPECT_EQ(game->doLoseGame, 1);
    EXPECT_EQ(game->isWon, 0);
}

TEST_F(SceneTest, WonBossGameEndsWithTheVirusDeathItsBonusesAndTheCutscene) {
    Start("star_chores", 4, 3);
    game->isBoss = game->isVirus = 1;
    game->numLives = 2;
    const int score = game->score;
    TSoundLog sounds;
    // A cap of 6000 and a press every 40 frames; HitCap false shows the chain ended before the
    // cap.
    TSceneHarness harness(6000);
    for (int f = 1; f < 6000; f += 40) harness.PressAt(f, vk::SPACE);  // cut short what may be
    harness.Run([&] { game->AdvanceLevel(); });
    EXPECT_FALSE(harness.HitCap());
    const Names started = sounds.Started();
    // Gives the index of the first occurrence, or the list's size when the name is absent.
    auto at = [&](const std::string& name) { return std::find(started.begin(), started.end(), name) - started.begin(); };
    // Cleared perfect, the virus dies, the bonuses count, the epilogue plays.
    EXPECT_EQ(started.front(), "sndCrowdClappingShort");
    EXPECT_LT(at("sndMinigamePerfect"), at("sndMinigamePreexplode"));
    EXPECT_LT(at("sndMinigamePreexplode"), at("sndCrowdCheer"));
    EXPECT_LT(at("sndCrowdCheer"), at("sndMenuMenumove"));
    EXPECT_LT(at("sndMenuMenumove"), at("sndMinigameEpilogue"));
    // Fails if the epilogue never started, since at() would then equal the size.
    EXPECT_LT(at("sndMinigameEpilogue"), std::ptrdiff_t(started.size()));
    EXPECT_EQ(game->score - score, game->PerfectScore(4));
    EXPECT_EQ(game->isWon, 1);
    EXPECT_EQ(game->checksum, ComputeMinigameChecksum("star_chores"));
}

}  // namespace
