#pragma once
// The error report (message, date, version, joysticks, the trace list, the notes and the memory in
// use), the support page that carries it, and the exit hook that writes the page at every exit.
#include <string>
#include <vector>

constexpr const char* kSupportSnapshotPath = "data/logs/support_snapshot.htm";

// 1 once the support page has been written in this run.
extern int snapshotWritten;
// The run's build name ("FULL"), printed in the report's version line.
extern std::string buildType;
// The salt of the score and minigame checksums; never written to a log, a note or a report.
extern std::string checksumSalt;
// 1 once start-up has finished (a later exit is no failed start), and once the game ended normally.
extern int startupFinished;
extern int endedNormally;
// What the program ends with: 0, or 1 once the fatal error screen has been shown, so that a script
// or a session manager that started the game sees that it failed.
extern int programExitCode;

std::vector<std::string> BuildErrorReport(const std::string& message);
// Writes the support page with the report of the message, once per run; later calls do nothing.
void WriteSupportSnapshot(const std::string& message);
// Keeps the message of the error that ends the program outside the fatal error screen (a failed
// start-up), for the exit hook's page.
void NoteEndingError(const std::string& message);
// Runs at every exit: writes the page ("Game ended normally." or "Game ended abnormally", followed by
// the noted error when there is one) and, when start-up never finished, tells the player and opens
// the page in the browser.
void OnProgramExit();
// Runs when the display has gone away, in place of the exit hooks: writes the page that says so, and
// nothing that would touch the display.
void OnDisplayLost();
