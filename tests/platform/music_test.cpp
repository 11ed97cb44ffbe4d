/*
 * Exercises TMusicSystem on a generated half-second Ogg, pulling the mix by hand with MixAudio and
 * measuring its peak. A track plays once to its end, and a second Play restarts it from the
 * beginning. Pause silences the mix but still counts as playing, volume scales the peak and is
 * clamped at 1, and Stop is told apart from an ended track. Files that are missing, empty, cut
 * short, not audio, or a folder give no stream.
 */
#include "platform/music.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio_mixer.hpp"
#include "test_support.hpp"

namespace {

class MusicTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioCloseDevice();  // the test pulls the mix itself
        music.Init(4);
        WriteFileBytes("track.ogg", MakeOgg(22050, 2, 11025, 300, 0.5f));  // half a second
    }
    void TearDown() override { music.Close(); }
    // Peak level of the next frames.
    static int Peak(int frames) {
        // There are two interleaved samples per frame, so the peak covers both sides.
        std::vector<int16_t> out(size_t(frames) * 2);
        MixAudio(out.data(), frames);
        int peak = 0;
        for (int16_t s : out) peak = std::max(peak, std::abs(int(s)));
        return peak;
    }
    TScopedWorkDir work;
    TMusicSystem music;
};

TEST_F(MusicTest, StreamPlaysOnceToItsEnd) {
    TMusicStreamPtr track = music.CreateStream("track.ogg");
    ASSERT_TRUE(track);
    EXPECT_FALSE(music.IsPlaying());
    music.Play(track);
    EXPECT_TRUE(music.IsPlaying());
    int frames = 0;
    // The mix is pulled in 441-frame steps, bounded at ten seconds so a track that never ends
    // cannot hang the test.
    while (music.IsPlaying() && frames < 10 * kMixRate) {
        EXPECT_GT(Peak(441), 0) << "at frame " << frames;
        frames += 441;
    }
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_TRUE(music.Ended());
    // The end is only seen between 441-frame steps, hence that much slack plus a little more.
    EXPECT_NEAR(frames, kMixRate / 2, 441 + 64) << "half a second at the mix rate";
    EXPECT_EQ(Peak(100), 0) << "once, not looped";

    // Played again: from the start.
    music.Play(track);
    EXPECT_FALSE(music.Ended());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_GT(Peak(441), 0);
}

TEST_F(MusicTest, PauseStopAndVolume) {
    TMusicStreamPtr track = music.CreateStream("track.ogg");
    ASSERT_TRUE(track);
    music.Play(track);
    // The first pull is dropped; the second gives the full-volume reference level.
    Peak(2205);
    int full = Peak(2205);
    music.SetPaused(true);
    EXPECT_TRUE(music.IsPaused());
    EXPECT_TRUE(music.IsPlaying()) << "a paused track still counts as playing";
    EXPECT_EQ(Peak(1000), 0);
    music.SetPaused(false);
    music.SetVolume(0.5f);
    EXPECT_NEAR(Peak(2205), full / 2, full / 10);
    music.SetVolume(7);
    EXPECT_EQ(music.Volume(), 1.0f);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_FALSE(music.Ended()) << "a stop is not the end of the track";
    EXPECT_EQ(Peak(1000), 0);
    // Calls without a track are harmless.
    music.Play(nullptr);
    music.SetPaused(true);
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(MusicTest, MissingOrBrokenFilesAreReported) {
    std::vector<unsigned char> good = MakeOgg(22050, 1, 2000, 300, 0.5f);
    WriteFileBytes("garbage.ogg", std::vector<unsigned char>(500, 'z'));
    WriteFileBytes("empty.ogg", {});
    // This file holds only the first 50 bytes of a valid Ogg.
    WriteFileBytes("cut.ogg", std::vector<unsigned char>(good.begin(), good.begin() + 50));
    for (const char* path : {"missing.ogg", "garbage.ogg", "empty.ogg", "cut.ogg", "."})
        EXPECT_FALSE(music.CreateStream(path)) << path;
    EXPECT_TRUE(music.CreateStream("TRACK.ogg")) << "names are found in any case, like every media file";
}

}  // namespace
