/*
 * Defines the three bonus tables and fills them at start-up; each word's letter list is built from
 * the word by StringToLetters.
 */
#include "minigame/runner/bonus_tables.hpp"

#include "foundation/text_util.hpp"

std::array<std::string, 3> bonusWords;
std::array<std::vector<std::string>, 3> bonusLetters;
std::array<int, 3> bonusPoints;

void InitBonusTables() {
    bonusPoints = {4000, 8000, 16000};
    bonusWords = {"BONUS", "EXTRA", "AWESOME"};
    for (size_t i = 0; i < bonusWords.size(); ++i) bonusLetters[i] = StringToLetters(bonusWords[i]);
}
