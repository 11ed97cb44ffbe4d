/*
 * Runs the attract screen one frame per call and the goodbye screen before the program ends.
 * TTop::ScreenSplash draws through RenderSplash and then reads input. A first fire starts
 * mainMenuTimer, and when it triggers coinInserted becomes 1. A fire after that goes to the main
 * menu and clears the coin. RenderSplash reads the same two fields to choose the coin prompt or
 * the start prompt, and ShowThanksScreen runs its own render loop until its timer ends or the
 * player skips it.
 */
#include "arcade/frontend/splash_screen.hpp"

#include "arcade/frontend/intro.hpp"
#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

void RenderSplash() {
    Trace("RenderSplash");
    RenderSplashBackground(1, 0, 1);
    GfxSetScale(0.8f, 0.8f);
    GfxDrawImage(imgIntroLogo, 400, 230, 0);
    GfxSetScale(1, 1);
    if (top->coinInserted == 1) {
        SetColorWhite();
        // Blinks: shown for the first 250 ms of every 500 ms.
        if (GameMillisecs() % 500 < 250) fontArcade3x->Draw("PRESS START", 400, 350, 1, 1);
        SetYellowColor();
        fontArcade3x->Draw("CREDIT 1", 400, 410, 1, 1);
    } else {
        // The arrow is hidden while the coin timer runs, so it vanishes during the 1300 ms wait.
        if (!top->mainMenuTimer->isOn()) {
            SetBlinkRedColor();
            GfxDrawImage(imgCommonSelectArrow, 263, 348, 0);
        }
        SetColorWhite();
        fontArcade3x->Draw("INSERT COIN", 405, 350, 1, 1);
        SetYellowColor();
        fontArcade3x->Draw("CREDIT 0", 400, 410, 1, 1);
    }
    SetColorWhite();
    RenderMonitorFrame();
    FlipFrame();
}

int TTop::ScreenSplash() {
    Trace("ScreenSplash");
    ScreenshotStart();
    RenderSplash();
    ScreenshotEnd();
    if (InputFireHit() && Throttle("MENU_BUTTON", 300)) {
        if (coinInserted == 1) {
            PlaySoundFX(sndCabinetInsert[1], 0.6f, 0, 1);
            gameState = GAMESTATE_MAIN_MENU;
            coinInserted = 0;
        } else if (!mainMenuTimer->isOn()) {
            // The coin counts a moment after it drops; more coins meanwhile are ignored.
            mainMenuTimer->Start(1300);
            PlaySoundFX(sndArcadeInsertCoin, 0.8f, 0, 1);
        }
    }
    // The input is flushed when the coin counts, so a fire pressed during the wait does not also
    // start the game.
    if (mainMenuTimer->isTriggered()) {
        PlaySoundFX(sndMenuStart, 0.2f, 0, 1);
        coinInserted = 1;
        FlushAllInput();
    }
    if (InputKeyHits(vk::ESCAPE) > 0) {
        // Shift+ESC resets the main menu's cursor and the coin and replays the intro, staying on
        // the splash screen.
        if (InputKeyHeld(vk::LSHIFT)) {
            menuMain->option = 0;
            gameState = GAMESTATE_SPLASH;
            coinInserted = 0;
            PlayIntro();
        } else if (AskYesNo("RETURN TO THE REAL WORLD") == 1) {
            // 0 tells the screen loop to quit.
            return 0;
        }
    }
    return 1;
}

void ShowThanksScreen() {
    top->FadeMusic(1700);
    // Over 2500 ms the last quarter fades to black: at progress 0.875 the overlay's alpha is
    // (0.875 - 0.75) / 0.25 = 0.5.
    auto timer = CreateRunningTimer(2500, 0, 1);
    while (timer->isOn()) {
        RenderSplashBackground(1, 0, 1);
        SetColorWhite();
        fontArcade2x->Draw("THANKS FOR PLAYING!", 400, 340, 1, 1);
        GfxSetScale(6, 6);
        // The waving image swaps between frames 0 and 1 every 200 ms.
        GfxDrawImage(animMenuGoodbye, 400, 260, GameMillisecs() % 400 < 200 ? 1 : 0);
        GfxSetScale(1, 1);
        SetColorWhite();
        RenderMonitorFrame();
        const float p = timer->Progress();
        if (p > 0.75f) {
            SetColorBlack();
            GfxSetAlpha((p - 0.75f) / 0.25f);
            GfxFillRect(0, 0, 800, 600);
            GfxSetAlpha(1);
            SetColorWhite();
        }
        FlipFrame();
        if (InputFireOrEscape()) break;
    }
    // The music is paused after the loop, whether the timer ended or the player skipped.
    top->StopMusic();
    BlankFrames(300);
}
