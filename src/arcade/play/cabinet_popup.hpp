#pragma once
// The line over the cabinet in front of the hero that says what fire would do there: "PLAY GAME",
// "VIDEO VIRUS!", "NEED TOKEN"... Players that read the screen read it too.
#include <string>

struct TGame1;
struct TCabinet;

// The popup's text and colour; no text when fire does nothing there.
struct TPopupLine {
    std::string text;
    int r = 255, g = 255, b = 255;
};

// The first rule that matches the cabinet gives the popup.
TPopupLine CabinetPopupLine(const TGame1& game, const TCabinet& cabinet);
