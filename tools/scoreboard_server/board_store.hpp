#pragma once
// The scoreboard server's boards: every submitted entry per board name, kept in one text file that is
// replaced whole (written beside it, then renamed over it), so a crash never leaves half a file.
#include <map>
#include <string>
#include <vector>

struct TBoardEntry {
    std::string initials;
    int score = 0;
    int timeLeftSecs = 0;
};

class TBoardStore {
public:
    // Reads the file when it exists; lines it cannot read are skipped.
    explicit TBoardStore(std::string path);
    // Adds the entry and saves the file; false (and nothing added) when the file cannot be written.
    bool Add(const std::string& board, const TBoardEntry& entry);
    // The board's best entries, highest score first (earlier entries first among equal scores).
    std::vector<TBoardEntry> Best(const std::string& board, size_t count) const;

private:
    bool Save() const;

    std::string path;
    std::map<std::string, std::vector<TBoardEntry>> boards;
};

// Form and file decoding: "+" is a space and %XX a byte.
std::string DecodeFormText(const std::string& text);
