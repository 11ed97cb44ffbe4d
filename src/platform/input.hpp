#pragma once
// Window events and the keyboard, by Windows virtual-key code (the numbers the game logic uses),
// the mouse buttons, typed characters, the close request and focus.
#include <functional>
#include <string>

namespace vk {
constexpr int BACK = 8, TAB = 9, RETURN = 13, ESCAPE = 27, SPACE = 32;
constexpr int LEFT = 37, UP = 38, RIGHT = 39, DOWN = 40;
constexpr int NUMPAD0 = 96;  // NUMPAD0 + n for the pad's digit n
constexpr int F1 = 112;      // F1 + n - 1 for Fn
constexpr int F4 = 115, F12 = 123;
constexpr int LSHIFT = 160, RSHIFT = 161, LCONTROL = 162, RCONTROL = 163, LMENU = 164, RMENU = 165;
constexpr int OEM_PLUS = 187, OEM_COMMA = 188, OEM_MINUS = 189, OEM_PERIOD = 190;
constexpr int COUNT = 256;
}  // namespace vk

// Reads every pending window event into the input state. Input queries, presents and sleeps call it.
void PumpEvents();

// Presses of the key since its previous query (the query resets the count); auto-repeat does not count.
int InputKeyHits(int vkCode);
bool InputKeyHeld(int vkCode);
// Forgets key states, press counts and typed characters.
void InputClearKeys();

// Presses of mouse button 1 (left), 2 (right) or 3 (middle) since the previous query.
int InputMouseHits(int button);
void InputClearMouse();
void ShowPointer();
void HidePointer();

// The next typed character (Backspace is 8), or 0 when none is waiting.
int InputNextChar();

// True when the user asked to close the window since the previous query.
bool AppCloseRequested();
// From now on a hang-up signal (the terminal closed) is a close request, unless it is ignored.
void TreatHangUpAsCloseRequest();
// True while the game window has the input focus.
bool AppHasFocus();

// The virtual-key code of an SDL key event, or 0 for keys the game does not know.
int VirtualKeyFromSdl(int sdlKeycode, int sdlScancode);

// Scripted input for tests and the play harness: fed in as if the window had reported it.
void InjectKeyDown(int vkCode);
void InjectKeyUp(int vkCode);
void InjectKeyPress(int vkCode);  // down and up
void InjectMouseDown(int button);
void InjectChar(int ch);
void InjectCloseRequest();
void InjectFocus(bool hasFocus);
// Called at the start of every event pump; the play harness feeds its script from here.
void SetPumpHook(std::function<void()> hook);
