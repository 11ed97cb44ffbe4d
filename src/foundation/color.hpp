#pragma once
// Colours and the fixed palette of the game's texts. Every Set* call sets the current drawing colour.
#include <memory>
#include <string>

#include "foundation/object.hpp"

struct TColor : TObject {
    float r = 0;
    float g = 0;
    float b = 0;

    // The colour scaled by f; with another colour, the mean of the two instead (f is ignored).
    void Set(float f, const TColor* other = nullptr) const;
    // The clear colour, scaled by f.
    void SetCLS(float f) const;
    int isBlack() const { return r + g + b <= 0 ? 1 : 0; }
    int isWhite() const { return r + g + b >= 765 ? 1 : 0; }
};

std::shared_ptr<TColor> CreateColor(float r, float g, float b);
// Three comma-separated numbers such as "255,128,0"; anything else is a fatal error.
std::shared_ptr<TColor> ParseColor(const std::string& text);
// The pixel 0xFFrrggbb; channels are expected in 0..255 and are not masked.
int MakeARGB(int r, int g, int b);

// Colour (r, g, b) scaled by f.
void SetColorScaled(int r, int g, int b, float f);
void SetColorWhite();
void SetColorBlack();
void SetYellowColor();
void SetRedColor();
void SetOrangeColor();
void SetGreenColor();
// level 0..1 on all three channels.
void SetGrey(float level);
// The light blue of selected menu items and titles, scaled by f.
void SetHighlightColor(float f);
// Red that blinks pale twice a second.
void SetBlinkRedColor();
// Blue, purple, red, green and yellow in turn, each for 200 ms.
void SetCycleColor();
