// The music on streams that really end, and every sound pausing while the window is in the background.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <vector>

#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "platform/audio_mixer.hpp"
#include "platform/input.hpp"
#include "platform/music.hpp"
#include "platform/sound.hpp"
#include "test_support.hpp"

namespace {

class MusicFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        InstallFrameHooks();
        fmodSystem.Init(4);
        // Tracks of a tenth of a second, so a test can play one to its end.
        musicDir = work.Path() + "/music/";
        std::filesystem::create_directories(musicDir);
        for (const char* name : {"tovrin_intro.ogg", "tovrin_ingame1.ogg", "tovrin_ingame2.ogg", "tovrin_ingame3.ogg"})
            WriteFileBytes(musicDir + name, MakeOgg(22050, 1, 2205, 440, 0.3f));
        profile = std::make_shared<TProfile>();
        profile->SetDefaults();
        profile->musicVolume = 1;
        top = std::make_shared<TTop>();
        InjectFocus(true);
    }
    void TearDown() override {
        InjectFocus(true);
        fmodSystem.Stop();
        top.reset();
        musicChannel.reset();
        musicSound.reset();
    }
    // The loudest sample of the next tenth of a second of the mix: what the player hears.
    static int LoudestSampleOfTheMix() {
        std::vector<int16_t> buffer(2 * 4410);
        MixAudio(buffer.data(), 4410);
        int loudest = 0;
        for (int16_t sample : buffer) loudest = std::max(loudest, std::abs(int(sample)));
        return loudest;
    }
    // Pulls the mix until the track has played out.
    static void PlayToTheEnd() {
        std::vector<int16_t> buffer(2 * 4096);
        for (int i = 0; i < 100 && fmodSystem.IsPlaying(); ++i) MixAudio(buffer.data(), 4096);
        ASSERT_FALSE(fmodSystem.IsPlaying());
    }
    TScopedWorkDir work;
};

TEST_F(MusicFocusTest, FadeInRisesToTheMixVolumeAndAnEndedTrackMovesThePlaylistOn) {
    top->FirstIngameTrack();
    top->StartMusic();
    top->FadeMusicIn(320);
    EXPECT_FLOAT_EQ(fmodSystem.Volume(), 0);
    EXPECT_EQ(top->MusicIsPlaying(), 1);
    float previous = 0;
    for (int i = 0; i < 30 && top->musicFadeTimer->isOn(); ++i) {
        FlipFrame();
        EXPECT_GE(fmodSystem.Volume(), previous);
        previous = fmodSystem.Volume();
    }
    EXPECT_FALSE(top->musicFadeTimer->isOn());
    EXPECT_NEAR(fmodSystem.Volume(), 0.32f, 0.02f);
    EXPECT_EQ(top->musicIsStopped, 0);  // a fade in ends playing

    PlayToTheEnd();
    FlipFrame();
    EXPECT_EQ(top->currentTrackName, "tovrin_ingame2.ogg");
    EXPECT_EQ(top->MusicIsPlaying(), 1);
}

TEST_F(MusicFocusTest, ATrackEndingDuringAFadeStartsAgainAndFadingStoppedMusicDoesNothing) {
    top->FirstIngameTrack();
    top->StartMusic();
    top->FadeMusic(2000);
    PlayToTheEnd();
    FlipFrame();
    EXPECT_EQ(top->currentTrackName, "tovrin_ingame1.ogg");
    EXPECT_EQ(top->MusicIsPlaying(), 1);
    EXPECT_FALSE(top->musicFadeTimer->isOn());  // the restart ended the fade

    top->StopMusic();
    top->FadeMusic(500);
    EXPECT_FALSE(top->musicFadeTimer->isOn());
    FlipFrame();
    EXPECT_EQ(top->MusicIsPlaying(), 0);  // stopped music is not restarted
}

TEST_F(MusicFocusTest, VolumeZeroPausesTheTrackWhichComesBackWhenRaised) {
    top->NewTrack("tovrin_intro.ogg", 0);
    top->StartMusic();
    EXPECT_FLOAT_EQ(fmodSystem.Volume(), 0.4f);
    profile->musicVolume = 0;
    top->UpdateMusicVolume(1);
    EXPECT_TRUE(fmodSystem.IsPaused());
    EXPECT_EQ(top->musicIsStopped, 1);
    EXPECT_FLOAT_EQ(fmodSystem.Volume(), 0);
    top->ResumeMusic();
    EXPECT_TRUE(fmodSystem.IsPaused());  // resuming at volume 0 leaves it paused
    for (int i = 0; i < 3; ++i) FlipFrame();
    EXPECT_EQ(top->MusicIsPlaying(), 0);

    profile->musicVolume = 0.5f;
    top->StopMusic();
    top->UpdateMusicVolume(1);
    EXPECT_EQ(top->MusicIsPlaying(), 1);
    EXPECT_EQ(top->musicIsStopped, 0);
    EXPECT_FLOAT_EQ(fmodSystem.Volume(), 0.2f);
}

// Milliseconds of frames until the music is playing again, with the focus back.
int MsUntilResumed() {
    const int start = GameMillisecs();
    for (int frames = 1; frames < 200; ++frames) {
        top->HandleLostFocus(nullptr);
        if (top->MusicIsPlaying()) return GameMillisecs() - start;
        FlipFrame();
    }
    return -1;
}

TEST_F(MusicFocusTest, FocusLostPausesTheMusicWhichFadesBackInAfterTheDelay) {
    for (int fullscreen : {0, 1}) {
        profile->isFullscreen = fullscreen;
        top->isActiveWindow = 1;
        top->NewTrack("tovrin_intro.ogg", 0);
        top->StartMusic();
        InjectFocus(false);
        for (int i = 0; i < 10; ++i) {
            top->HandleLostFocus(nullptr);
            EXPECT_EQ(top->MusicIsPlaying(), 0);
            FlipFrame();
        }
        EXPECT_EQ(top->isActiveWindow, 0);
        InjectFocus(true);
        // The delay counts from the last frame in the background: 200 ms, 1000 in full screen.
        const int delay = fullscreen ? 1000 : 200;
        const int ms = MsUntilResumed();
        EXPECT_GE(ms, delay - 17);
        EXPECT_LE(ms, delay + 17);
        EXPECT_EQ(top->isActiveWindow, 1);
        EXPECT_EQ(top->doFadeMusicIn, 1);
        EXPECT_FLOAT_EQ(fmodSystem.Volume(), 0);
        for (int i = 0; i < 70 && top->musicFadeTimer->isOn(); ++i) FlipFrame();
        EXPECT_NEAR(fmodSystem.Volume(), 0.4f, 0.02f);
    }
    profile->isFullscreen = 0;
}

TEST_F(MusicFocusTest, FocusLossPausesAndResumesExactlyTheGamesChannelsThatWerePlaying) {
    LoadSharedMediaOfBuild();
    auto mumble = SndPlay(sndCrowdMumble);
    struct Case {
        int isBossArea;
        bool ambientPlaying, mumblePlaying;
    };
    // On the floor the ambient loop plays; in the boss area the crowd murmur plays and the loop is off.
    for (Case c : {Case{0, true, false}, Case{1, false, true}}) {
        SCOPED_TRACE(c.isBossArea);
        TGame1 game;
        game.isBossArea = c.isBossArea;
        game.chanMumble = mumble;
        if (c.ambientPlaying) top->ResumeAmbientSound();
        else top->PauseAmbientSound();
        if (c.mumblePlaying) SndResumeChannel(mumble);
        else SndPauseChannel(mumble);
        top->isActiveWindow = 1;
        InjectFocus(false);
        top->HandleLostFocus(&game);
        EXPECT_FALSE(SndChannelPlaying(ambientChannel));
        EXPECT_FALSE(SndChannelPlaying(mumble));
        InjectFocus(true);
        for (int i = 0; i < 20 && !top->isActiveWindow; ++i) {
            FlipFrame();
            top->HandleLostFocus(&game);
        }
        EXPECT_EQ(top->isActiveWindow, 1);
        EXPECT_EQ(SndChannelPlaying(ambientChannel), c.ambientPlaying);
        EXPECT_EQ(SndChannelPlaying(mumble), c.mumblePlaying);
    }
    SndStopChannel(mumble);
    top->PauseAmbientSound();
}

// A data error found while a cabinet loads ends on the error screen, which the crowd must not outlast.
TEST_F(MusicFocusTest, TheFatalErrorScreenSilencesTheMusicAndTheArcadesCrowd) {
    LoadSharedMediaOfBuild();  // the game's own start-up, with its hook on the error screen
    musicDir = BuildPath("game/media/music/full/");  // a track that plays on
    profile->musicVolume = 1;
    top->FirstIngameTrack();
    top->StartMusic();
    top->ResumeAmbientSound();
    ASSERT_TRUE(fmodSystem.IsPlaying());
    ASSERT_TRUE(SndChannelPlaying(ambientChannel));
    ASSERT_GT(LoudestSampleOfTheMix(), 0);

    FatalMessageOf([] { throw std::runtime_error("Level 1 [PLAYER] no int for key 'SPEED'"); });
    EXPECT_TRUE(fmodSystem.IsPaused());
    EXPECT_FALSE(SndChannelPlaying(ambientChannel));
    EXPECT_EQ(LoudestSampleOfTheMix(), 0);
}

}  // namespace
