/*
 * Range-checks a class number against the class count. Any number outside 0 to count - 1 stops
 * with a fatal error.
 */
#include "minigame/config/class_number.hpp"

#include <string>

#include "foundation/crash_screen.hpp"

int32_t CheckClassNumber(int32_t n, int32_t count) {
    if (n < 0 || n >= count)
        FatalError("classNum too high: " + std::to_string(n) + " > " + std::to_string(int64_t(count) - 1));
    return n;
}
