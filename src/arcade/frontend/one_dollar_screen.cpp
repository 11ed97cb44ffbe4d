// The 1-dollar dash's picking screen: four slots along the top, the grid of every minigame below
// and the back, undo and play tools under it.
#include <memory>
#include <string>
#include <vector>

#include "arcade/frontend/arcade_select.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

namespace {

// The tool numbers are both menu1DollarTools's options and ToolX's slots: back at 314, undo at
// 398, play at 482.
constexpr int kToolBack = 0, kToolUndo = 1, kToolPlay = 2;
constexpr int kGridCells = 24, kGridColumns = 4;
// Picks are quicker than the other menus' choices.
constexpr int kPickThrottleMs = 130;

// Cell 5 sits in column 1, row 1: x is 274 + 84 = 358 and y is 271 + 26 = 297.
float CellX(int c) { return float(274 + 84 * (c % kGridColumns)); }
float CellY(int c) { return float(271 + 26 * (c / kGridColumns)); }
float SlotX(int i) { return float(274 + 84 * i); }
float ToolX(int tool) { return float(314 + 84 * tool); }

// The cursor box: yellow, white for the first half of every 300 ms.
void DrawCursorBox(float x, float y) {
    if (GameMillisecs() % 300 < 150) SetColorWhite();
    else SetYellowColor();
    DrawRectCentered(x, y, 84, 28);
}

// The tool under a grid column when the cursor leaves the grid downward.
int ToolBelowColumn(int column) {
    // Columns 1 and 2 both drop onto Undo, the middle tool.
    if (column == 0) return kToolBack;
    return column == kGridColumns - 1 ? kToolPlay : kToolUndo;
}

}  // namespace

// Undo takes back the latest pick; with none, it returns 0 silently.
int TTop::Remove1DollarSelection() {
    if (!selectedArcade || selectedArcade->minigames.empty()) return 0;
    PlayMenuHitSound();
    selectedArcade->minigames.pop_back();
    return 1;
}

int TTop::ScreenSelect1Dollar() {
    Trace("ScreenSelect1Dollar");
    // Made on first entry so the picks list exists for the input and drawing below.
    if (!selectedArcade) selectedArcade = std::make_shared<TArcade>();
    // menu1Dollar at 0 means the cursor is in the grid, at 1 on the tools. A push down off the
    // grid's last row moves focus to the tools; a push up off its first row does nothing here.
    if (menu1Dollar->option == 0) {
        if (grid1Dollar->Update() == 1) {
            menu1Dollar->option = 1;
            menu1DollarTools->option = ToolBelowColumn(grid1Dollar->option % kGridColumns);
        }
    } else {
        // On the tools, menu1Dollar's own Update decides whether focus stays. The else branch
        // below runs only in the frame where focus returns to the grid.
        menu1Dollar->Update();
        if (menu1Dollar->option == 1) {
            menu1DollarTools->Update();
        } else {
            // Back up into the grid's last row, above the tool that was chosen.
            const int cells = grid1Dollar->numOptions, column = grid1Dollar->option % kGridColumns;
            // With 24 cells, Back lands on 20 and Play on 23. Undo lands on 21 unless the grid was
            // already in column 1 or 2, where it keeps its cell.
            if (menu1DollarTools->option == kToolBack) grid1Dollar->option = cells - 4;
            else if (menu1DollarTools->option == kToolUndo && column != 1 && column != 2) grid1Dollar->option = cells - 3;
            else if (menu1DollarTools->option == kToolPlay) grid1Dollar->option = cells - 1;
        }
    }
    // The frame is drawn before fire is read, so a pick made below shows from the next frame.
    EscapeToScreen(GAMESTATE_SELECT_ARCADE);
    ScreenshotStart();
    RenderSelect1Dollar();
    ScreenshotEnd();
    // Backspace undoes like the Undo tool, but without the fire throttle.
    if (InputKeyHits(vk::BACK) > 0) Remove1DollarSelection();
    // Shares the "MENU_BUTTON" throttle name with MenuButtonHit, at the shorter interval.
    if (!(InputFireHit() && Throttle("MENU_BUTTON", kPickThrottleMs))) return 0;
    std::vector<std::string>& picks = selectedArcade->minigames;
    if (menu1Dollar->option == 1) {
        switch (menu1DollarTools->option) {
            case kToolBack:
                PlayMenuHitSound();
                gameState = GAMESTATE_SELECT_ARCADE;
                break;
            case kToolUndo:
                Remove1DollarSelection();
                break;
            case kToolPlay:
                // Play does nothing, silently, until every slot is filled.
                if (int(picks.size()) != k1DollarPicks) break;
                PlayMenuHitSound();
                selectedPlayMode = PLAYMODE_1DOLLAR;
                selectedArcade->id = "1DOLLAR";
                selectedArcade->shortID = "DD";
                gameState = GAMESTATE_START_GAME;
                break;
        }
    } else if (int(picks.size()) < k1DollarPicks && grid1Dollar->option < int(allGames.size())) {
        PlayMenuHitSound();
        picks.push_back(allGames[size_t(grid1Dollar->option)]);
    }
    return 0;
}

int TTop::RenderSelect1Dollar() {
    Trace("RenderSelect1Dollar");
    const std::vector<std::string>& picks = selectedArcade->minigames;
    const int games = int(allGames.size());
    const int onTools = menu1Dollar->option == 1;
    // Holding Tab shows the treasure view on the marquees and hides the grid cursor.
    const int treasureView = InputKeyHeld(vk::TAB) ? 1 : 0;
    RenderSplashBackground(1, 1, 1);
    DrawScreenTitle("SELECT GAMES", 160, 4);

    FillRectColored(0, 0, 64, 226, 195, 348, 37);
    FillRectColored(0, 0, 32, 229, 198, 342, 31);
    for (int i = 0; i < k1DollarPicks; ++i) {
        GfxSetScale(0.8f, 0.8f);
        GfxSetColor(0, 0, 96);
        // Each slot gets a dark frame-1 marquee and its number; filled slots are drawn over it
        // further down.
        GfxDrawImage(animMenuMarqueeOther, SlotX(i), 214, 1);
        GfxSetScale(1, 1);
        SetColorWhite();
        fontArcade2x->Draw(std::to_string(i + 1), 271 + 84 * i, 215, 1, 1);
    }

    FillRectColored(0, 0, 64, 226, 251, 348, 170);
    FillRectColored(0, 0, 32, 229, 254, 342, 164);
    GfxSetScale(0.8f, 0.8f);
    GfxSetColor(0, 0, 64);
    // Cells from the last game's to 23 get the dimmed placeholder; game cells are drawn over them
    // at the end.
    for (int c = games - 1; c < kGridCells; ++c) GfxDrawImage(animMenuMarqueeOther, CellX(c), CellY(c), 1);
    GfxSetScale(1, 1);
    if (!treasureView && !onTools) DrawCursorBox(CellX(grid1Dollar->option), CellY(grid1Dollar->option));
    RenderMonitorFrame();

    GfxSetScale(0.8f, 0.8f);
    SetColorWhite();
    for (int i = 0; i < int(picks.size()) && i < k1DollarPicks; ++i)
        GfxDrawImage(MarqueeImageByName(picks[size_t(i)]), SlotX(i), 214, 0);
    GfxSetScale(1, 1);

    if (onTools) DrawCursorBox(ToolX(menu1DollarTools->option), 453);
    GfxSetScale(0.8f, 0.8f);
    SetColorWhite();
    GfxDrawImage(animMenuMarqueeOther, ToolX(kToolBack), 453, 3);
    // Undo is greyed while there are no picks, and Play until every slot is filled; Back is always
    // white.
    if (picks.empty()) GfxSetColor(64, 64, 64);
    GfxDrawImage(animMenuMarqueeOther, ToolX(kToolUndo), 453, 4);
    if (int(picks.size()) < k1DollarPicks) GfxSetColor(64, 64, 64);
    else SetColorWhite();
    GfxDrawImage(animMenuMarqueeOther, ToolX(kToolPlay), 453, 2);

    SetColorWhite();
    // Every game's marquee is drawn last, over the cursor box, with its treasure state from the
    // profile.
    for (int c = 0; c < games; ++c)
        DrawSelectMarquee(MarqueeImageByName(allGames[size_t(c)]), 0, CellX(c), CellY(c), treasureView,
                          profile->HasTreasure(allGames[size_t(c)]));
    GfxSetAlpha(1);
    GfxSetScale(1, 1);
    FlipFrame();
    return 0;
}
