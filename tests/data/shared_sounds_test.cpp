// The sounds of the data set, as a build leaves them in <build>/game and compiles them in.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/embedded.hpp"
#include "platform/sound.hpp"
#include "platform/sound_decode.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;

namespace {

// Every sound the loader asks for at start-up and at the end of a won boss game.
const char* const kSharedSounds[] = {
    "arcade/zilch", "arcade/emerge", "arcade/token_reserve", "arcade/insert_coin", "arcade/tokens_return",
    "arcade/bill_feed", "arcade/vrs_move", "arcade/knuckles", "arcade/enter_warp", "arcade/finish_line",
    "arcade/ambient1", "arcade/insert1", "arcade/insert2", "arcade/insert3", "arcade/insert4", "arcade/insert5",
    "minigame/derez", "minigame/treasure", "minigame/complete", "minigame/level_complete", "minigame/perfect",
    "minigame/perfect_double", "minigame/perfect_triple", "minigame/vrs_explode", "minigame/explode",
    "minigame/bonus", "minigame/counter", "minigame/epilogue", "minigame/preexplode", "minigame/white_noise",
    "minigame/lose", "minigame/bonus_set", "minigame/bonus_set_last", "minigame/level_up",
    "minigame/text_clutter", "minigame/lost_multiplier", "minigame/game_complete", "minigame/boss_rumble",
    "minigame/typewriter", "common/help", "common/lastlife", "common/click", "menu/menumove", "menu/menuhit",
    "menu/descending", "menu/start", "menu/gribble_bounce", "menu/hitvrs", "ending/chick/good_luck",
    "ending/chick/be_careful", "ending/chick/go_that_way", "ending/chick/look_out", "ending/chick/over_there",
    "ending/chick/shoot_that", "ending/chick/what_is_that", "vrs/does_not_compute1b", "vrs/overload_error1b",
    "vrs/you_cannot_win1", "vrs/foolish_human1b", "vrs/ive_got_you_now1b", "vrs/ha1",
    "ending/victory/tune1", "ending/victory/tune2", "ending/victory/tune3",
};
// These are looked up among the files compiled into the program, not in the game folder.
const char* const kCrowdSounds[] = {"crowd_ooh", "crowd_clapping_short", "crowd_cheer",
                                    "crowd_oh",  "crowd_clapping",       "crowd_mumble"};
// Music files live under media/music/full.
const char* const kMusic[] = {"tovrin_intro", "tovrin_ingame1", "tovrin_ingame2",
                              "tovrin_ingame3", "ormund_boss", "ormund_boss_area"};
// Played looping: the end must run into the start without a click.
const char* const kLoops[] = {"media/sounds/arcade/ambient1.ogg", "media/sounds/minigame/white_noise.ogg",
                              "media/sounds/minigame/boss_rumble.ogg", "media/sounds/minigame/typewriter.ogg"};

// A missing file gives an empty vector, not an error, so the decoder's result is what reports it.
std::vector<unsigned char> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Levels are in dB relative to a full-scale sample of 32768, and seconds come from the frame count
// and the rate.
struct TLevels {
    double peakDb, rmsDb, seconds;
};

// Peak and RMS are taken over every stored sample, all channels together. A sample of 16384 has v
// = 0.5, about -6.02 dB. Silence is clamped at 1e-9, or -180 dB, and an empty sound or a zero rate
// is guarded against division by zero.
TLevels Measure(const TPcm& pcm) {
    double peak = 0, sum = 0;
    for (int16_t s : pcm.samples) {
        double v = std::fabs(s / 32768.0);
        peak = std::max(peak, v);
        sum += v * v;
    }
    auto db = [](double v) { return 20 * std::log10(std::max(v, 1e-9)); };
    return {db(peak), db(std::sqrt(sum / std::max<size_t>(1, pcm.samples.size()))),
            static_cast<double>(pcm.Frames()) / std::max(1, pcm.rate)};
}

// Loud enough to hear and with headroom left after decoding (the mastering ceiling is -1 dBFS).
void ExpectAudibleWithoutClipping(const TPcm& pcm, const std::string& name) {
    // The peak must lie between -20 and -1 dBFS and the RMS above -40, at a 44100 rate.
    TLevels l = Measure(pcm);
    EXPECT_EQ(pcm.rate, 44100) << name;
    EXPECT_LE(l.peakDb, -1.0) << name << " clips";
    EXPECT_GT(l.peakDb, -20.0) << name << " is nearly silent";
    EXPECT_GT(l.rmsDb, -40.0) << name << " is nearly silent";
}

// A failed decode is reported and gives back whatever pcm holds, so the checks after it fail as
// well.
TPcm DecodeFile(const std::string& path) {
    TPcm pcm;
    EXPECT_TRUE(DecodeSound(ReadBytes(path), pcm)) << path;
    return pcm;
}

// The largest step between neighbouring samples, and the step across the loop's seam.
double SeamStepOverTypicalStep(const TPcm& pcm) {
    // The result is the seam step divided by the largest neighbour step. For example, a seam of
    // 600 against a largest step of 2000 gives 0.3. biggest starts at 1 so that silence does not
    // divide by zero. The sound must have at least one sample, because front and back are used.
    const auto& s = pcm.samples;
    double biggest = 1;
    for (size_t i = 1; i < s.size(); ++i) biggest = std::max(biggest, std::fabs(double(s[i]) - s[i - 1]));
    return std::fabs(double(s.front()) - s.back()) / biggest;
}
}  // namespace

// Each sound must load through the game's own loader and also decode here as mono.
TEST(SharedSounds, EveryLoaderSoundLoadsThroughTheGameAndIsAudible) {
    for (const char* name : kSharedSounds) {
        std::string path = BuildPath(std::string("game/media/sounds/") + name + ".ogg");
        ASSERT_TRUE(fs::exists(path)) << path;
        EXPECT_NE(SndLoad(path, 0), nullptr) << path;
        TPcm pcm = DecodeFile(path);
        EXPECT_EQ(pcm.channels, 1) << name;
        ExpectAudibleWithoutClipping(pcm, name);
    }
}

TEST(SharedSounds, ScenesTimedBySoundsGetTheirLength) {
    // The scenes wait for these: the virus death's 80 and 121 frames, the lead-in, the warp.
    const struct {
        const char* name;
        double seconds;
    } kTimed[] = {{"minigame/preexplode", 1.33}, {"minigame/text_clutter", 2.0}, {"menu/descending", 1.6},
                  {"arcade/enter_warp", 1.25}};
    for (const auto& t : kTimed)
        EXPECT_NEAR(Measure(DecodeFile(BuildPath(std::string("game/media/sounds/") + t.name + ".ogg"))).seconds,
                    t.seconds, 0.05)
            << t.name;
    // The victory tunes are only held to a range of 8 to 12 seconds.
    for (int n = 1; n <= 3; ++n) {
        double s = Measure(DecodeFile(BuildPath("game/media/sounds/ending/victory/tune" + std::to_string(n) + ".ogg"))).seconds;
        EXPECT_GE(s, 8.0);
        EXPECT_LE(s, 12.0);
    }
}

TEST(SharedSounds, LoopsRunIntoTheirStartWithoutAClick) {
    // The seam must be under half the largest step found anywhere in the sound.
    for (const char* path : kLoops) EXPECT_LT(SeamStepOverTypicalStep(DecodeFile(BuildPath(std::string("game/") + path))), 0.5) << path;
}

// Music must be stereo and last between 60 and 120 seconds. Its RMS floor of -24 dB is stricter
// than the -40 dB required of every sound.
TEST(SharedSounds, MusicTracksAreStereoOneToTwoMinutesAndAudible) {
    for (const char* name : kMusic) {
        std::string path = BuildPath(std::string("game/media/music/full/") + name + ".ogg");
        ASSERT_TRUE(fs::exists(path)) << path;
        TPcm pcm = DecodeFile(path);
        EXPECT_EQ(pcm.channels, 2) << name;
        ExpectAudibleWithoutClipping(pcm, name);
        TLevels l = Measure(pcm);
        EXPECT_GE(l.seconds, 60.0) << name;
        EXPECT_LE(l.seconds, 120.0) << name;
        EXPECT_GT(l.rmsDb, -24.0) << name << " is too quiet against the effects";
    }
}

TEST(SharedSounds, CrowdSoundsAreCompiledInUnderTheirNames) {
    // The compiled-in files are registered before any lookup.
    RegisterBuiltInFiles();
    for (const char* name : kCrowdSounds) {
        // Both the embedded lookup and SndLoad are given the prefixed name.
        std::string path = std::string(kEmbeddedPrefix) + "sounds/ending/crowd/" + name + ".ogg";
        TEmbeddedFile file = FindEmbeddedFile(path);
        ASSERT_NE(file.data, nullptr) << path;
        EXPECT_NE(SndLoad(path, 0), nullptr) << path;
        TPcm pcm;
        ASSERT_TRUE(DecodeSound({file.data, file.data + file.size}, pcm)) << path;
        ExpectAudibleWithoutClipping(pcm, name);
    }
    TPcm mumble;
    TEmbeddedFile file = FindEmbeddedFile("sounds/ending/crowd/crowd_mumble.ogg");
    ASSERT_TRUE(DecodeSound({file.data, file.data + file.size}, mumble));
    // crowd_mumble is played looping, so it gets the same seam check as kLoops.
    EXPECT_LT(SeamStepOverTypicalStep(mumble), 0.5) << "crowd_mumble loops";
}
