// The boss game's final bonuses and its victory cutscene.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/countdown_clock.hpp"
#include "core/loader.hpp"
#include "minigame/runner/boss_thanks.hpp"
#include "platform/input.hpp"
#include "scene_fixture.hpp"

namespace {

using Names = std::vector<std::string>;

// A boss virus game on the last of four levels, with the given lives and play mode.
class BossSceneTest : public SceneTest {
protected:
    void StartBoss(int lives, int mode) {
        Start("hogger", 4, 3);
        game->isBoss = game->isVirus = 1;
        game->numLives = lives;
        game->playMode = mode;
    }
};

// The files of the boss numbered n (from 0), found in the loader's log.
void ExpectBossFilesLoaded(int boss) {
    // Files are numbered from 1, so boss 0 looks for leader1.png, scene1.png and tune1.
    const std::string n = std::to_string(boss + 1);
    for (const std::string& file : {"victory/leader" + n + ".png", "victory/scene" + n + ".png", "victory/tune" + n}) {
        // Matched as a substring of each logged path, so the folder in front of the name does not
        // matter.
        EXPECT_TRUE(std::any_of(loader->incbinLog.begin(), loader->incbinLog.end(),
                                [&](const std::string& path) { return path.find(file) != std::string::npos; }))
            << file;
    }
}

TEST_F(BossSceneTest, FinalBonusesCountEachLifeThenTheVictoryBonusAndTheMysteryMix) {
    struct Case {
        int mode;
        Names sounds;
    } cases[] = {
        // Without mystery mode the scene ends 700 ms after the victory bonus, as the skip test shows.
        {PLAYMODE_MYSTERY, {"sndMenuMenuhit", "sndMenuMenuhit", "sndMenuMenuhit", "sndMenuMenumove", "sndMinigameBonus"}},
    };
    for (const auto& c : cases) {
        StartBoss(3, c.mode);
        TSoundLog sounds;
        TSceneHarness harness;
        const int mysteryMS = c.mode == PLAYMODE_MYSTERY ? 1000 : 0;
        // The nominal sum is 82 + 63 + 3*25 + 63 + 63 + 44 = 390 frames in mystery mode, from six
        // timed stretches, hence the tolerance of 4 below.
        const int expected = FramesOf(1300) + FramesOf(1000) + 3 * FramesOf(400) + FramesOf(1000) + FramesOf(mysteryMS) +
                             FramesOf(700);
        // Saves frame 385, just before the scene ends.
        harness.SaveFrame(expected - 5, FramePath("final_bonuses_mystery"));
        const int frames = harness.Run([&] { game->SceneFinalBonuses(); });
        EXPECT_NEAR(frames, expected, 4) << c.mode;
        // In mystery mode the log holds three menuhit sounds, matching the three lives, then
        // menumove, then sndMinigameBonus.
        EXPECT_EQ(sounds.Started(), c.sounds);
        game->Cleanup();
    }
}

TEST_F(BossSceneTest, FireDuringYouWinLeavesOneFrameOfEachBonusThenTheFinalPicture) {
    struct Case {
        int mode, singleFrames;
        Names sounds;
    } cases[] = {
        {PLAYMODE_ARCADE, 2, {"sndMenuMenuhit", "sndMenuMenumove"}},
        {PLAYMODE_MYSTERY, 3, {"sndMenuMenuhit", "sndMenuMenumove", "sndMinigameBonus"}},
    };
    for (const auto& c : cases) {
        StartBoss(3, c.mode);
        TSoundLog sounds;
        TSceneHarness harness;
        harness.PressAt(5, vk::SPACE);
        harness.SaveFrame(5 + c.singleFrames + 20, FramePath("final_bonuses_skipped"));
        // Four frames flip before the press at frame 5, then one frame per bonus, then the 700 ms
        // tail of 44 frames; arcade gives 4 + 2 + 44 = 50.
        EXPECT_FRAMES(harness.Run([&] { game->SceneFinalBonuses(); }), 4 + c.singleFrames + FramesOf(700));
        EXPECT_EQ(sounds.Started(), c.sounds);
        game->Cleanup();
    }
}

TEST_F(BossSceneTest, CutsceneTypesTheBossThanksAndWaitsForFire) {
    StartBoss(3, PLAYMODE_ARCADE);
    loader->incbinLog.clear();
    // That is 125 + 94 = 219 frames before typing begins.
    const int typingStarts = FramesOf(2000) + FramesOf(1500);
    TSoundLog sounds;
    // The cutscene runs past the default cap of 2000 frames.
    TSceneHarness harness(3000);
    harness.SaveFrame(60, FramePath("cutscene_static"));
    harness.SaveFrame(typingStarts + 40, FramePath("cutscene_typing"));
    harness.PressAt(typingStarts + 10, vk::SPACE);  // completes the first two lines
    harness.PressAt(typingStarts + 15, vk::SPACE);  // within 500 ms: ignored
    harness.SaveFrame(typingStarts + 45, FramePath("cutscene_lines"));
    harness.PressAt(typingStarts + 50, vk::SPACE);  // on to the next two lines, typed in full
    // Comes to 219 + 51 + 157 = 427, so the escape at frame 487 is read while frame 487 is built
    // and the scene should end near 488.
    const int secondWait = typingStarts + 51 + FramesOf(2500);
    harness.PressAt(secondWait + 20, vk::SPACE);
    harness.SaveFrame(secondWait + 40, FramePath("cutscene_victory"));
    harness.PressAt(secondWait + 60, vk::ESCAPE);  // ends the tune and the scene
    const int frames = harness.Run([&] { game->SceneBossCutscene(); });
    EXPECT_NEAR(frames, secondWait + 61, 3);
    const Names started = sounds.Started();
    // Exactly five sounds start; the fourth is not checked.
    ASSERT_EQ(started.size(), 5u);
    EXPECT_EQ(started[0], "sndMinigameEpilogue");
    EXPECT_EQ(started[1], "sndMenuMenumove");
    EXPECT_EQ(started[2], "sndMinigameBonus");
    EXPECT_EQ(started[4], "sndMenuMenuhit");
    // The two typewriter entries come through the channel lookup in NameOf, not through the media
    // table.
    EXPECT_EQ(sounds.Resumed(), (Names{"sndMinigameWhiteNoise", "typewriter", "typewriter"}));
    EXPECT_EQ(game->monitor->hasStats, 0);
    ExpectBossFilesLoaded(0);
}

TEST_F(BossSceneTest, EachBossHasItsOwnThanksPicturesAndTune) {
    // Bosses 1 and 2 are pushed through the cutscene by a press every 20 frames, from frame 1 to
    // frame 2981.
    for (int boss = 1; boss < 3; ++boss) {  // boss 0 in the test above
        StartBoss(1, PLAYMODE_ARCADE);
        game->bossNum = boss;
        loader->incbinLog.clear();
        TSceneHarness harness(3000);
        for (int f = 1; f < 3000; f += 20) harness.PressAt(f, vk::SPACE);
        harness.Run([&] { game->SceneBossCutscene(); });
        ExpectBossFilesLoaded(boss);
        game->Cleanup();
    }
    // These spot-check entries of the tables filled by InitBossThanks in the suite setup.
    EXPECT_EQ(bossThanksLine1[0], "THANK YOU FOR DEFEATING THE");
    EXPECT_EQ(bossThanksLine2[1], "DEMOCRACY, JOYSTICK PELLOXSKI!!");
    EXPECT_EQ(bossThanksLine4[2], "... THE SCHOOL DATABASE!");
}

}  // namespace
