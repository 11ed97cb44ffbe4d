#pragma once
// The window and system services of the game: the single-instance lock, centring, the start-up
// window's look, the window icon and the focus test.
#include <string>

// A window rectangle: left, top, right, bottom.
struct TRect {
    int L = 0, T = 0, R = 0, B = 0;
};

// Ends the program at once (exit code 0), saying why on the standard error stream, when another
// running copy holds the lock of that name.
void EnsureSingleInstance(const std::string& name);
// Centres the game window on the desktop. There is one window, so both forms act on it.
void CenterActiveWindow();
void CenterWindow();
// Window managers give every window its minimize box; nothing to add here.
void AddMinimizeBox();
// Uses the first image of an .ico file as the window's icon (PNG and 32-bit BMP entries).
void SetWindowIconFromFile(const std::string& path);
// 1 when the game window does not have the input focus, else 0.
int IsAppInBackground();
// Makes the window caption-less, centred on the desktop and topmost, at the current display size.
void MakeSplashWindow();
