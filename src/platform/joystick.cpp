/*
 * Keeps one record per joystick in a vector that only grows until the test reset, so a port's
 * index stays fixed. Devices are opened by OpenDevice at start-up and on device-added events.
 * HandleJoystickEvent, called from the event pump, finds the port by SDL instance ID and updates
 * its axes, first hat and button press counts. The Joy queries read these records by port, some of
 * them pumping events first, and the Inject functions write the same records with no SDL device
 * behind them.
 */
#include "platform/joystick.hpp"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

#include "platform/input.hpp"

namespace {

// hat holds hundredths of a degree, with -1 for released. hits counts presses per button since the
// last JoyHits. device stays null for injected ports, and present turns false on removal while the
// record stays.
struct TJoyPort {
    std::string name;
    int axes = 0, buttons = 0, hats = 0;
    float x = 0, y = 0;
    int hat = -1;
    std::array<int, 32> hits{};
    SDL_Joystick* device = nullptr;
    SDL_JoystickID instance = -1;
    bool present = true;
};

std::vector<TJoyPort> ports;

TJoyPort* Port(int port) {
    // Removed ports answer null, so every query returns its empty value for them.
    if (port < 0 || port >= int(ports.size()) || !ports[size_t(port)].present) return nullptr;
    return &ports[size_t(port)];
}

TJoyPort* PortOfInstance(SDL_JoystickID id) {
    for (TJoyPort& p : ports)
        if (p.present && p.device && p.instance == id) return &p;
    return nullptr;
}

int AddPort(const std::string& name, int axes, int buttons, int hats) {
    if (IsMotionSensorName(name) || int(ports.size()) >= kMaxJoystickPorts) return -1;
    TJoyPort p;
    p.name = name;
    p.axes = std::max(axes, 0);
    // At most 32 buttons, the size of hits and of the JoyButtonCaps mask.
    p.buttons = std::clamp(buttons, 0, 32);
    p.hats = std::max(hats, 0);
    ports.push_back(p);
    return int(ports.size()) - 1;
}

void OpenDevice(int index) {
    if (int(ports.size()) >= kMaxJoystickPorts) return;
    const char* name = SDL_JoystickNameForIndex(index);
    if (IsMotionSensorName(name ? name : "")) return;
    // Devices present at start-up are also announced by an event.
    if (PortOfInstance(SDL_JoystickGetDeviceInstanceID(index))) return;
    SDL_Joystick* device = SDL_JoystickOpen(index);
    if (!device) return;
    int port = AddPort(name ? name : "", SDL_JoystickNumAxes(device), SDL_JoystickNumButtons(device),
                       SDL_JoystickNumHats(device));
    // If AddPort refuses the device, it is closed again rather than left open without a port.
    if (port < 0) {
        SDL_JoystickClose(device);
        return;
    }
    ports[size_t(port)].device = device;
    // Events name the device by this instance ID, not by the index used to open it.
    ports[size_t(port)].instance = SDL_JoystickInstanceID(device);
}

void SetAxis(TJoyPort& p, int axis, float value) {
    // Only axes 0 and 1 are kept; values from other axes are dropped after clamping.
    value = std::clamp(value, -1.0f, 1.0f);
    if (axis == 0) p.x = value;
    if (axis == 1) p.y = value;
}

// A centred hat and any diagonal combination not listed give -1.
int HatDegrees(int sdlHat) {
    switch (sdlHat) {
        case SDL_HAT_UP: return 0;
        case SDL_HAT_RIGHTUP: return 4500;
        case SDL_HAT_RIGHT: return 9000;
        case SDL_HAT_RIGHTDOWN: return 13500;
        case SDL_HAT_DOWN: return 18000;
        case SDL_HAT_LEFTDOWN: return 22500;
        case SDL_HAT_LEFT: return 27000;
        case SDL_HAT_LEFTUP: return 31500;
        default: return -1;
    }
}

void Press(TJoyPort& p, int button) {
    if (button >= 0 && button < p.buttons) ++p.hits[size_t(button)];
}

}  // namespace

void InitJoysticks() {
    if (SDL_WasInit(SDL_INIT_JOYSTICK)) return;
    SDL_SetHint(SDL_HINT_ACCELEROMETER_AS_JOYSTICK, "0");
    // Lets joystick events arrive while the window lacks focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) return;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) OpenDevice(i);
}

bool IsMotionSensorName(const std::string& name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find("motion sensor") != std::string::npos || lower.find("accelerometer") != std::string::npos;
}

void HandleJoystickEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_JOYDEVICEADDED:
            OpenDevice(e.jdevice.which);
            break;
        case SDL_JOYDEVICEREMOVED:
            if (TJoyPort* p = PortOfInstance(e.jdevice.which)) {
                SDL_JoystickClose(p->device);
                // The record stays with present false. AddPort always appends, so this port number
                // is never reused.
                p->device = nullptr;
                p->present = false;
            }
            break;
        case SDL_JOYAXISMOTION:
            // SDL axis values run -32768..32767, so the lowest value comes out just under -1,
            // which SetAxis clamps.
            if (TJoyPort* p = PortOfInstance(e.jaxis.which)) SetAxis(*p, e.jaxis.axis, float(e.jaxis.value) / 32767.0f);
            break;
        case SDL_JOYHATMOTION:
            // Only the first hat is tracked.
            if (TJoyPort* p = PortOfInstance(e.jhat.which); p && e.jhat.hat == 0) p->hat = HatDegrees(e.jhat.value);
            break;
        case SDL_JOYBUTTONDOWN:
            if (TJoyPort* p = PortOfInstance(e.jbutton.which)) Press(*p, e.jbutton.button);
            break;
        default:
            break;
    }
}

int JoyCount() {
    PumpEvents();
    return int(ports.size());
}

std::string JoyName(int port) {
    TJoyPort* p = Port(port);
    return p ? p->name : std::string();
}

unsigned JoyAxisCaps(int port) {
    TJoyPort* p = Port(port);
    if (!p) return 0;
    return (p->axes >= 1 ? 1u : 0u) | (p->axes >= 2 ? 2u : 0u);
}

unsigned JoyButtonCaps(int port) {
    TJoyPort* p = Port(port);
    if (!p || p->buttons == 0) return 0;
    // For example, 3 buttons give (1 << 3) - 1 = 7. The 32-button case is handled apart because
    // shifting by 32 is undefined.
    return p->buttons >= 32 ? 0xFFFFFFFFu : (1u << p->buttons) - 1;
}

float JoyX(int port) {
    PumpEvents();
    TJoyPort* p = Port(port);
    return p && p->axes >= 1 ? p->x : 0;
}

float JoyY(int port) {
    PumpEvents();
    TJoyPort* p = Port(port);
    return p && p->axes >= 2 ? p->y : 0;
}

int JoyHat(int port) {
    PumpEvents();
    TJoyPort* p = Port(port);
    return p && p->hats > 0 ? p->hat : -1;
}

int JoyHits(int port, int button) {
    PumpEvents();
    TJoyPort* p = Port(port);
    // Checked against the array size rather than the device's button count; Press never counts
    // buttons the device lacks.
    if (!p || button < 0 || button >= 32) return 0;
    int n = p->hits[size_t(button)];
    p->hits[size_t(button)] = 0;
    return n;
}

int InjectJoystickAdded(const std::string& name, int axes, int buttons, int hats) {
    return AddPort(name, axes, buttons, hats);
}

void InjectJoystickRemoved(int port) {
    if (TJoyPort* p = Port(port)) p->present = false;
}

void InjectJoystickAxis(int port, int axis, float value) {
    if (TJoyPort* p = Port(port)) SetAxis(*p, axis, value);
}

void InjectJoystickHat(int port, int hatValue) {
    // Stored as given, in the same hundredths-of-a-degree form JoyHat returns, with no conversion.
    if (TJoyPort* p = Port(port)) p->hat = hatValue;
}

void InjectJoystickButton(int port, int button) {
    if (TJoyPort* p = Port(port)) Press(*p, button);
}

void ResetJoysticksForTests() {
    for (TJoyPort& p : ports)
        if (p.device) SDL_JoystickClose(p.device);
    ports.clear();
}
