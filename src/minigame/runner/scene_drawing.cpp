/*
 * Helpers the scenes use to draw scaled images, TV static and the virus face. Each sets the
 * graphics scale, draws, and sets scale 1 again, so drawing afterwards is unscaled.
 */
#include "minigame/runner/scene_drawing.hpp"

#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

void DrawScaled(const TImagePtr& image, float scale, float x, float y, int frame) {
    GfxSetScale(scale, scale);
    GfxDrawImage(image, x, y, frame);
    GfxSetScale(1, 1);
}

void DrawScaledCentred(const TImagePtr& image, float scale, float x, float y, int frame) {
    GfxSetScale(scale, scale);
    DrawImageCentered(image, x, y, frame);
    GfxSetScale(1, 1);
}

void DrawStatic(int n) {
    // A negative scale on an axis mirrors the frame on that axis.
    GfxSetScale(RandInt(0, 1) ? 2.0f : -2.0f, RandInt(0, 1) ? 2.0f : -2.0f);
    GfxDrawImage(imgStatic, 270, 210, n % 10);
    GfxSetScale(1, 1);
}

void DrawVirusFace(float scale, float x, float y) {
    // The green colour stays set after the call.
    GfxSetColor(0, 216, 0);
    DrawScaled(imgCommonVrsScreen, scale, x, y);
}
