#pragma once
// Files as the game names them. "\" is read as "/", and a name that does not exist as written is
// looked up again without regard to case, one folder at a time (data made on other systems names
// its files in any case). Folder listings are sorted, so every machine walks them in one order.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The path to use on disk: "\" turned into "/", each missing part matched without regard to case.
// Parts that match nothing stay as written.
std::string ResolvePath(const std::string& path);
// True for a name that stays inside its folder: not empty, not "." or "..", no "/", "\" or 0 byte.
bool IsPlainName(const std::string& name);
// Size in bytes, -1 when nothing is there. Folders give a size too.
long FileSizeOf(const std::string& path);
// When the file's bytes last changed, in nanoseconds since 1970; -1 when nothing is there.
int64_t FileChangeTime(const std::string& path);
// The names in a folder without "." and "..", sorted by their upper-cased bytes.
// False when the folder cannot be read.
bool ListFolder(const std::string& path, std::vector<std::string>& names);
// True for a regular file, or a link that leads to one.
bool IsRegularFile(const std::string& path);
// The most bytes a file read whole may hold: far above any file of the game, so that a runaway file
// cannot fill the memory.
constexpr long kMostFileBytes = 128L << 20;
// The whole file, one char per byte. Only a regular file (or a link to one) of at most mostBytes
// is read: a folder, a device or a named pipe is refused, and opening never waits on a pipe. False when
// the file cannot be read, with the reason in `why` ("not a regular file", "more than ... bytes" or
// the system's words).
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& why, long mostBytes = kMostFileBytes);
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& why);
// Writes all the bytes to the descriptor, going on after interrupted and partial writes; false (errno
// set) when a write fails or takes nothing, or the long-work hook cancels it (ECANCELED).
bool WriteAll(int fd, const std::string& bytes);
// The folder the game saves in, "data" under the working directory: no save writes outside it
// through a link.
constexpr const char* kDataFolder = "data";
// True when the path, with every link on it followed, is the data folder or lies inside it.
bool LiesInsideDataFolder(const std::string& path);
// True for a link that leads to something outside the data folder: a save replaces such a link
// rather than writing where it leads, and the profile is not read through it either.
bool IsLinkLeadingOutOfDataFolder(const std::string& path);
// Replaces the file's bytes without ever leaving it half-written: the bytes go to a temporary file in
// the same folder, which is flushed to disk and then renamed over the file. On failure the old file
// is untouched, the temporary file is removed, errno says why and the answer is false. A file that is
// a link leading to a file inside the data folder is replaced where the link leads, and the link
// stays; a link that leads outside it, or nowhere, is itself replaced by the file.
// Synced waits until the bytes are on the disk; logs that are rewritten often skip that wait and are
// still never left half-written.
enum class TDurability { Synced, Unsynced };
bool ReplaceFile(const std::string& path, const std::string& bytes, TDurability durability = TDurability::Synced);
// Removes the temporary files that replacements killed mid-write left in the folder: regular files of
// this user named after a file plus ".tmp-" and six letters or digits (after the named file only, when
// one is given). Links, folders and every other name stay, and a folder that is itself a link is not
// entered. Only safe while nothing is saving; answers how many went.
size_t RemoveInterruptedReplacements(const std::string& folder, const std::string& ofName = "");

// One file of a set replaced together: its name inside the set's folder and its new bytes.
struct TNamedBytes {
    std::string name;
    std::string bytes;
};
// Replaces several files of one folder as one change: a kill at any moment leaves, once the next start
// has run FinishReplacingTogether, every file old or every file new. A journal holding all the new
// files is written whole beside them first, each file is then replaced in turn, and the journal goes
// last. False, with the path that failed (errno says why), when something could not be written; when
// that was one of the files (the journal is already on disk), the journal stays, so the next start
// completes the change.
bool ReplaceFilesTogether(const std::string& folder, const std::vector<TNamedBytes>& files, std::string& failedPath);
// What a start found of a change to a set of files that a kill left unfinished.
enum class TJournalOutcome {
    None,       // no journal, or a damaged one, removed unused: the files are as they were
    Completed,  // every file it names written, the journal removed
    Pending,    // the journal stays for a later start, which will write its files
};
// Completes the change of a journal that a kill left in the folder. A journal that reads, but not as
// a journal of the given names, is damaged and removed unused. One that cannot be read is kept, and
// a file that cannot be written keeps its place in it (the others leave it, so the next start writes
// no file twice): both are Pending, with `why` naming the file and the cause. Each of these is said
// on the standard error stream. Only safe while nothing is saving.
TJournalOutcome FinishReplacingTogether(const std::string& folder, const std::vector<std::string>& names,
                                        std::string& why);
// Asked after every megabyte a read or a write takes, so that a start-up reading or completing a
// large file can still answer a quit request; none by default. When it answers true the work stops
// there and fails with ECANCELED ("Operation canceled"): a write leaves the old file whole.
void SetLongFileWorkHook(std::function<bool()> hook);
// Called between the steps of every replacement (temporary file made, written, renamed, folder synced)
// and after a journal is removed, so that a test can stop a save between any two of them.
void SetReplaceStepHookForTests(std::function<void()> hook);
