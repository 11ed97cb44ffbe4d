#pragma once
// The three bonus words collected letter by letter in the minigames, and what completing each pays.
#include <array>
#include <string>
#include <vector>

extern std::array<std::string, 3> bonusWords;
extern std::array<std::vector<std::string>, 3> bonusLetters;  // one-letter texts of each word
extern std::array<int, 3> bonusPoints;

// Fills the three tables (start-up).
void InitBonusTables();
