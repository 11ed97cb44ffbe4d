// The hero on the floor in every pose: at the cabinet while a token goes in and he warps into it
// (or cracks his knuckles before the boss game), running, and standing: idle sway, the tongue, the
// shrug with no token left, fading in as he comes out of a cabinet, and ageing into a ghost when he
// idles too long.
#include <algorithm>
#include <cmath>

#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/draw_parts.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

constexpr float kStandY = 334;      // centre of a standing or running cell
constexpr float kCabinetY = 315;    // centre of a cell at the cabinet
constexpr float kCabinetHaloY = 163;

// Cells of the hero's strip.
constexpr int kCellStand = 0;
constexpr int kCellSwayA = 1, kCellSwayB = 2;
constexpr int kCellAtCabinet = 3;
constexpr int kCellPushToken = 4;
constexpr int kCellNoToken = 5;
constexpr int kCellRun = 6;  // the first of the six walking cells
constexpr int kCellTongue = 12;
constexpr int kCellOld = 13;    // the first of the four ageing stages
constexpr int kCellGhost = 16;  // the last: the hero's ghost
constexpr int kCellLaceFingers = 18, kCellKnuckles = 19;

constexpr int kSwayFrames = 13;          // floor frames per sway cell
constexpr int kTongueAfterFrames = 1000;  // no tongue before this many floor frames
constexpr int kTongueEvery = 200;

float Facing(const TGame1& game) { return game.playerDir < 0 ? -1.0f : 1.0f; }

// Out of tokens on a row, where the hero shrugs (the boss area and the 1-dollar dash have their
// own rules).
bool ShrugsForTokens(const TGame1& game) {
    return game.numTokens == 0 && !game.isBossArea && game.playMode != PLAYMODE_1DOLLAR;
}

void DrawCell(int cell, float x, float y, float scaleX) {
    GfxSetScale(scaleX, 1);
    GfxDrawImageParts(animArcadePellox, x, y, cell);
    GfxSetScale(1, 1);
}

// The cell at the cabinet: the token going in, or before the boss game the fingers laced and the
// knuckles cracked (their sound once a game).
int AtCabinetCell(TGame1& game) {
    if (game.bossEnterTimer->isOn()) {
        const float p = game.bossEnterTimer->Progress();
        if (p >= 0.7f) return kCellAtCabinet;
        if (p < 0.35f) return kCellLaceFingers;
        if (!game.knuckleNum) {
            PlaySoundFX(sndArcadeKnuckles, 1, 0.1f, 1);
            game.knuckleNum = 1;
        }
        return kCellKnuckles;
    }
    return game.insertAnimTimer->isOn() ? kCellPushToken : kCellAtCabinet;
}

// The hero at a cabinet is seen from behind, in its shade.
void SetAtCabinetColor() { GfxSetColor(127, 127, 159); }

void DrawAtCabinet(TGame1& game, float x) {
    const int cell = AtCabinetCell(game);
    game.pelloxRenderFrame = cell;
    SetAtCabinetColor();
    DrawCell(cell, x, kCabinetY, 1);
    if (game.isGhost) GfxDrawImage(imgArcadeHalo, x, kCabinetHaloY, 0);
}

// From the token's insert to the minigame: the back view at the cabinet, and in the last 40 % of the
// warp the hero's silhouette shrinking, spinning and darkening into the screen.
void RenderEntering(TGame1& game, float x) {
    if (!game.warpTimer->isOn()) {
        // Between the warp and the minigame's first frame the hero is already inside.
        if (game.warpIsStarted && !game.bossEnterTimer->isOn()) return;
        DrawAtCabinet(game, x);
        return;
    }
    const float p = game.warpTimer->Progress();
    if (p <= 0.6f) {
        DrawAtCabinet(game, x);
        return;
    }
    const float q = (p - 0.6f) / 0.4f;
    const float size = (1 - q) * 1.5f;
    const int c = int((0.5f - 0.5f * q) * 255);
    GfxSetColor(c, c, c + 64);
    GfxSetScale(size, size);
    GfxSetRotation(360 + 180 * q);
    GfxDrawImage(animMinigamePelloxTransition, x - 12, 275 - 40 * q, 1);
    GfxSetRotation(0);
    GfxSetScale(1, 1);
}

// The standing cell, and the state it moves: the tongue now and then after a long while on the
// floor, and the ghost flags once the last ageing stage shows.
int StandingCell(TGame1& game) {
    if (isScreenshot) return kCellStand;
    int cell = kCellStand;
    if (game.ageTimer->isOn()) {
        cell = kCellOld + std::min(game.ageTimer->Steps(), kCellGhost - kCellOld);
    } else if (ShrugsForTokens(game)) {
        cell = kCellNoToken;
    } else if (game.tongueTimer->isOn()) {
        const float p = game.tongueTimer->Progress();
        cell = p >= 0.25f && p <= 0.75f ? kCellTongue : kCellStand;
    } else if (!game.standTimer->isOn()) {
        cell = game.frame % (2 * kSwayFrames) < kSwayFrames ? kCellSwayB : kCellSwayA;
        if (game.frame > kTongueAfterFrames && game.frame % kTongueEvery == 0 && !game.isBossArea &&
            RandInt(0, 4) == 0)
            game.tongueTimer->Start(0);
    }
    if (cell == kCellGhost && !game.wasGhost) game.isGhost = game.wasGhost = 1;
    return cell;
}

float CellFacing(const TGame1& game, int cell) { return cell == kCellGhost ? 1.0f : Facing(game); }

void RenderStanding(TGame1& game, float x, float alpha) {
    int cell = StandingCell(game);
    const bool crossFades = !isScreenshot;
    if (crossFades && game.preAgeTimer->isOn() && game.preAgeTimer->Progress() > 0.9f) {
        // The hero turns old.
        const float q = (game.preAgeTimer->Progress() - 0.9f) / 0.1f;
        GfxSetAlpha(alpha * (1 - q));
        DrawCell(kCellStand, x, kStandY, Facing(game));
        GfxSetAlpha(alpha * q);
        DrawCell(kCellOld, x, kStandY, Facing(game));
    } else if (crossFades && game.ageTimer->isOn() && game.ageTimer->StepProgress() > 0.8f) {
        // One ageing stage into the next; after the last, the ghost fades in.
        const float q = (game.ageTimer->StepProgress() - 0.8f) / 0.2f;
        GfxSetAlpha(alpha * (1 - q));
        DrawCell(cell, x, kStandY, CellFacing(game, cell));
        if (cell == kCellGhost) {
            GfxSetAlpha(alpha * q / 2);
            DrawCell(kCellSwayA, x, kStandY, Facing(game));
            game.RenderHalo(x);
        } else {
            GfxSetAlpha(alpha * q);
            DrawCell(cell + 1, x, kStandY, CellFacing(game, cell + 1));
        }
    } else {
        if (game.emergeTimer->isOn()) {
            GfxSetAlpha(game.emergeTimer->Progress());
            SetTintCycleColor();
            cell = ShrugsForTokens(game) ? kCellNoToken : kCellStand;
        }
        DrawCell(cell, x, kStandY, CellFacing(game, cell));
        SetColorWhite();
    }
    game.pelloxRenderFrame = cell;
    GfxSetAlpha(alpha);
    if (game.isGhost && !game.ageTimer->isOn()) game.RenderHalo(x);
}

}  // namespace

void MakeHeroCellsReady() {
    for (int cell = kCellStand; cell < kCellRun + 6; ++cell) DrawCell(cell, 400, kStandY, 1);
    SetAtCabinetColor();
    for (int cell : {kCellAtCabinet, kCellPushToken}) DrawCell(cell, 400, kCabinetY, 1);
    SetColorWhite();
}

int TGame1::RenderPlayer() {
    Bench("RenderPlayer");
    const float x = std::floor(playerX - cameraX + 400);
    float alpha = 1;
    if ((isGhost && !ageTimer->isOn()) || isRenderingHelp) alpha = 0.5f;
    if (isTreasureView) alpha = 0.3f;
    GfxSetAlpha(alpha);
    if (isEnteringGame) {
        RenderEntering(*this, x);
    } else if (isMoving) {
        pelloxRenderFrame = pelloxFrame + kCellRun;
        DrawCell(pelloxRenderFrame, x, kStandY, Facing(*this));
        if (isGhost) RenderHalo(x);
    } else {
        RenderStanding(*this, x, alpha);
    }
    SetColorWhite();
    GfxSetScale(1, 1);
    GfxSetAlpha(1);
    Bench("RenderPlayer");
    return 0;
}
