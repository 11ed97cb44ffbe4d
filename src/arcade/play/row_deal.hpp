#pragma once
// Dealing an arcade's minigames onto the floor: one cabinet per minigame, the last one set apart as
// the boss, the rest dealt into the game's three rows and stood at their places, each row with its
// video virus and (the first two) its non-player character.
#include <string>
#include <vector>

struct TGame1;

// Fills the game's `rows` and `boss` for its play mode. An arcade never won or lost yet (no high
// score), and every arcade in the arcade mode, deals in list order; once it has a high score each
// row's order is shuffled, and in the mystery mix the deal too. Fatal when the list is too short for
// the rows.
void DealArcade(TGame1& game, const std::string& arcadeID, const std::vector<std::string>& minigames);
