// The treasures screen: one slot per minigame, filled in the order the treasures were found, and once
// every one is found the prize game, played on the front end's own monitor against a 30-second clock.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "minigame/monitor/monitor.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"

namespace {

constexpr int kBackToMenu = 0, kSpecialPrize = 1;
constexpr int kSlots = 27, kSlotsPerRow = 9;
constexpr int kKeyE = 69;
constexpr int kSpecialSeconds = 30;

// The prize game runs without an arcade game, so the "TGAME" timers it made (its clock's tick, the
// monitor its runner made before it was given the front end's) are nobody's once it has ended.
void RemoveGameTimersMadeSince(const std::vector<std::shared_ptr<TTimer1>>& before) {
    for (const auto& timer : timerRegistry.ToVector())
        if (timer->context == "TGAME" && std::find(before.begin(), before.end(), timer) == before.end())
            timerRegistry.Remove(timer);
}

int ArrowY(int option) { return option == kSpecialPrize && profile->hasAllTreasures ? 240 : 210; }

void DrawSlot(int i, int gridTop) {
    const float x = float(248 + 40 * (i % kSlotsPerRow));
    const float y = float(gridTop + 30 + 40 * (i / kSlotsPerRow));
    if (i < int(profile->treasures.size())) {
        SetColorWhite();
        GfxSetScale(4, 4);
        GfxDrawImage(profile->TreasureImage(profile->treasures[size_t(i)]), x, y, 0);
        GfxSetScale(1, 1);
        return;
    }
    GfxSetColor(0, 16, 118);
    GfxFillRect(x - 18, y - 18, 36, 36);
    SetColorBlack();
    GfxFillRect(x - 14, y - 14, 28, 28);
}

// One frame of the thank-you card, drawn in the monitor screen's coordinates; the screen fades to
// black by `fade` (0..1).
void RenderThanks(const TImagePtr& wave, int elapsedMS, float fade) {
    RenderSplashBackground(0, 0, 1);
    SetMonitorScreenViewport();
    SetColorWhite();
    GfxSetScale(6, 6);
    GfxDrawImage(wave, 270, 170, elapsedMS % 400 < 200 ? 1 : 0);
    GfxSetScale(1, 1);
    fontArcade2xB->Draw("THANKS FOR PLAYING!", 270, 250, 1, 1);
    if (fade > 0) {
        SetColorBlack();
        GfxSetAlpha(fade);
        GfxFillRect(0, 0, 540, 420);
        GfxSetAlpha(1);
        SetColorWhite();
    }
    RenderMonitorFrame();
    FlipFrame();
}

// The card waves, fades out over eight steps, then the empty monitor stays a moment; fire or ESC
// cuts each phase short.
void PlayThanksAnimation() {
    TImagePtr wave = ImgLoadCells("game/arcades/minigames/special/cabinetwave.png", 18, 18, 0, 2);
    ImgCenterHandle(wave);
    auto timer = CreateRunningTimer(2000, 0, 1);
    while (timer->isOn() && !InputFireOrEscape()) RenderThanks(wave, timer->ElapsedMS(), 0);
    timer = CreateRunningTimer(1200, 0, 8);
    while (timer->isOn() && !InputFireOrEscape()) RenderThanks(wave, timer->ElapsedMS(), 0.12f * float(timer->Steps()));
    timer = CreateRunningTimer(1000, 0, 1);
    while (timer->isOn() && !InputFireOrEscape()) {
        RenderSplashBackground(0, 0, 1);
        RenderMonitorFrame();
        FlipFrame();
    }
}

}  // namespace

int TTop::ScreenTreasures() {
    Trace("ScreenTreasures");
    if (profile->hasAllTreasures) menuTreasures->Update();
    if (MenuButtonHit()) {
        PlayMenuHitSound();
        if (profile->hasAllTreasures && menuTreasures->option == kSpecialPrize) {
            LoopSpecialMinigame();
            menuTreasures->option = kBackToMenu;
        } else {
            gameState = GAMESTATE_MAIN_MENU;
        }
    }
    if (InputKeyHits(kKeyE) > 0 && AltDown() && AskYesNo("ERASE ALL TREASURES") == 1) profile->EraseTreasures();
    ScreenshotStart();
    RenderTreasures();
    ScreenshotEnd();
    EscapeToScreen(GAMESTATE_MAIN_MENU);
    return 0;
}

int TTop::RenderTreasures() {
    Trace("RenderTreasures");
    RenderSplashBackground(1, 1, 1);
    SetColorWhite();
    DrawScreenTitle("TREASURES", 150, 5);
    const int all = profile->hasAllTreasures;
    const int gridTop = all ? 260 : 230;
    for (int i = 0; i < kSlots; ++i) DrawSlot(i, gridTop);
    SetColorWhite();
    fontArcade2x->Draw("BACK TO MENU", 326, 210, 0, 1);
    if (all) {
        SetCycleColor();
        fontArcade2x->Draw("SPECIAL PRIZE!", 326, 240, 0, 1);
        SetColorWhite();
        SetYellowColor();
        fontArcade2x->Draw("YOU'VE COLLECTED THEM ALL!", 410, 440, 1, 1);
    } else {
        SetYellowColor();
        fontArcade2x->Draw("FIND ONE IN EVERY GAME!", 410, 420, 1, 1);
        if (!profile->HasTreasure("electron_zombies")) {
            GfxSetColor(255, 140, 0);
            fontArcade2x->Draw("HINT: ZOMBIES, LEVEL 2", 410, 450, 1, 1);
        }
    }
    SetColorWhite();
    DrawSelectArrow(326, ArrowY(menuTreasures->option));
    RenderMonitorFrame();
    FlipFrame();
    return 0;
}

int TTop::LoopSpecialMinigame() {
    Trace("StartSpecialMinigame");
    RenderSplashBackground(0, 0, 1);
    SetMonitorScreenViewport();
    RenderMonitorFrame();
    FlipFrame();

    // The prize game is a runner of its own with no arcade game behind it; it plays on the front
    // end's monitor, which it must leave standing when it is cleaned up.
    const std::vector<std::shared_ptr<TTimer1>> gameTimersBefore = timerRegistry.ToVector();
    auto runner = specialRunner = std::make_shared<TMiniGame>();
    runner->isSpecial = 1;
    runner->Init("special", 1, nullptr);
    runner->monitor = splashMonitor;
    splashMonitor->clock = std::make_shared<TClock>();
    splashMonitor->clock->numSecsLeft = kSpecialSeconds;
    splashMonitor->clock->clockTimer->Loop(1000);
    splashMonitor->clock->Update();
    runner->SetLevel(0, 0, 0);

    FlushAllInput();
    int won = 0;
    while (InputKeyHits(vk::ESCAPE) == 0) {
        runner->Update();
        if (runner->doAdvanceLevel) {
            PlaySoundFX(sndMinigameBonus, 0.7f, 0, 1);
            runner->SceneMessage(1500, "YOU WIN!", "", 0);
            won = 1;
            break;
        }
        if (runner->doLoseGame) {
            runner->SceneMessage(1500, "GAME OVER", "", 0);
            break;
        }
        runner->Render(1);
        FlipFrame();
    }

    InputClearKeys();
    FlushAllInput();
    splashMonitor->hasStats = 0;
    splashMonitor->hasClock = 0;
    splashMonitor->hasLives = 0;
    if (won) PlayThanksAnimation();
    runner->Cleanup();
    specialRunner = nullptr;
    RemoveGameTimersMadeSince(gameTimersBefore);
    splashMonitor->clock = nullptr;
    FlushAllInput();
    FadeMusicIn(1000);
    return 0;
}
