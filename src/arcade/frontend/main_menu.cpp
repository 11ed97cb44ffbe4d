// The main menu: seven items down the monitor, the picture of the item at the cursor on the right.
#include <array>

#include "arcade/frontend/intro.hpp"
#include "arcade/frontend/options_screen.hpp"
#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/scoreboard/net_request.hpp"
#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/frame.hpp"
#include "foundation/trace.hpp"
#include "foundation/web_hosts.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

namespace {

// Indices of the menu's options, of kItems and of the animMenuMainMenu frame shown for each.
constexpr int kPlayGame = 0, kTreasures = 1, kScoreboard = 2, kInstructions = 3, kOptions = 4, kWebSite = 5,
              kQuit = 6;

struct TMainMenuItem {
    const char* text;
    int x, y;
};

const std::array<TMainMenuItem, 7> kItems = {{
    {"PLAY GAME!", 239, 232},
    {"TREASURES", 233, 276},
    {"SCOREBOARD", 235, 306},
    {"INSTRUCTIONS", 233, 336},
    {"OPTIONS", 235, 366},
    {"VISIT WEB SITE", 235, 426},
    {"QUIT", 235, 456},
}};

// Without a board name the player names one first. Otherwise the game contacts the server only once
// the player agreed (asked once a run); a failed download leaves the main menu standing.
void OpenScoreboard(TTop& top) {
    // With no board name, input is cleared and the naming screen opens instead.
    if (profile->scoreboardID.empty()) {
        InputClearKeys();
        gameState = GAMESTATE_NEW_SCOREBOARD;
        return;
    }
    // The prompt appears only until the player agrees once; answering no leaves the menu as it is.
    if (onlineConsent != 1 && AskYesNo("CONNECT TO ONLINE SCOREBOARD") == 0) return;
    onlineConsent = 1;
    // Only a result of 1 opens the scoreboard, with its cursor reset; anything else stays on this
    // menu.
    if (top.NetGetScores(0, 1) == 1) {
        gameState = GAMESTATE_SCOREBOARD;
        top.menuScoreboard->option = 0;
    }
}

// Rows after PLAY GAME! sit 30 px apart, with one slot skipped before VISIT WEB SITE: TREASURES,
// option 1, is at 216 + 30 * 2 = 276, and VISIT WEB SITE, option 5, at 216 + 30 * 7 = 426.
void DrawMainMenuArrow(int option) {
    // PLAY GAME! uses the larger font, so its arrow is drawn at 1.5 scale at a fixed spot.
    if (option == kPlayGame) {
        GfxSetScale(1.5f, 1.5f);
        DrawSelectArrow(228, 230);
    } else {
        // A gap in the list between OPTIONS and VISIT WEB SITE.
        DrawSelectArrow(235, 216 + 30 * (option + (option <= kOptions ? 1 : 2)));
    }
    GfxSetScale(1, 1);
}

}  // namespace

int TTop::ScreenMainMenu() {
    Trace("ScreenMainMenu");
    menuMain->Update();
    // Drawn before the button is handled, so this frame shows the menu as it was before any change
    // of screen.
    ScreenshotStart();
    RenderMainMenu();
    ScreenshotEnd();
    if (MenuButtonHit()) {
        PlayMenuHitSound();
        switch (menuMain->option) {
            case kPlayGame:
                // Each screen's menu cursor is reset on entry; the arcade screen also resets its
                // arcade number.
                gameState = GAMESTATE_SELECT_ARCADE;
                menuArcade->option = 0;
                menuArcadeNum->option = 0;
                break;
            case kTreasures:
                gameState = GAMESTATE_TREASURES;
                menuTreasures->option = 0;
                break;
            case kScoreboard:
                OpenScoreboard(*this);
                break;
            case kInstructions:
                gameState = GAMESTATE_INSTRUCTIONS;
                menuInstructions->option = 0;
                menuInstructionsControls->option = 0;
                menuInstructionsGameplay->option = 0;
                break;
            case kOptions:
                gameState = GAMESTATE_OPTIONS;
                menuOptions->option = 0;
                PresetVolumeMenus(*this);
                break;
            case kWebSite:
                OpenUrlWithNotice(MakerSiteAddress());
                break;
            case kQuit:
                // Only a yes to the quit prompt returns 0; every other path returns 1.
                if (AskYesNo("RETURN TO THE REAL WORLD") == 1) return 0;
                break;
        }
    }
    // ESC goes back to the splash; with left Shift held the intro plays again and the cursor keeps
    // its place, otherwise it returns to PLAY GAME!.
    if (InputKeyHits(vk::ESCAPE) > 0) {
        gameState = GAMESTATE_SPLASH;
        if (InputKeyHeld(vk::LSHIFT)) {
            PlayIntro();
        } else {
            menuMain->option = 0;
        }
    }
    return 1;
}

int TTop::RenderMainMenu() {
    Trace("RenderMainMenu");
    RenderSplashBackground(1, 1, 1);
    DrawScreenTitle("MAIN MENU", 166, 5);
    SetColorWhite();
    for (int o = 0; o < int(kItems.size()); ++o) {
        const TMainMenuItem& item = kItems[size_t(o)];
        (o == kPlayGame ? fontArcade3x : fontArcade2x)->Draw(item.text, item.x, item.y, 0, 1);
    }
    DrawMainMenuArrow(menuMain->option);
    GfxSetScale(7, 7);
    // The picture's frame is the option index.
    GfxDrawImage(animMenuMainMenu, 530, 291, menuMain->option);
    GfxSetScale(1, 1);
    RenderMonitorFrame();
    FlipFrame();
    return 0;
}
