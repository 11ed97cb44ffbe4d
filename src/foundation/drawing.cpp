#include "foundation/drawing.hpp"

#include "foundation/game_clock.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"

namespace {
int fpsFrameCounter = 0;
int fpsNextMS = 0;
int fpsValue = 0;
}  // namespace

void ResetDrawState() {
    GfxSetAlpha(1);
    GfxSetColor(255, 255, 255);
    GfxSetClsColor(0, 0, 0);
    GfxSetScale(1, 1);
    GfxSetRotation(0);
}

void ResetDrawStateFull() {
    GfxSetBlend(BLEND_ALPHA);
    ResetDrawState();
    ResetViewport();
}

void ResetViewport() {
    GfxSetOrigin(0, 0);
    GfxSetViewport(0, 0, 800, 600);
}

int CountFPS() {
    ++fpsFrameCounter;
    int now = GameMillisecs();
    if (now >= fpsNextMS) {
        fpsNextMS = now + 1000;
        fpsValue = fpsFrameCounter;
        fpsFrameCounter = 0;
    }
    return fpsValue;
}
