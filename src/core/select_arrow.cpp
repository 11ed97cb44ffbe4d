/*
 * Draws the blinking menu arrow left of a point once loaded, then restores white.
 */
#include "core/select_arrow.hpp"

#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "platform/draw.hpp"

void DrawSelectArrow(int x, int y) {
    SetBlinkRedColor();
    if (imgCommonSelectArrow) GfxDrawImage(imgCommonSelectArrow, float(x - 25), float(y - 2), 0);
    SetColorWhite();
}
