/*
 * Draws each front-end frame in two halves around the screen's own drawing. RenderSplashBackground
 * starts the monitor's render and fills its screen; RenderMonitorFrame adds scanlines and ends it.
 * Both use top->splashMonitor, which CreateSplashMonitor builds, and both restore the full
 * viewport when done.
 */
#include "arcade/frontend/splash_frame.hpp"

#include "arcade/frontend/splash_stars.hpp"
#include "arcade/frontend/top.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "minigame/monitor/monitor.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {

constexpr int kScreenX = 130, kScreenY = 100, kScreenW = 540, kScreenH = 420;

}  // namespace

std::shared_ptr<TMonitor> CreateSplashMonitor() {
    auto settings = std::make_shared<TCabinetConfig>();
    settings->mainColor = CreateColor(5, 19, 78);
    settings->bezelColor = CreateColor(0, 30, 160);
    settings->smallBezelColor = settings->bezelColor;
    settings->isMonochromeBezel = 1;
    auto monitor = CreateMonitor(settings, 1);
    monitor->hasLives = 0;
    monitor->hasClock = 0;
    monitor->hasStats = 0;
    monitor->isSplash = 1;
    return monitor;
}

void BeginSplashMonitorRender() { top->splashMonitor->RenderStart(); }

void SetMonitorScreenViewport() {
    GfxSetOrigin(kScreenX, kScreenY);
    // Only the x scale is used: at 0.8 the viewport starts at 130 + 540 x 0.1 = 184 and is 432
    // wide.
    float s = 1, sy = 1;
    GfxGetScale(s, sy);
    GfxSetViewport(int(kScreenX + kScreenW * (1 - s) / 2), int(kScreenY + kScreenH * (1 - s) / 2), int(kScreenW * s),
                   int(kScreenH * s));
}

void RenderSplashBackground(float alpha, int darken, float starScale) {
    BeginSplashMonitorRender();
    SetMonitorScreenViewport();
    // Alpha 0 skips the stars.
    if (alpha > 0) {
        GfxSetAlpha(alpha);
        UpdateSplashStars(0, starScale, 0);
        GfxSetAlpha(1);
    }
    if (darken == 1) {
        GfxSetOrigin(0, 0);  // the panel is placed in screen coordinates
        SetColorBlack();
        GfxSetAlpha(0.4f);
        // A 40% black cover over the full 540x420 screen.
        GfxFillRect(kScreenX, kScreenY, kScreenW, kScreenH);
        SetColorWhite();
        GfxSetAlpha(1);
    }
    ResetViewport();
}

void RenderSplashScanlines() {
    // Only an exact 1 draws the scanlines; the alpha blend mode stays set afterwards.
    if (scanlinesOn != 1) return;
    GfxSetBlend(BLEND_ALPHA);
    SetColorWhite();
    GfxSetAlpha(0.5f);
    GfxDrawImage(imgIntroScanlineSplash, 400, 300, 0);
    GfxSetAlpha(1);
}

void RenderMonitorFrame() {
    SetMonitorScreenViewport();
    RenderSplashScanlines();
    // RenderEnd is called inside the screen viewport, after the scanlines.
    top->splashMonitor->RenderEnd();
    ResetViewport();
}

void DrawScreenTitle(const std::string& text, float y, float scale) {
    SetYellowColor();
    GfxSetScale(scale, scale);
    // y is truncated to whole pixels.
    fontArcade1x->Draw(text, 400, int(y), 1, 1);
    GfxSetScale(1, 1);
    SetColorWhite();
}
