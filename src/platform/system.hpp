#pragma once
// Process-level services: the working directory, the data folders, the single-instance lock,
// opening a page in the browser and the memory in use.
#include <functional>
#include <string>
#include <vector>

#include "platform/file_system.hpp"

// Makes the executable's folder the working directory. Returns false when it cannot be found.
bool SetWorkingDirectoryToExecutable();
// The files of the player's profile in data/profiles/default: the set a clean slate writes together.
inline const std::vector<std::string> kProfileFileNames = {"options.dat", "state.dat", "vrs.dat", "treasures.dat",
                                                           "score.dat"};
// Creates data/logs, data/profiles/default and data/screenshots under the working directory,
// completes the set of profile files that a clean slate killed mid-way left a journal for, and
// removes the temporary files that saves killed mid-write left in them. Pending, with `why`, when the
// journal could not be completed and stays for a later start.
TJournalOutcome CreateDataFolders(std::string& why);
TJournalOutcome CreateDataFolders();

// Takes the two locks that keep a second copy of the game out: one on the data folder itself (made
// when missing), so that no two copies ever share a profile, and one for the user's session (a file
// of that name in XDG_RUNTIME_DIR). False, with the reason in `heldBy`, when another running process
// holds either, or when the data folder cannot be locked at all. A session lock that cannot be had is
// said on the standard error stream and the data folder's lock alone keeps copies apart. The locks
// are held until the process ends.
bool AcquireInstanceLock(const std::string& name, std::string& heldBy);

// Turns a URL or a local file into what the browser is given: http and https URLs pass unchanged, an
// existing local file becomes an absolute file:// URI; anything else gives "".
std::string BrowserTarget(const std::string& urlOrPath);
// Opens a URL or a local file in the desktop's browser (xdg-open with an argument list, no shell),
// without waiting for it. Returns false when the target was refused or the opener could not start.
bool SysOpenUrl(const std::string& urlOrPath);
// Tests: replaces the program started by SysOpenUrl (it receives the argument vector).
void SetUrlOpenerForTests(std::function<bool(const std::vector<std::string>&)> opener);

// Bytes of heap memory in use.
long SysMemoryInUse();
