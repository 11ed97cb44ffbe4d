#pragma once
// The record kept for every minigame played in a game, and the five-digit score text.
#include <string>

#include "foundation/object.hpp"

struct TGameResult : TObject {
    std::string minigameID;
    // Won: the seconds the minigame took plus 5 x its multiplier; lost: minus the level it was lost on.
    int numSecs = 0;
    int numMistakes = 0;
    int numBonuses = 0;
    std::string score;  // "1200", or "1200x2" with a multiplier above 1
    std::string checksum;
};

// Exactly five digits: 1234 gives "01234"; from 100000 on only the last five are kept.
std::string FormatScore5(int value);
