/*
 * Merges keyboard keys with joystick axes and buttons into the game's fire, direction and pause
 * inputs. Directions go through Direction, which first asks JoysticksWaitingForCentre.
 * MarkJoysticksUncentred sets joyNeedsCentre for every port, so directions stay 0 until each
 * marked stick is seen back at rest. Fire is read through hit counts, so reading it also consumes
 * the press.
 */
#include "foundation/game_input.hpp"

#include <cmath>
#include <initializer_list>

#include "foundation/window.hpp"
#include "platform/input.hpp"
#include "platform/joystick.hpp"

int joyNeedsCentre[kJoyPorts] = {};

namespace {

constexpr int kFireKeys[] = {vk::SPACE, vk::LCONTROL, vk::RCONTROL, vk::RETURN, vk::NUMPAD0};
// The numpad diagonals count twice: 7 for left and up, 9 for right and up, 1 for left and down, 3
// for right and down.
constexpr int kLeftKeys[] = {vk::LEFT, 'A', vk::NUMPAD0 + 4, vk::NUMPAD0 + 1, vk::NUMPAD0 + 7};
constexpr int kRightKeys[] = {vk::RIGHT, 'D', vk::NUMPAD0 + 6, vk::NUMPAD0 + 3, vk::NUMPAD0 + 9, 'E'};
constexpr int kUpKeys[] = {vk::UP, 'W', vk::NUMPAD0 + 8, vk::NUMPAD0 + 7, vk::NUMPAD0 + 9, vk::OEM_COMMA};
constexpr int kDownKeys[] = {vk::DOWN,       'S', vk::NUMPAD0 + 5, vk::NUMPAD0 + 2, vk::NUMPAD0 + 1,
                             vk::NUMPAD0 + 3, 'O'};

// The joystick ports the game looks at.
int PortCount() { return std::min(JoyCount(), kJoyPorts); }

template <size_t N>
bool AnyHeld(const int (&keys)[N]) {
    for (int key : keys)
        if (InputKeyHeld(key)) return true;
    return false;
}

enum class TAxis { X, Y };

// 1 when a direction is held: a key of the list, or a stick pushed beyond the threshold on the axis
// towards `sign` (-1 left or up, 1 right or down).
template <size_t N>
int Direction(const int (&keys)[N], TAxis axis, int sign) {
    // While a stick waits for its centre, even held keys count for nothing.
    if (JoysticksWaitingForCentre()) return 0;
    for (int port = 0; port < PortCount(); ++port) {
        bool has = axis == TAxis::X ? JoyHasX(port) : JoyHasY(port);
        if (!has) continue;
        float v = axis == TAxis::X ? JoyX(port) : JoyY(port);
        // Strictly beyond the threshold: a stick at exactly 0.6 does not count.
        if (v * float(sign) > kJoyThreshold) return 1;
    }
    return AnyHeld(keys) ? 1 : 0;
}

}  // namespace

int InputFireHit() {
    for (int port = 0; port < PortCount(); ++port) {
        unsigned buttons = JoyButtonCaps(port);
        // Reads only buttons 0 and 1, and only when the port's capability mask reports them.
        for (int button : {0, 1})
            if ((buttons & (1u << button)) && JoyHits(port, button) > 0) return 1;
    }
    for (int key : kFireKeys)
        if (InputKeyHits(key) > 0) return 1;
    return 0;
}

int InputLeft() { return Direction(kLeftKeys, TAxis::X, -1); }
int InputRight() { return Direction(kRightKeys, TAxis::X, 1); }
int InputUp() { return Direction(kUpKeys, TAxis::Y, -1); }
int InputDown() { return Direction(kDownKeys, TAxis::Y, 1); }

int InputPause() { return InputKeyHits('P') > 0 || IsAppInBackground() ? 1 : 0; }

int InputFireOrEscape() {
    if (InputFireHit()) return 1;
    return InputKeyHits(vk::ESCAPE) > 0 ? 1 : 0;
}

void ConsumeFireHit() { InputFireHit(); }

int JoysticksWaitingForCentre() {
    int waiting = 0;
    for (int port = 0; port < PortCount(); ++port) {
        if (!JoyHasX(port)) continue;
        // Centre means both axes inside the threshold and the hat reading -1.
        if (std::fabs(JoyX(port)) < kJoyThreshold && std::fabs(JoyY(port)) < kJoyThreshold && JoyHat(port) == -1) {
            joyNeedsCentre[port] = 0;
        }
        if (joyNeedsCentre[port] == 1) waiting = 1;
    }
    return waiting;
}

void MarkJoysticksUncentred() {
    for (int port = 0; port < PortCount(); ++port) joyNeedsCentre[port] = 1;
    // A fire press made while leaving the old screen is not carried into the new one.
    ConsumeFireHit();
}

void FlushAllInput() {
    MarkJoysticksUncentred();
    InputClearKeys();
    InputClearMouse();
}

int JoyHasX(int port) { return JoyAxisCaps(port) & 1u ? 1 : 0; }
int JoyHasY(int port) { return JoyAxisCaps(port) & 2u ? 1 : 0; }

int AltDown() { return InputKeyHeld(vk::LMENU) || InputKeyHeld(vk::RMENU) ? 1 : 0; }
