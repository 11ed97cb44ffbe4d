// One frame of the arcade floor: the head-up display around the playfield, and in it the hall of the
// current row (floor, back wall, signs, the closed door of the third row) or the boss area, the
// cabinets, the reserve flash, the escaping virus with its trail, the hero and the way out.
#include <cmath>
#include <vector>

#include "arcade/frontend/game_state.hpp"
#include "arcade/play/cabinet.hpp"
#include "arcade/play/game.hpp"
#include "arcade/play/row.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame_layer.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/geometry.hpp"
#include "foundation/trace.hpp"
#include "foundation/tuning.hpp"
#include "platform/draw.hpp"
#include "platform/draw_parts.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

constexpr float kPlayfieldTop = 94;
constexpr float kPlayfieldBottom = 489;
constexpr float kPlayfieldHeight = kPlayfieldBottom - kPlayfieldTop;
constexpr float kVirusFlightY = 259;
constexpr float kVirusFlightEnd = 900;  // past the right edge: the flight is over
constexpr float kVirusFlightStep = 6;   // pixels per frame
constexpr float kTrailGrid = 13;        // trail pieces snap to a grid of this many pixels
constexpr int kTrailPiecesPerBurst = 5;

bool FirstHalfOf(int period) { return GameMillisecs() % period < period / 2; }

// The heavy back wall of the third row and the boss area, enlarged to reach the carpet.
void TileBackWall(float scale) {
    GfxSetScale(scale, scale);
    TileImageRow(imgArcadeWall, DynamicFloat("WALL_X"), kPlayfieldTop, 0);
    GfxSetScale(1, 1);
}

// The wall and signs behind a row (in the floor's dimmed colour): the hall's name over the first
// row, the back room's sign over the second, both before the cluttered wall; the third row's heavy
// wall under the hall's name and, but in the 1-dollar dash, the door at its end.
void RenderRowHall(const TGame1& game) {
    const bool oneDollar = game.playMode == PLAYMODE_1DOLLAR;
    if (game.rowIndex < 2) {
        GfxDrawImage(game.rowIndex == 0 ? imgArcadeSignDareviZuvuzo : imgArcadeSignRow2, 400, 99, 0);
        SetColorWhite();
        TileImageRow(imgArcadeClutter, 0, 146, 0);
        return;
    }
    TileBackWall(oneDollar ? 1.1f : 1.08f);
    const float signScale = DynamicFloat("ROW3_SIGN_SCALE");
    GfxSetScale(signScale, signScale);
    const float signX = oneDollar ? 0 : std::trunc(DynamicFloat("ROW3_SIGN_X"));
    GfxDrawImage(imgArcadeSignDareviZuvuzo, 400 + signX, 39 + DynamicFloat("ROW3_SIGN_Y"), 0);
    GfxSetScale(1, 1);
    SetColorWhite();
    if (oneDollar) return;
    GfxDrawImage(animArcadeDoor, 740, 98, game.finalDoorIsOpen ? 1 : 0);
    // The door's warning shows only once the hero has bumped into the closed end.
    if (!game.finalDoorIsOpen && !game.showExtraWarning) {
        GfxSetColor(8, 8, 32);
        GfxFillRect(740 + DynamicFloat("WARNING_X"), 98 + DynamicFloat("WARNING_Y"), 44, 182);
        SetColorWhite();
    }
}

// A neon sign that now and then dims for a frame.
void DrawFlickeringSign(const TImagePtr& sign, float x, float y) {
    if (RandInt(0, 100) == 0)
        GfxSetColor(216, 216, 216);
    else
        SetColorWhite();
    GfxDrawImageParts(sign, x, y, 0);
}

// Behind the boss cabinet: the spotlight's pool on the carpet and the back wall darkened at both
// sides.
void RenderBossAreaBack() {
    GfxSetAlpha(0.5f);
    GfxSetColor(0, 0, 4);
    GfxDrawImage(imgArcadeBossSpotlightFloor, 400, 454, 0);
    GfxSetAlpha(1);
    SetColorWhite();
    TileBackWall(1.08f);
    GfxSetScale(1, kPlayfieldHeight);
    GfxDrawImage(imgArcadeBossBkgShade, 0, kPlayfieldTop, 0);
    GfxSetScale(-1, kPlayfieldHeight);
    GfxDrawImage(imgArcadeBossBkgShade, 800, kPlayfieldTop, 0);
    GfxSetScale(1, 1);
}

// The hall behind the cabinets, which changes only with the row, the door and the tuning values:
// the navy ground, the carpet and the wall with its signs (the boss area's flickering signs aside).
void RenderHall(const TGame1& game) {
    GfxSetColor(8, 8, 52);
    GfxFillRect(0, kPlayfieldTop, 800, kPlayfieldHeight);
    GfxSetColor(216, 216, 216);
    TileImageRow(imgArcadeFloor3, -std::floor(game.cameraX) - 100, kPlayfieldBottom - float(ImgHeight(imgArcadeFloor3)), 0);
    if (game.isBossArea)
        RenderBossAreaBack();
    else
        RenderRowHall(game);
}

// Everything the hall's look depends on.
struct THallKey {
    int isBossArea, rowIndex, playMode, finalDoorIsOpen, showExtraWarning;
    float cameraX, wallX, signScale, signX, signY, warningX, warningY;
    std::vector<const TImage*> images;
    bool operator==(const THallKey&) const = default;
};

THallKey HallKeyOf(const TGame1& game) {
    return {game.isBossArea, game.rowIndex, game.playMode, game.finalDoorIsOpen, game.showExtraWarning,
            game.cameraX, DynamicFloat("WALL_X"), DynamicFloat("ROW3_SIGN_SCALE"), DynamicFloat("ROW3_SIGN_X"),
            DynamicFloat("ROW3_SIGN_Y"), DynamicFloat("WARNING_X"), DynamicFloat("WARNING_Y"),
            {imgArcadeFloor3.get(), imgArcadeClutter.get(), imgArcadeWall.get(), imgArcadeSignDareviZuvuzo.get(),
             imgArcadeSignRow2.get(), animArcadeDoor.get(), imgArcadeBossSpotlightFloor.get(),
             imgArcadeBossBkgShade.get()}};
}

// Drawn once a row and copied in whole: a quarter of a million blended pixels a frame fewer.
TFrameLayer<THallKey> hall;

// A backdrop kept with the hall under it: it changes only with the hall and its place.
struct TBackdropKey {
    unsigned hall;
    int x, y, w, h;
    const TImage* backdrop;
    bool operator==(const TBackdropKey&) const = default;
};
std::vector<TFrameLayer<TBackdropKey>> backdrops;

// The backdrops behind the first two rows' cabinets, drawn over the hall before any cabinet. Each is
// kept with the hall under it and copied in whole while it does not flash; a flashing one, whose
// flash lies under it, is drawn on the hall as before. Kept rectangles hold the hall under them, so
// they are used only while no two of them overlap.
void RenderBackdrops(const TGame1& game) {
    if (!game.currentRow || !game.currentRow->cabinets) return;
    const auto cabinets = game.currentRow->cabinets->ToVector();
    const SDL_Rect field{0, int(kPlayfieldTop), 800, int(kPlayfieldHeight)};
    std::vector<SDL_Rect> bounds;
    for (const auto& cabinet : cabinets) {
        const SDL_Rect whole = cabinet->BackgroundBounds(game.cameraX);
        SDL_Rect shown{0, 0, 0, 0};
        SDL_IntersectRect(&whole, &field, &shown);
        bounds.push_back(shown);
    }
    bool apart = true;
    for (size_t i = 0; i < bounds.size(); ++i)
        for (size_t j = i + 1; j < bounds.size(); ++j) apart = apart && !SDL_HasIntersection(&bounds[i], &bounds[j]);
    backdrops.resize(cabinets.size());
    for (size_t i = 0; i < cabinets.size(); ++i) {
        TCabinet& cabinet = *cabinets[i];
        const SDL_Rect& at = bounds[i];
        const auto draw = [&] { cabinet.RenderBackground(game.cameraX); };
        if (!apart || SDL_RectEmpty(&at) || cabinet.idleBkgFlashTimer->isOn())
            draw();
        else
            backdrops[i].Draw(TBackdropKey{hall.Redraws(), at.x, at.y, at.w, at.h, imgArcadeCabinetBkg.get()}, at.x,
                              at.y, at.w, at.h, draw);
    }
}

// The boss cabinet under its red spotlight, with the chick beside it holding out the boss token
// (a blinking arrow and spark over her hand) until the hero takes it.
void RenderBossAreaCabinet(TGame1& game) {
    const float bossX = game.boss->x;
    GfxSetColor(115, 120, 129);
    GfxDrawImage(imgArcadeChickHand, bossX + 66, 244, 0);
    SetColorWhite();
    game.RenderCabinets();
    GfxSetBlend(BLEND_LIGHT);
    GfxSetAlpha(0.5f);
    GfxSetColor(198, 33, 33);
    GfxDrawImageParts(imgArcadeBossSpotlight, 400, kPlayfieldTop, 0);
    SetColorWhite();
    GfxSetBlend(BLEND_ALPHA);
    GfxSetAlpha(1);
    if (game.chickHasToken) {
        const float bob = std::floor(239 + 3 * MathSinDeg(float(GameMillisecs()) / 4));
        GfxDrawImage(animArcadeTokenArrowSm, bossX + 37, bob, FirstHalfOf(500) ? 1 : 0);
        if (FirstHalfOf(500))
            SetColorWhite();
        else
            GfxSetColor(255, 255, 0);
        GfxDrawOval(bossX + 32, 254, 5, 5);
    }
    GfxSetColor(115, 120, 129);
    GfxDrawImageParts(animArcadeChick, bossX + 70, 307, game.chickHasToken ? 1 : 0);
    SetColorWhite();
}

// Trail pieces that lived out their time go. The virus, once it has fled its cabinet, flies off to
// the right, dropping a burst of blocky green pieces every 50 ms.
void RenderVirusEscape(TGame1& game) {
    for (const auto& piece : game.virusTrail.ToVector()) {
        if (piece->deleteTimer->isTriggered())
            game.virusTrail.Remove(piece);
        else if (piece->deleteTimer->isOn())
            piece->Render();
    }
    if (game.flyingVirusX <= 0) return;
    if (game.virusTrailTimer->isTriggered()) {
        for (int i = 0; i < kTrailPiecesPerBurst; ++i) {
            auto piece = std::make_shared<TVirusTrail>();
            const float dx = kTrailGrid * float(RandInt(-1, 1)), dy = kTrailGrid * float(RandInt(-3, 3));
            piece->x = kTrailGrid * std::trunc((game.flyingVirusX + dx) / kTrailGrid);
            piece->y = kTrailGrid * std::trunc((kVirusFlightY + dy) / kTrailGrid);
            piece->deleteTimer->Start(0);
            game.virusTrail.AddLast(piece);
            game.virusTrailTimer->Start(0);
        }
    }
    game.flyingVirusX += kVirusFlightStep;
    if (game.flyingVirusX > kVirusFlightEnd) {
        game.flyingVirusX = 0;
        return;
    }
    GfxSetScale(1.5f, 1.5f);
    GfxSetRotation(12);
    GfxSetColor(0, 216, 0);
    GfxDrawImage(imgArcadeVrs, game.flyingVirusX, kVirusFlightY, 0);
    ResetDrawState();
}

}  // namespace

int TGame1::Render(int doFlip) {
    if (skipRender) {
        skipRender = 0;
        return 0;
    }
    Bench("arcade.render");
    RenderHUDStart();
    if (newRowTransition == 1) {
        if (isBossArea)
            RenderTimeBonus();
        else
            RenderNewRow();
        ResetViewport();
    } else {
        RenderPlayfield();
    }
    RenderHUDEnd(doFlip);
    Bench("arcade.render");
    return 0;
}

int TGame1::RenderPlayfield() {
    Bench("RenderPlayfield");
    GfxSetViewport(0, int(kPlayfieldTop), 800, int(kPlayfieldHeight));
    hall.Draw(HallKeyOf(*this), 0, int(kPlayfieldTop), 800, int(kPlayfieldHeight), [this] { RenderHall(*this); });
    if (isBossArea) {
        DrawFlickeringSign(imgArcadeBossSignLeft, 140, 184);
        DrawFlickeringSign(imgArcadeBossSignRight, 660, 184);
        SetColorWhite();
        RenderBossAreaCabinet(*this);
    } else {
        if (rowIndex < 2) RenderBackdrops(*this);
        RenderCabinets();
    }
    RenderReserveToken();
    RenderVirusEscape(*this);
    if (!hidePellox && gameState != GAMESTATE_MINIGAME) RenderPlayer();
    if (isBossArea) {
        GfxSetColor(0, 0, 4);
        GfxDrawImageParts(imgArcadeCrowd, 0, 269, 0);
        SetColorWhite();
    } else if (currentRow && currentRow->isCompleted && flyingVirusX <= 0 && !emergeTimer->isOn() &&
               !preEmergeTimer->isOn()) {
        DrawTransitionArrow();
    }
    // The head-up display drawn next reaches outside the playfield.
    ResetViewport();
    Bench("RenderPlayfield");
    return 0;
}
