#pragma once
// Joysticks by port: ports 0..JoyCount()-1 in the order the devices appeared, at most 32. A port
// keeps its number for the whole run; a removed device answers "no axes, no buttons". Motion
// sensors and accelerometers are not joysticks here (they rest off-centre and would hold a
// direction for good).
#include <string>

union SDL_Event;

constexpr int kMaxJoystickPorts = 32;

// Starts the joystick subsystem; devices arrive (now and when plugged in later) as events.
void InitJoysticks();

int JoyCount();
std::string JoyName(int port);
// Bit 0: an X axis, bit 1: a Y axis.
unsigned JoyAxisCaps(int port);
// Bit b for each button b the device has (buttons 0..31).
unsigned JoyButtonCaps(int port);
// Axes 0 and 1 in -1..1 (0 without the axis).
float JoyX(int port);
float JoyY(int port);
// The first hat: -1 when released (or absent), else its direction in hundredths of a degree
// clockwise from up (0, 4500, ... 31500).
int JoyHat(int port);
// Presses of the button since its previous query (the query resets the count).
int JoyHits(int port, int button);

// True for names of motion-sensor and accelerometer devices.
bool IsMotionSensorName(const std::string& name);
// Called by the event pump for joystick events.
void HandleJoystickEvent(const SDL_Event& event);

// Scripted joysticks for tests: a device appears, moves and is pressed as if SDL had reported it.
// Returns the new port, or -1 when the device is left out or every port is taken.
int InjectJoystickAdded(const std::string& name, int axes, int buttons, int hats);
void InjectJoystickRemoved(int port);
void InjectJoystickAxis(int port, int axis, float value);
void InjectJoystickHat(int port, int hatValue);
void InjectJoystickButton(int port, int button);
// Forgets every port.
void ResetJoysticksForTests();
