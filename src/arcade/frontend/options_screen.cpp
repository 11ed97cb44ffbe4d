// The options: the time limit, the music and effects volumes applied as the sliders move, window or
// full screen, and the renderer. They reach options.dat when the screen is left or the display
// changes.
#include "arcade/frontend/options_screen.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/startup/program.hpp"
#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/error_report.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"

namespace {

// The y of the BACK line; the title sits 60 above it.
constexpr int kTop = 215;
// The menu's option numbers, which also index kItemY and ItemText.
constexpr int kBack = 0, kTimeLimit = 1, kMusic = 2, kFx = 3, kView = 4, kGraphics = 5;
// Each item's line below the top; the arrow points at the same lines.
constexpr std::array<int, 6> kItemY = {0, 45, 90, 120, 165, 195};
constexpr int kKeyC = 67, kKeyS = 83;

// A stored 0.74 gives lround(7.4) = 7. The clamp keeps any stored value on a step from 0 to 10.
int VolumeStep(float volume) { return std::clamp(int(std::lround(volume * 10)), 0, 10); }

// Step 7 stores 0.7, so a moved slider always saves a tenth.
float StepVolume(int step) { return float(step) / 10; }

std::string RendererName(int driver) { return driver == 1 ? "OPEN-GL" : "DIRECT-3D"; }

std::string ItemText(int option) {
    switch (option) {
        case kBack: return "BACK TO MENU";
        case kTimeLimit:
            // Twelve minutes plus the entry of handicapExtraMinutes at the profile's timeHandicap:
            // an entry of 3 reads "TIME LIMIT: 15 MINS".
            return "TIME LIMIT: " + std::to_string(12 + handicapExtraMinutes[size_t(profile->timeHandicap)]) + " MINS";
        case kMusic: return "MUSIC VOLUME";
        case kFx: return "FX VOLUME";
        case kView: return profile->isFullscreen == 1 ? "VIEW: FULL SCREEN" : "VIEW: WINDOW";
        default: return "GRAPHICS: " + RendererName(profile->graphicsDriver);
    }
}

// Drops fire presses left over from the question before the display is reopened, and reopens it
// with the music held.
void ReopenDisplay(TTop& top, const std::string& mode) {
    // The message screen drawn before this call stays on the monitor during the one-second wait.
    // The music is paused only across the mode change.
    SysSleep(1000);
    ConsumeFireHit();
    top.PauseMusic();
    SetGraphicsMode(mode);
    top.ResumeMusic();
}

void SwitchView(TTop& top) {
    PlayMenuHitSound();
    const std::string target = profile->isFullscreen == 1 ? "WINDOW" : "FULL SCREEN";
    // The warning shows only when going from window to full screen on a monitor that is not of
    // standard aspect ratio and whose full screen was never confirmed. After any pending press is
    // cleared, it redraws each pass until fire.
    if (profile->isFullscreen != 1 && profile->fullscreenConfirmed == 0 && profile->isStandardAspectRatio == 0) {
        ConsumeFireHit();
        do ShowTwoLineMessage("YOUR WIDESCREEN MONITOR", "MIGHT NOT SUPPORT FULLSCREEN");
        while (!InputFireHit());
        PlayMenuHitSound();
        ConsumeFireHit();
    }
    // Answering NO leaves the profile and the display as they were.
    if (AskYesNo("CHANGE TO " + target) != 1) return;
    profile->isFullscreen = 1 - profile->isFullscreen;
    ShowMessageScreen("CHANGING TO " + target, 0);
    top.menuOptions->option = kBack;
    ReopenDisplay(top, profile->isFullscreen == 1 ? "fullscreen" : "window");
}

void SwitchRenderer(TTop& top) {
    PlayMenuHitSound();
    const std::string target = RendererName(1 - profile->graphicsDriver);
    if (AskYesNo("CHANGE MODE TO " + target) != 1) return;
    profile->graphicsDriver = 1 - profile->graphicsDriver;
    ShowMessageScreen("CHANGING TO " + target, 0);
    top.menuOptions->option = kBack;
    ReopenDisplay(top, "");
}

}  // namespace

void PresetVolumeMenus(TTop& top) {
    top.menuOptionsMusic->option = VolumeStep(profile->musicVolume);
    top.menuOptionsFX->option = VolumeStep(profile->fxVolume);
}

int TTop::ScreenOptions() {
    Trace("ScreenOptions");
    // The hidden reset of the player's progress: Alt+C+S.
    if (InputKeyHits(kKeyS) > 0 && InputKeyHeld(kKeyC) && AltDown() && AskYesNo("CLEAN SLATE?") == 1) {
        profile->CleanSlate();
        PresetVolumeMenus(*this);
        UpdateMusicVolume(1);
    }
    // The line is moved first, so only the slider of the line selected this frame reads the
    // directions.
    menuOptions->Update();
    // The volumes take effect at once; they are saved when the screen is left.
    if (menuOptions->option == kMusic && menuOptionsMusic->Update()) {
        profile->musicVolume = StepVolume(menuOptionsMusic->option);
        // Music is reapplied at once; the effects volume is only stored here.
        UpdateMusicVolume(1);
    } else if (menuOptions->option == kFx && menuOptionsFX->Update()) {
        profile->fxVolume = StepVolume(menuOptionsFX->option);
    }
    // The volume lines have no fire action.
    if (MenuButtonHit()) {
        switch (menuOptions->option) {
            case kBack:
                profile->SaveOptions();
                gameState = GAMESTATE_MAIN_MENU;
                PlayMenuHitSound();
                break;
            case kTimeLimit:
                gameState = GAMESTATE_HANDICAP;
                PlayMenuHitSound();
                // The handicap screen opens with its cursor on the current setting.
                menuHandicap->option = profile->timeHandicap;
                break;
            case kView: SwitchView(*this); break;
            case kGraphics: SwitchRenderer(*this); break;
        }
    }
    // Leaving with Escape saves too, as BACK does.
    if (EscapeToScreen(GAMESTATE_MAIN_MENU)) profile->SaveOptions();
    ScreenshotStart();
    RenderOptions();
    ScreenshotEnd();
    return 0;
}

int TTop::RenderOptions() {
    Trace("RenderOptions");
    RenderSplashBackground(1, 1, 1);
    SetColorWhite();
    DrawScreenTitle("OPTIONS", kTop - 60, 5);
    SetColorWhite();
    for (int o = 0; o < int(kItemY.size()); ++o) fontArcade2x->Draw(ItemText(o), 250, kTop + kItemY[size_t(o)], 0, 1);
    // The sliders land 240 pixels right of x, at y kTop + 89 and kTop + 119, beside the MUSIC and
    // FX lines at 90 and 120.
    DrawSliderBar(222, kTop + 75, profile->musicVolume, menuOptions->option == kMusic ? 1 : 0);
    DrawSliderBar(222, kTop + 105, profile->fxVolume, menuOptions->option == kFx ? 1 : 0);
    DrawSelectArrow(250, kTop + kItemY[size_t(menuOptions->option)]);
    SetOrangeColor();
    fontArcade2x->Draw("VERSION 1.20-" + buildType, 250, kTop + 240, 0, 1);
    SetColorWhite();
    RenderMonitorFrame();
    FlipFrame();
    return 0;
}
