#pragma once
// The outer shell of the program: entry, the guarded game body, display set-up, the start-up
// window, the orderly shutdown and opening pages in the browser.
#include <string>

class TMusicSystem;

extern std::string musicDir;
extern TMusicSystem fmodSystem;

void ProgramEntry();
void ProgramMain();
// The random generator's seed for this launch, different from one launch to the next.
unsigned LaunchSeed();
// The salt of the checksums, built once at start-up into checksumSalt.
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
// The frame routine's links up: a closed window ends the program, and the front end's music is
// kept up once a frame.
void InstallFrameHooks();
void HideTaskbar();
void ShowTaskbar();
void OpenUrlWithNotice(const std::string& url);
// Later image loads unmasked and unfiltered (crisp), alpha blending: the start-up window's defaults.
void UseStartupDrawDefaults();
// Everything program-wide, in one fixed order: the embedded files, the rule tables, the run's globals, the profile with
// its defaults, the tuning values, the shared media through the loader. drawLoadingScreen: the
// game's own start-up in its start-up window with the loading screen, behind the single-instance
// lock, with the exit hook, reading the player's profile files last. Without it, the form tools and
// tests share: the 800x600 display, a silent loader, the profile's defaults, neither lock nor exit
// hook (several run side by side). The working directory holds game/ and data/.
void RunStartupSequence(bool drawLoadingScreen);
