/*
 * Tests the .vid reader from raw bytes to typed values. LoadVidFile trims the lines and keeps each
 * one's file line number. ParseVidFileLines sorts those lines into levels, sections and key
 * values. The template's getters read a key once SetLevel and SetContext have chosen where to
 * look. A key missing at one level falls back to the levels below, keys starting with @ are
 * optional, and each data error ends on a message naming the level, section, key, slot and, when
 * known, the line and file.
 */
#include "minigame/config/vid_reader.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "minigame/config/const_map.hpp"
#include "test_support.hpp"

namespace {

class VidReaderTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterNamedConstants(); }
    // The template of the lines with the given level and context selected.
    std::shared_ptr<TMinigameTemplate> Read(const std::vector<std::string>& lines, int level = 0,
                                            const std::string& context = "LEVEL") {
        // The level index is zero-based: SetLevel(0) selects [LEVEL-1], which is why messages read
        // with index 1 say level=2.
        auto vid = ParseVidFileLines(lines);
        vid->SetLevel(level);
        vid->SetContext(context);
        return vid;
    }
    TScopedWorkDir work;
};

TEST_F(VidReaderTest, FileLinesAreTrimmedAndCommentsAndBlanksDropped) {
    WriteFileBytes("game.vid", {' ', '\t', '\n', ' ', ' ', '#', 'x', '\r', '\n', '\t', '[', 'P', ']', ' ', '\r', '\n',
                                'K', ' ', '1', '\n', '\n', 'L', 0xA0, '\n', 0xE9, 'K', 0xE9});
    const TVidLines lines = LoadVidFile("game.vid");
    EXPECT_EQ(lines.text, (std::vector<std::string>{"[P]", "K 1", "L\xA0", "\xE9K\xE9"}));  // bytes above 127 are kept
    EXPECT_EQ(lines.numbers, (std::vector<int>{3, 4, 6, 7}));
    EXPECT_EQ(lines.path, "game.vid");
    EXPECT_EQ(FatalMessageOf([] { LoadVidFile("missing/game.vid"); }),
              "Could not open file missing/game.vid: No such file or directory");
    // A directory that carries a .vid name is refused as not a regular file.
    std::filesystem::create_directory("folder.vid");
    EXPECT_EQ(FatalMessageOf([] { LoadVidFile("folder.vid"); }), "Could not open file folder.vid: not a regular file");
    // A byte-order mark and lone CRs are no part of the lines; the line numbers count every line end.
    WriteFileBytes("marked.vid", {0xEF, 0xBB, 0xBF, '[', 'L', 'E', 'V', 'E', 'L', '-', '1', ']', '\r', 'K', ' ', '1',
                                  '\r', '\r', 'L', ' ', '2', '\r', '\n', 'M'});
    const TVidLines marked = LoadVidFile("marked.vid");
    EXPECT_EQ(marked.text, (std::vector<std::string>{"[LEVEL-1]", "K 1", "L 2", "M"}));
    EXPECT_EQ(marked.numbers, (std::vector<int>{1, 2, 4, 5}));
}

TEST_F(VidReaderTest, KeyLinesSplitAtBlanksCommasRangesAndAmpersands) {
    // "1..5" splits into 1 and 5, and commas and ampersands split as blanks do. A tab inside
    // "a\tb" is not a separator. "1...3" splits at its first "..", leaving ".3". A key given twice
    // keeps only its last line.
    auto vid = Read({"[LEVEL-1]", "K 1..5 1,2,3 RED&BLUE a\tb 1...3", "K2   x  ", "K2 replaced"});
    EXPECT_EQ(vid->GetVals(0, "K"), (TVidValues{"1", "5", "1", "2", "3", "RED", "BLUE", "a\tb", "1", ".3"}));
    EXPECT_EQ(vid->GetVals(0, "K2"), (TVidValues{"replaced"}));
}

TEST_F(VidReaderTest, LevelsFallBackToTheLevelsBelow) {
    // Indexes 0 and 1 read BOTH from [LEVEL-1], and 2 and 3 from [LEVEL-3]. ONLY1 is found from
    // every level.
    auto vid = Read({"[LEVEL-1]", "ONLY1 a", "BOTH 1", "[LEVEL-3]", "BOTH 3"});
    for (int level = 0; level < 4; ++level) {
        vid->SetLevel(level);
        EXPECT_EQ(vid->GetString(0, "ONLY1", 0), "a");
        EXPECT_EQ(vid->GetString(0, "BOTH", 0), level < 2 ? "1" : "3") << level;
    }
}

TEST_F(VidReaderTest, InstancesOfALevelExistAtEveryHigherLevel) {
    // The actor sections before any level header count for level 1. At index 1, ACTOR-0 takes b0
    // from [LEVEL-2], while ACTOR-2 still reads a2 from level 1.
    auto vid = Read({"[ACTOR-0]", "K a0", "[ACTOR-1]", "K a1", "[ACTOR-2]", "K a2", "[LEVEL-2]", "[ACTOR-0]",
                     "K b0", "[LEVEL-3]", "[LATE-1]", "K c1"},
                    1, "ACTOR");
    EXPECT_EQ(vid->GetContextCount(), 3);
    EXPECT_EQ(vid->GetString(0, "K", 0), "b0");
    EXPECT_EQ(vid->GetString(2, "K", 0), "a2");
    vid->SetLevel(3);
    EXPECT_EQ(vid->GetContextCount(), 3);
    // LATE-1 creates instances 0 and 1 from level 3 upward, so level 4 counts 2. Back at index 1
    // no LATE section exists, and counting instances is a data error.
    vid->SetContext("LATE");  // first met at level 3: absent below it
    EXPECT_EQ(vid->GetContextCount(), 2);
    EXPECT_EQ(vid->GetLevel(1).count("LATE"), 0u);
    vid->SetLevel(1);
    EXPECT_EQ(FatalMessageOf([&] { vid->GetContextCount(); }),
              "No [LATE] section at level 2 or below: expected a [LATE] section at level 1 (a file cut short lacks its last sections)");
}

TEST_F(VidReaderTest, HeadersSelectLevelsAndInstances) {
    // The key before any header goes to no section. The padded "[LEVEL-2]" is trimmed. "[LEVEL]"
    // opens level 2's own LEVEL section, where "K two" lands. "[LEVEL-5]" is above 4, so
    // everything up to "[LEVEL-4]" is skipped.
    auto vid = Read({"KEY_BEFORE_ANY_HEADER 1", "  [LEVEL-2]  ", "[LEVEL]", "K two", "[ACTOR-3]", "K three",
                     "[LEVEL-5]", "K five", "[ACTOR-0]", "K lost", "[LEVEL-4]", "[ACTOR-1]", "K four"},
                    1);
    EXPECT_EQ(vid->GetString(0, "K", 0), "two");
    EXPECT_EQ(FatalMessageOf([&] { vid->GetString(0, "KEY_BEFORE_ANY_HEADER", 0); }),
              "No value found for  level=2 context=LEVEL-0, field=KEY_BEFORE_ANY_HEADER (slot 0)"
              ": expected this required key in the section, at this level or one below");
    vid->SetContext("ACTOR");
    // Instances 0 to 3 exist because [ACTOR-3] was given; the lower ones exist empty.
    EXPECT_EQ(vid->GetContextCount(), 4);
    EXPECT_EQ(vid->GetString(3, "K", 0), "three");
    vid->SetLevel(3);
    EXPECT_EQ(vid->GetString(1, "K", 0), "four");
    EXPECT_EQ(vid->GetString(0, "@K", 0), "0");  // "lost" went to no level
}

TEST_F(VidReaderTest, BrokenHeadersAreDataErrorsSayingWhereTheyAre) {
    const std::string tooHigh = "Section number above 255, the most a minigame can use";
    const std::string noName = "List index out of range", noLevel = "List index out of range";
    const std::string kName = ": expected a section name such as [ACTOR-0]", kLevel = ": expected a level number from 1 to 4",
                      kNumber = ": expected a whole number from 0 to 255";
    const struct {
        const char* header;
        std::string message, expected;
    } cases[] = {
        {"[]", noName, kName},
        {"[", noName, kName},
        {"[LEVEL-0]", noLevel, kLevel},
        {"[LEVEL-abc]", noLevel, kLevel},
        {"[LEVEL- -2]", noLevel, kLevel},
        {"[LEVEL-1x]", noLevel, kLevel},
        {"[ACTOR-x]", "Malformed section number", kNumber},
        {"[ACTOR-1e30]", "Malformed section number", kNumber},
        {"[ACTOR-2.5]", "Malformed section number", kNumber},
        {"[ACTOR-+]", "Malformed section number", kNumber},
        {"[ACTOR--1]", "Malformed section number", kNumber},
        {"[ACTOR-1-2]", "Malformed section number", kNumber},
        {"[ACTOR-]", "Malformed section number", kNumber},
        {"[ACTOR]", "Malformed section number", kNumber},
        {"[BACKGROUND]", "Malformed section number", kNumber},
        {"[LEVEL--1]", noLevel, kLevel},
        {"[LEVEL-2-]", noLevel, kLevel},
        {"[-1]", noName, kName},
        {"[ACTOR-256]", tooHigh, kNumber},
        {"[ACTOR-10000000]", tooHigh, kNumber},
        {"[ACTOR-2147483648]", tooHigh, kNumber},
        {"[BACKGROUND-99999999999]", tooHigh, kNumber},
        {"[NOTES-300]", tooHigh, kNumber},
    };
    for (const auto& c : cases) {
        // The file is rewritten for every case, so each parse sees only its own broken header.
        std::ofstream("game.vid", std::ios::binary) << (std::string("# a minigame\r\n[LEVEL-1]\r\n\r\n") + c.header + "\r\nK 1\r\n");
        EXPECT_EQ(FatalMessageOf([] { ParseVidFileLines(LoadVidFile("game.vid")); }),
                  c.message + ", section " + c.header + ", line 4 of game.vid" + c.expected);
    }
    // The highest number is kept, blanks and a plus sign may stand around a number, and a level above
    // 4 is still skipped whatever its number.
    auto vid = Read({"[ACTOR-255]", "K top", "[ACTOR- 7 ]", "K seven", "[ACTOR-+3]", "K three", "[LEVEL-2147483647]",
                     "[ACTOR-0]", "K lost"},
                    0, "ACTOR");
    // [ACTOR-255] alone makes 256 instances. " 7 " and "+3" are read as 7 and 3.
    // [LEVEL-2147483647] is skipped, so "K lost" lands nowhere.
    EXPECT_EQ(vid->GetContextCount(), 256);
    EXPECT_EQ(vid->GetString(255, "K", 0), "top");
    EXPECT_EQ(vid->GetString(7, "K", 0), "seven");
    EXPECT_EQ(vid->GetString(3, "K", 0), "three");
    // Lines parsed without a file give the line number alone, with no file name.
    EXPECT_EQ(FatalMessageOf([] { ParseVidFileLines(std::vector<std::string>{"[ACTOR-0]", "["}); }),
              "List index out of range, section [, line 2" + kName);
}

TEST_F(VidReaderTest, NumbersFollowTheFileRules) {
    struct Case {
        const char* text;
        float value;
    } cases[] = {{"INF", 989898}, {"inf", 0},     {"250MS", 250},  {"250ms", 250}, {"(250)", 250}, {"2_50", 250},
                 {"50%", 0.5f},   {"12PX", 12},   {"-1.5e2", -150}, {"abc", 0},     {"", 0},        {"3.7x", 3.7f}};
    // Only upper-case INF has a special value; "inf" and "abc" read 0, as does the empty string.
    // Unit suffixes, parentheses and underscores are ignored, % divides by 100, and "3.7x" keeps
    // its leading number.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(num(c.text), c.value) << c.text;
}

TEST_F(VidReaderTest, TypedGettersReadTheirForms) {
    auto vid = Read({"[LEVEL-1]", "TEXT \"GAME_OVER\" GAME_OVER \"", "FLIP_TYPE LEFT_RIGHT", "BOUNDARY_RANGE_X SCREEN",
                     "@MAZE_BEHAVIOR 0", "@RENDER_LAYER OVERLAY", "B TRUE FALSE yes", "@B yes", "POS 0.5 50% (0.25)",
                     "RANGE 1..3", "RANGE2 1,3", "GRID 15x14 4x 3X2", "COLOR 255 200.9 -7 1e20", "BIG 1e20"});
    // Inside quotes, underscores read as spaces; unquoted, they stay.
    EXPECT_EQ(vid->GetString(0, "TEXT", 0), "GAME OVER");
    EXPECT_EQ(vid->GetString(0, "TEXT", 1), "GAME_OVER");
    EXPECT_EQ(vid->GetString(0, "TEXT", 2), "");  // a lone quote
    // A constant is looked up under its key's name plus the value, except that BOUNDARY_RANGE_X
    // drops its "_X": SCREEN reads BOUNDARY_RANGE_SCREEN.
    EXPECT_EQ(vid->GetConst(0, "FLIP_TYPE", 0), FLIP_TYPE_LEFT_RIGHT);
    EXPECT_EQ(vid->GetConst(0, "BOUNDARY_RANGE_X", 0), BOUNDARY_RANGE_SCREEN);
    EXPECT_EQ(vid->GetConst(0, "@MAZE_BEHAVIOR", 0), 0);
    EXPECT_EQ(vid->GetConst(0, "@RENDER_LAYER", 0), RENDER_LAYER_OVERLAY);
    EXPECT_EQ(vid->GetBool(0, "B", 0), 1);
    EXPECT_EQ(vid->GetBool(0, "B", 1), 0);
    // @B reads 0 from "yes", while B fails on "maybe" in the error cases.
    EXPECT_EQ(vid->GetBool(0, "@B", 0), 0);
    // Positions scale by 540 across and 420 down: 0.5 gives 270 as X, 50% gives 210 as Y, and
    // (0.25) gives 135 as X.
    EXPECT_FLOAT_EQ(vid->GetPosX(0, "POS", 0), 270);
    EXPECT_FLOAT_EQ(vid->GetPosY(0, "POS", 1), 210);
    EXPECT_FLOAT_EQ(vid->GetPosX(0, "POS", 2), 135);
    for (const char* key : {"RANGE", "RANGE2"}) {
        auto r = vid->GetRange(0, key, 0);
        EXPECT_EQ(r->rmin, 1);
        EXPECT_EQ(r->rmax, 3);
    }
    // GetRangeX takes slots 1 and 2 in order even when the first is larger: 270 then 135.
    auto rx = vid->GetRangeX(0, "POS", 1);
    EXPECT_FLOAT_EQ(rx->rmin, 270);
    EXPECT_FLOAT_EQ(rx->rmax, 135);
    EXPECT_FLOAT_EQ(rx->size, 135);
    // "15x14" splits into columns and rows.
    EXPECT_EQ(vid->GetDimX(0, "GRID", 0), 15);
    EXPECT_EQ(vid->GetDimY(0, "GRID", 0), 14);
    auto color = vid->GetColor(0, "COLOR", 0);
    EXPECT_EQ(color->r, 255);
    EXPECT_EQ(color->g, 200);  // truncated toward zero
    EXPECT_EQ(color->b, -7);   // passes unchanged
    // 1e20 is beyond int32, so the component clamps to INT32_MAX.
    EXPECT_EQ(vid->GetColor(0, "COLOR", 1)->b, float(INT32_MAX));  // saturates
}

TEST_F(VidReaderTest, AnAbsentOptionalKeyReadsAsNineZeros) {
    // An absent optional key reads as nine "0" values, so every typed getter sees a zero, a null
    // or black.
    auto vid = Read({"[LEVEL-1]"});
    EXPECT_EQ(vid->GetString(0, "@NOTHING", 0), "0");
    EXPECT_EQ(vid->GetString(0, "@NOTHING", 8), "0");
    EXPECT_EQ(vid->GetFieldCount(0, "@NOTHING"), 9);
    EXPECT_EQ(vid->HasFields(0, "@NOTHING"), 0);
    EXPECT_EQ(vid->GetNum(0, "@NOTHING", 0), 0);
    EXPECT_EQ(vid->GetBool(0, "@NOTHING", 0), 0);
    EXPECT_EQ(vid->GetImage(0, "@NOTHING", 0), nullptr);
    EXPECT_EQ(vid->GetSound(0, "@NOTHING", 0, 0), nullptr);
    EXPECT_TRUE(vid->GetColor(0, "@NOTHING", 0)->isBlack());
    TEffectListPtr effects = vid->GetEffects(0, "@NOTHING", 0);
    EXPECT_EQ(effects->Count(), 9u);
    EXPECT_EQ(effects->hasEffects(), 0);
    EXPECT_EQ(IsOptional("@NOTHING"), 1);
    EXPECT_EQ(IsOptional("NOTHING"), 0);
}

TEST_F(VidReaderTest, EffectKeysReadFromTheirFirstSlot) {
    // GetEffects reads from the given slot to the end of the line: E gives three effects from slot
    // 0, and T gives only HALT from slot 1.
    auto vid = Read({"[LEVEL-1]", "E DELETE_SELF SCORE(100) 0", "T 500 HALT", "ONLY 500"});
    TEffectListPtr effects = vid->GetEffects(0, "E", 0);
    EXPECT_EQ(effects->Count(), 3u);
    EXPECT_EQ(effects->GetEffect(EFFECT_SCORE)->val, 100);
    EXPECT_EQ(effects->hasEffects(), 0);  // "0" reads NONE
    TEffectListPtr timed = vid->GetEffects(0, "T", 1);
    EXPECT_EQ(timed->Count(), 1u);
    EXPECT_EQ(timed->HasEffect(EFFECT_HALT), 1);
    // A start slot past the line's end gives a single NONE effect.
    TEffectListPtr beyond = vid->GetEffects(0, "ONLY", 5);  // nothing from slot 5 on
    EXPECT_EQ(beyond->Count(), 1u);
    EXPECT_EQ(beyond->HasEffect(EFFECT_NONE), 1);
}

TEST_F(VidReaderTest, DataErrorsNameTheirPlace) {
    // ACTOR-0 holds SPEED_RANGE only at level 1. ACTOR-1 holds the bad values the cases read at
    // index 1.
    auto vid = Read({"[ACTOR-0]", "SPEED_RANGE 1..2", "[ACTOR-1]", "B maybe", "DIM 4", "FLIP_TYPE 0", "RANGE 1",
                     "E SCORE", "[LEVEL-2]"},
                    1, "ACTOR");
    struct Case {
        std::function<void()> read;
        const char* message;
    } cases[] = {
        // Lines given without a file: the line alone; a key given nowhere has none.
        {[&] { vid->GetString(1, "SPEED_RANGE", 0); },
         "No value found for  level=2 context=ACTOR-1, field=SPEED_RANGE (slot 0): expected this required key in the "
         "section, at this level or one below"},
        {[&] { vid->GetString(0, "SPEED_RANGE", 2); },
         "Not enough vals level=2 context=ACTOR-0, field=SPEED_RANGE (slot 2), line 2: expected at least 3 values, not 2"},
        {[&] { vid->GetRange(1, "RANGE", 0); },
         "Not enough vals level=2 context=ACTOR-1, field=RANGE (slot 1), line 7: expected at least 2 values, not 1"},
        {[&] { vid->GetBool(1, "B", 0); },
         "Expecting boolean  level=2 context=ACTOR-1, field=B (slot 0), line 4: expected TRUE or FALSE, not maybe"},
        {[&] { vid->GetDimX(1, "DIM", 0); },
         "Expecting #x# format level=2 context=ACTOR-1, field=DIM (slot 0), line 5: expected columns x rows such as 4x3, not 4"},
        {[&] { vid->GetEffects(1, "E", 1); },
         "No effects defined level=2 context=ACTOR-1, field=E (slot 0), line 8: expected an effect from slot 1 on"},
        {[&] { vid->GetConst(1, "FLIP_TYPE", 0); },
         "No const for FLIP_TYPE_0 level=2 context=ACTOR-1, field=FLIP_TYPE (slot 0), line 6: expected one of CENTER_X, "
         "CENTER_Y, LEFT_RIGHT, LEFT_RIGHT_SHOOT, NONE, STATIC_X, STATIC_Y, UP_DOWN"},
        {[&] { vid->GetConst(1, "B", 0); }, "No const for B_maybe level=2 context=ACTOR-1, field=B (slot 0), line 4"},
    };
    for (const Case& c : cases) EXPECT_EQ(FatalMessageOf(c.read), c.message);
}

}  // namespace
