// The music's per-frame upkeep: fades run with the frames, ended tracks start again or move on.
#include <gtest/gtest.h>

#include "arcade/frontend/top.hpp"
#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "foundation/frame.hpp"
#include "platform/music.hpp"
#include "test_support.hpp"

namespace {

// Each test starts with a fresh profile at music volume 1 and a fresh TTop, with tracks read from
// the build's full music folder.
class MusicUpkeepTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        InstallFrameHooks();
        fmodSystem.Init(4);
        musicDir = BuildPath("game/media/music/full/");
        profile = std::make_shared<TProfile>();
        profile->SetDefaults();
        profile->musicVolume = 1;
        top = std::make_shared<TTop>();
    }
    void TearDown() override {
        fmodSystem.Stop();
        top.reset();
        musicChannel.reset();
        musicSound.reset();
    }
};

TEST_F(MusicUpkeepTest, FadeOutRunsWithTheFramesAndEndsPausedAndStopped) {
    top->NewTrack("tovrin_intro.ogg", 0);
    top->StartMusic();
    // The start volume is 0.4 of the profile's music volume, so volume 1 gives 0.4.
    EXPECT_FLOAT_EQ(fmodSystem.Volume(), 0.4f);
    top->FadeMusic(320);
    // Starting at 1, above any start volume, keeps the first frame's check from failing.
    float previous = 1;
    for (int i = 0; i < 10; ++i) {
        FlipFrame();
        EXPECT_LE(fmodSystem.Volume(), previous);
        previous = fmodSystem.Volume();
    }
    EXPECT_LT(fmodSystem.Volume(), 0.4f);
    EXPECT_EQ(top->musicIsStopped, 0);
    // The loop is capped at 30 frames, so a fade that never finishes fails the test instead of
    // hanging it.
    for (int i = 0; i < 30 && !top->musicIsStopped; ++i) FlipFrame();
    EXPECT_EQ(top->musicIsStopped, 1);
    EXPECT_TRUE(fmodSystem.IsPaused());
    for (int i = 0; i < 5; ++i) FlipFrame();
    EXPECT_TRUE(fmodSystem.IsPaused());  // no restart by itself
}

// A plain track that ends is started again under the same name.
TEST_F(MusicUpkeepTest, AnEndedTrackRepeatsOrTheInGamePlaylistMovesOn) {
    top->NewTrack("ormund_boss.ogg", 0);
    top->StartMusic();
    fmodSystem.Stop();  // as at the end of the track
    FlipFrame();
    EXPECT_EQ(top->currentTrackName, "ormund_boss.ogg");
    EXPECT_EQ(top->MusicIsPlaying(), 1);

    // After one game played, the in-game playlist opens on ingame3, and each ended track then
    // alternates with ingame2: 2, 3, 2.
    top->numGamesPlayed = 1;
    top->FirstIngameTrack();
    top->StartMusic();
    EXPECT_EQ(top->currentTrackName, "tovrin_ingame3.ogg");
    const char* expected[] = {"tovrin_ingame2.ogg", "tovrin_ingame3.ogg", "tovrin_ingame2.ogg"};
    for (const char* name : expected) {
        fmodSystem.Stop();
        FlipFrame();
        EXPECT_EQ(top->currentTrackName, name);
        EXPECT_EQ(top->MusicIsPlaying(), 1);
    }
    // With the loop locked, an ended track is neither restarted nor followed by the next one.
    top->lockMusicLoop = 1;
    fmodSystem.Stop();
    FlipFrame();
    EXPECT_EQ(top->MusicIsPlaying(), 0);
}

}  // namespace
