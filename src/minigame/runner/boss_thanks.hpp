#pragma once
// The boss's thank-you message at the end of a won boss game: four lines in three variants, one per
// boss, indexed by the boss number.
#include <array>
#include <string>

extern std::array<std::string, 3> bossThanksLine1, bossThanksLine2, bossThanksLine3, bossThanksLine4;

// Fills the four arrays from the built-in texts (start-up).
void InitBossThanks();
