#pragma once
// The end of every failure path: the fatal error screen apologises, writes the support page, offers
// to open it in the browser and ends the program. Also the handler of the game body's catch-all and a
// blocking debug pause.
#include <exception>
#include <functional>
#include <string>

// Links to the layers above, set by them once they exist: the front end pauses all its sounds and its
// ambient sound; the media loader answers 1 once it has completed loading.
extern std::function<void()> crashPauseSounds;
extern std::function<int()> crashLoadingComplete;

// The fatal error screen for the message. Never returns: it ends in the orderly shutdown.
[[noreturn]] void ShowCrashScreen(const std::string& message);
// A data error: the message, followed by the place being read when a reader has named one.
[[noreturn]] void FatalError(const std::string& message);
// The handler of the catch-all around the game body: the fatal error screen with the caught error's text.
[[noreturn]] void CatchException(std::exception_ptr caught);
// Prints " * message, extras * ", shows "STOP: ..." and waits for Space (Escape ends the program at
// once). Empty extras are left out. Returns 1.
int DebugStop(const std::string& message, const std::string& extra1 = "", const std::string& extra2 = "",
              const std::string& extra3 = "", const std::string& extra4 = "");

// Tools that report a fatal error their own way (on the terminal) in place of the screen: the handler
// gets the message first and must not return (it throws).
void SetFatalErrorHandlerForTools(std::function<void(const std::string&)> handler);
// Tests: called where the screen would end the program; it must not return (a test throws from it).
void SetCrashScreenEndForTests(std::function<void()> end);
