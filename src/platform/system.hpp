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
// files that saves killed mid-write left in them.
void CreateDataFolders();

// Takes the machine-wide (per user) lock of that name. Returns false when another running process
// holds it. The lock is held until the process ends; nothing is written.
bool AcquireInstanceLock(const std::string& name);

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
