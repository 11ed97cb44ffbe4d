#include "foundation/frame.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "foundation/composed_image.hpp"
#include "foundation/error_report.hpp"
#include "foundation/tile_sheet.hpp"
#include "foundation/trace.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "test_support.hpp"

namespace {

class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        frameLimiting = 0;
        frameTimer = CreatePeriodicTimer(60);
        InputClearKeys();
        FlipFrame();  // settle on a tick
    }
    int Now() { return SysTimeMs(); }
};

TEST_F(FrameTest, WindowFramesFollowTheSixteenMillisecondTicks) {
    int start = Now();
    long presents = GfxPresentCount();
    for (int i = 0; i < 10; ++i) FlipFrame();
    EXPECT_EQ(Now() - start, 160);
    EXPECT_EQ(GfxPresentCount() - presents, 10);
}

TEST_F(FrameTest, SlowFrameIsPresentedAtOnceAndNoneIsSkipped) {
    int start = Now();
    long presents = GfxPresentCount();
    AdvanceVirtualClock(40);  // building this frame took 40 ms
    FlipFrame();
    EXPECT_EQ(Now() - start, 40);  // no wait at all
    FlipFrame();
    EXPECT_EQ(Now() - start, 48);  // only up to the next tick
    EXPECT_EQ(GfxPresentCount() - presents, 2);
}

// The display that is open sets the pacing, not the profile.
TEST_F(FrameTest, FullScreenWaitsForTheTimerOnlyWithFrameLimiting) {
    profile->isFullscreen = 0;
    ASSERT_TRUE(GfxOpenDisplay(800, 600, 32, 60, 0));
    int start = Now();
    for (int i = 0; i < 60; ++i) FlipFrame();
    EXPECT_NEAR(Now() - start, 1000, 17);  // the 60 Hz blank alone
    frameLimiting = 1;
    start = Now();
    AdvanceVirtualClock(40);
    FlipFrame();
    EXPECT_LE(Now() - start, 40 + 17);  // a slow frame: no timer wait, only the next blank
}

TEST_F(FrameTest, MeasureBaseFpsAtSixtyHertzLeavesLimitingOff) {
    ASSERT_TRUE(GfxOpenDisplay(800, 600, 32, 60, 0));
    crashNotes.clear();
    MeasureBaseFPS(500);
    EXPECT_EQ(frameLimiting, 0);
    ASSERT_EQ(crashNotes.size(), 2u);
    int frames = std::atoi(crashNotes[0].c_str() + 9);
    EXPECT_EQ(crashNotes[0].rfind("Base FPS=", 0), 0u);
    EXPECT_NEAR(frames, 30, 1);
    EXPECT_EQ(crashNotes[1], "FRAME_LIMITING=0");
}

TEST_F(FrameTest, F4TogglesTheOverlayOnlyOnExactlyOnePress) {
    showDebugOverlay = 0;
    InjectKeyPress(vk::F4);
    InjectKeyPress(vk::F4);
    FlipFrame();
    EXPECT_EQ(showDebugOverlay, 0);
    InjectKeyPress(vk::F4);
    FlipFrame();
    EXPECT_EQ(showDebugOverlay, 1);
    // The overlay text is drawn into the frame: some pixel of its first line is lit.
    GfxClear();
    FlipFrame();
    Uint32 row[200];
    SDL_Rect line{10, 10, 200, 1};
    bool lit = false;
    for (int y = 10; y < 23 && !lit; ++y) {
        line.y = y;
        SDL_RenderReadPixels(GfxSdlRenderer(), &line, SDL_PIXELFORMAT_ARGB8888, row, sizeof row);
        for (Uint32 p : row) lit = lit || (p & 0xFFFFFF) != 0;
    }
    EXPECT_TRUE(lit);
    InjectKeyPress(vk::F4);
    FlipFrame();
    EXPECT_EQ(showDebugOverlay, 0);
}

TEST_F(FrameTest, AltWithEqualsTogglesScanlinesAndEqualsAloneIsForgotten) {
    scanlinesOn = 1;
    InjectKeyDown(vk::LMENU);
    InjectKeyPress(vk::OEM_PLUS);
    FlipFrame();
    EXPECT_EQ(scanlinesOn, 0);
    InjectKeyUp(vk::LMENU);
    InjectKeyPress(vk::OEM_PLUS);
    FlipFrame();
    EXPECT_EQ(scanlinesOn, 0);
    InjectKeyDown(vk::RMENU);
    FlipFrame();
    EXPECT_EQ(scanlinesOn, 0);  // the lone press was not kept for a later Alt
    InjectKeyUp(vk::RMENU);
}

TEST_F(FrameTest, FrameCountRestartsAtZeroPastTheLargestInt) {
    frameCount = INT_MAX;
    FlipFrame();
    EXPECT_EQ(frameCount, 0);
}

TEST_F(FrameTest, BlankFramesShowBlackForTheirTime) {
    int start = Now();
    BlankFrames(500);
    EXPECT_GE(Now() - start, 500);
    EXPECT_LE(Now() - start, 516);
}

void NestedLoopUntilClosed(void (*askToClose)()) {
    OpenTestDisplay();
    InstallFrameHooks();
    std::atexit([] { std::fprintf(stderr, "endedNormally=%d\n", endedNormally); });
    for (int scene = 0; scene < 3; ++scene)
        for (int frame = 0; frame < 10; ++frame) {
            if (scene == 2 && frame == 5) askToClose();
            FlipFrame();
        }
    std::fprintf(stderr, "the loop went on\n");
    std::exit(3);
}

// A finished game's tiled layers and mirrored pictures must not stay until the next game draws one.
TEST_F(FrameTest, PicturesMadeFromAnImageGoWithItAtTheNextPresent) {
    TImagePtr image = ImgCreate(8, 6);
    std::weak_ptr<TImage> sheet = TileSheet(image, 0, 2, 3, 3), mirrored = MirroredImage(image, true);
    ASSERT_FALSE(sheet.expired());
    ASSERT_FALSE(mirrored.expired());
    FlipScreen(0);
    EXPECT_FALSE(sheet.expired()) << "kept while the image lives";
    EXPECT_FALSE(mirrored.expired()) << "kept while the image lives";
    image = nullptr;
    FlipScreen(0);
    EXPECT_TRUE(sheet.expired());
    EXPECT_TRUE(mirrored.expired());
}

// The window's close, SIGTERM and a closed terminal (SIGHUP) all end the game as the window's close does.
TEST(FrameDeathTest, CloseRequestInsideANestedLoopEndsTheProgramNormally) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    struct sigaction hangUp{};
    ASSERT_EQ(sigaction(SIGHUP, nullptr, &hangUp), 0);
    std::vector<void (*)()> asks = {+[] { InjectCloseRequest(); }, +[] { raise(SIGTERM); }};
    if (hangUp.sa_handler != SIG_IGN) asks.push_back(+[] { raise(SIGHUP); });  // under nohup it stays ignored
    for (auto ask : asks) EXPECT_EXIT(NestedLoopUntilClosed(ask), ::testing::ExitedWithCode(0), "endedNormally=1");
}

}  // namespace
