// The cabinets of the current row (or the boss cabinet alone) in row order, the arrows that point the
// player at the virus or at the reserved token, and the line over the cabinet in front of the hero
// that says what fire would do there.
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "arcade/play/cabinet_popup.hpp"
#include "arcade/play/game.hpp"
#include "arcade/play/shadowed_text.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/geometry.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/text.hpp"

namespace {

// A blinking arrow bobbing over the cabinet.
void DrawArrowOver(const TImagePtr& arrow, const TCabinet& cabinet, float cameraX) {
    const float x = 400 + std::floor(cabinet.x) - std::floor(cameraX) + 8;
    const float y = 135 + 3 * MathSinDeg(float(GameMillisecs()) / 2);
    GfxDrawImage(arrow, x, y, GameMillisecs() % 400 < 200 ? 1 : 0);
}

}  // namespace

TPopupLine CabinetPopupLine(const TGame1& game, const TCabinet& cabinet) {
    const bool spareTokens = game.numTokens > 1;
    if (cabinet.isCompleted) return {};
    if (cabinet.isBoss && game.chickHasToken) return {"GET TOKEN", 255, 255, 0};
    if (cabinet.isReserved && cabinet.isOccupied) return {};
    if (cabinet.isOccupied) {
        if (game.rowIndex == 0 && spareTokens && !game.reservedCabinet) return {"PLAY NEXT", 255, 255, 0};
        return {};
    }
    if (cabinet.hasVirus && spareTokens) return {};  // it flees as the hero walks up
    // The last token must go to the virus.
    if (game.playMode != PLAYMODE_1DOLLAR && !cabinet.hasVirus && game.numTokens == 1) return {};
    if (game.numTokens == 0) return {"NEED TOKEN", 255, 0, 0};
    if (!cabinet.hasVirus) {
        const auto& reserved = game.reservedCabinet;
        const bool free = !reserved || (reserved.get() == &cabinet && !cabinet.isOccupied) || reserved->isOccupied;
        if (!free) return {};
        if (cabinet.multiplier > 1) return {"PLAY GAME", 216, 0, 0};
        return {"PLAY GAME"};
    }
    return {"VIDEO VIRUS!", 0, 255, 0};
}

int TGame1::RenderCabinets() {
    Bench("render cabinets");
    std::vector<std::shared_ptr<TCabinet>> cabinets;
    if (isBossArea)
        cabinets.push_back(boss);
    else if (currentRow && currentRow->cabinets)
        cabinets = currentRow->cabinets->ToVector();
    for (const auto& cabinet : cabinets) {
        cabinet->Render(cameraX, *this);
        if (!isEnteringGame && cabinet->hasVirus && cabinet != selected && numTokens == 1)
            DrawArrowOver(animArcadeVrsArrow, *cabinet, cameraX);
    }
    if (reservedCabinet && reservedCabinet != selected && !reservedCabinet->isOccupied && numTokens > 1)
        DrawArrowOver(animArcadeTokenArrow, *reservedCabinet, cameraX);
    else if (!isScreenshot && !emergeTimer->isOn())
        RenderCabinetPopup();
    for (const auto& pixel : warpPixels.ToVector()) pixel->Render();
    Bench("render cabinets");
    return 0;
}

int TGame1::RenderCabinetPopup() {
    if (!selected || enterGameTimer->isOn() || isEnteringGame) return 0;
    const TPopupLine line = CabinetPopupLine(*this, *selected);
    if (line.text.empty()) return 0;
    FontSelect(fontBauhs21);
    GfxSetColor(line.r, line.g, line.b);
    DrawShadowedTextCentered(line.text, 400 + std::floor(selected->x) - std::floor(cameraX) + 8, 139);
    SetColorWhite();
    return 0;
}
