// The lead-in into an arcade once its cabinets are loaded: the loading display fades into the stars,
// the video virus grows above its slogan, spins away, and the view zooms through the monitor.
#include <functional>

#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/splash_stars.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "minigame/monitor/monitor.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {

constexpr float kCentreX = 270;  // of the monitor screen
constexpr float kCentreStarRadius = 50;

void SetVirusGreen() { GfxSetColor(0, 216, 0); }

void DrawVirus(float scale, float y, float rotation) {
    SetVirusGreen();
    GfxSetScale(scale, scale);
    GfxSetRotation(rotation);
    GfxDrawImage(imgCommonVrsScreen, kCentreX, y, 0);
    GfxSetRotation(0);
    GfxSetScale(1, 1);
    SetColorWhite();
}

// The stars still near the centre would show through the virus and the zoom.
void HideCentreStars() {
    top->splashStars.ForEach([](const std::shared_ptr<TSplashStar>& star) {
        if (star->rad < kCentreStarRadius) star->isHidden = 1;
    });
}

// One front-end frame with the stars at the alpha and the drawing inside the monitor screen.
void MonitorFrame(float starAlpha, const std::function<void()>& draw) {
    GfxClear();
    RenderSplashBackground(starAlpha, 0, 1);
    SetMonitorScreenViewport();
    draw();
    RenderMonitorFrame();
    FlipFrame();
    ResetDrawState();
}

// Frames for ms while draw gets the phase's progress; false when fire or Escape cut it short and
// the press may end it.
bool TimedPhase(int ms, bool skippable, const std::function<void(float)>& frame) {
    auto timer = CreateRunningTimer(ms, 0, 1);
    while (timer->isOn()) {
        frame(timer->Progress());
        if (skippable && InputFireOrEscape()) return false;
    }
    return true;
}

}  // namespace

int TGame1::RenderTransitionToGame() {
    Trace("game.RenderTransitionToGame");
    const bool oneDollar = playMode == PLAYMODE_1DOLLAR;
    auto cutShort = [] {
        top->FadeMusic(500);
        return 0;
    };

    if (oneDollar) top->FadeMusic(1000);
    const bool faded = TimedPhase(500, true, [&](float p) {
        MonitorFrame(oneDollar ? 0 : p, [&] {
            GfxSetAlpha(1 - p);
            DrawLoadProgress();
            GfxSetAlpha(1);
        });
    });
    if (!faded) return cutShort();

    if (!oneDollar) {
        if (!TimedPhase(200, true, [](float) { MonitorFrame(1, [] {}); })) return cutShort();
        FlushAllInput();

        // The virus grows from nothing to double size as it rises.
        for (int k = 1; k <= 30; ++k) {
            MonitorFrame(1, [k] { DrawVirus(2.0f * float(k) / 30, 206 - 40.0f * float(k) / 30, 0); });
            if (InputFireOrEscape()) return cutShort();
        }

        top->FadeMusic(2000);
        const bool sloganShown = TimedPhase(2000, true, [](float) {
            MonitorFrame(1, [] {
                DrawVirus(2, 166, 0);
                SetVirusGreen();
                fontArcade2x->Draw("CAN YOU CATCH THE", int(kCentreX), 329, 1, 1);
                if (GameMillisecs() % 500 < 250) SetColorWhite();
                fontArcade3xB->Draw("VIDEO VIRUS!", int(kCentreX), 357, 1, 1);
                SetColorWhite();
            });
        });
        if (!sloganShown) top->PauseMusic();

        PlaySoundFX(sndMenuDescending, 1, 0, 1);
        TimedPhase(800, false, [](float p) {
            HideCentreStars();
            MonitorFrame(1, [p] { DrawVirus(1 + (1 - p), 166 + 20 * p, 180 * p); });
        });
    }

    // The view zooms half as big again into the monitor while the virus spins away to nothing.
    TimedPhase(800, false, [&](float p) {
        HideCentreStars();
        const float zoom = 1 + 0.5f * p;
        GfxClear();
        GfxSetScale(zoom, zoom);
        RenderSplashBackground(oneDollar ? 0 : 1, 0, zoom);
        GfxSetScale(zoom, zoom);
        SetMonitorScreenViewport();
        if (!oneDollar) DrawVirus(1 - p, 186 + 20 * p, 180 + 180 * p);
        SetColorWhite();
        RenderSplashScanlines();
        GfxSetScale(zoom, zoom);
        top->splashMonitor->RenderEnd();
        FlipFrame();
        ResetDrawStateFull();
    });

    if (!oneDollar) {
        TimedPhase(750, false, [](float p) {
            HideCentreStars();
            GfxClear();
            GfxSetAlpha(1 - p);
            UpdateSplashStars(1, 1, 0);
            SetMonitorScreenViewport();
            RenderSplashScanlines();
            FlipFrame();
            ResetDrawStateFull();
        });
    }
    return 1;
}
