#include "platform/sound.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "platform/embedded.hpp"
#include "platform/image_codec.hpp"
#include "platform/sound_decode.hpp"
#include "test_support.hpp"

namespace {

// The mix is pulled straight from the mixer, so the device must not pull it meanwhile.
class MixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        AudioCloseDevice();
        Drain();
    }
    // Lets every channel of earlier tests run out.
    static void Drain() {
        std::vector<int16_t> sink(2 * 65536);
        MixAudio(sink.data(), 65536);
    }
    static std::vector<int16_t> Pull(int frames) {
        std::vector<int16_t> out(size_t(frames) * 2);
        MixAudio(out.data(), frames);
        return out;
    }
    // A sound made from samples, without a file.
    static TSoundPtr Sound(int rate, int channels, std::vector<int16_t> samples, bool loop = false) {
        auto s = std::make_shared<TSound>();
        s->pcm = TPcm{rate, channels, std::move(samples)};
        s->loop = loop;
        return s;
    }
    static std::vector<int16_t> Ramp(int frames, int stepPerFrame) {
        std::vector<int16_t> v;
        for (int i = 0; i < frames; ++i) v.push_back(int16_t(i * stepPerFrame));
        return v;
    }
    // Frames of the mix that carry sound, pulled until the channel stops (bounded).
    static int AudibleFrames(const TChannelPtr& channel) {
        int audible = 0;
        for (int round = 0; round < 100 && SndChannelPlaying(channel); ++round)
            for (size_t i = 0; i < 1000; ++i) {
                auto block = Pull(1);
                audible += block[0] != 0 ? 1 : 0;
            }
        return audible;
    }
};

TEST_F(MixerTest, VolumeAndPanGains) {
    TSoundPtr dc = Sound(kMixRate, 1, std::vector<int16_t>(1000, 10000));
    struct Case {
        float volume, pan;
        int left, right;
    } cases[] = {
        {1, 0, 10000, 10000}, {0.5f, 0, 5000, 5000}, {1.5f, 0, 10000, 10000}, {-1, 0, 0, 0},
        {1, 1, 0, 10000},     {1, -0.5f, 10000, 5000}, {1, 3, 0, 10000},      {0.5f, -1, 5000, 0},
    };
    for (const Case& c : cases) {
        TChannelPtr channel = SndAllocChannel();
        SndSetVolume(channel, c.volume);
        SndSetPan(channel, c.pan);
        SndPlay(dc, channel);
        auto mix = Pull(10);
        EXPECT_NEAR(mix[10], c.left, 1) << c.volume << " " << c.pan;
        EXPECT_NEAR(mix[11], c.right, 1) << c.volume << " " << c.pan;
        SndStopChannel(channel);
    }
    // A stereo sound keeps its sides; channels add up, and a sum past full scale bends under it
    // smoothly: louder stays louder, and nothing is cut flat.
    SndPlay(Sound(kMixRate, 2, {1000, -2000, 1000, -2000, 1000, -2000}));
    auto mix = Pull(2);
    EXPECT_EQ(mix[0], 1000);
    EXPECT_EQ(mix[1], -2000);
    std::vector<int> loudest;
    for (int16_t level : {20000, 26000, 30000, -30000}) {
        TSoundPtr loud = Sound(kMixRate, 1, std::vector<int16_t>(100, level));
        SndPlay(loud);
        SndPlay(loud);
        loudest.push_back(Pull(1)[0]);
        Pull(100);
    }
    EXPECT_LT(loudest[0], 32767);
    EXPECT_LT(loudest[0], loudest[1]);
    EXPECT_LT(loudest[1], loudest[2]);
    EXPECT_LT(loudest[2], 32767);
    EXPECT_GT(loudest[2], 32000);
    EXPECT_EQ(loudest[3], -loudest[2]);
}

TEST_F(MixerTest, LengthFollowsRateAndSampleRate) {
    struct Case {
        int sampleRate;
        float rate;
        int frames;
    } cases[] = {{kMixRate, 1, 3000}, {kMixRate, 1.5f, 2000}, {kMixRate / 2, 1, 6000}, {kMixRate / 2, 1.5f, 4000}};
    for (const Case& c : cases) {
        TChannelPtr channel = SndAllocChannel();
        SndSetRate(channel, c.rate);
        SndPlay(Sound(c.sampleRate, 1, std::vector<int16_t>(3000, 1000)), channel);
        EXPECT_NEAR(AudibleFrames(channel), c.frames, 2) << c.sampleRate << " at rate " << c.rate;
        EXPECT_FALSE(SndChannelPlaying(channel)) << "a one-shot ends by itself";
    }
}

TEST_F(MixerTest, LoopingSoundsWrapAroundAndKeepPlaying) {
    TChannelPtr channel = SndPlay(Sound(kMixRate, 1, Ramp(100, 100), true));
    auto mix = Pull(1000);
    EXPECT_TRUE(SndChannelPlaying(channel));
    EXPECT_NEAR(mix[2 * 150], 5000, 1);
    EXPECT_NEAR(mix[2 * 999], 9900, 1);
    SndStopChannel(channel);
    EXPECT_FALSE(SndChannelPlaying(channel));
    EXPECT_EQ(Pull(1)[0], 0);
}

TEST_F(MixerTest, PauseAndResumeContinueWhereTheyStopped) {
    TChannelPtr channel = SndPlay(Sound(kMixRate, 1, Ramp(1000, 10)));
    Pull(100);
    SndPauseChannel(channel);
    EXPECT_FALSE(SndChannelPlaying(channel));
    auto silent = Pull(100);
    EXPECT_EQ(silent[0], 0);
    EXPECT_EQ(silent[199], 0);
    SndResumeChannel(channel);
    EXPECT_TRUE(SndChannelPlaying(channel));
    EXPECT_NEAR(Pull(1)[0], 1000, 1) << "frame 100, where it paused";

    // The start-then-pause pattern: silent until resumed, then from the start.
    TChannelPtr loop = SndPlay(Sound(kMixRate, 1, Ramp(1000, 10), true));
    SndPauseChannel(loop);
    SndStopChannel(channel);
    EXPECT_EQ(Pull(50)[98], 0);
    SndResumeChannel(loop);
    EXPECT_NEAR(Pull(1)[0], 0, 1);
    EXPECT_NEAR(Pull(1)[0], 10, 1);
    SndStopChannel(loop);
}

TEST_F(MixerTest, FinishedStoppedAndNullChannelsAreHarmless) {
    TSoundPtr blip = Sound(kMixRate, 1, std::vector<int16_t>(10, 5000));
    TChannelPtr channel = SndPlay(blip);
    Pull(20);
    EXPECT_FALSE(SndChannelPlaying(channel));
    SndResumeChannel(channel);
    EXPECT_FALSE(SndChannelPlaying(channel)) << "resuming a finished one-shot does not restart it";
    SndPauseChannel(channel);
    SndStopChannel(channel);
    SndSetVolume(channel, 0.5f);
    EXPECT_EQ(Pull(1)[0], 0);
    // Playing again starts over, with the volume set meanwhile.
    SndPlay(blip, channel);
    EXPECT_TRUE(SndChannelPlaying(channel));
    EXPECT_NEAR(Pull(1)[0], 2500, 1);
    for (const TChannelPtr& none : {TChannelPtr{}}) {
        SndPauseChannel(none);
        SndResumeChannel(none);
        SndStopChannel(none);
        SndSetVolume(none, 1);
        SndSetPan(none, 1);
        SndSetRate(none, 1.5f);
        EXPECT_FALSE(SndChannelPlaying(none));
    }
    EXPECT_TRUE(SndPlay(nullptr)) << "a null sound gives an idle channel";
    EXPECT_FALSE(SndChannelPlaying(SndPlay(nullptr)));
}

// A channel nothing more can come of must not keep its sound (a finished minigame's) in the mix
// for the rest of the run, whether or not a device pulls it.
TEST_F(MixerTest, ChannelsNothingMoreCanComeOfLetTheirSoundsGo) {
    struct TCase {
        const char* what;
        std::function<void(const TSoundPtr&)> play;  // leaves the channel with no holder
    } cases[] = {
        {"stopped", [](const TSoundPtr& s) { SndStopChannel(SndPlay(s)); }},
        {"paused and let go", [](const TSoundPtr& s) { SndPauseChannel(SndPlay(s)); }},
        {"a one-shot let go, nothing pulling, among many",
         [](const TSoundPtr& s) {
             SndPlay(s);
             for (int i = 0; i < 40; ++i) SndPlay(Sound(kMixRate, 1, std::vector<int16_t>(100, 1000)));
         }},
    };
    for (const TCase& c : cases) {
        TSoundPtr sound = Sound(kMixRate, 1, std::vector<int16_t>(100000, 1000), true);
        std::weak_ptr<TSound> gone = sound;
        c.play(sound);
        sound = nullptr;
        SndPlay(Sound(kMixRate, 1, std::vector<int16_t>(10, 1000)));  // the next sound played
        EXPECT_TRUE(gone.expired()) << c.what;
    }
    // The few newest no one holds still play when the mix is pulled.
    SndPlay(Sound(kMixRate, 1, std::vector<int16_t>(10, 3000)));
    EXPECT_NE(Pull(1)[0], 0);
    Drain();
}

TEST_F(MixerTest, DeviceOpensOnTheDummyDriverAndPullsTheMix) {
    ASSERT_TRUE(AudioOpenDevice());
    EXPECT_TRUE(AudioDeviceOpen());
    AudioCloseDevice();
    EXPECT_FALSE(AudioDeviceOpen());
}

class SoundLoadTest : public ::testing::Test {
protected:
    TScopedWorkDir work;
};

TEST_F(SoundLoadTest, WavAndOggDecodeWholeTo16BitPcm) {
    WriteFileBytes("mono.wav", MakeWav(22050, 1, {0, 1000, -1000, 32767}));
    WriteFileBytes("stereo.wav", MakeWav(44100, 2, {1, 2, 3, 4}));
    WriteFileBytes("tone.ogg", MakeOgg(44100, 1, 4410, 440, 0.5f));
    TSoundPtr mono = SndLoad("mono.wav", 0);
    ASSERT_TRUE(mono);
    EXPECT_EQ(mono->pcm.rate, 22050);
    EXPECT_EQ(mono->pcm.channels, 1);
    EXPECT_EQ(mono->pcm.samples, (std::vector<int16_t>{0, 1000, -1000, 32767}));
    EXPECT_FALSE(mono->loop);
    TSoundPtr stereo = SndLoad("stereo.wav", SND_LOOP);
    ASSERT_TRUE(stereo);
    EXPECT_EQ(stereo->pcm.Frames(), 2u);
    EXPECT_TRUE(stereo->loop);
    TSoundPtr tone = SndLoad("tone.ogg", 0);
    ASSERT_TRUE(tone);
    EXPECT_EQ(tone->pcm.rate, 44100);
    EXPECT_EQ(tone->pcm.Frames(), 4410u);
    int peak = 0;
    for (int16_t s : tone->pcm.samples) peak = std::max(peak, std::abs(int(s)));
    EXPECT_NEAR(peak, 16384, 2000);

    // From the embedded files by their "incbin::" name.
    static const std::vector<unsigned char> embedded = MakeOgg(22050, 2, 1000, 220, 0.3f);
    RegisterEmbeddedFile("tests/embedded_tone.ogg", embedded.data(), embedded.size());
    TSoundPtr fromBinary = SndLoad("incbin::tests/embedded_tone.ogg", 0);
    ASSERT_TRUE(fromBinary);
    EXPECT_EQ(fromBinary->pcm.channels, 2);
    EXPECT_EQ(fromBinary->pcm.Frames(), 1000u);
}

TEST_F(SoundLoadTest, BadFilesGiveNull) {
    std::vector<unsigned char> wav = MakeWav(44100, 1, std::vector<int16_t>(100, 7));
    std::vector<unsigned char> ogg = MakeOgg(44100, 1, 4410, 440, 0.5f);
    std::vector<unsigned char> hugeChunk = wav;
    hugeChunk[40] = hugeChunk[41] = hugeChunk[42] = hugeChunk[43] = 0xFF;  // data size far past the end
    std::vector<unsigned char> noData(wav.begin(), wav.begin() + 44);
    WriteFileBytes("empty.wav", {});
    WriteFileBytes("garbage.ogg", std::vector<unsigned char>(300, 'x'));
    WriteFileBytes("header_only.wav", std::vector<unsigned char>(wav.begin(), wav.begin() + 20));
    WriteFileBytes("no_data.wav", noData);
    WriteFileBytes("ogg_cut_in_headers.ogg", std::vector<unsigned char>(ogg.begin(), ogg.begin() + 60));
    WriteFileBytes("riff_named_ogg.ogg", std::vector<unsigned char>(ogg.begin() + 4, ogg.end()));
    for (const char* path : {"missing.wav", "empty.wav", "garbage.ogg", "header_only.wav", "no_data.wav",
                             "ogg_cut_in_headers.ogg", "riff_named_ogg.ogg", "incbin::missing.ogg"})
        EXPECT_FALSE(SndLoad(path, 0)) << path;

    // Cut inside the audio, or with a chunk size past the end: what is there plays, never more.
    WriteFileBytes("ogg_cut_in_audio.ogg", std::vector<unsigned char>(ogg.begin(), ogg.begin() + long(ogg.size()) * 2 / 3));
    WriteFileBytes("huge_chunk.wav", hugeChunk);
    for (const char* path : {"ogg_cut_in_audio.ogg", "huge_chunk.wav"})
        if (TSoundPtr cut = SndLoad(path, 0)) {
            EXPECT_LE(cut->pcm.Frames(), 4410u) << path;
        }
}

// Inputs the fuzzers once broke the decoders with (an empty Ogg stream, WAV chunks claiming more
// than the file holds): each is rejected or decodes to no more than its bytes.
TEST(SoundDecodeTest, KeptFuzzInputsDecodeSafely) {
    TPcm pcm;
    EXPECT_FALSE(DecodeOgg({}, pcm));
    for (const auto& entry : std::filesystem::directory_iterator(SourcePath("tests/fuzz/regressions/wav"))) {
        std::vector<unsigned char> bytes;
        ASSERT_TRUE(ReadFileBytes(entry.path().string(), bytes));
        TPcm decoded;
        // Every sample comes from at least one byte of the file.
        if (DecodeWav(bytes, decoded)) {
            EXPECT_LE(decoded.samples.size(), bytes.size()) << entry.path();
        }
    }
}

}  // namespace
