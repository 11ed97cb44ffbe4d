/*
 * Loads, animates and draws the arcade floor's cabinets. Update steps the screen preview back and
 * forth and runs two random idle flash cycles, one for the screen glow and one for the backdrop.
 * Render draws the cabinet back to front: backboard and bezels, screen contents, multiplier,
 * virus, body, marquee, reserved token, screen glow, controls, the character playing it and the
 * selection glow. Colour, alpha, scale, rotation, blend and viewport are shared drawing state, so
 * each step sets what it needs and mostly restores white and full alpha. The backdrop is drawn
 * separately by RenderBackground, before any cabinet, and BackgroundBounds gives the rectangle it
 * covers.
 */
#include "arcade/play/cabinet.hpp"

#include <cmath>

#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/draw_parts.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

constexpr float kFloorLine = 289;  // y of every cabinet's body
constexpr int kVirusRise = 70;     // pixels the virus slides up when it arrives
// The backdrop's centre and its flash's, from the cabinet's x less the camera's.
constexpr float kBackdropX = 369, kBackdropY = 284;
constexpr float kBackdropFlashX = 355, kBackdropFlashY = 240;

// For id "abc" and name "marquee.png" this gives "game/arcades/minigames/abc/marquee.png".
std::string MinigameFile(const std::string& id, const char* name) {
    return "game/arcades/minigames/" + id + "/" + name;
}

// 1 during the first `on` ms of every `period` ms of game time.
bool BlinkOn(int on, int period) { return GameMillisecs() % period < on; }

// The given dark colour for a completed cabinet, else white.
void SetWhiteUnlessCompleted(bool completed, int r, int g, int b) {
    if (completed)
        GfxSetColor(r, g, b);
    else
        SetColorWhite();
}

// The characters playing at the cabinets are dimmed.
void SetCharacterColor() { GfxSetColor(64, 64, 96); }

// The image drawn with its handle at (x, y), with a pixel of margin for the renderer's rounding.
SDL_Rect DrawnBounds(const TImagePtr& image, float x, float y) {
    // A null image gives an empty rectangle, which SDL_UnionRect ignores, so it does not stretch
    // the union in BackgroundBounds toward the origin.
    if (!image) return SDL_Rect{0, 0, 0, 0};
    // Example: a 100x50 image with its handle at (50, 25), drawn at (369.5, 284), gives x
    // floor(319.5)-1 = 318, y 259-1 = 258, width 102 and height 52.
    return SDL_Rect{int(std::floor(x - image->handleX)) - 1, int(std::floor(y - image->handleY)) - 1,
                    image->width + 2, image->height + 2};
}

// The longer flash is used only when RandInt returns 0.
void StartIdleFlash(TTimer1& flash) { flash.Start(RandInt(0, 2) == 0 ? 500 : 250); }

// A pause ends in a flash of 250 or 500 ms, a flash in a pause of 2-3 s.
void StepFlashCycle(TTimer1& pause, TTimer1& flash) {
    // Each timer's trigger starts the other one, so once Init has started a pause, pause and flash
    // keep alternating.
    if (pause.isTriggered()) StartIdleFlash(flash);
    if (flash.isTriggered()) pause.Start(RandInt(2000, 3000));
}

}  // namespace

// Switches colour every 100 ms. At 1250 ms, 1250/100 = 12 and 12 % 3 = 0, which gives light red.
void SetTintCycleColor() {
    switch (GameMillisecs() / 100 % 3) {
        case 0: GfxSetColor(255, 128, 128); break;
        case 1: GfxSetColor(128, 255, 128); break;
        default: GfxSetColor(128, 128, 255); break;
    }
}

void MakeCharacterCellsReady() {
    SetCharacterColor();
    for (int cell = 0; cell < ImgFrameCount(animArcadeNpc); ++cell) GfxDrawImageParts(animArcadeNpc, 400, 300, cell);
    SetColorWhite();
}

// Adding 1-200 ms to the last-step time and picking a random start cell keeps cabinets' previews
// from stepping in unison. The idle flashes begin with a pause, not a flash.
int TCabinet::Init() {
    multiplier = 1;
    miniLastMS = GameMillisecs() + RandInt(1, 200);
    miniFrameDir = 1;
    miniFrame = RandInt(0, 2);
    idleFlashPreTimer->Start(RandInt(2000, 3000));
    idleBkgFlashPreTimer->Start(RandInt(2000, 3000));
    return 0;
}

int TCabinet::Cleanup() {
    marquee = nullptr;
    screen = nullptr;
    imgAward = nullptr;
    return 0;
}

// Every load, monitor creation included, sits between Absolute(1) and Absolute(0). Centring the
// handles lets Render place each image by its centre.
int TCabinet::LoadImages(TGame1*) {
    Trace("cabinet.LoadImages " + minigameID);
    loader->Absolute(1);
    marquee = loader->LoadImage1(MinigameFile(minigameID, "marquee.png"), IMG_DEFAULT_FLAGS, 0);
    ImgCenterHandle(marquee);
    // The preview strip is cut into three 60x54 cells.
    screen = loader->LoadAnimImage1(MinigameFile(minigameID, "screen.png"), 60, 54, 0, 3, IMG_DEFAULT_FLAGS);
    ImgCenterHandle(screen);
    imgAward = loader->LoadImage1(MinigameFile(minigameID, "treasure.png"), IMG_DEFAULT_FLAGS, 0);
    ImgCenterHandle(imgAward);
    monitor = CreateMonitor(cabinetConfig, 0);
    loader->Absolute(0);
    return 0;
}

// The preview plays cells 0,1,2,1,0,1,2... A step past 2 lands on 1 going down, and a step below 0
// lands on 1 going up. An occupied cabinet steps every 100 ms, an idle one every 200 ms. The check
// is strictly greater and restarts from now, so missed steps are never caught up.
int TCabinet::Update(int, int) {
    if (screen) {
        const int stepMS = isOccupied ? 100 : 200;
        const int now = GameMillisecs();
        if (now > miniLastMS + stepMS) {
            miniFrame += miniFrameDir;
            if (miniFrame < 0) {
                miniFrame = 1;
                miniFrameDir = 1;
            } else if (miniFrame > 2) {
                miniFrame = 1;
                miniFrameDir = -1;
            }
            miniLastMS = now;
        }
    }
    StepFlashCycle(*idleFlashPreTimer, *idleFlashTimer);
    StepFlashCycle(*idleBkgFlashPreTimer, *idleBkgFlashTimer);
    return 0;
}

// The tinted flash is drawn first, so the backdrop covers it where the two overlap.
int TCabinet::RenderBackground(float cameraX) {
    if (idleBkgFlashTimer->isOn()) {
        SetTintCycleColor();
        GfxSetAlpha(0.4f);
        GfxDrawImageParts(imgArcadeGlow, x - cameraX + kBackdropFlashX, kBackdropFlashY, 0);
        GfxSetAlpha(1);
        SetColorWhite();
    }
    GfxDrawImageParts(imgArcadeCabinetBkg, x - cameraX + kBackdropX, kBackdropY, 0);
    return 0;
}

// These offsets must match RenderBackground's, or the rectangle will miss pixels it draws.
SDL_Rect TCabinet::BackgroundBounds(float cameraX) const {
    SDL_Rect bounds = DrawnBounds(imgArcadeCabinetBkg, x - cameraX + kBackdropX, kBackdropY);
    const SDL_Rect flash = DrawnBounds(imgArcadeGlow, x - cameraX + kBackdropFlashX, kBackdropFlashY);
    SDL_UnionRect(&bounds, &flash, &bounds);
    return bounds;
}

int TCabinet::RenderGlow(float gx, float gy) {
    SetTintCycleColor();
    GfxDrawImageParts(imgArcadeGlow, gx, gy, 0);
    SetColorWhite();
    return 0;
}

int TCabinet::SetCabinetColor() {
    if (isCompleted)
        GfxSetColor(12, 12, 48);
    else
        cabinetConfig->mainColor->Set(1);
    return 0;
}

// The treasure (or its question mark) in the treasure view, else the "completed" logo or the preview.
void TCabinet::RenderScreen(int sx, float screenY, TGame1& game) {
    const float fx = float(sx);
    if (game.isTreasureView) {
        if (profile->HasTreasure(minigameID)) {
            SetColorWhite();
            GfxSetScale(4, 4);
            GfxDrawImage(profile->TreasureImage(minigameID), fx, screenY, 0);
        } else {
            GfxSetColor(62, 214, 255);
            GfxSetScale(3, 3);
            GfxDrawImage(imgCommonAwardQuestion, fx, screenY, 0);
        }
        SetColorWhite();
        GfxSetScale(1, 1);
    } else if (isCompleted) {
        // While the hero is about to emerge from this completed cabinet, its preview shows dimmed
        // in place of the completed logo.
        if (game.preEmergeTimer->isOn() && game.selected.get() == this) {
            GfxSetColor(64, 64, 128);
            GfxDrawImage(screen, fx, screenY, miniFrame);
            SetColorWhite();
        } else {
            SetColorWhite();
            GfxSetScale(2 * logoScale, 2 * logoScale);
            GfxSetRotation(float(logoRotate));
            GfxDrawImage(imgCabinetCompleted, fx + float(logoX), screenY + float(logoY), 0);
            GfxSetRotation(0);
            GfxSetScale(1, 1);
        }
    } else {
        SetColorWhite();
        // A cabinet with a virus shows a faded preview. The black smoothing layer over it is
        // followed by ResetDrawState, which undoes the alpha and colour.
        if (hasVirus) GfxSetAlpha(0.45f);
        GfxDrawImage(screen, fx, screenY, miniFrame);
        GfxSetAlpha(0.3f);
        SetColorBlack();
        GfxDrawImage(imgCabinetScreenSmooth, fx, screenY, 0);
        ResetDrawState();
    }
}

// The virus bobbing above the cabinet; on arrival it slides up from below the marquee line, clipped.
void TCabinet::RenderVirus(float cam, float floorY, float shake, TGame1& game) {
    GfxSetColor(0, 216, 0);
    GfxSetAlpha(0.9f);
    GfxSetScale(1, 1);
    float rise = 0;
    if (virusTimer->isOn()) {
        // While the virus arrives, drawing is clipped to a 180x99 box from floorY-120 to
        // floorY-21. The rising sprite therefore appears from under the box's lower edge.
        GfxSetViewport(int(std::floor(401 + x - cam) - 90 + shake), int(floorY - 120), 180, 99);
        // rise falls from 70 to 0 over the timer. At progress 0.5 the virus sits 35 px lower.
        rise = (1 - virusTimer->Progress()) * kVirusRise;
    }
    // The sway is a sine of ±4 px through one cycle every 359*4 = 1436 ms. It is off in
    // screenshots and halved while the hero holds a single token and is not entering a cabinet.
    float sway = 4 * float(std::sin(double(GameMillisecs() / 4 % 359) * M_PI / 180));
    if (isScreenshot) sway = 0;
    if (game.numTokens == 1 && !game.isEnteringGame) sway /= 2;
    GfxDrawImage(imgArcadeVrs, std::floor(401 + x - cam + shake + sway), floorY - 50 + rise, 0);
    GfxSetAlpha(1);
    SetColorWhite();
    ResetViewport();
}

// The glow over the screen: a character's cabinet flashes with the game, the others flash idly.
void TCabinet::RenderScreenGlow(int sx, float screenY, TGame1& game) {
    SetColorWhite();
    bool draw = true;
    if (isOccupied && !game.isTreasureView) {
        GfxSetAlpha(0.1f);
        if (game.gameFlashTimer->isOn() && !isScreenshot) {
            static const int flash[3][3] = {{255, 128, 128}, {128, 255, 128}, {128, 128, 255}};
            // A flash colour index outside 0..2 falls back to red.
            const int* c = flash[game.gameFlashColor >= 0 && game.gameFlashColor < 3 ? game.gameFlashColor : 0];
            GfxSetColor(c[0], c[1], c[2]);
            GfxSetAlpha(0.75f);
        }
    } else {
        GfxSetAlpha(idleFlashTimer->isOn() ? 0.2f : 0.1f);
        // The selected cabinet's idle glow is hidden while the hero is about to emerge from it.
        draw = !(game.selected.get() == this && game.preEmergeTimer->isOn());
    }
    if (draw) GfxDrawImageParts(imgArcadeGlow, float(sx), screenY, 0);
    GfxSetAlpha(1);
}

// The tinted glow of the cabinet the hero comes out of (fading out) or warps into (fading in).
void TCabinet::RenderSelectionGlow(int sx, float screenY, TGame1& game) {
    if (game.selected.get() != this) return;
    if (game.emergeTimer->isOn()) {
        // The emerge glow fades from full to nothing.
        GfxSetAlpha(game.emergeTimer->InvProgress());
        RenderGlow(float(sx), screenY);
    }
    if (game.warpTimer->isOn()) {
        const float p = game.warpTimer->Progress();
        // The warp glow fades in over the first tenth of the warp and then stays full. At progress
        // 0.05 its alpha is 0.5.
        GfxSetAlpha(p < 0.1f ? p * 10 : 1.0f);
        RenderGlow(float(sx), screenY);
    }
    GfxSetAlpha(1);
}

int TCabinet::Render(float cameraX, TGame1& game) {
    const float cam = cameraX + cutsceneOffX;
    const float floorY = kFloorLine + cutsceneOffY;
    float shake = 0;
    // The shake is a random offset of up to ±10 px, scaled down as the timer runs. At progress
    // 0.75 it is at most ±2.5 px.
    if (hasVirus && shakeTimer->isOn()) shake = float(RandDouble(-10, 10)) * (1 - shakeTimer->Progress());
    // sx is one pixel left of the rounded body position and is used by the backboard, bezels,
    // screen and glows.
    const int sx = int(std::floor(400 + x - cam + shake - 1));
    const float screenY = floorY - 49;
    const float left = 400 + x - cam + shake;  // the body's x before rounding
    const bool completed = isCompleted != 0;

    SetCabinetColor();
    GfxDrawImageParts(imgCabinetBackboard, float(sx), screenY, 0);
    if (completed)
        GfxSetColor(16, 16, 32);
    else
        cabinetConfig->smallBezelColor->Set(1);
    GfxSetAlpha(0.75f);
    GfxDrawImageParts(imgCabinetOuterBezel, float(sx), screenY, 0);
    GfxSetAlpha(1);
    GfxDrawImageParts(imgCabinetMonitorBezel, float(sx), screenY, 0);

    SetCabinetColor();
    if (screen) RenderScreen(sx, screenY, game);

    // The multiplier blinks, shown for 300 ms of every 600 ms and never on a completed cabinet.
    if (multiplier > 1 && !completed && BlinkOn(300, 600)) {
        GfxSetColor(216, 0, 0);
        GfxSetScale(1.5f, 1.5f);
        fontArcade2x->Draw("x" + std::to_string(multiplier), int(std::floor(401 + x - cam)) - 4, int(floorY - 50), 1, 1);
        GfxSetScale(1, 1);
        SetColorWhite();
    }

    SetCabinetColor();
    // The virus is drawn before the body, so the body hides its lower part.
    if (!completed && (hasVirus || isBoss) && !game.isTreasureView) RenderVirus(cam, floorY, shake, game);

    SetCabinetColor();
    GfxSetScale(1, 1);
    GfxDrawImageParts(imgCabinetCabinetClean, std::floor(left), floorY, 0);

    SetWhiteUnlessCompleted(completed, 16, 16, 32);
    if (marquee) {
        GfxDrawImage(marquee, std::floor(left + 9), floorY - 120, 0);
        GfxSetBlend(BLEND_LIGHT);
        GfxSetAlpha(0.05f);
        GfxDrawImage(imgCabinetMarqueeGlow, std::floor(left + 9), floorY - 120, 0);
        GfxSetAlpha(1);
        GfxSetBlend(BLEND_ALPHA);
    } else {
        // Without a marquee image, the minigame id is written in its place.
        DrawTextCentered(minigameID, left + 9, floorY - 109);
    }

    // The reserved token appears only after the reserve timer's flight has ended. It then blinks
    // between white and yellow every 250 ms.
    if (isReserved && !game.reserveTimer->isOn()) {
        if (BlinkOn(250, 500))
            SetColorWhite();
        else
            GfxSetColor(255, 223, 54);
        GfxDrawImage(imgArcadeTokenSmall, std::floor(left + 48), floorY - 107, 0);
    }

    RenderScreenGlow(sx, screenY, game);

    SetWhiteUnlessCompleted(completed, 16, 16, 48);
    GfxDrawImage(animCabinetControls, left + 6, floorY - 11, cabinetConfig->controlType);
    GfxDrawImage(imgCabinetCoinbox, left + 10, floorY + 45, 0);
    SetColorWhite();

    if (isOccupied) {
        // look picks one of three characters, each with three cells. For example, 4 games played
        // and row index 1 give look 2, which draws cells 6-8. With no top, the count is 0.
        const int look = ((top ? top->numGamesPlayed : 0) + rowIndex) % 3;
        SetCharacterColor();
        if (game.isTreasureView) GfxSetAlpha(0.5f);
        GfxDrawImageParts(animArcadeNpc, left + 10, 315, game.npcFrame + 3 * look);
        SetColorWhite();
        GfxSetAlpha(1);
    }

    // Drawn last, so the selection glow lies over the whole cabinet.
    RenderSelectionGlow(sx, screenY, game);
    return 0;
}
