/*
 * Ends each frame. FlipFrame advances the frame counter, resets the viewport, draws the debug
 * overlay, answers a close request through the end-program hook, waits on a shared periodic timer
 * when needed, and flips. It then runs the music hook and toggles scanlines on Alt with "=". After
 * every flip, FlipScreen drops the cached tile sheets, fill layers and composed pictures whose
 * images are gone. MeasureBaseFPS counts the frames drawn in a set time to decide frameLimiting.
 */
#include "foundation/frame.hpp"

#include <cstdlib>

#include "foundation/composed_image.hpp"
#include "foundation/drawing.hpp"
#include "foundation/error_report.hpp"
#include "foundation/fill_layer.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/tile_sheet.hpp"
#include "foundation/trace.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "platform/text.hpp"

int frameCount = 0;
int frameLimiting = 0;
int showDebugOverlay = 0;
int scanlinesOn = 1;
std::unique_ptr<TPeriodicTimer> frameTimer;
std::function<void()> endProgramHook;
std::function<void()> musicUpkeepHook;

namespace {

TPeriodicTimer& FrameTimer() {
    // The timer is made on first use and then shared by every later frame.
    if (!frameTimer) frameTimer = CreatePeriodicTimer(60);
    return *frameTimer;
}

}  // namespace

// The exit code is read after the hook has run, so the hook can still change programExitCode.
void EndProgramByHook() {
    if (endProgramHook) endProgramHook();
    std::exit(programExitCode);
}

void FlipFrame() {
    // The increment is done in unsigned arithmetic, so going past the largest int wraps instead of
    // overflowing, and the negative result is set back to 0.
    frameCount = int(unsigned(frameCount) + 1u);
    if (frameCount < 0) frameCount = 0;
    ResetViewport();
    RenderDebugOverlay();
    if (AppCloseRequested()) EndProgramByHook();
    // With a non-zero depth, the timer waits only when frameLimiting is 1; with depth 0 it always
    // waits, and the flip uses sync 0.
    if (GfxDepth() != 0) {
        if (frameLimiting == 1) FrameTimer().Wait();
        FlipScreen(1);
    } else {
        FrameTimer().Wait();
        FlipScreen(0);
    }
    if (musicUpkeepHook) musicUpkeepHook();
    // "=" counts only together with Alt; a press on its own is dropped, not kept for a later Alt.
    if (AltDown()) {
        if (InputKeyHits(vk::OEM_PLUS) > 0) scanlinesOn = 1 - scanlinesOn;
    } else {
        InputKeyHits(vk::OEM_PLUS);
    }
}

void FlipScreen(int sync) {
    GfxFlip(sync);
    // Pictures made from a finished game's images go with them, not at the next draw of their kind,
    // which may be a game later.
    DropTileSheetsOfGoneImages();
    DropFillLayersOfGoneImages();
    DropComposedOfGoneImages();
}

void MeasureBaseFPS(int ms) {
    auto timer = CreateRunningTimer(ms, 0, 1);
    int frames = 0;
    while (timer->isOn()) {
        ++frames;
        GfxClear();
        FlipFrame();
    }
    // A fixed limit of 65 frames decides, whatever ms is: for example, 120 frames sets
    // frameLimiting to 1 and 50 frames sets it to 0.
    frameLimiting = frames > 65 ? 1 : 0;
    AddNote("Base FPS=" + std::to_string(frames));
    AddNote("FRAME_LIMITING=" + std::to_string(frameLimiting));
}

void BlankFrames(int ms) {
    auto timer = CreateRunningTimer(ms, 0, 1);
    while (timer->isOn()) {
        GfxSetClsColor(0, 0, 0);
        GfxClear();
        FlipFrame();
    }
}

std::vector<std::string> DebugOverlayLines(int fps) {
    return {
        "KB Alloced:     " + std::to_string(SysMemoryInUse() / 1024),
        "Timers:         " + std::to_string(timerRegistry.Count()),
        "Frame Limiting: " + std::to_string(frameLimiting),
        "FPS:            " + std::to_string(fps),
    };
}

void RenderDebugOverlay() {
    // The overlay toggles only when F4 was hit exactly once since the last read.
    if (InputKeyHits(vk::F4) == 1) showDebugOverlay = 1 - showDebugOverlay;
    if (showDebugOverlay != 1) return;
    GfxSetColor(255, 255, 255);
    FontSelect(nullptr);
    GfxSetScale(1, 1);
    GfxSetRotation(0);
    int y = 10;
    for (const auto& line : DebugOverlayLines(CountFPS())) {
        GfxDrawText(line, 10, float(y));
        y += 14;
    }
    // This restores white, full alpha, a black clear colour, scale 1 and rotation 0, whatever they
    // were before the overlay was drawn.
    ResetDrawState();
}

void SetOriginInt(int x, int y) { GfxSetOrigin(float(x), float(y)); }

void SetViewportInt(int x, int y, int width, int height) { GfxSetViewport(x, y, width, height); }
