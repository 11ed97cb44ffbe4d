// The instructions: four menu lines, each showing its page in the panel below (the goal, the
// controls, the manual opened in the browser, the credits).
#include <array>
#include <string>

#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/startup/program.hpp"
#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/frame.hpp"
#include "foundation/trace.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {

// Menu indices; CONTROLS, index 1, has no constant and does nothing when pressed.
constexpr int kBack = 0, kManual = 2, kCredits = 3;
constexpr const char* kManualPage = "game/doc/manual.htm";

const std::array<const char*, 4> kMenuTexts = {"BACK TO MENU", "CONTROLS", "MANUAL", "CREDITS"};

// The heading's leading spaces centre it over the left-aligned lines.
const std::array<std::array<const char*, 4>, 4> kPages = {{
    {"     -- GOAL --", "CHASE THE VIDEO VIRUS", "THROUGH ALL 3 ROWS", "BEFORE TIME RUNS OUT!"},
    {"   -- CONTROLS --", "MOVE: ARROWS OR WSAD", "FIRE: SPACE OR CTRL", "...OR USE A JOYSTICK!"},
    {"    -- MANUAL --", "PRESS BUTTON TO VIEW", "THE PLAYER'S MANUAL", "IN A WEB BROWSER!!"},
    {"CREATED BY", "ORMUND", "  ", "MUSIC BY TOVRIN"},
}};

// Menu lines are 30 px apart: MANUAL, option 2, sits at y 263.
int MenuLineY(int option) { return 203 + 30 * option; }

// Draws the page of the highlighted line, so BACK TO MENU shows the goal page; the half-bright
// blue fill shows as a 3 px frame around the dark one.
void DrawPage(int page) {
    SetColorScaled(16, 16, 216, 0.5f);
    GfxFillRect(225, 323, 370, 150);
    GfxSetColor(0, 0, 32);
    GfxFillRect(228, 326, 364, 144);
    const bool credits = page == kCredits;
    for (int i = 0; i < 4; ++i) {
        const std::string line = kPages[size_t(page)][size_t(i)];
        // An empty string ends the page early; the credits' blank line is two spaces, so it still
        // takes its slot.
        if (line.empty()) break;
        // Credit lines are all yellow and centred at x 410; other pages get a yellow heading and
        // orange lines, left-aligned at 255.
        if (credits || i == 0) SetYellowColor();
        else SetOrangeColor();
        fontArcade2x->Draw(line, credits ? 410 : 255, 353 + 30 * i, credits ? 1 : 0, 1);
    }
    SetColorWhite();
}

}  // namespace

int TTop::ScreenInstructions() {
    Trace("ScreenInstructions");
    menuInstructions->Update();
    EscapeToScreen(GAMESTATE_MAIN_MENU);
    // Only BACK TO MENU and MANUAL act on the button.
    if (MenuButtonHit()) {
        if (menuInstructions->option == kBack) {
            PlayMenuHitSound();
            gameState = GAMESTATE_MAIN_MENU;
        } else if (menuInstructions->option == kManual) {
            PlayMenuHitSound();
            OpenUrlWithNotice(kManualPage);
        }
    }
    // Drawn after input is handled, so a frame that leaves for the main menu still shows this
    // screen once.
    ScreenshotStart();
    RenderInstructions();
    ScreenshotEnd();
    return 0;
}

int TTop::RenderInstructions() {
    Trace("RenderInstructions");
    RenderSplashBackground(1, 1, 1);
    DrawScreenTitle("INSTRUCTIONS", 155, 4);
    // The page follows the cursor.
    DrawPage(menuInstructions->option);
    for (int o = 0; o < int(kMenuTexts.size()); ++o) fontArcade2x->Draw(kMenuTexts[size_t(o)], 233, MenuLineY(o), 0, 1);
    DrawSelectArrow(233, MenuLineY(menuInstructions->option));
    GfxSetScale(7, 7);
    GfxDrawImage(animMenuMainMenu, 524, 249, 3);
    GfxSetScale(1, 1);
    RenderMonitorFrame();
    FlipFrame();
    return 0;
}
