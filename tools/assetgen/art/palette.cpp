#include "art/palette.hpp"

#include <stdexcept>
#include <string>

#include "art/canvas.hpp"

namespace {
struct TEntry {
    char letter;
    unsigned rgb;
};
constexpr TEntry kPalette[] = {
    // neon and UI accents
    {'c', 0x3ED6FF}, {'y', 0xFFF000}, {'a', 0xFFDF36}, {'o', 0xFF8C00}, {'r', 0xD81010}, {'m', 0xB410B4},
    {'b', 0x1010D8}, {'g', 0x10B410},
    // night floor and walls
    {'N', 0x080834}, {'I', 0x16165A}, {'J', 0x2A2A8C}, {'U', 0x2B1040},
    // woods and metals
    {'W', 0x4A2814}, {'X', 0x8A5428}, {'Y', 0xC8893E}, {'S', 0x363C58}, {'T', 0x6E7894}, {'L', 0xB4BED6},
    // skin and hero
    {'s', 0xF5B78C}, {'t', 0xC47650}, {'h', 0xB8461A}, {'e', 0x2F56C8}, {'E', 0x1B2A6E}, {'q', 0x7A0A1E},
    // the virus on screen
    {'v', 0x00D800}, {'w', 0x9CFF6A}, {'d', 0x005A10},
    // UI text and panels
    {'Z', 0xFFFFFF}, {'u', 0x38418D}, {'P', 0x08086C},
    // ink and CRT glass
    {'K', 0x0A0A14}, {'k', 0x000000},
    // the tint ramp
    {'0', 0x101010}, {'1', 0x303030}, {'2', 0x505050}, {'3', 0x707070}, {'4', 0x909090}, {'5', 0xB0B0B0},
    {'6', 0xD8D8D8}, {'7', 0xFFFFFF},
};
}  // namespace

bool IsPaletteLetter(char letter) {
    if (letter == '.') return true;
    for (const auto& e : kPalette)
        if (e.letter == letter) return true;
    return false;
}

unsigned Pal(char letter) {
    if (letter == '.') return 0;
    for (const auto& e : kPalette)
        if (e.letter == letter) return 0xFF000000u | e.rgb;
    throw std::runtime_error(std::string("not a palette letter: '") + letter + "'");
}
