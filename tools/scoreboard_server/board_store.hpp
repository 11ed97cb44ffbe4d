#pragma once
// The scoreboard server's boards, kept in one text file of one entry a line ("BOARD INITIALS SCORE
// SECONDS", board and initials percent-encoded) in the order they were accepted. A save appends the
// new line, so it costs the same however large the file is; memory holds each board's best entries.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct TBoardEntry {
    std::string initials;
    int score = 0;
    int timeLeftSecs = 0;
};

// As many entries as a board's reply serves; entries below them are kept in the file only.
constexpr size_t kBoardEntriesKept = 40;

class TBoardStore {
public:
    // Takes the store: the file is resolved through any links once, and from then on only the file
    // they lead to is read, rewritten and appended to, so the links stay. A lock beside it
    // ("<file>.lock", held until the process ends) keeps a second server off the same file. Then the
    // temporary files an interrupted rewrite left beside it are removed and the whole file is read
    // (none yet is an empty store) as the game reads its text files. Damaged lines (any the server
    // would not have accepted, or a last line cut short) are appended to "<file>.bad" and the file is
    // rewritten without them, keeping its mode. Answers "" or why it would not start over the file,
    // which is then left as it is.
    std::string Open(const std::string& path);
    // Appends the entry to the file; "" once it is on the disk, else why not (and nothing added).
    std::string Add(const std::string& board, const TBoardEntry& entry);
    // The board's best entries, highest score first (earlier entries first among equal scores).
    const std::vector<TBoardEntry>& Best(const std::string& board) const;

    // The file the store is kept in, links resolved.
    const std::string& File() const { return path; }
    size_t DamagedLinesSetAside() const { return damagedLines; }
    size_t LeftoversRemoved() const { return leftovers; }

private:
    std::string Lock(const std::string& given);
    void Keep(const std::string& board, const TBoardEntry& entry);

    std::string path;
    int lockFd = -1;
    std::map<std::string, std::vector<TBoardEntry>> boards;
    size_t damagedLines = 0;
    size_t leftovers = 0;
};

// A count as the game sends one: decimal digits without a leading zero, from 0 to 2147483647.
bool ReadCount(const std::string& text, int& value);
// Why the entry could never be on a board, or "" when it could.
std::string EntryFault(const std::string& board, const TBoardEntry& entry);
// The entry as its line of the file, newline included.
std::string StoreLine(const std::string& board, const TBoardEntry& entry);
// Form and file decoding: "+" is a space and %XX a byte.
std::string DecodeFormText(const std::string& text);
