// Opening the 800x600 game display in a window or in full screen.
#include "arcade/startup/program.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/trace.hpp"
#include "foundation/window.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

namespace {

void SelectRenderer() {
    // A graphicsDriver other than 0 or 1 matches neither branch, so GfxSelectRenderer is not
    // called.
    if (profile->graphicsDriver == 0) {
        AddNote("D3D7Zem2DDriver");
        GfxSelectRenderer(0);
    } else if (profile->graphicsDriver == 1) {
        AddNote("GLZem2DDriver");
        GfxSelectRenderer(1);
    }
}

// Returns false when the full-screen display could not be opened.
bool OpenFullscreen() {
    AddNote("FULLSCREEN");
    Trace("setting fullscreen mode");
    // The desktop's depth if 800x600 exists at it, otherwise the first of 32, 24 and 16 that
    // exists, otherwise 0.
    int depth = PickColorDepth();
    AddNote("hiBitDepth=" + std::to_string(depth));
    bool opened = GfxOpenDisplay(800, 600, depth, 60, 0);
    ShowPointer();
    HidePointer();
    if (opened) {
        // Only after a successful open; on failure the false return makes SetGraphicsMode retry in
        // a window.
        BlankFrames(500);
        MeasureBaseFPS(500);
    }
    Trace("set fullscreen mode");
    return opened;
}

void OpenWindow() {
    AddNote("WINDOWED");
    Trace("set windowed mode");
    // The window passes depth 0, and its result is not checked.
    GfxOpenDisplay(800, 600, 0, 60, 0);
    Trace("windowed mode set");
    SetViewportInt(0, 0, 800, 600);
    CenterActiveWindow();
    AddMinimizeBox();
    // Off the right edge of the 800-pixel client area, out of the way.
    GfxWarpPointer(900, 300);
    ShowPointer();
    BlankFrames(500);
}

}  // namespace

void SetGraphicsMode(const std::string& mode) {
    Trace("Setting graphics driver");
    ShowPointer();
    HidePointer();
    SelectRenderer();
    Trace("Graphics driver set");
    // Any other non-empty string, such as "foo", matches neither test below, leaves isFullscreen
    // unchanged and opens a window.
    std::string targetMode = !mode.empty() ? mode : (profile->isFullscreen == 1 ? "fullscreen" : "window");
    if (targetMode == "window") profile->isFullscreen = 0;
    if (targetMode == "fullscreen") profile->isFullscreen = 1;
    // Saved before the display opens; a fallback to a window then sets isFullscreen to 0 and saves
    // it again.
    profile->SaveOptions();
    if (targetMode == "fullscreen") {
        // The recursive call runs the whole routine, renderer choice included, and afterwards this
        // call's own tail runs as well.
        if (!OpenFullscreen()) SetGraphicsMode("window");
    } else {
        OpenWindow();
    }
    SetFrameRate(60);
    SetViewportInt(0, 0, 800, 600);
    GfxSetClsColor(0, 0, 0);
    GfxClear();
    FlipScreen(-1);
    // loader is null until the start-up sequence creates it, and then no renderer note is made.
    if (loader) loader->NoteRenderer(GfxRendererNote());
    AddNote("VSYNC=" + std::to_string(profile->vsync));
    Trace("SetGraphicsMode done");
}

int PickColorDepth() {
    int d = GfxDepth();
    // Example: a desktop at 24 bits with an 800x600 mode at 24 returns 24 without trying 32.
    if (d > 0 && GfxModeExists(800, 600, d)) return d;
    for (int depth : {32, 24, 16})
        if (GfxModeExists(800, 600, depth)) return depth;
    return 0;
}
