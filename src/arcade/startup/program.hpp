#pragma once
// The outer shell of the program: entry, the guarded game body, display set-up, the start-up
// window, the orderly shutdown and opening pages in the browser.
#include <string>

class TMusicSystem;

extern std::string buildType;
extern std::string musicDir;
extern std::string checksumSalt;
extern int startupFinished;
extern int endedNormally;
extern TMusicSystem fmodSystem;

void ProgramEntry();
void ProgramMain();
// The salt of the score and minigame checksums; never written to a log, a note or a report.
std::string BuildChecksumSalt();
void RunGame();
// RunGame inside the catch-all guard: anything thrown out of it goes to the fatal error screen.
void RunGameGuarded();
void WaitForStartButton();
void OpenStartupWindow();
// mode: "" follows the profile, "window" or "fullscreen".
void SetGraphicsMode(const std::string& mode);
int PickColorDepth();
[[noreturn]] void EndProgram();
void HideTaskbar();
void ShowTaskbar();
void OpenUrlWithNotice(const std::string& url);
// The start-up steps between the first steps of ProgramMain and its last ones.
void RunStartupSequence();
