// The front end's star field, the intro skipped and played through, the splash frame and the
// thanks screen, on the virtual clock with scripted input.
#include <gtest/gtest.h>

#include <set>

#include "arcade/frontend/intro.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/splash_screen.hpp"
#include "arcade/frontend/splash_stars.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/deck.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "minigame/monitor/monitor.hpp"
#include "platform/music.hpp"
#include "platform/random.hpp"
#include "platform/screen_grab.hpp"
#include "platform/sound.hpp"
#include "arcade/frontend/front_end_fixture.hpp"
#include "test_support.hpp"

namespace {

using SplashIntroTest = FrontEndTest;

TEST_F(SplashIntroTest, InitMakesTheFrontEndMonitorAndDrawsThePlaylistOffset) {
    ASSERT_TRUE(top->splashMonitor);
    EXPECT_EQ(top->splashMonitor->isSplash, 1);
    EXPECT_EQ(top->splashMonitor->hasClock + top->splashMonitor->hasStats + top->splashMonitor->hasLives, 0);
    std::set<int> offsets;
    for (unsigned seed = 1; seed <= 16; ++seed) {
        SeedRandom(seed);
        top->isActiveWindow = 0;
        top->Init();
        EXPECT_EQ(top->isActiveWindow, 1);
        EXPECT_EQ(top->musicIsStopped, 1);
        offsets.insert(top->musicTrackOffset);
    }
    EXPECT_EQ(offsets, (std::set<int>{0, 1}));
}

TEST_F(SplashIntroTest, StarsSpiralOutAndAreRemovedJustPastRadius500) {
    SpawnSplashStars(1);
    SpawnSplashStars(1);
    std::set<int> angles;
    top->splashStars.ForEach([&](const std::shared_ptr<TSplashStar>& s) { angles.insert(int(s->angle)); });
    ASSERT_EQ(angles.size(), 18u);
    EXPECT_EQ(*angles.begin(), 0);
    EXPECT_EQ(*angles.rbegin(), 340);

    auto star = top->splashStars.First();
    int updates = 0;
    while (top->splashStars.Count() > 0 && updates < 300) {
        UpdateSplashStars(1, 1, 0);
        ++updates;
        if (updates == 1) {
            // (270, 210) is the centre of the monitor screen; angle 0 points up.
            EXPECT_NEAR(star->x, 270 + star->rad * std::sin((star->angle) * 3.14159265f / 180), 0.01f);
        }
    }
    EXPECT_EQ(updates, 203);  // 20 * 1.014^n and a little more passes 500 at the 203rd update
}

TEST_F(SplashIntroTest, TheFieldFreezesInTheBackgroundAndPrefillDrawsNothing) {
    top->splashStarTimer->Start(150);
    SpawnSplashStars(1);
    const float rad = top->splashStars.First()->rad;
    InjectFocus(false);
    for (int i = 0; i < 30; ++i) {
        RenderSplashBackground(1, 0, 1);
        FlipFrame();
    }
    EXPECT_EQ(top->splashStars.Count(), 9u);
    EXPECT_FLOAT_EQ(top->splashStars.First()->rad, rad);
    InjectFocus(true);
    for (int i = 0; i < 30; ++i) {
        RenderSplashBackground(1, 0, 1);
        FlipFrame();
    }
    EXPECT_GT(top->splashStars.Count(), 9u);  // the spawn timer fires every 150 ms of frames
    EXPECT_GT(top->splashStars.First()->rad, rad);

    top->splashStars.Clear();
    const long presents = GfxPresentCount();
    PrefillSplashStars();
    EXPECT_EQ(top->splashStars.Count(), 32u * 9u);
    EXPECT_EQ(GfxPresentCount(), presents);
    int sprites = 0;
    top->splashStars.ForEach([&](const std::shared_ptr<TSplashStar>& s) { sprites += s->isSprite; });
    EXPECT_EQ(sprites, 0);
    // The oldest have flown 320 updates, well past the edge, and are still there.
    EXPECT_GT(top->splashStars.First()->rad, 500);
}

TEST_F(SplashIntroTest, MonitorViewportScalesAboutTheScreenCentre) {
    struct Case {
        float scale;
        int x, y, w, h;
    };
    for (Case c : {Case{1, 130, 100, 540, 420}, Case{1.425f, 15, 10, 769, 598}, Case{0.5f, 265, 205, 270, 210}}) {
        GfxSetScale(c.scale, c.scale);
        SetMonitorScreenViewport();
        int x, y, w, h;
        GfxGetViewport(x, y, w, h);
        EXPECT_EQ(x, c.x) << c.scale;
        EXPECT_EQ(y, c.y) << c.scale;
        EXPECT_EQ(w, c.w) << c.scale;
        EXPECT_EQ(h, c.h) << c.scale;
        float ox, oy;
        GfxGetOrigin(ox, oy);
        EXPECT_EQ(ox, 130);
        EXPECT_EQ(oy, 100);
    }
    GfxSetScale(1, 1);
    GfxSetViewport(0, 0, 800, 600);
    GfxSetOrigin(0, 0);
}

TEST_F(SplashIntroTest, FireInTheFirstFrameSkipsTheIntroBeforeAnyMusic) {
    FireAfterPresents(2);  // the cleared frame, then the mascot's first
    EXPECT_EQ(PlayIntro(), 0);
    EXPECT_EQ(top->MusicIsPlaying(), 0);
    EXPECT_TRUE(top->splashStars.IsEmpty());
}

TEST_F(SplashIntroTest, ASkipAfterTheMakersLogoKeepsTheIntroTrackPlaying) {
    // Phases 1 to 8 last about 1 s of mascot drop and 4.25 s more: at 6 s the beat phase is over.
    const int start = GameMillisecs();
    SetPumpHook([start] {
        if (GameMillisecs() - start > 6000) InjectKeyPress(vk::ESCAPE);
    });
    EXPECT_EQ(PlayIntro(), 0);
    EXPECT_EQ(top->MusicIsPlaying(), 1);
    EXPECT_EQ(top->currentTrackName, "tovrin_intro.ogg");
    EXPECT_TRUE(Played(sndMenuGribbleBounce, 1));
    EXPECT_TRUE(Played(sndMenuGribbleBounce, 0.6f));
}

TEST_F(SplashIntroTest, TheIntroPlayedToItsEndReturnsOneAndASkipInTheZoomCountsAsTheEnd) {
    const int start = GameMillisecs();
    std::shared_ptr<TPixmap> zoom;
    EXPECT_EQ(PlayIntro(), 1);
    const int length = GameMillisecs() - start;
    EXPECT_GT(length, 18400);  // the timed phases, plus the drop
    EXPECT_LT(length, 20500);
    EXPECT_TRUE(Played(sndMenuHitvrs, 0.5f));
    EXPECT_EQ(top->currentTrackName, "tovrin_intro.ogg");
    EXPECT_GT(top->splashStars.Count(), 0u);

    // Skipped 400 ms before the end: inside the zoom into the monitor.
    const int again = GameMillisecs();
    SetPumpHook([again, length, &zoom] {
        if (GameMillisecs() - again > length - 400 && !zoom) {
            zoom = ImgGrabPixmap(0, 0, 800, 600);
            InjectKeyPress(vk::SPACE);
        }
    });
    EXPECT_EQ(PlayIntro(), 1);
    ASSERT_TRUE(zoom);
    ImgSavePng(zoom, BuildPath("intro_zoom.png"), 6);
}

TEST_F(SplashIntroTest, WarmUpDrawsToTheBackBufferOnly) {
    const long presents = GfxPresentCount();
    WarmUpIntroImages();
    EXPECT_EQ(GfxPresentCount(), presents);
    EXPECT_EQ(GfxState().originX, 0);
    EXPECT_EQ(GfxState().viewW, 800);
}

TEST_F(SplashIntroTest, SplashFrameShowsTheMonitorAndTheCoinLine) {
    top->splashStarTimer->Start(150);
    PrefillSplashStars();
    RenderSplash();
    auto shot = ImgGrabPixmap(0, 0, 800, 600);
    ASSERT_TRUE(shot);
    ImgSavePng(shot, BuildPath("splash_insert_coin.png"), 6);
    // The bezel is drawn over the corners, the screen inside it stays dark blue-black.
    EXPECT_NE(ImgReadPixel(shot, 20, 20) & 0xFFFFFF, 0u);
    // "INSERT COIN": white letters on the row at y 350.
    bool white = false;
    for (int x = 300; x < 500 && !white; ++x)
        for (int y = 340; y < 362 && !white; ++y) white = (ImgReadPixel(shot, x, y) & 0xFFFFFF) == 0xFFFFFFu;
    EXPECT_TRUE(white);
}

TEST_F(SplashIntroTest, ThanksScreenFadesTheMusicAndEndsOnBlackEvenWhenCutShort) {
    for (int cut : {0, 1}) {
        top->NewTrack("tovrin_intro.ogg", 0);
        top->StartMusic();
        const int start = GameMillisecs();
        if (cut) FireAfterPresents(5);
        else SetPumpHook(nullptr);
        ShowThanksScreen();
        const int length = GameMillisecs() - start;
        if (cut) EXPECT_LT(length, 500);
        else EXPECT_GE(length, 2800);
        EXPECT_EQ(top->musicIsStopped, 1);
        EXPECT_EQ(top->MusicIsPlaying(), 0);
        EXPECT_EQ(ReadBackPixel(400, 300) & 0xFFFFFF, 0u);  // the 300 ms of black frames
    }
}

}  // namespace
