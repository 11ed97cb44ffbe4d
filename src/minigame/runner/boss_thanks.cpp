/*
 * Defines the four line arrays of the boss thank-you message and fills them from one flat table
 * that holds four lines per variant.
 */
#include "minigame/runner/boss_thanks.hpp"

std::array<std::string, 3> bossThanksLine1, bossThanksLine2, bossThanksLine3, bossThanksLine4;

namespace {
// Variant 0 lines 1 to 4, then variant 1, then variant 2.
const char* const kThanks[12] = {
    "THANK YOU FOR DEFEATING THE", "REBELS, JOYSTICK PELLOX!!",       "PLEASE STAY AND JOIN MY",
    "... BAND OF EVIL ALIENS!",    "THANK YOU FOR SHOWING US",        "DEMOCRACY, JOYSTICK PELLOXSKI!!",
    "PLEASE STAY WITH US",         "... IN MOTHER RUSSIA!",           "THANKS FOR ERASING MY",
    "MEMORY, JOYSTICK PELLOX!!",   "PLEASE STAY AND RE-PROGRAM",      "... THE SCHOOL DATABASE!",
};
}  // namespace

void InitBossThanks() {
    for (int v = 0; v < 3; ++v) {
        // Variant v takes entries 4v to 4v+3 of kThanks, so variant 2 starts at entry 8.
        bossThanksLine1[v] = kThanks[4 * v];
        bossThanksLine2[v] = kThanks[4 * v + 1];
        bossThanksLine3[v] = kThanks[4 * v + 2];
        bossThanksLine4[v] = kThanks[4 * v + 3];
    }
}
