#pragma once
// Joystick ports as the game counts them: 0 to JoyCount() - 1, at most 32. Motion sensors and
// accelerometers are not joysticks here.
#include <string>

constexpr int kMaxJoystickPorts = 32;

int JoyCount();
std::string JoyName(int port);
// Bit 0 when the port has an X axis, bit 1 when it has a Y axis.
unsigned JoyAxisCaps(int port);
// Bit b when the port has button b (buttons 0 to 31).
unsigned JoyButtonCaps(int port);
