// The sound generator's recipes, songs and mastering, driven directly on small fixtures.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "mastering.hpp"
#include "recipe.hpp"
#include "song.hpp"
#include "speech.hpp"
#include "sound_render.hpp"
#include "vorbis_codec.hpp"

namespace fs = std::filesystem;
using namespace synth;

namespace {
// Each test gets its own scratch folder under the system temp directory, created in SetUp and
// removed with everything in it in TearDown; the process id in the name keeps two test runs at
// once from sharing a folder.
class SoundRecipes : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("quarxel-recipes-" + std::to_string(::getpid()));
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
    fs::path Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so it is flushed and closed by the end of this statement and
        // the file is complete before its path is returned; a second Write with the same name
        // replaces the file.
        std::ofstream(root / name) << text;
        return root / name;
    }
    // Presets are read from the same file before the recipes, so any @preset a layer uses must be
    // in the text; the fixed name fx.snd is what the broken-recipe messages are matched against.
    std::vector<TSoundRecipe> Recipes(const std::string& text) {
        fs::path f = Write("fx.snd", text);
        TPresets presets;
        ReadSoundPresets(f, presets);
        return ReadSoundRecipes(f, presets);
    }
    static std::vector<unsigned char> Bytes(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The message of what the call throws, or "" when it does not.
    template <typename F>
    static std::string ErrorOf(F&& f) {
        // Only exceptions derived from std::exception are caught; an empty result means nothing
        // was thrown, so a find on it reports npos and the expectation fails.
        try {
            f();
        } catch (const std::exception& e) {
            return e.what();
        }
        return "";
    }
};

// One sound whose first layer takes its envelope from the preset defined on the line above it.
const char* kNoisy =
    "@preset tick env=a0.1,d4\n"
    "@sound a/crackle len=300 rmspk=-12 seed=3\n"
    "layer noise hp=1000 preset=tick every=10..40 gain=-12..0\n"
    "layer square notes=C5..C7,E5 step=30 env=a1,d200 echo=60,0.3,-9\n";
}  // namespace

TEST_F(SoundRecipes, RenderingIsDeterministicAndSeededByTheOutputName) {
    auto r = Recipes(kNoisy).at(0);
    TBuffer a = RenderRecipe(r, "media/sounds/a/crackle.ogg");
    EXPECT_EQ(a, RenderRecipe(r, "media/sounds/a/crackle.ogg"));
    EXPECT_NE(a, RenderRecipe(r, "media/sounds/a/other.ogg"));
    // 300 ms at 44100 samples a second is 0.3 × 44100 = 13230 mono samples.
    EXPECT_EQ(a.size(), 13230u);  // 300 ms
    // Encoding is deterministic too: same samples, same serial, same bytes.
    TMasterTarget target;
    WriteMastered(root / "one.ogg", "a/crackle.ogg", a, 1, target);
    WriteMastered(root / "two.ogg", "a/crackle.ogg", a, 1, target);
    EXPECT_EQ(Bytes(root / "one.ogg"), Bytes(root / "two.ogg"));
}

TEST_F(SoundRecipes, MasteringMeetsTheTargetAndNeverPassesTheCeiling) {
    // A very hot square wave and a quiet sine, levelled to their targets.
    TBuffer hot(44100), quiet(44100);
    for (size_t i = 0; i < hot.size(); ++i) {
        // A square wave that flips every 50 samples (a 100-sample period) at ±3, far above full
        // scale, so mastering has to bring it down.
        hot[i] = (i / 50) % 2 ? 3.0f : -3.0f;
        // A sine of amplitude 0.001, so mastering has to raise it by a large gain.
        quiet[i] = static_cast<float>(0.001 * std::sin(i * 0.05));
    }
    const struct {
        TBuffer* samples;
        ELevel level;
        double target;
    } kCases[] = {{&hot, ELevel::RmsPeak, -6}, {&quiet, ELevel::Rms, -18}, {&hot, ELevel::Rms, -22}};
    for (const auto& c : kCases) {
        // Each case is checked for a peak at or below -1.0 dB and for the chosen measure landing
        // within 1 dB of the target: rmsPeakDb for RmsPeak and rmsDb for Rms.
        TLevels l = WriteMastered(root / "m.ogg", "m.ogg", *c.samples, 1, {c.level, c.target, -1.5, 0.5f});
        EXPECT_LE(l.peakDb, -1.0);
        EXPECT_NEAR(c.level == ELevel::Rms ? l.rmsDb : l.rmsPeakDb, c.target, 1.0);
    }
    // 4410 zero samples (100 ms) must be refused with a message containing "silent".
    EXPECT_NE(ErrorOf([&] { WriteMastered(root / "s.ogg", "s.ogg", TBuffer(4410, 0.0f), 1, {}); }).find("silent"),
              std::string::npos);
}

TEST_F(SoundRecipes, LoopsAreSeamlessAndCopiesMatchTheirOriginal) {
    auto recipes = Recipes(
        "@sound a/hum len=500 rms=-20 loop=1\nlayer saw freq=97 am=3,0.5\n"
        "@sound a/orig len=200\nlayer noise env=a1,d150\n"
        "@sound a/copy same=a/orig\n");
    TBuffer loop = RenderRecipe(recipes[0], "hum");
    // The length comes from len=500: 0.5 × 44100 = 22050 samples.
    ASSERT_EQ(loop.size(), 22050u);
    double biggest = 0;
    for (size_t i = 1; i < loop.size(); ++i) biggest = std::max(biggest, double(std::fabs(loop[i] - loop[i - 1])));
    // The jump from the last sample back to the first may be no bigger than the largest jump
    // between neighbouring samples, with 1% slack, so the seam is no sharper than the sound
    // itself.
    EXPECT_LE(std::fabs(loop.front() - loop.back()), biggest * 1.01);
    EXPECT_EQ(recipes[2].same, "a/orig");

    // Notes in a loop keep their level and spacing across the seam: ten ticks, all alike.
    TBuffer ticks = RenderRecipe(Recipes("@sound a/tick len=1000 loop=1\nlayer square freq=900 env=a0.5,h5,d20 every=100\n")[0], "t");
    ASSERT_EQ(ticks.size(), 44100u);
    for (size_t k = 0; k < 10; ++k) {
        TBuffer slot(ticks.begin() + long(k * 4410), ticks.begin() + long((k + 1) * 4410));
        // Each slot must peak within 0.1 of 1.0, so no tick near the seam is lost or left quieter
        // than the others.
        EXPECT_NEAR(PeakOf(slot), 1.0f, 0.1f) << "tick " << k;
    }
}

TEST_F(SoundRecipes, BrokenRecipesNameTheLineAtFault) {
    const struct {
        const char* text;
        const char* message;
    } kBroken[] = {
        {"@sound a/x len=100\nlayer sine freq=loud\n", "fx.snd:2"},
        {"@sound a/x len=100\nlayer kazoo\n", "unknown source kazoo"},
        {"layer sine freq=440\n", "before any @sound"},
        {"@sound a/x len=100\nlayer sine preset=missing\n", "unknown or circular preset"},
        {"@preset p preset=p\n@sound a/x len=100\nlayer sine preset=p\n", "unknown or circular preset"},
        {"@sound a/x len=100\nlayer sine env=a1,z3\n", "bad envelope part"},
        {"@sound a/x loop=1\nlayer sine\n", "a loop needs len="},
        {"@sound a/x len=100\nlayer sine freq\n", "expected key=value"},
        {"@sound a/x len=100\nlayer sine freq=300~900\n", "needs @rate"},
    };
    for (const auto& b : kBroken) {
        std::string error = ErrorOf([&] {
            // Reading and rendering both run inside the lambda, so a fault raised at either stage
            // is caught and matched.
            for (const auto& r : Recipes(b.text)) RenderRecipe(r, "x");
        });
        EXPECT_NE(error.find(b.message), std::string::npos) << b.text << " -> " << error;
    }
}

TEST_F(SoundRecipes, SongsLastTheirBarsAndRejectMistakes) {
    fs::path f = Write("tune.song",
                       "@song tune tempo=150 bars=3 rms=-18\nvoice bass tri4 adsr=1,30,90,40\ndrums drum\n"
                       "voice arp square adsr=1,40,60,60 arp=16.7 echo=3/16,0.25,-12\n"
                       "pattern P\n  bass | D2 . A2 - |\n  drum | K h S h |\n"
                       "pattern Q bars=2\n  arp | D4/47c - - - A3/47 . . . |\norder P Q+2\n");
    TSong song = ReadSong(f);
    auto samples = RenderSong(song);
    // At tempo 150 a bar lasts 1.6 s, so 3 bars are 3 × 1.6 × 44100 = 211680 frames, and two
    // channels make that 423360 samples.
    EXPECT_EQ(samples.size(), size_t(3 * 1.6 * 44100 + 0.5) * 2);  // 3 bars of 1.6 s, stereo
    EXPECT_EQ(samples, RenderSong(song));
    EXPECT_EQ(samples.back(), 0.0f);  // faded out, so the restart does not click

    const struct {
        const char* text;
        const char* message;
    } kBroken[] = {
        {"@song tune bars=3\nvoice b tri4 adsr=1,1,1,1\npattern P\n  b | C3 |\norder P\n", "the order plays 1 bars"},
        {"@song tune bars=1\ndrums d\npattern P\n  d | K X |\norder P\n", "unknown drum"},
        {"@song tune bars=1\nvoice b tri4 adsr=1,1,1,1\npattern P\n  b | H3 |\norder P\n", "not a note"},
        {"@song tune bars=1\nvoice b kazoo\n", "unknown wave"},
        {"@song tune bars=1\nvoice b tri4 adsr=1,1,1,1\npattern P\n  c | C3 |\n", "unknown voice"},
        {"@song tune bars=1\norder Z\n", "unknown pattern"},
    };
    for (const auto& b : kBroken) {
        // Each broken text overwrites tune.song and only has to be read for its error to show.
        std::string error = ErrorOf([&] { ReadSong(Write("tune.song", b.text)); });
        EXPECT_NE(error.find(b.message), std::string::npos) << b.text << " -> " << error;
    }
}

// A narrow pulse left off centre puts a thump under every note's envelope and takes headroom.
TEST_F(SoundRecipes, PulseWavesCarryNoOffset) {
    auto offsetOf = [](const TBuffer& s) {
        double sum = 0, squares = 0;
        // The mean's size is divided by the RMS, so the ratio does not depend on level. For
        // example, a ±1 pulse high for 12.5% of the time has a mean of -0.75 and an RMS of 1,
        // giving 0.75, far above the 0.02 allowed.
        for (float v : s) sum += v, squares += double(v) * v;
        return std::fabs(sum / double(s.size())) / std::sqrt(squares / double(s.size()));
    };
    for (const char* wave : {"pulse12", "pulse25"}) {
        std::string text = std::string("@song t tempo=120 bars=1 rms=-18\nvoice v ") + wave +
                           " adsr=1,1,100,1\npattern P\n  v | C4 - - E4 |\norder P\n";
        EXPECT_LT(offsetOf(RenderSong(ReadSong(Write("t.song", text)))), 0.02) << wave;
    }
    auto buzz = Recipes("@sound a/buzz len=300 rms=-12\nlayer pulse notes=C4 duty=0.125\n");
    EXPECT_LT(offsetOf(RenderRecipe(buzz.at(0), "a/buzz.ogg")), 0.02);
}

TEST_F(SoundRecipes, LayersWithSyncSoundAtTheOnsetsOfTheLayerBefore) {
    // Ticks at random spacing, and a second layer that must land on each of them.
    auto r = Recipes(
        "@sound a/t len=1000\nlayer noise env=a0.1,d2 every=60..200 gain=-60\n"
        "layer sine freq=1000 env=a0.1,s1,r0.1 len=3 sync=1\n").at(0);
    TBuffer mix = RenderRecipe(r, "t");
    // The same first layer is rendered alone under the same output name "t", so its ticks fall on
    // the same samples; at -60 dB they stay under the 0.1 threshold, and only the synced sine
    // crosses it.
    TBuffer alone = RenderRecipe(Recipes("@sound a/t len=1000\nlayer noise env=a0.1,d2 every=60..200 gain=-60\n").at(0), "t");
    size_t tones = 0, outOfStep = 0;
    for (size_t i = 1; i < mix.size(); ++i) {
        // A tone's start is a sample above 0.1 whose predecessor is not, with no sample above 0.1
        // in the 40 before it.
        if (std::fabs(mix[i]) <= 0.1f || std::fabs(mix[i - 1]) > 0.1f || (i > 40 && PeakOf({mix.begin() + long(i) - 40, mix.begin() + long(i)}) > 0.1f))
            continue;  // not the start of a tone
        ++tones;
        // A tone is counted out of step if the tick-only render is exactly zero at both samples
        // i-1 and i.
        if (PeakOf({alone.begin() + long(i) - 1, alone.begin() + long(i) + 1}) == 0.0f) ++outOfStep;
    }
    // More than four onsets are required, so the out-of-step count is not trivially zero.
    EXPECT_GT(tones, 4u);
    EXPECT_EQ(outOfStep, 0u);
}

TEST_F(SoundRecipes, SpeechComesFromTheSynthesiserOrStopsWithTheMissingPackage) {
    TBuffer words = Speak("Go!", TSpeechVoice{});
    // The speech must last more than 4410 samples (100 ms) and reach a peak of at least 0.05.
    ASSERT_GT(words.size(), 4410u);
    EXPECT_GT(PeakOf(words), 0.05f);
    std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // With PATH pointing only at the scratch folder the synthesiser cannot be found. PATH is
    // restored before the check so that a failure does not leave it changed for later tests.
    setenv("PATH", root.c_str(), 1);
    std::string error = ErrorOf([] { Speak("Go!", TSpeechVoice{}); });
    setenv("PATH", path.c_str(), 1);
    EXPECT_NE(error.find("Debian package espeak-ng"), std::string::npos) << error;
}
