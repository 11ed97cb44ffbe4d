/*
 * Tests the error report builder, the support snapshot page it feeds and the trace list of recent
 * names. Each fixture test pins the clock, build type, trace list and crash notes, so
 * BuildErrorReport yields a fixed line sequence. Tests then read the written page back and pull
 * out its log box to check escaping, that the checksum salt stays out, and which message the page
 * keeps. OnProgramExit is driven through the endedNormally and startupFinished globals. The URL
 * opener is replaced so the browser launch can be seen, and TearDown resets every global the tests
 * touch.
 */
#include "foundation/error_report.hpp"

#include <gtest/gtest.h>

#include "arcade/startup/program.hpp"
#include "foundation/line_files.hpp"
#include "foundation/trace.hpp"
#include "platform/date_time.hpp"
#include "platform/joystick.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

// Trace moves a repeated name to the newest end instead of adding it twice, and Bench adds names
// the same way.
TEST(TraceTest, KeepsTheLastDistinctNamesNewestLast) {
    traceList.clear();
    for (const char* name : {"A", "B", "A"}) Trace(name);
    EXPECT_EQ(traceList, (std::vector<std::string>{"B", "A"}));
    traceList.clear();
    for (int i = 1; i <= 25; ++i) Bench("op" + std::to_string(i));
    // The list holds at most 21 names, dropped from the front, so 25 benches lose op1 to op4 and
    // keep op5 to op25.
    ASSERT_EQ(traceList.size(), 21u);
    EXPECT_EQ(traceList.front(), "op5");
    EXPECT_EQ(traceList.back(), "op25");
    Trace("op10");  // the oldest goes first, then the earlier op10: 20 names remain
    EXPECT_EQ(traceList.size(), 20u);
    EXPECT_EQ(traceList.front(), "op6");
    EXPECT_EQ(traceList.back(), "op10");
    traceList.clear();
}

class ErrorReportTest : public ::testing::Test {
protected:
    // Fixes every input the report reads so that the expected lines can be written out literally.
    void SetUp() override {
        CreateDataFolders();
        SetLocalDateTimeForTests(TLocalDateTime{2013, 3, 5, 14, 3, 9});
        buildType = "FULL";
        traceList = {"level.update", "HandleButtonPress"};
        crashNotes = {"WINDOWED", "VSYNC=-1"};
        snapshotWritten = 0;
        // Stands in for the browser launch: it records the last argument, which is the address
        // opened, and reports success.
        SetUrlOpenerForTests([this](const std::vector<std::string>& args) {
            opened.push_back(args.back());
            return true;
        });
    }
    // Clears every global set by a test, including the noted ending error, so no test's state
    // reaches the next one's report or exit page.
    void TearDown() override {
        SetLocalDateTimeForTests(std::nullopt);
        SetUrlOpenerForTests(nullptr);
        traceList.clear();
        crashNotes.clear();
        snapshotWritten = 0;
        endedNormally = 0;
        startupFinished = 0;
        NoteEndingError("");
    }
    // The lines between the log box's opening and closing tags.
    static std::vector<std::string> PageLog() {
        // Precondition: the page holds an opening textarea line before a line that is exactly the
        // closing tag, or the returned range is not valid.
        auto page = ReadLines(kSupportSnapshotPath);
        auto open = std::find_if(page.begin(), page.end(), [](auto& l) { return l.find("<textarea name=log") != l.npos; });
        auto close = std::find(page.begin(), page.end(), "</textarea>");
        return {open + 1, close};
    }
    // Per-test working folder; the snapshot path lies under it, as the address check in the exit
    // test shows.
    TScopedWorkDir work;
    std::vector<std::string> opened;
};

// Each section is a heading, one blank " " line, its content and two blank lines, and the memory
// line comes last.
TEST_F(ErrorReportTest, ReportLinesComeInTheirOrder) {
    auto r = BuildErrorReport("Can't find image walker.png");
    ASSERT_FALSE(r.empty());
    std::string memory = r.back();
    EXPECT_EQ(memory.rfind("GCMemAlloced: ", 0), 0u);
    // Index 14 is the length of "GCMemAlloced: ", so everything after the prefix must be decimal
    // digits.
    EXPECT_EQ(memory.find_first_not_of("0123456789", 14), std::string::npos) << memory;  // bytes in decimal
    // The memory figure varies from run to run, so it is removed before the exact comparison.
    r.pop_back();
    // No joystick on the test machine: the heading is followed only by its blank lines.
    EXPECT_EQ(r, (std::vector<std::string>{"ERROR MESSAGE:", " ", "Can't find image walker.png", " ", " ",
                                           "DATE/TIME:", " ", "05 Mar 2013  14:03:09", " ", " ",
                                           "GAME VERSION:", " ", "1.20 - RZ - FULL", " ", " ",
                                           "JOYSTICKS:", " ", " ", " ",
                                           "####### GATES #######", " ", "level.update", "HandleButtonPress", " ", " ",
                                           "####### INFO #######", " ", "WINDOWED", "VSYNC=-1"}));
}

// Axis and button counts become masks with one low bit per item, printed as 32 binary digits: 2
// axes end in 11, 4 buttons in 1111, and 0 buttons give 32 zeros.
TEST_F(ErrorReportTest, EachJoystickGivesItsNameAndMasksAsThirtyTwoBits) {
    ResetJoysticksForTests();
    InjectJoystickAdded("Test Pad", 2, 4, 1);
    InjectJoystickAdded("Wheel", 1, 0, 0);
    auto r = BuildErrorReport("m");
    ResetJoysticksForTests();
    auto at = std::find(r.begin(), r.end(), "JOYSTICKS:");
    ASSERT_NE(at, r.end());
    // Skips the heading and its blank line; eight lines are three per stick plus the section's two
    // closing blanks.
    EXPECT_EQ(std::vector<std::string>(at + 2, at + 10),
              (std::vector<std::string>{"Test Pad", "  Axis:    " + std::string(30, '0') + "11",
                                        "  Buttons: " + std::string(28, '0') + "1111", "Wheel",
                                        "  Axis:    " + std::string(31, '0') + "1", "  Buttons: " + std::string(32, '0'),
                                        " ", " "}));
}

// The salt is put in a note, the trace list and the message, and it must appear in no report line
// and nowhere on the page.
TEST_F(ErrorReportTest, TheChecksumSaltNeverReachesTheReport) {
    checksumSalt = BuildChecksumSalt();
    AddNote("checksum of " + checksumSalt + "abc");
    Trace(checksumSalt);
    for (const auto& line : BuildErrorReport("bad " + checksumSalt)) EXPECT_EQ(line.find(checksumSalt), std::string::npos) << line;
    WriteSupportSnapshot("x");
    std::string page;
    for (const auto& line : ReadLines(kSupportSnapshotPath)) page += line;
    EXPECT_EQ(page.find(checksumSalt), std::string::npos);
}

// snapshotWritten counts written pages; after the first page, a later write leaves that page
// unchanged.
TEST_F(ErrorReportTest, ThePageIsWrittenOnceWithItsReportEscaped) {
    crashNotes = {"Bad response: <b>&"};
    WriteSupportSnapshot("Level <2> & more");
    EXPECT_EQ(snapshotWritten, 1);
    auto page = ReadLines(kSupportSnapshotPath);
    EXPECT_EQ(page.front(), "<html><head><title>Quarxel - Send Snapshot</title></head>");
    EXPECT_EQ(page.back(), "</body></html>");
    EXPECT_NE(std::find(page.begin(), page.end(),
                        "<form action=\"http://www.quarxel.invalid/report_bug.php\" method=\"POST\">"),
              page.end());
    EXPECT_NE(std::find(page.begin(), page.end(),
                        "<br /><br /><br /><input type=submit id=submit value=\"Send to Vontaro\"></form>"),
              page.end());
    auto log = PageLog();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[0], "ERROR MESSAGE:");
    EXPECT_EQ(log[1], " ");
    // Less-than, greater-than and ampersand become HTML entities in the log box.
    EXPECT_EQ(log[2], "Level &lt;2&gt; &amp; more");
    EXPECT_NE(std::find(log.begin(), log.end(), "Bad response: &lt;b&gt;&amp;"), log.end());
    EXPECT_EQ(log.back().rfind("GCMemAlloced: ", 0), 0u);

    WriteSupportSnapshot("a later message");
    EXPECT_EQ(PageLog()[2], "Level &lt;2&gt; &amp; more");
}

// Not ended normally gives the abnormal text; a start that never finished also prints the notice
// on stderr and opens the page's file address.
TEST_F(ErrorReportTest, ExitHookTextsAndTheFailedStartNotice) {
    struct Case {
        int ended, started;
        const char* message;
        bool notice;
    };
    for (Case c : {Case{1, 1, "Game ended normally.", false}, Case{0, 1, "Game ended abnormally", false},
                   Case{0, 0, "Game ended abnormally", true}}) {
        // Each case resets the write count so its exit may write a new page.
        snapshotWritten = 0;
        opened.clear();
        endedNormally = c.ended;
        startupFinished = c.started;
        testing::internal::CaptureStderr();
        OnProgramExit();
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(PageLog()[2], c.message);
        EXPECT_EQ(err.find("I'm sorry, but there was a problem starting the game.\n\nPlease fill out the support "
                           "form that opens in your browser.") != std::string::npos,
                  c.notice)
            << err;
        ASSERT_EQ(opened.size(), c.notice ? 1u : 0u);
        if (c.notice) {
            EXPECT_EQ(opened[0], "file://" + work.Path() + "/data/logs/support_snapshot.htm");
        }
    }
}

// A noted ending error is appended after a colon, escaped, with the salt replaced by "[hidden]".
TEST_F(ErrorReportTest, AFailedStartCarriesItsErrorEscapedAndWithoutTheSalt) {
    checksumSalt = BuildChecksumSalt();
    NoteEndingError("File 'data/profiles/<me>/options.dat' cannot be read " + checksumSalt);
    OnProgramExit();
    EXPECT_EQ(PageLog()[2],
              "Game ended abnormally: File 'data/profiles/&lt;me&gt;/options.dat' cannot be read [hidden]");
    // An orderly end says so, whatever was noted before it.
    snapshotWritten = 0;
    endedNormally = 1;
    OnProgramExit();
    EXPECT_EQ(PageLog()[2], "Game ended normally.");
}

// The fatal screen's page is already written, so the exit, even a normal one, keeps its message.
TEST_F(ErrorReportTest, AnExitAfterTheFatalScreenKeepsItsPage) {
    WriteSupportSnapshot("Can't load track x");
    endedNormally = 1;
    OnProgramExit();
    EXPECT_EQ(PageLog()[2], "Can't load track x");
}

}  // namespace
