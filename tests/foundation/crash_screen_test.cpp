#include "foundation/crash_screen.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "arcade/startup/program.hpp"
#include "foundation/error_report.hpp"
#include "foundation/key_value_files.hpp"
#include "foundation/line_files.hpp"
#include "foundation/tuning.hpp"
#include "platform/display.hpp"
#include "platform/image.hpp"
#include "platform/screen_grab.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

// Thrown by the end hook in place of ending the program, so EXPECT_THROW can catch the screen's
// end.
struct TScreenEnded {};

// The frame in the back buffer, of the display's size.
TPixmap GrabFrame() { return *ImgGrabPixmap(0, 0, GfxWidth(), GfxHeight()); }

// Row-major index y * width + x, with the alpha byte masked off; the caller keeps x and y inside
// the pixmap.
unsigned Rgb(const TPixmap& img, int x, int y) { return img.argb[size_t(y * img.width + x)] & 0xFFFFFFu; }

// Width from the leftmost to the rightmost pixel of the colour.
int ExtentOf(const TPixmap& img, unsigned rgb) {
    // Left starts past the last column and right before the first, so an absent colour gives
    // -width (for example -600 at a width of 600), which fails every EXPECT_GT below.
    int left = img.width, right = -1;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (Rgb(img, x, y) == rgb) left = std::min(left, x), right = std::max(right, x);
    return right - left + 1;
}

class CrashScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        CreateDataFolders();
        // Cleared here and again before each screen in the looped tests, so every run starts from
        // zero and the page read afterwards holds that run's message.
        snapshotWritten = 0;
        // Throwing here lets the test regain control where the screen would otherwise end the
        // program.
        SetCrashScreenEndForTests([] { throw TScreenEnded{}; });
        // Records only the last argument, the URL, and reports success, so nothing is launched.
        SetUrlOpenerForTests([this](const std::vector<std::string>& args) {
            opened.push_back(args.back());
            return true;
        });
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        SetCrashScreenEndForTests(nullptr);
        SetUrlOpenerForTests(nullptr);
        crashLoadingComplete = nullptr;
        crashPauseSounds = nullptr;
        snapshotWritten = 0;
        programExitCode = 0;
        InputClearKeys();
        InputClearMouse();
        // The screen leaves the display at 600x300, while the hooks and the tests expect the
        // 800-wide display until the screen opens its own.
        GfxOpenDisplay(800, 600, 0, 60, 0);
    }
    // Runs the screen until the injected input ends it.
    void RunScreen(const std::function<void()>& show, int key, bool click = false) {
        SetPumpHook([key, click] {
            // Pumps that run before the screen has reopened the display at width 600 belong to the
            // game, so no input is injected until the screen's window is up.
            if (GfxWidth() != 600) return;  // the game's display: nothing pressed yet
            if (click) InjectMouseDown(1);
            else InjectKeyPress(key);
        });
        EXPECT_THROW(show(), TScreenEnded);
        SetPumpHook(nullptr);
    }
    // Index 23 is the page's 24th line; at() throws if the page is shorter.
    std::string LoggedMessage() { return ReadLines(kSupportSnapshotPath).at(23); }
    TScopedWorkDir work;
    std::vector<std::string> opened;
};

TEST_F(CrashScreenTest, DrawsItsWindowWritesThePageAndEndsOnEscape) {
    int paused = 0;
    crashPauseSounds = [&] { ++paused; };
    // Stderr gets the message plus one newline; Escape exits with code 1, pauses the sounds once
    // and opens nothing.
    testing::internal::CaptureStderr();
    RunScreen([] { ShowCrashScreen("Can't find image 'walker.png'"); }, vk::ESCAPE);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Can't find image 'walker.png'\n");
    EXPECT_EQ(programExitCode, 1) << "the program ends with a failure";
    EXPECT_EQ(paused, 1);
    EXPECT_EQ(LoggedMessage(), "Can't find image 'walker.png'");
    EXPECT_TRUE(opened.empty());
    ASSERT_EQ(GfxWidth(), 600);
    ASSERT_EQ(GfxHeight(), 300);

    auto grabbed = ImgGrabPixmap(0, 0, 600, 300);
    ASSERT_TRUE(grabbed);
    // Written out so the drawn window can be looked at by eye.
    ASSERT_TRUE(ImgSavePng(grabbed, BuildPath("crash_screen.png"), 6));
    const TPixmap& frame = *grabbed;

    // Sample points: the outline at the left edge and near the bottom-right corner, the background
    // at (20, 20), the button face left of centre and its shadow right of centre and lower. The
    // extent checks only require each colour to span more than a minimum width.
    EXPECT_EQ(Rgb(frame, 3, 150), 0x5D8517u) << "the outline";
    EXPECT_EQ(Rgb(frame, 596, 296), 0x5D8517u);
    EXPECT_EQ(Rgb(frame, 20, 20), 0x0A1000u) << "the background";
    EXPECT_EQ(Rgb(frame, 300 - 98, 192), 0xBBE770u) << "the button";
    EXPECT_EQ(Rgb(frame, 300 + 102, 222), 0x5D8517u) << "its shadow";
    EXPECT_GT(ExtentOf(frame, 0x98DD21u), 300) << "the green headings";
    EXPECT_GT(ExtentOf(frame, 0xFFFFFFu), 200) << "the message in white";
    EXPECT_GT(ExtentOf(frame, 0x273907u), 100) << "the button's label";
}

// The rows of the frame holding the colour, as bands of adjacent rows: [first, last] each.
std::vector<std::pair<int, int>> RowBandsOf(const TPixmap& img, unsigned rgb) {
    // Adjacent rows holding the colour merge into one band: rows 10, 11, 12 and 20 give {10, 12}
    // and {20, 20}, so white bands count the message's lines.
    std::vector<std::pair<int, int>> bands;
    for (int y = 0; y < img.height; ++y) {
        bool found = false;
        for (int x = 0; x < img.width && !found; ++x) found = Rgb(img, x, y) == rgb;
        if (!found) continue;
        if (!bands.empty() && bands.back().second == y - 1) bands.back().second = y;
        else bands.push_back({y, y});
    }
    return bands;
}

TEST_F(CrashScreenTest, ALongMessageWrapsOntoAsManyLinesAsItNeedsAboveTheButton) {
    std::string words;  // 25 words of 9 letters: 6 to a line of the window
    for (int n = 0; n < 25; ++n) words += std::string(n ? " " : "") + "abcdefghi";
    const struct {
        std::string message;
        size_t lines;
    } cases[] = {{"short", 1}, {words, 5}, {std::string(5000, 'x'), 6}};
    for (const auto& c : cases) {
        snapshotWritten = 0;
        GfxOpenDisplay(800, 600, 0, 60, 0);
        RunScreen([&] { ShowCrashScreen(c.message); }, vk::ESCAPE);
        EXPECT_EQ(LoggedMessage(), c.message) << "the page holds all of it";
        const TPixmap frame = GrabFrame();
        const auto lines = RowBandsOf(frame, 0xFFFFFFu);
        ASSERT_EQ(lines.size(), c.lines) << c.message.size();
        const auto button = RowBandsOf(frame, 0xBBE770u);
        ASSERT_FALSE(button.empty());
        // More than 10 rows must separate the last text row from the button's top, and the button
        // must end above row 292 of the 300-high window.
        EXPECT_GT(button.front().first, lines.back().second + 10) << "the button stays below the message";
        EXPECT_LT(button.back().second, 292) << "and inside the window's frame";
        // The 16 columns at each edge must hold no white pixel.
        for (int y = 0; y < frame.height; ++y)
            for (int x : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
                EXPECT_NE(Rgb(frame, x, y), 0xFFFFFFu) << "no line runs off the left edge";
                EXPECT_NE(Rgb(frame, frame.width - 1 - x, y), 0xFFFFFFu) << "nor the right";
            }
    }
}

TEST_F(CrashScreenTest, AClickOpensThePageInTheBrowser) {
    RunScreen([] { FatalError("No float for key 'X'"); }, 0, true);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + work.Path() + "/data/logs/support_snapshot.htm");
    EXPECT_EQ(LoggedMessage(), "No float for key 'X'");
}

TEST_F(CrashScreenTest, TheFirstMessageIsLargeOnlyOnceLoadingHasCompleted) {
    int widths[2] = {0, 0};
    for (int loaded : {0, 1}) {
        snapshotWritten = 0;
        GfxOpenDisplay(800, 600, 0, 60, 0);
        crashLoadingComplete = [loaded] { return loaded; };
        int columns = -1;
        SetPumpHook([&] {
            // The first pump while the display is still 800 wide measures the first message's
            // green text, before the screen reopens the display at 600. With loading complete the
            // width must be about three times as large, within 3 pixels.
            if (columns < 0 && GfxWidth() == 800) columns = ExtentOf(GrabFrame(), 0x98DD21u);
            if (GfxWidth() == 600) InjectKeyPress(vk::ESCAPE);
        });
        EXPECT_THROW(ShowCrashScreen("m"), TScreenEnded);
        SetPumpHook(nullptr);
        widths[loaded] = columns;
    }
    EXPECT_GT(widths[0], 100);
    EXPECT_NEAR(widths[1], 3 * widths[0], 3);
}

TEST_F(CrashScreenTest, ErrorsThrownInsideTheGameReachTheScreen) {
    struct Case {
        std::function<void()> thrower;
        const char* message;
    };
    for (const Case& c : {Case{[] { throw std::runtime_error("thrown inside the game"); }, "thrown inside the game"},
                          Case{[] { throw 42; }, "Unknown exception"}}) {
        snapshotWritten = 0;
        GfxOpenDisplay(800, 600, 0, 60, 0);
        bool thrown = false;
        // Only the first pump throws, from inside the game; later pumps run on the crash screen
        // and press Escape there.
        SetPumpHook([&] {
            if (!thrown) {
                thrown = true;
                c.thrower();
            }
            if (GfxWidth() == 600) InjectKeyPress(vk::ESCAPE);
        });
        EXPECT_THROW(RunGameGuarded(), TScreenEnded);
        SetPumpHook(nullptr);
        EXPECT_EQ(LoggedMessage(), c.message);
    }
}

TEST_F(CrashScreenTest, TuningValuesReadAsNumbersAndAMissingKeyIsFatal) {
    std::filesystem::create_directories("game/core");
    WriteLines("game/core/dynamic.dat",
               {"BONUS_Y 512.5", "WORD abc", "TWICE 1", "TWICE -7.9", "NOSPACE", "FAR 1e40", "NEAR -1e40", "ODD nan"});
    LoadDynamicValues();
    EXPECT_FLOAT_EQ(DynamicFloat("BONUS_Y"), 512.5f);
    EXPECT_EQ(DynamicInt("BONUS_Y"), 512);
    EXPECT_EQ(DynamicFloat("WORD"), 0.0f);
    // The later TWICE line wins, and -7.9 truncates toward zero to -7.
    EXPECT_EQ(DynamicInt("TWICE"), -7);
    EXPECT_EQ(DynamicString("WORD"), "abc");
    // Integers beyond the range are clamped to plus or minus 1000000, and NaN reads as 0.
    EXPECT_EQ(DynamicInt("FAR"), 1000000);
    EXPECT_EQ(DynamicInt("NEAR"), -1000000);
    EXPECT_EQ(DynamicInt("ODD"), 0);
    // A key the file lacks ends on the crash screen instead of falling back to a default.
    RunScreen([] { DynamicFloat("WALL_X"); }, vk::ESCAPE);
    EXPECT_EQ(LoggedMessage(), "No float for key 'WALL_X'");
}

TEST_F(CrashScreenTest, ShippedTuningFileHoldsEveryKeyAsANumber) {
    std::string path = BuildPath("game/core/dynamic.dat");
    dynamicValues.clear();
    auto values = ReadKeyValueFile(path);
    for (const char* key : {"BONUS_Y", "LETTERSPACE", "LETTER_Y", "ROW2_START_X", "ROW3_START_X", "TIME_BONUS_TITLE",
                            "TIME_BONUS_VALUE", "TIME_BONUS_DETAIL", "TIME_BONUS_ZILCH", "TIME_BONUS_CONTINUE", "WALL_X",
                            "ROW3_SIGN_SCALE", "ROW3_SIGN_X", "ROW3_SIGN_Y", "WARNING_X", "WARNING_Y", "RECT_START_X",
                            "RECT_INT_X", "TIP_WINS_LABEL", "TIP_HI_LABEL", "TIP_WINS_VALUE", "TIP_HI_VALUE"}) {
        // Each listed key must be present, non-empty and made only of digits, minus signs and
        // dots; the count of 22 then rules out extra keys.
        ASSERT_EQ(values.count(key), 1u) << key;
        const std::string& v = values[key];
        EXPECT_FALSE(v.empty()) << key;
        EXPECT_EQ(v.find_first_not_of("-0123456789."), std::string::npos) << key << " " << v;
    }
    EXPECT_EQ(values.size(), 22u);
    EXPECT_LE(std::stoi(values["ROW3_START_X"]), -30) << "row 3's triple cabinet must stay reachable";
}

TEST_F(CrashScreenTest, DebugStopPrintsAndWaitsForSpace) {
    SetPumpHook([] { InjectKeyPress(vk::SPACE); });
    testing::internal::CaptureStdout();
    // Empty arguments are left out, the others are joined by ", " between " * " markers, and 1 is
    // returned once the injected Space arrives.
    EXPECT_EQ(DebugStop("Constant registered twice", "EFFECT_SPAWN", "", "3"), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), " * Constant registered twice, EFFECT_SPAWN, 3 * \n");
}

}  // namespace
