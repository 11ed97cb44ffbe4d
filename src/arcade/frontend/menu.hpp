#pragma once
// The cursors of the front-end screens: a menu moved along one direction, a grid moved in four, and
// the volume slider. Neither draws its options: each screen draws its own and highlights the cursor.
#include <memory>

#include "foundation/object.hpp"

struct TMenu : TObject {
    int numOptions = 1;
    int option = 0;
    int isHorizontal = 0;  // 0: up and down; 1: left and right

    // One move of the cursor by the held direction, at most one per 130 ms ("MENU_MOVE"); the cursor
    // stops at either end silently. 1 when it moved (with the move sound), else 0.
    virtual int Update();
    virtual int UpdateVertical();
    virtual int UpdateHorizontal();
    // The slider of the menu's steps at (x, y): the cursor's share of the last option.
    virtual void DrawSlider(int x, int y, int isSelected);

private:
    int Step(int forward, int back);
};

struct TGrid : TObject {
    int numOptions = 0;
    int option = 0;  // cells numbered row by row
    int sizeX = 1;   // cells per row

    // One move by the held direction (throttled as menus are): 1 when pushed down off the last row,
    // -1 when pushed up off the first, else 0. Left and right never leave the row.
    virtual int Update();
};

std::shared_ptr<TMenu> CreateMenu(int numOptions, int isHorizontal);
// 1 for a fire press that the menu screens accept: at most one per 300 ms ("MENU_BUTTON").
int MenuButtonHit();
std::shared_ptr<TGrid> CreateGrid(int numOptions, int sizeX);
// The 100-pixel volume slider right of a menu line at (x, y), its knob at value 0..1; dimmed unless
// selected, where the knob's core blinks.
void DrawSliderBar(int x, int y, float value, int isSelected);
