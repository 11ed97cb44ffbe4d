// The test minigame read whole, and the broken game.vid files each ending on their message.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "minigame/config/const_map.hpp"
#include "platform/draw.hpp"
#include "test_support.hpp"
#include "tiny_minigame.hpp"

namespace {

// Each test runs in its own scoped work directory, so the relative paths that MakeTinyMinigame
// writes stay inside it. SetUp opens a test display and registers the named constants before any
// read, then points the shared media at kTinyDir.
class TinyMinigameTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        RegisterNamedConstants();
        media.dir = kTinyDir;
    }
    TScopedWorkDir work;
    TMinigameMedia media;
};

TEST_F(TinyMinigameTest, ReadsIntoItsLevelsAndValues) {
    MakeTinyMinigame();
    std::vector<TTinyLevel> levels = ReadMinigame(media);
    // Actor 0's speed range at each of the four levels. Indexes 1 and 2 share one range.
    const float speeds[][2] = {{1, 2}, {1.5f, 2.5f}, {1.5f, 2.5f}, {2, 3}};
    for (int n = 0; n < 4; ++n) {
        const TTinyLevel& level = levels[size_t(n)];
        SCOPED_TRACE(n);
        EXPECT_EQ(level.displayType, DISPLAY_TYPE_NORMAL);
        EXPECT_EQ(level.treasureName, n < 2 ? "RUBY RING" : "GOLD CUP");
        EXPECT_EQ(level.allDeadEffect->HasEffect(EFFECT_ADVANCE_LEVEL), 1);
        EXPECT_EQ(level.backgrounds, 1);
        EXPECT_EQ(level.actors, 2);
        EXPECT_EQ(level.playerFlip, FLIP_TYPE_LEFT_RIGHT);
        EXPECT_FLOAT_EQ(level.actorSpeeds[0]->rmin, speeds[n][0]);
        EXPECT_FLOAT_EQ(level.actorSpeeds[0]->rmax, speeds[n][1]);
        // Actor 0 has 12 actors in the first two levels and 16 after that. Actor 1 reads INF at
        // every level.
        EXPECT_EQ(level.totalActors[0], n < 2 ? 12 : 16);
        EXPECT_EQ(level.totalActors[1], INF);
        EXPECT_EQ(level.mazeBehavior[0], MAZE_BEHAVIOR_NORMAL);
        EXPECT_EQ(level.mazeBehavior[1], MAZE_BEHAVIOR_SEEK_PLAYER);
        EXPECT_EQ(level.playerSpeed->rmax, 4);
        // Each name is loaded once per visit: every level shares the same objects.
        EXPECT_EQ(level.playerImages, levels[0].playerImages);
        EXPECT_EQ(level.shootSound, levels[0].shootSound);
        EXPECT_EQ(level.maze, levels[0].maze);
    }
    const TTinyLevel& first = levels[0];
    // Frame counts come from the picture sizes: bkg_stars is 360 wide and splits into two 180-wide
    // frames.
    EXPECT_EQ(ImgFrameCount(first.backgroundImages[0]->at(0)), 2);  // bkg strip of 180x140 frames
    EXPECT_EQ(ImgFrameCount(first.actorImages[0]->at(0)), 2);       // 32x16: two square frames
    EXPECT_EQ(first.actorImages[1]->size(), 2u);                     // walker-1, walker-2; walker-4 not reached
    EXPECT_EQ(ImgWidth(first.maze), 180);
    // Actor 0's player-collision effects must include a sound effect, and that sound is the cached
    // "boom".
    TEffectPtr boom = first.playerCollision[0]->GetEffect(EFFECT_SOUND);
    ASSERT_NE(boom, nullptr);
    EXPECT_EQ(boom->sound, media.sound.at("boom"));
    EXPECT_FLOAT_EQ(media.SoundVolume(first.shootSound), 0.15f);  // "laser" starts with a lower-case l
    // The cache also keeps the volume as text, here the float 0.15 printed with nine significant
    // digits.
    EXPECT_EQ(media.soundVolume.at(first.shootSound), "0.150000006");
    EXPECT_FLOAT_EQ(media.SoundVolume(media.sound.at("Boom")), 1.0f);
    // Three sounds are cached after the whole walk.
    EXPECT_EQ(media.sound.size(), 3u);
}

TEST_F(TinyMinigameTest, BrokenFilesEndOnTheirMessage) {
    const std::string dir = std::string(kTinyDir) + "/";
    // line(n) builds the location suffix that a message carries when the failing value came from
    // line n of the file.
    const auto line = [&](int n) { return ", line " + std::to_string(n) + " of " + dir + "game.vid"; };
    const std::string required = ", in " + dir + "game.vid: expected this required key in the section, at this level or one below";
    // The doubled space after "for" comes before the level part. The empty and header-less
    // fixtures both end on this same missing DISPLAY_TYPE message.
    const std::string noDisplayType = "No value found for  level=1 context=LEVEL-0, field=DISPLAY_TYPE (slot 0)" + required;
    struct Case {
        const char* fixture;
        std::string message;
    } cases[] = {
        {"empty", noDisplayType},
        {"no_header", noDisplayType},
        {"level_zero", "List index out of range, section [LEVEL-0]" + line(1) + ": expected a level number from 1 to 4"},
        {"unknown_constant", "No const for DISPLAY_TYPE_SEPIA level=1 context=LEVEL-0, field=DISPLAY_TYPE (slot 0)" + line(2) +
                                 ": expected one of NORMAL, VECTOR"},
        {"wrong_type", "Expecting boolean  level=1 context=BACKGROUND-0, field=IS_ACTIVE (slot 0)" + line(7) +
                           ": expected TRUE or FALSE, not 1"},
        {"missing_key", "No value found for  level=1 context=LEVEL-0, field=COUNTER_GOAL (slot 0)" + required},
        {"missing_image", "Can't find image " + dir + "nowhere.png level=1 context=BACKGROUND-0, field=IMAGE (slot 0)" + line(11)},
        {"odd_image", "Image " + dir + "odd.png has an odd dimension! level=1 context=BACKGROUND-0, field=IMAGE (slot 0)" + line(11)},
        {"missing_sound", "Can't find minigame sound 'silence' level=1 context=LEVEL-0, field=ALL_ENEMIES_DEAD_EFFECT (slot 1)" + line(4)},
    };
    for (const Case& c : cases) {
        // Each case rebuilds the folder around its broken file and adds a 34x33 odd.png for the
        // odd_image case. Each case also reads into fresh media, so no image or sound cached by an
        // earlier case can hide a load error.
        MakeTinyMinigame(std::string("tests/fixtures/broken/") + c.fixture + ".vid");
        WriteSolidPng(dir + "odd.png", 34, 33);
        TMinigameMedia fresh;
        fresh.dir = kTinyDir;
        EXPECT_EQ(FatalMessageOf([&] { ReadMinigame(fresh); }), c.message) << c.fixture;
    }
}

TEST_F(TinyMinigameTest, BinaryAndHugeFilesEndOnAMessageToo) {
    MakeTinyMinigame();
    const std::string vid = std::string(kTinyDir) + "/game.vid";
    std::string binary;
    for (int round = 0; round < 64; ++round)
        for (int byte = 0; byte < 256; ++byte) binary += char((byte * 7 + round) & 0xFF);
    std::ofstream(vid, std::ios::binary) << binary;
    EXPECT_EQ(FatalMessageOf([&] { ReadMinigame(media); }), vid + " is not UTF-8 text: line 1 holds a 0 byte");

    std::ofstream(vid, std::ios::binary) << "[LEVEL-1]\nDISPLAY_TYPE NORMAL\nTREASURE_NAME \"" << std::string(1 << 20, 'X')
                                         << "\"\nALL_ENEMIES_DEAD_EFFECT ADVANCE_LEVEL\nCOUNTER_GOAL 0\n[BACKGROUND-0]\n"
                                         << "IS_ACTIVE " << std::string(1 << 20, 'T') << "\n";
    EXPECT_EQ(FatalMessageOf([&] { ReadMinigame(media); }),
              "Expecting boolean  level=1 context=BACKGROUND-0, field=IS_ACTIVE (slot 0), line 7 of " + vid +
                  ": expected TRUE or FALSE, not " + std::string(40, 'T') + "...");  // a huge value is cut
}

}  // namespace
