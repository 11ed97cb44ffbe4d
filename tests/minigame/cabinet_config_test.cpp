/*
 * Tests LoadCabinetConfig on cabinet.dat files for minigame m1, written inside a work folder for
 * each test. SetUp registers the named constants, because the control type is looked up as a
 * CABINET_CONTROL_ constant. WriteCabinet replaces the file before each load. The tests cover
 * values read correctly, the fallbacks, and the exact fatal message for each damaged file.
 */
#include "minigame/monitor/cabinet_config.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "minigame/config/const_map.hpp"
#include "test_support.hpp"

namespace {

class CabinetConfigTest : public ::testing::Test {
protected:
    // Control types are looked up in the named constant table, so the table must be filled before
    // any load.
    void SetUp() override { RegisterNamedConstants(); }
    void WriteCabinet(const std::string& text) {
        std::filesystem::create_directories("game/arcades/minigames/m1");
        // Binary mode keeps CRLF line ends as written, so Windows-style files reach the loader
        // unchanged.
        std::ofstream("game/arcades/minigames/m1/cabinet.dat", std::ios::binary) << text;
    }
    TScopedWorkDir work;
};

// ASSERT returns from this helper alone on a null colour, before it is dereferenced; the calling
// test goes on.
void ExpectColor(const std::shared_ptr<TColor>& c, float r, float g, float b) {
    ASSERT_TRUE(c);
    EXPECT_EQ(c->r, r);
    EXPECT_EQ(c->g, g);
    EXPECT_EQ(c->b, b);
}

TEST_F(CabinetConfigTest, ReadsColoursFlagAndControlType) {
    // CRLF line ends are accepted, and the trailing CR does not become part of any value.
    WriteCabinet("MAIN_COLOR 10,20,30\r\nBEZEL_COLOR 0,0,200\r\nMONOCHROME_BEZEL TRUE\r\n"
                 "SMALL_BEZEL_COLOR 1,2,3\r\nCONTROL_TYPE DUAL\r\n");
    auto config = LoadCabinetConfig("m1");
    EXPECT_EQ(config->minigameID, "m1");
    ExpectColor(config->mainColor, 10, 20, 30);
    ExpectColor(config->bezelColor, 0, 0, 200);
    ExpectColor(config->smallBezelColor, 1, 2, 3);
    EXPECT_EQ(config->isMonochromeBezel, 1);
    EXPECT_EQ(config->controlType, CABINET_CONTROL_DUAL);
}

TEST_F(CabinetConfigTest, DefaultsAndFallBacks) {
    // An empty bezel line falls back to the outer colour; the small colour is the bezel object itself;
    // only the exact text TRUE makes the bezel monochrome.
    WriteCabinet("MAIN_COLOR 1,1,1,\nBEZEL_COLOR \nBEZEL_OUTER_COLOR 7,,8,9\nMONOCHROME_BEZEL true\n"
                 "CONTROL_TYPE NOBUTTON\n");
    auto config = LoadCabinetConfig("m1");
    ExpectColor(config->mainColor, 1, 1, 1);  // empty pieces between commas are dropped
    ExpectColor(config->bezelColor, 7, 8, 9);
    EXPECT_EQ(config->smallBezelColor, config->bezelColor);
    EXPECT_EQ(config->isMonochromeBezel, 0);
    EXPECT_EQ(config->controlType, CABINET_CONTROL_NOBUTTON);
}

// An arcade reads all its cabinets at once: every error names the file and the key, and says what the
// line should hold.
TEST_F(CabinetConfigTest, DamagedFilesAreFatalNamingTheFileAndTheKey) {
    // Each message is built from the parse error, the key and the file, a hint of the expected
    // form, and, when the line is absent or not readable, a note saying why.
    const std::string colour = ": expected three numbers separated by commas, such as 255,128,0";
    const std::string controls = ": expected one of BUTTON, DUAL, NOBUTTON";
    const std::string noLine = " (the file has no such line)";
    const auto of = [](const char* key) { return std::string(", key ") + key + " of game/arcades/minigames/m1/cabinet.dat"; };
    struct Case {
        const char* text;
        std::string message;
    };
    // The cases show the read order: MAIN_COLOR, then BEZEL_COLOR or its outer fallback, then
    // SMALL_BEZEL_COLOR, then CONTROL_TYPE. Only the first failure is reported. A line that is
    // present but malformed drops the no-such-line note, and a trailing blank stays in the
    // constant name.
    const Case cases[] = {
        {"", "Need 3 values for color: ''" + of("MAIN_COLOR") + colour + noLine},
        {"BEZEL_COLOR 1,2,3\nCONTROL_TYPE BUTTON\n", "Need 3 values for color: ''" + of("MAIN_COLOR") + colour + noLine},
        {"MAIN_COLOR 1,2\nBEZEL_COLOR 1,2,3\nCONTROL_TYPE BUTTON\n", "Need 3 values for color: '1,2'" + of("MAIN_COLOR") + colour},
        {"MAIN_COLOR 1,2,3\nCONTROL_TYPE BUTTON\n", "Need 3 values for color: ''" + of("BEZEL_COLOR") + colour + noLine},
        {"MAIN_COLOR 1,2,3\nBEZEL_COLOR \nBEZEL_OUTER_COLOR 9\n", "Need 3 values for color: '9'" + of("BEZEL_OUTER_COLOR") + colour},
        {"MAIN_COLOR 1,2,3\nBEZEL_COLOR 1,2,3\nSMALL_BEZEL_COLOR 1;2;3\n",
         "Need 3 values for color: '1;2;3'" + of("SMALL_BEZEL_COLOR") + colour},
        {"MAIN_COLOR 1,2,3\nBEZEL_COLOR 1,2,3\n", "No const for CABINET_CONTROL_" + of("CONTROL_TYPE") + controls + noLine},
        {"MAIN_COLOR 1,2,3\nBEZEL_COLOR 1,2,3\nCONTROL_TYPE JOYSTICK\n",
         "No const for CABINET_CONTROL_JOYSTICK" + of("CONTROL_TYPE") + controls},
        {"MAIN_COLOR 1,2,3\nBEZEL_COLOR 1,2,3\nCONTROL_TYPE BUTTON \n",
         "No const for CABINET_CONTROL_BUTTON " + of("CONTROL_TYPE") + controls},
        // A line that is there but not read as the key says why.
        {"\xEF\xBB\xBF\xEF\xBB\xBFMAIN_COLOR 1,2,3\nBEZEL_COLOR 1,2,3\nCONTROL_TYPE BUTTON\n",
         "Need 3 values for color: ''" + of("MAIN_COLOR") + colour +
             " (line 1 is not read as the key: a second byte-order mark stands before the key)"},
        {"MAIN_COLOR 1,2,3\nBEZEL_COLOR\t1,2,3\nCONTROL_TYPE BUTTON\n",
         "Need 3 values for color: ''" + of("BEZEL_COLOR") + colour + " (line 2 is not read as the key: a TAB, not a blank, follows the key)"},
        {"MAIN_COLOR 1,2,3\nBEZEL_COLOR 1,2,3\n\n  CONTROL_TYPE BUTTON\n",
         "No const for CABINET_CONTROL_" + of("CONTROL_TYPE") + controls +
             " (line 4 is not read as the key: blanks or other bytes stand before the key)"},
        {"MAIN_COLOR 1,2,3\nBEZEL_COLOR 1,2,3\nCONTROL_TYPE\n",
         "No const for CABINET_CONTROL_" + of("CONTROL_TYPE") + controls + " (line 3 is not read as the key: no blank and value follow the key)"},
    };
    for (const auto& c : cases) {
        // The file text is printed with any failure, since several cases share one expected
        // message.
        SCOPED_TRACE(c.text);
        WriteCabinet(c.text);
        // The whole message is compared, so any change in wording must also be made in these
        // strings.
        EXPECT_EQ(FatalMessageOf([] { LoadCabinetConfig("m1"); }), c.message);
    }
    // For a missing file, the check is only that the message contains the path it tried.
    EXPECT_NE(FatalMessageOf([] { LoadCabinetConfig("absent"); }).find("game/arcades/minigames/absent/cabinet.dat"),
              std::string::npos);
}

}  // namespace
