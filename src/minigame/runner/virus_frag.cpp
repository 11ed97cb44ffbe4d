/*
 * Maps the five virus colour indices, and moves and draws one fragment. Update steps it along its
 * heading, and Render spins it a little more on each call, then draws one pixel image scaled into
 * a square.
 */
#include "minigame/runner/virus_frag.hpp"

#include <cmath>

#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/geometry.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

void SetVirusColor(int index) {
    switch (index) {
        case 0: GfxSetColor(16, 16, 216); break;
        case 1: GfxSetColor(180, 16, 180); break;
        case 2: GfxSetColor(216, 16, 16); break;
        case 3: GfxSetColor(16, 180, 16); break;
        case 4: SetYellowColor(); break;
        default: SetColorWhite(); break;
    }
}

int TVirusFrag::Update() {
    x += MathSinDeg(angle) * speed;
    // Subtracting the cosine means heading 0 moves up the screen and 90 moves right.
    y -= MathCosDeg(angle) * speed;
    return 0;
}

int TVirusFrag::Render(int) {
    SetVirusColor(color);
    // The spin builds up in `rot` on each Render call, not on Update.
    rot += rotSpeed;
    GfxSetScale(8 * scale, 8 * scale);
    GfxSetRotation(rot);
    GfxDrawImage(imgCommonPixel, std::floor(x), std::floor(y), 0);
    GfxSetRotation(0);
    GfxSetScale(1, 1);
    SetColorWhite();
    return 0;
}
