#include "platform/joystick.hpp"

#include <SDL.h>

#include <vector>

namespace {

std::vector<SDL_Joystick*> ports;

// Opens the joystick subsystem and the devices present, once.
std::vector<SDL_Joystick*>& Ports() {
    static bool opened = false;
    if (opened) return ports;
    opened = true;
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return ports;
    for (int i = 0; i < SDL_NumJoysticks() && int(ports.size()) < kMaxJoystickPorts; ++i)
        if (SDL_Joystick* j = SDL_JoystickOpen(i)) ports.push_back(j);
    return ports;
}

SDL_Joystick* Port(int port) {
    auto& p = Ports();
    return port >= 0 && port < int(p.size()) ? p[size_t(port)] : nullptr;
}

}  // namespace

int JoyCount() { return int(Ports().size()); }

std::string JoyName(int port) {
    SDL_Joystick* j = Port(port);
    const char* name = j ? SDL_JoystickName(j) : nullptr;
    return name ? name : "";
}

unsigned JoyAxisCaps(int port) {
    SDL_Joystick* j = Port(port);
    int axes = j ? SDL_JoystickNumAxes(j) : 0;
    return (axes >= 1 ? 1u : 0u) | (axes >= 2 ? 2u : 0u);
}

unsigned JoyButtonCaps(int port) {
    SDL_Joystick* j = Port(port);
    int buttons = j ? SDL_JoystickNumButtons(j) : 0;
    if (buttons >= 32) return 0xFFFFFFFFu;
    return buttons > 0 ? (1u << buttons) - 1u : 0u;
}
