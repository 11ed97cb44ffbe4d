#pragma once
// Files as the game names them. "\" is read as "/", and a name that does not exist as written is
// looked up again without regard to case, one folder at a time (data made on other systems names
// its files in any case). Folder listings are sorted, so every machine walks them in one order.
#include <string>
#include <vector>

// The path to use on disk: "\" turned into "/", each missing part matched without regard to case.
// Parts that match nothing stay as written.
std::string ResolvePath(const std::string& path);
// Size in bytes, -1 when nothing is there. Folders give a size too.
long FileSizeOf(const std::string& path);
// The names in a folder without "." and "..", sorted by their upper-cased bytes.
// False when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<std::string>& names);
// The whole file, one char per byte. False when it cannot be opened or read.
bool ReadWholeFile(const std::string& path, std::string& bytes);
// Replaces the file's bytes without ever leaving it half-written: the bytes go to a temporary file in
// the same folder, which is flushed to disk and then renamed over the file. On failure the old file
// is untouched, the temporary file is removed and the answer is false.
// Synced waits until the bytes are on the disk; logs that are rewritten often skip that wait and are
// still never left half-written.
enum class TDurability { Synced, Unsynced };
bool ReplaceFile(const std::string& path, const std::string& bytes, TDurability durability = TDurability::Synced);
// Removes the temporary files that replacements killed mid-write left in the folder: regular files of
// this user named after a file plus ".tmp-" and six letters or digits. Links, folders and every other
// name stay, and a folder that is itself a link is not entered. Only safe while nothing is saving.
void RemoveInterruptedReplacements(const std::string& folder);
