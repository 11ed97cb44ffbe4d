#pragma once
// Process-level services: the working directory, the data folders, the single-instance lock,
// opening a page in the browser, the message box and the memory in use.
#include <functional>
#include <string>
#include <vector>

// Makes the executable's folder the working directory. Returns false when it cannot be found.
bool SetWorkingDirectoryToExecutable();
// Creates data/logs, data/profiles/default and data/screenshots under the working directory,
// completes the sets of files that saves killed mid-way left a journal for, and removes the temporary
// files that saves killed mid-write left in them. True when that completed a set of profile files.
bool CreateDataFolders();

// Takes the two locks of that name that keep a second copy of the game out: one on the data folder
// (a lock file in it, created with the folder when missing), so that no two copies ever share a
// profile, and one for the user's session. False when another running process holds either, with
// the reason in `heldBy`. The locks are held until the process ends. Where a lock cannot be had at
// all (a read-only folder), the game is not kept out.
bool AcquireInstanceLock(const std::string& name, std::string& heldBy);

// Turns a URL or a local file into what the browser is given: http and https URLs pass unchanged, an
// existing local file becomes an absolute file:// URI; anything else gives "".
std::string BrowserTarget(const std::string& urlOrPath);
// Opens a URL or a local file in the desktop's browser (xdg-open with an argument list, no shell),
// without waiting for it. Returns false when the target was refused or the opener could not start.
bool SysOpenUrl(const std::string& urlOrPath);
// Tests: replaces the program started by SysOpenUrl (it receives the argument vector).
void SetUrlOpenerForTests(std::function<bool(const std::vector<std::string>&)> opener);

// An information message box with an OK button; also printed to the standard error stream.
void SysMessageBox(const std::string& caption, const std::string& text);

// Bytes of heap memory in use.
long SysMemoryInUse();
