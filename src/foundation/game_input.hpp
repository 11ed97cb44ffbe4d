#pragma once
// The game's inputs merged from the keyboard and every joystick, and the rule by which a joystick
// must come back to its centre after a screen change before any direction counts again.

// Ports from 32 on are not used.
constexpr int kJoyPorts = 32;
// A stick counts as pushed beyond this (strictly).
constexpr float kJoyThreshold = 0.6f;

// 1 for a port whose stick must return to the centre before directions count.
extern int joyNeedsCentre[kJoyPorts];

// 1 for a fire press (buttons 0 and 1 of any joystick, Space, Ctrl, Enter, pad 0); the first press
// found is consumed and later ones stay pending.
int InputFireHit();
// Directions held on the keyboard or any joystick; all 0 while a joystick waits for its centre.
int InputLeft();
int InputRight();
int InputUp();
int InputDown();
// 1 when P was pressed or the game window is in the background.
int InputPause();
int InputFireOrEscape();
// Drops pending fire presses.
void ConsumeFireHit();
// Clears the mark of every marked port seen at its centre; 1 while any marked port is not.
int JoysticksWaitingForCentre();
// Marks every joystick present, then drops pending fire presses.
void MarkJoysticksUncentred();
// Forgets all keyboard, mouse and fire input and marks the joysticks: a screen starts afresh.
void FlushAllInput();
int JoyHasX(int port);
int JoyHasY(int port);
// 1 while either Alt key is held.
int AltDown();
