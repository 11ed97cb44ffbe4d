/*
 * Formats a score as exactly five digits, padding it or keeping the last five.
 */
#include "core/game_result.hpp"

std::string FormatScore5(int value) {
    std::string text = std::to_string(value);
    if (value >= 10000 && value <= 99999) return text;
    if (value >= 100000) text = text.substr(text.size() - 5);
    if (text.size() < 5) text.insert(0, 5 - text.size(), '0');
    return text;
}
