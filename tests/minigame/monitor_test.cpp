/*
 * Tests the cabinet monitor that frames a minigame's play screen. They cover how it picks the
 * outer colour, how it writes and reuses its bezel picture under
 * game/arcades/minigames/<id>/bezel.png, where it puts the viewport, and how its counter and
 * bonuses step. They also check single pixels in rendered 800x600 frames and survival of absurd
 * counter goals and tuning values. One test matches its drawing against a plain blitting version
 * pixel for pixel. Suite setup opens the display and loads the constants, bonus tables and shared
 * media once, and each test gets a fresh work directory with the m1 folder made.
 */
#include "minigame/monitor/monitor.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <filesystem>
#include <functional>

#include "core/loader.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/tuning.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/embedded.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image_codec.hpp"
#include "platform/screen_grab.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

// Where the bezel cache for minigame id "m1" lives, relative to the test's work directory.
const char* kBezel = "game/arcades/minigames/m1/bezel.png";

// Each colour is a new object, so a test can tell by pointer whether the monitor reused the
// settings' bezel colour. The small bezel colour shares that same object.
std::shared_ptr<TCabinetConfig> Settings(const std::string& id, TColor bezel, int control, int monochrome = 0) {
    auto settings = std::make_shared<TCabinetConfig>();
    settings->mainColor = CreateColor(120, 20, 20);
    settings->bezelColor = CreateColor(bezel.r, bezel.g, bezel.b);
    settings->smallBezelColor = settings->bezelColor;
    settings->controlType = control;
    settings->isMonochromeBezel = monochrome;
    settings->minigameID = id;
    return settings;
}

bool LoadPicture(const std::string& path, TDecodedImage& out) {
    std::vector<unsigned char> bytes;
    // The decoder is not called when the file can't be read.
    return ReadFileBytes(path, bytes) && DecodePng(bytes, out);
}

TColor Rgb(float r, float g, float b) {
    // Only r, g and b are set, since the tests compare just those.
    TColor c;
    c.r = r, c.g = g, c.b = b;
    return c;
}

// A pixel of the bezel's surround, left of the hole.
unsigned BezelPixel(const std::shared_ptr<TMonitor>& monitor) {
    // Each lock is paired with an unlock before the pixel is returned.
    const unsigned pixel = ImgReadPixel(ImgLock(monitor->mainImage, 0), 20, 300);
    ImgUnlock(monitor->mainImage, 0);
    return pixel;
}

// Pixels are ARGB, so red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7.
int Red(unsigned p) { return int(p >> 16 & 255); }
int Green(unsigned p) { return int(p >> 8 & 255); }
int Blue(unsigned p) { return int(p & 255); }

class MonitorTest : public ::testing::Test {
protected:
    // Runs once before every test in the suite, so the display and shared media are not reloaded
    // per test.
    static void SetUpTestSuite() {
        OpenTestDisplay();
        RegisterNamedConstants();
        InitBonusTables();
        LoadSharedMediaOfBuild();
    }
    void SetUp() override { fs::create_directories("game/arcades/minigames/m1"); }
    TScopedWorkDir work;
};

TEST_F(MonitorTest, OuterColourFollowsMonochromeBlueAndControlType) {
    struct Case {
        TColor bezel;
        int control, monochrome;
        TColor outer;
        bool sharesBezel;
    };
    // Each row gives the expected outer colour and whether the monitor must reuse the bezel colour
    // object itself. Button cabinets with a bezel more blue than red keep the bezel, other
    // controls get orange, and a monochrome bezel is kept even on a dual control.
    const Case cases[] = {
        {Rgb(0, 0, 200), CABINET_CONTROL_BUTTON, 0, Rgb(0, 0, 200), true},
        {Rgb(0, 0, 200), CABINET_CONTROL_DUAL, 0, Rgb(255, 96, 0), false},
        {Rgb(0, 0, 200), CABINET_CONTROL_NOBUTTON, 0, Rgb(255, 96, 0), false},
        {Rgb(200, 0, 200), CABINET_CONTROL_BUTTON, 0, Rgb(216, 216, 32), false},  // blue not above red
        {Rgb(200, 0, 200), CABINET_CONTROL_DUAL, 1, Rgb(200, 0, 200), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bezel.r << "," << c.bezel.b << " control " << c.control);
        auto settings = Settings("", c.bezel, c.control, c.monochrome);
        auto monitor = CreateMonitor(settings, 0);
        // A pointer comparison, so a sharing row needs the very same colour object, not just equal
        // values.
        EXPECT_EQ(monitor->outerColor == settings->bezelColor, c.sharesBezel);
        EXPECT_EQ(monitor->mainColor, settings->mainColor);
        EXPECT_EQ(monitor->outerColor->r, c.outer.r);
        EXPECT_EQ(monitor->outerColor->g, c.outer.g);
        EXPECT_EQ(monitor->outerColor->b, c.outer.b);
    }
    EXPECT_FALSE(fs::exists(kBezel));  // no minigame id, no cache
}

TEST_F(MonitorTest, BezelIsCachedOnceWithItsHoleAndReusedTransparent) {
    auto first = CreateMonitor(Settings("m1", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0);
    ASSERT_TRUE(fs::exists(kBezel));
    TDecodedImage file;
    ASSERT_TRUE(LoadPicture(kBezel, file));
    // The cache is 400x600 and covers the left half only, since the frame's right half is drawn
    // mirrored.
    EXPECT_EQ(file.width, 400);
    EXPECT_EQ(file.height, 600);
    EXPECT_EQ(file.argb[size_t(300 * 400 + 200)], 0xFFFF0000u);  // the hole is solid red in the file
    EXPECT_EQ(ImgWidth(first->mainImage), 400);
    auto generated = ImgLock(first->mainImage, 0);
    // The hole's red in the file turns into full transparency once the picture is loaded as the
    // monitor's image.
    EXPECT_EQ(ImgReadPixel(generated, 200, 300) >> 24, 0u);
    const unsigned bezelPixel = ImgReadPixel(generated, 20, 300);
    ImgUnlock(first->mainImage, 0);
    EXPECT_EQ(bezelPixel >> 24, 255u);

    // An unchanged write time shows that the second monitor read the cache and did not paint and
    // write it again.
    const auto written = fs::last_write_time(kBezel);
    auto second = CreateMonitor(Settings("m1", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0);
    EXPECT_EQ(fs::last_write_time(kBezel), written);
    auto cached = ImgLock(second->mainImage, 0);
    EXPECT_EQ(ImgReadPixel(cached, 200, 300) >> 24, 0u);  // as transparent as the generated one
    EXPECT_EQ(ImgReadPixel(cached, 20, 300), bezelPixel);
    ImgUnlock(second->mainImage, 0);
}

TEST_F(MonitorTest, ACacheThatDoesNotMatchIsPaintedAgain) {
    const char* kCabinet = "game/arcades/minigames/m1/cabinet.dat";
    // A monitor without an id uses no cache, so its pixel is the freshly painted reference.
    const unsigned blueBezel = BezelPixel(CreateMonitor(Settings("", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0));
    const struct {
        const char* what;
        std::function<void()> harm;
    } cases[] = {
        {"not a picture", [] { WriteFileBytes(kBezel, {'n', 'o', 't', ' ', 'p', 'n', 'g'}); }},
        {"another size", [] { WriteSolidPng(kBezel, 200, 300, 0xFF00FF00u); }},
        {"the full 800x600 picture", [] { WriteSolidPng(kBezel, 800, 600, 0xFF00FF00u); }},
        {"older than cabinet.dat", [&] {
             WriteSolidPng(kBezel, 400, 600, 0xFF00FF00u);
             WriteFileBytes(kCabinet, {'M'});
             // cabinet.dat is set one second newer than the cache, so the cache counts as out of
             // date.
             fs::last_write_time(kCabinet, fs::last_write_time(kBezel) + std::chrono::seconds(1));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Removing cabinet.dat first leaves it present only while the last case runs.
        fs::remove(kCabinet);
        c.harm();
        EXPECT_EQ(BezelPixel(CreateMonitor(Settings("m1", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0)), blueBezel);
        TDecodedImage file;
        ASSERT_TRUE(LoadPicture(kBezel, file));
        EXPECT_EQ(file.width, 400);
        EXPECT_EQ(file.height, 600);
        // The repainted bezel must also be written back, replacing the damaged file.
        EXPECT_EQ(file.argb[size_t(300 * 400 + 20)], blueBezel) << "the cache holds the painted bezel";
    }
    // A cache made after cabinet.dat serves as it is.
    WriteSolidPng(kBezel, 400, 600, 0xFF00FF00u);
    // Here the cache is newer than cabinet.dat, and its solid green is used unchecked, so
    // freshness and size are the only tests a cache must pass.
    fs::last_write_time(kCabinet, fs::last_write_time(kBezel) - std::chrono::seconds(1));
    EXPECT_EQ(BezelPixel(CreateMonitor(Settings("m1", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0)), 0xFF00FF00u);
}

TEST_F(MonitorTest, ViewportAndOriginOfThePlayScreen) {
    struct Case {
        int hasStats, full, shakeX;
        int vy, vh, oy;
    };
    // With stats shown and not full, the screen starts at y 100 and is 420 high. Full mode or no
    // stats give y 78 and 442 high, with the origin at y 80. The shake moves only x.
    const Case cases[] = {{1, 0, 0, 100, 420, 100}, {1, 1, 0, 78, 442, 80}, {0, 0, 0, 78, 442, 80},
                          {1, 0, 6, 100, 420, 100}};
    auto monitor = CreateMonitor(Settings("", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0);
    for (const auto& c : cases) {
        monitor->hasStats = c.hasStats;
        monitor->shakeX = c.shakeX;
        monitor->SetMonitorViewport(c.full);
        int x, y, w, h;
        float ox, oy;
        GfxGetViewport(x, y, w, h);
        GfxGetOrigin(ox, oy);
        EXPECT_EQ(x, 130 + c.shakeX);
        EXPECT_EQ(y, c.vy);
        EXPECT_EQ(w, 540);
        EXPECT_EQ(h, c.vh);
        EXPECT_EQ(ox, 130 + c.shakeX);
        EXPECT_EQ(oy, c.oy);
    }
    // Puts the global viewport back so later tests draw to the whole window.
    ResetViewport();
}

TEST_F(MonitorTest, CounterAndBonusSteps) {
    auto monitor = CreateMonitor(Settings("", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0);
    // SetCounter takes the goal first, then the current count.
    monitor->SetCounter(3, 2);
    monitor->AddCounter();
    monitor->AddCounter();  // at the goal: stays there, still flashes
    EXPECT_EQ(monitor->currentCounter, 3);
    EXPECT_TRUE(monitor->counterFlashTimer->isOn());
    // Setting a new counter stops the flash left from reaching the old goal.
    monitor->SetCounter(5, 0);
    EXPECT_FALSE(monitor->counterFlashTimer->isOn());
    monitor->AddBonus();
    EXPECT_EQ(monitor->numBonuses, 1);
    EXPECT_TRUE(monitor->addBonusTimer->isOn());
    monitor->Cleanup();
    // Cleanup releases the image and all three colours.
    EXPECT_FALSE(monitor->mainImage || monitor->mainColor || monitor->bezelColor || monitor->outerColor);
}

// One whole frame: the minigame paints its screen green, the monitor draws around it.
std::shared_ptr<TPixmap> DrawFrame(TMonitor& monitor) {
    monitor.RenderStart();
    // The play screen is painted green so pixels inside the hole can be told from the bezel.
    GfxSetColor(0, 200, 0);
    GfxFillRect(-200, -200, 1200, 1200);  // clipped to the play screen
    // White is restored so the monitor's own drawing isn't tinted green.
    SetColorWhite();
    monitor.RenderEnd();
    // The whole window is grabbed after RenderEnd has drawn the cabinet over the play screen.
    return ImgGrabPixmap(0, 0, 800, 600);
}

TEST_F(MonitorTest, CabinetFrameAtChosenPixels) {
    auto monitor = CreateMonitor(Settings("m1", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0);
    monitor->clock = std::make_shared<TClock>();
    monitor->clock->text = "9:59";
    monitor->score = 1234;
    monitor->SetCounter(4, 2);
    monitor->multiplier = 2;
    monitor->scanlineAlpha = 0.5f;
    const int keptScanlines = scanlinesOn;
    // scanlinesOn is global, so its old value is kept and restored at the end.
    scanlinesOn = 1;
    while (GameMillisecs() % 600 >= 250) AdvanceVirtualClock(50);  // the multiplier's on phase
    auto frame = DrawFrame(*monitor);
    ASSERT_TRUE(frame);
    // The frame is saved beside the build for a person to look at. No check reads it.
    ImgSavePng(frame, BuildPath("monitor_frame.png"), 6);
    auto at = [&](int x, int y) { return ImgReadPixel(frame, x, y); };
    EXPECT_GT(Green(at(400, 300)), 120);  // the play screen through the hole
    EXPECT_LT(Red(at(400, 300)), 120);
    EXPECT_LT(Green(at(140, 76)), 60);    // black stats bar
    // A count of 2 out of 4 fills the counter bar half way, so a pixel near its middle is red.
    EXPECT_GT(Red(at(400, 87)), 120);     // counter filled half way in red
    EXPECT_LT(Green(at(400, 87)), 80);
    EXPECT_LT(abs(Red(at(630, 87)) - Blue(at(630, 87))), 8);  // the rest grey
    // Pixels 20 and 779 sit the same distance from the centre line at 399.5.
    EXPECT_EQ(at(20, 300), at(779, 300));  // the right half mirrors the left
    // The first frame stores the multiplier's computed position, 480 and 398, in these fields.
    EXPECT_EQ(monitor->multiplierX, 480);
    EXPECT_EQ(monitor->multiplierY, 398);

    monitor->multiplierX = 0;
    monitor->multiplierY = 50;  // one coordinate 0 is used as it is
    DrawFrame(*monitor);
    EXPECT_EQ(monitor->multiplierX, 0);
    EXPECT_EQ(monitor->multiplierY, 50);
    scanlinesOn = keptScanlines;
}

// The monitor drawing its scanlines and glow the plain way: every tile and mirrored copy a blit.
struct TBlittingMonitor : TMonitor {
    // Same conditions as the monitor's own scanlines: off when disabled, on a vector screen, or at
    // zero alpha.
    int RenderScanlines() override {
        if (scanlinesOn != 1 || isVector != 0 || scanlineAlpha <= 0) return 0;
        SetMonitorViewport(1);
        // Windowed play raises the alpha by a quarter, capped at 1, e.g. 0.35 becomes 0.4375.
        GfxSetAlpha(profile->isFullscreen ? scanlineAlpha : std::min(scanlineAlpha * 1.25f, 1.0f));
        TileImageScaled(imgMonitorScanline, 0, 0, 0);
        GfxSetAlpha(1);
        SetMonitorViewport(0);
        return 0;
    }
    int RenderGlow() override {
        // The counter flash outranks the glow timer, and with neither running the glow stays at
        // 0.15.
        GfxSetAlpha(counterFlashTimer->isOn() ? 0.40f : glowTimer->isOn() ? 0.30f : 0.15f);
        // One quad centred on the 800x600 frame, drawn with its mirrored copy.
        DrawMirroredQuad(imgMonitorMonitorGlowQuad, 400, 300, 1);
        GfxSetAlpha(1);
        return 0;
    }
};

// Whole frames, full screen and windowed (the scanlines' two alphas), in each of the glow's three
// states and shaken, are the same pixels as the plain way draws them.
// A damaged game.vid can set a goal in the billions: its frame must still be drawn, not hang the
// game. Drawn in a copy of this process that a watchdog ends, so a hang fails the test at once.
TEST_F(MonitorTest, ACounterGoalOfAnySizeDrawsItsFrame) {
    auto monitor = CreateMonitor(Settings("m1", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0);
    // 250 and 251 give an even and an odd goal, and INT_MAX is the damaged case, each with the
    // count at half.
    for (int goal : {250, 251, INT_MAX}) {
        monitor->SetCounter(goal, goal / 2);
        // The child gets a copy of the monitor and draws from it.
        const pid_t child = fork();
        if (child == 0) {
            // If drawing hangs, SIGALRM ends the child after 30 seconds, WIFEXITED turns false,
            // and the check fails.
            alarm(30);
            // _exit leaves without running destructors or the test framework's shutdown in the
            // child.
            _exit(DrawFrame(*monitor) ? 0 : 1);
        }
        int status = -1;
        waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "goal " << goal << ", status " << status;
    }
}

// The unlit letters of the bonus plate stand out from it (a contrast ratio of the kind print is
// judged by) on a dark bezel as on a light one.
TEST_F(MonitorTest, UnlitBonusLettersShowOnDarkAndLightPlates) {
    // Turns an sRGB channel into linear light, the first step of relative luminance.
    auto linear = [](int c) {
        const float v = float(c) / 255;
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    auto luminance = [&](unsigned p) { return 0.2126f * linear(Red(p)) + 0.7152f * linear(Green(p)) + 0.0722f * linear(Blue(p)); };
    for (TColor bezel : {Rgb(60, 90, 70), Rgb(0, 30, 160), Rgb(150, 0, 30), Rgb(235, 130, 160)}) {
        auto monitor = CreateMonitor(Settings("m1", bezel, CABINET_CONTROL_BUTTON), 0);
        auto frame = DrawFrame(*monitor);
        ASSERT_TRUE(frame);
        // The row just above the BONUS_Y tuning value is taken as the letters' centre line. The
        // plate colour is sampled 11 rows above it, left of the letters.
        const int y = DynamicInt("BONUS_Y") - 1;
        const float plate = luminance(ImgReadPixel(frame, 400 - 70, y - 11));
        float contrast = 1;
        // A 141x19 box over the letters is searched for the pixel that differs most from the
        // plate. The contrast starts at 1 and only rises.
        for (int py = y - 9; py <= y + 9; ++py)
            for (int px = 330; px <= 470; ++px) {
                const float l = luminance(ImgReadPixel(frame, px, py));
                contrast = std::max(contrast, (std::max(l, plate) + 0.05f) / (std::min(l, plate) + 0.05f));
            }
        EXPECT_GT(contrast, 2.5f) << "bezel " << bezel.r << "," << bezel.g << "," << bezel.b;
    }
}

// Layout values from a damaged tuning file, far off any screen, still draw the bonus plate (the
// sanitizer build catches an overflowing sum).
TEST_F(MonitorTest, TuningValuesFarOffTheScreenDrawTheBonuses) {
    auto monitor = CreateMonitor(Settings("m1", Rgb(0, 0, 200), CABINET_CONTROL_BUTTON), 0);
    monitor->numBonuses = 2;
    // The tuning map is copied so the damaged values can be undone after the loop.
    const auto kept = dynamicValues;
    for (const char* far : {"1e40", "-1e40", "nan"}) {
        for (const char* key : {"BONUS_Y", "LETTER_Y", "LETTERSPACE"}) dynamicValues[key] = far;
        // The test passes when this returns without a crash or sanitizer report.
        monitor->RenderBonuses();
    }
    dynamicValues = kept;
}

TEST_F(MonitorTest, FrameMatchesThePlainWayPixelForPixel) {
    auto monitor = CreateMonitor(Settings("m1", Rgb(180, 40, 0), CABINET_CONTROL_NOBUTTON), 0);
    monitor->clock = std::make_shared<TClock>();
    monitor->score = 77;
    monitor->SetCounter(5, 3);
    monitor->scanlineAlpha = 0.35f;
    const int keptScanlines = scanlinesOn;
    scanlinesOn = 1;
    TBlittingMonitor plain;
    const auto keptProfile = profile;
    // A fresh profile is swapped in so full screen can be toggled without touching the real one.
    profile = std::make_shared<TProfile>();
    for (int fullscreen : {0, 1})
        for (int glow : {0, 1, 2}) {
            profile->isFullscreen = fullscreen;
            // Both timers are stopped at each pass so the glow state depends only on the loop.
            monitor->glowTimer->Stop();
            monitor->counterFlashTimer->Stop();
            if (glow == 1) monitor->glowTimer->Start(50);
            // The count is never reset, so it grows by one in each pass where glow is 2.
            if (glow == 2) monitor->AddCounter();
            monitor->shakeX = glow == 1 ? -9 : 0;
            // Copies every TMonitor member into the plain monitor, so both draw the same state and
            // differ only in the two overridden methods.
            static_cast<TMonitor&>(plain) = *monitor;
            const auto drawn = DrawFrame(*monitor);
            const auto reference = DrawFrame(plain);
            ASSERT_TRUE(drawn && reference);
            // The whole pixel buffers must be equal, not just a sample.
            EXPECT_TRUE(drawn->argb == reference->argb) << "full screen " << fullscreen << ", glow " << glow;
        }
    profile = keptProfile;
    scanlinesOn = keptScanlines;
}

TEST_F(MonitorTest, SplashFrameIsTheWholePictureWithoutCache) {
    auto settings = std::make_shared<TCabinetConfig>();
    settings->mainColor = CreateColor(5, 19, 78);
    settings->bezelColor = CreateColor(0, 30, 160);
    settings->isMonochromeBezel = 1;
    // The second argument asks for the splash frame, whose picture is the full 800 wide with its
    // handle at the centre.
    auto monitor = CreateMonitor(settings, 1);
    EXPECT_EQ(ImgWidth(monitor->mainImage), 800);
    float hx, hy;
    ImgGetHandle(monitor->mainImage, hx, hy);
    EXPECT_EQ(hx, 400);
    EXPECT_EQ(hy, 300);
    // With stats, clock and lives all off, the hole reaches up to y 78.
    monitor->hasStats = monitor->hasClock = monitor->hasLives = 0;
    auto frame = DrawFrame(*monitor);
    ASSERT_TRUE(frame);
    ImgSavePng(frame, BuildPath("monitor_splash.png"), 6);
    EXPECT_GT(Green(ImgReadPixel(frame, 400, 300)), 120);  // the hole, now from y 78
    EXPECT_GT(Green(ImgReadPixel(frame, 400, 82)), 120);
    EXPECT_LT(Green(ImgReadPixel(frame, 400, 560)), 120);  // bezel below the hole
    // No minigame id is set here, so no bezel cache may be written.
    EXPECT_FALSE(fs::exists(kBezel));
}

}  // namespace
