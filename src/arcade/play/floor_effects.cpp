/*
 * Moves and draws the floor's small particle effects. A warp particle is stepped by Update each
 * frame and drawn by Render in its own colour, with its size shrinking as it speeds and its alpha
 * fading over its fade timer. A virus trail piece only fades, over its delete timer.
 */
#include "arcade/play/floor_effects.hpp"

#include <cmath>

#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {
constexpr float kWarpBaseline = 234;

// 255 in the particle's own channel; each other channel now and then flickers to 216.
int Channel(bool own) { return own ? 255 : (RandInt(0, 12) == 0 ? 216 : 0); }
}  // namespace

// Gravity is added to the vertical speed before the move, so each frame's move already uses the
// new speed.
int TWarpPixel::Update() {
    rotation += rotSpeed;
    speedY += gravity;
    x += speedX;
    y += speedY;
    return 0;
}

int TWarpPixel::Render() {
    const int r = Channel(color == 0), g = Channel(color == 1), b = Channel(color == 2);
    GfxSetColor(r, g, b);
    // Example: speeds 2 and -3 give 10-2-3+6 = 11, an 11x scale of the one-pixel image.
    const float size = (10 - std::fabs(speedX) - std::fabs(speedY)) + 6;
    GfxSetScale(size, size);
    GfxSetAlpha((1 - fadeTimer->Progress()) * 0.9f);
    GfxSetRotation(rotation);
    GfxDrawImage(imgCommonPixel, std::trunc(x), kWarpBaseline + std::trunc(y), 0);
    ResetDrawState();
    return 0;
}

int TVirusTrail::Render() {
    GfxSetColor(0, 216, 0);
    GfxSetScale(12, 12);
    GfxSetAlpha((1 - deleteTimer->Progress()) * 0.5f);
    GfxDrawImage(imgCommonPixel, std::trunc(x), std::trunc(y), 0);
    GfxSetAlpha(1);
    GfxSetScale(1, 1);
    SetColorWhite();
    return 0;
}
