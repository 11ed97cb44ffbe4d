// Marks drawn on the floor: the flash of a token flying onto or off a reserved cabinet, the way out
// to the next row, the ghost's halo, and the picture announcing a new row.
#include <cmath>
#include <string>

#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/trace.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/text.hpp"

namespace {
// Converts degrees to radians before std::sin, so 90 gives 1.
float SinDegrees(double degrees) { return float(std::sin(degrees * M_PI / 180)); }
}  // namespace

// Draws the reserve flash only while reserveTimer runs, fading out as progress p goes from 0 to 1.
// Taking a token back shows a yellow oval growing to 30; placing one shows a small flare turned up
// to 45 degrees with the token over it.
int TGame1::RenderReserveToken() {
    Trace("RenderReserveToken");
    if (!reserveTimer->isOn() || !reserveCabinet) return 0;
    const float p = reserveTimer->Progress();
    // The screen x is 400 plus the cabinet's floor x minus the floored camera, plus 47.
    const float cx = 400 + reserveCabinet->x - std::floor(cameraX) + 47;
    GfxSetColor(255, 255, 0);
    GfxSetAlpha(1 - p);
    if (gettingToken) {
        DrawOvalCentered(std::floor(cx), 179, 30 * p, 30 * p);
    } else {
        GfxSetRotation(45 * p);
        GfxSetScale(0.1f, 0.1f);
        GfxDrawImage(imgMinigameFlare, std::floor(cx), 181, 0);
        GfxSetColor(255, 223, 54);
        GfxDrawImage(imgArcadeTokenSmall, std::floor(cx + 1), 182, 0);
    }
    SetColorWhite();
    GfxSetRotation(0);
    GfxSetAlpha(1);
    GfxSetScale(1, 1);
    return 0;
}

int TGame1::DrawTransitionArrow() {
    // The arrow switches between two cells every 200 ms and sways up to 3 pixels either side of x
    // 760, one full swing every 720 ms.
    const int cell = GameMillisecs() % 400 < 200 ? 1 : 0;
    GfxDrawImage(animArcadeTransitionArrow, 760 + 3 * SinDegrees(GameMillisecs() / 2.0), 268, cell);
    return 0;
}

int TGame1::RenderHalo(float x) {
    GfxDrawImage(imgArcadeHalo, x, 180, 0);
    return 0;
}

int TGame1::RenderNewRowBackground() {
    GfxSetOrigin(0, 0);
    // The viewport keeps the fill and the frame inside the band that starts at y 94 and is 395
    // high.
    GfxSetViewport(0, 94, 800, 395);
    GfxSetColor(0, 0, 8);
    GfxFillRect(0, 94, 800, 395);
    SetColorWhite();
    DrawMirroredQuad(imgArcadeRowFrame, 400, 291, 1);
    return 0;
}

int TGame1::RenderNewRow() {
    Trace("RenderNewRow");
    RenderNewRowBackground();
    GfxSetColor(62, 214, 255);
    FontSelect(fontBauhs56);
    DrawTextCentered("ROW", 400, 232);
    SetColorWhite();
    FontSelect(fontBauhs160Bold);
    DrawTextCentered(std::to_string(rowIndex + 1), 402, 340);
    return 0;
}
