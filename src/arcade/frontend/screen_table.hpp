#pragma once
// The screens of the front end by the gameState that selects them: the screen loop runs one pass of
// the current state's screen at a time.
#include <string>

struct TTop;

struct TScreenPass {
    std::string name;
    int (TTop::*run)();  // one pass: renders and presents its frame, reads the input
    int canQuit;         // 1: a pass returning 0 means the player quit, which ends the screen loop
};

// The screen of the state, or null when the game has none for it.
const TScreenPass* ScreenForState(int state);
