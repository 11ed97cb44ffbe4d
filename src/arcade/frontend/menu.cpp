/*
 * Keeps a numbered cursor over a screen's options and moves it one step per allowed direction
 * press. Both axes of TMenu go through Step, which clamps at the ends. TGrid moves by rows of
 * sizeX and reports a push off its top or bottom row, so the screen can move focus elsewhere.
 * Every move asks the one "MENU_MOVE" throttle.
 */
#include "arcade/frontend/menu.hpp"

#include "core/sound_fx.hpp"
#include "foundation/drawing.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {

constexpr int kMoveThrottleMs = 130;

// Callers test the direction first, so with && the throttle is asked only while a direction is
// held.
int MoveAllowed() { return Throttle("MENU_MOVE", kMoveThrottleMs); }

}  // namespace

std::shared_ptr<TMenu> CreateMenu(int numOptions, int isHorizontal) {
    auto menu = std::make_shared<TMenu>();
    menu->numOptions = numOptions;
    menu->isHorizontal = isHorizontal;
    return menu;
}

int MenuButtonHit() { return InputFireHit() && Throttle("MENU_BUTTON", 300) ? 1 : 0; }

std::shared_ptr<TGrid> CreateGrid(int numOptions, int sizeX) {
    auto grid = std::make_shared<TGrid>();
    grid->numOptions = numOptions;
    grid->sizeX = sizeX;
    return grid;
}

int TMenu::Update() { return isHorizontal == 0 ? UpdateVertical() : UpdateHorizontal(); }

int TMenu::UpdateVertical() { return Step(InputDown(), InputUp()); }

int TMenu::UpdateHorizontal() { return Step(InputRight(), InputLeft()); }

// Forward wins when both directions are held. With numOptions 3 and option 2, forward makes 3, is
// put back to 2 and returns 0 with no sound.
int TMenu::Step(int forward, int back) {
    if (forward && MoveAllowed()) {
        option += 1;
        if (option > numOptions - 1) {
            option = numOptions - 1;
            return 0;
        }
        PlayMenuMoveSound();
        return 1;
    }
    if (back && MoveAllowed()) {
        option -= 1;
        if (option < 0) {
            option = 0;
            return 0;
        }
        PlayMenuMoveSound();
        return 1;
    }
    return 0;
}

void TMenu::DrawSlider(int x, int y, int isSelected) {
    // With 11 options and option 5, the knob sits at 5/10 = 0.5. A one-option menu draws 0 instead
    // of dividing by zero.
    DrawSliderBar(x, y, numOptions > 1 ? float(option) / float(numOptions - 1) : 0.0f, isSelected);
}

int TGrid::Update() {
    if (InputDown() && MoveAllowed()) {
        // With 24 cells and sizeX 4, cells 20 to 23 report 1 and keep the cursor; cell 17 moves to
        // 21.
        if (option >= numOptions - sizeX) return 1;
        option += sizeX;
        PlayMenuMoveSound();
        return 0;
    }
    if (InputUp() && MoveAllowed()) {
        if (option <= sizeX - 1) return -1;
        option -= sizeX;
        PlayMenuMoveSound();
        return 0;
    }
    if (InputRight() && MoveAllowed()) {
        // Blocked at the row's last column (option 3 with sizeX 4) or at the last cell, and it
        // still returns 0.
        if (option < numOptions - 1 && option % sizeX < sizeX - 1) {
            option += 1;
            PlayMenuMoveSound();
        }
        return 0;
    }
    if (InputLeft() && MoveAllowed()) {
        if (option > 0 && option % sizeX > 0) {
            option -= 1;
            PlayMenuMoveSound();
        }
        return 0;
    }
    return 0;
}

void DrawSliderBar(int x, int y, float value, int isSelected) {
    // Three 2-pixel bars start 0, 33 and 66 pixels into the bar and rise 2 pixels each, forming a
    // step ramp. The whole bar sits 240 pixels right of x.
    const float bx = float(x + 240), cy = float(y + 14), length = 100;
    const float brightness = isSelected ? 1.0f : 0.35f;
    auto grey = [brightness](int g) {
        const int v = int(float(g) * brightness);
        GfxSetColor(v, v, v);
    };
    grey(128);
    GfxFillRect(bx + 33, cy - 2, length - 33, 2);
    GfxFillRect(bx + 66, cy - 4, length - 66, 2);
    GfxFillRect(bx, cy, length, 2);
    const float knobX = bx + value * length;
    grey(255);
    DrawRectCentered(knobX, cy, 8, 20);
    if (isSelected && GameMillisecs() % 500 < 250) {
        GfxSetColor(255, 255, 255);
    } else {
        grey(128);
    }
    DrawRectCentered(knobX, cy, 4, 20);
    GfxSetColor(255, 255, 255);
}
