#include "board_store.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "arcade/scoreboard/board_reply.hpp"
#include "foundation/line_files.hpp"
#include "foundation/number_text.hpp"
#include "platform/file_system.hpp"

namespace {

constexpr size_t kMaxBoardName = 64;
constexpr size_t kMaxInitials = 16;

std::string Failure(const std::string& what, const std::string& file) {
    return what + " " + file + ": " + std::strerror(errno);
}

// Appends the text and waits until it is on the disk; on failure the file is cut back to its old
// length, so it never ends in half a line. Without that length nothing is written. "" or what failed.
std::string AppendDurably(const std::string& file, const std::string& text, mode_t newMode) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, newMode);
    if (fd < 0) return Failure("cannot open", file);
    struct stat st{};
    std::string failure;
    if (::fstat(fd, &st) != 0) {
        failure = Failure("cannot write to", file);
    } else if (!WriteAll(fd, text) || ::fsync(fd) != 0) {
        failure = Failure("cannot write to", file);
        if (::ftruncate(fd, st.st_size) != 0) failure += " (and cannot cut it back)";
    }
    if (::close(fd) != 0 && failure.empty()) failure = Failure("cannot write to", file);
    return failure;
}

// Where the path leads through every link, or the path itself while nothing is there.
std::string RealFile(const std::string& file) {
    char* real = ::realpath(file.c_str(), nullptr);
    if (!real) return file;
    const std::string leadsTo = real;
    std::free(real);
    return leadsTo;
}

std::string FolderPart(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

std::string NamePart(const std::string& file) { return file.substr(file.rfind('/') + 1); }

// The line's fields between runs of blanks.
std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    size_t at = 0;
    while ((at = line.find_first_not_of(" \t", at)) != std::string_view::npos) {
        const size_t end = std::min(line.find_first_of(" \t", at), line.size());
        fields.emplace_back(line.substr(at, end - at));
        at = end;
    }
    return fields;
}

// The file's entry, or false when the line is damaged.
bool ReadStoreLine(std::string_view line, std::string& board, TBoardEntry& entry) {
    const std::vector<std::string> fields = Fields(line);
    if (fields.size() != 4) return false;
    board = DecodeFormText(fields[0]);
    entry.initials = DecodeFormText(fields[1]);
    return ReadCount(fields[2], entry.score) && ReadCount(fields[3], entry.timeLeftSecs) && EntryFault(board, entry).empty();
}

}  // namespace

bool ReadCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > 10 || (text[0] == '0' && text.size() > 1)) return false;
    long long number = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number > INT_MAX) return false;
    value = int(number);
    return true;
}

std::string EntryFault(const std::string& board, const TBoardEntry& entry) {
    if (board.empty() || board.size() > kMaxBoardName) return "bad board name";
    // Initials go back into the reply lines, so they hold nothing that could break a line apart.
    if (entry.initials.empty() || entry.initials.size() > kMaxInitials) return "bad initials";
    for (char c : entry.initials)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return "bad initials";
    return "";
}

std::string StoreLine(const std::string& board, const TBoardEntry& entry) {
    return PercentEncodeSegment(board) + " " + PercentEncodeSegment(entry.initials) + " " +
           std::to_string(entry.score) + " " + std::to_string(entry.timeLeftSecs) + "\n";
}

std::string DecodeFormText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string TBoardStore::Open(const std::string& given) {
    // Resolved once, so that a store that is a link keeps it: every read, rewrite and append goes
    // to the file it leads to.
    path = RealFile(given);
    struct stat st{};
    const bool exists = ::stat(path.c_str(), &st) == 0;
    if (!exists && errno != ENOENT) return Failure("cannot read the store", given);
    // Anything but a file (a folder, a pipe that would never end) is no store.
    if (exists && !S_ISREG(st.st_mode)) return "cannot read the store " + given + ": not a file";
    std::string failure = Lock(given);
    if (!failure.empty()) return failure;
    for (const std::string& place : std::set<std::string>{given, path})
        leftovers += RemoveInterruptedReplacements(FolderPart(place), NamePart(place));
    if (!exists) return "";

    std::string bytes, why;
    if (!ReadWholeFile(path, bytes, why)) return "cannot read the store " + given + ": " + why;
    // Read as the game reads its text files: a byte-order mark is no part of the first line.
    const std::vector<std::string> lines = SplitTextLines(bytes);
    const bool endsWhole = bytes.ends_with('\n') || bytes.ends_with('\r');
    std::string good, damaged;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const bool whole = i + 1 < lines.size() || endsWhole;
        std::string board;
        TBoardEntry entry;
        if (whole && line.find_first_not_of(" \t") == std::string::npos) continue;
        if (whole && ReadStoreLine(line, board, entry)) {
            good.append(line).append("\n");
            Keep(board, entry);
        } else {
            damaged.append(line).append("\n");
            damagedLines += 1;
        }
    }
    if (damagedLines == 0) return "";
    failure = AppendDurably(path + ".bad", damaged, st.st_mode & 0777);
    if (!failure.empty()) return failure + "; the damaged lines of the store cannot be set aside";
    if (!ReplaceFile(path, good)) return Failure("cannot rewrite the store", path);
    return "";
}

std::string TBoardStore::Lock(const std::string& given) {
    const std::string lockFile = path + ".lock";
    lockFd = ::open(lockFile.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (lockFd >= 0 && ::flock(lockFd, LOCK_EX | LOCK_NB) == 0) return "";
    if (errno == EWOULDBLOCK)
        return "the store " + given + " is in use by another scoreboard server (it holds " + lockFile + ")";
    return Failure("cannot lock the store " + given + " with", lockFile);
}

std::string TBoardStore::Add(const std::string& board, const TBoardEntry& entry) {
    std::string failure = AppendDurably(path, StoreLine(board, entry), 0666);
    if (failure.empty()) Keep(board, entry);
    return failure;
}

const std::vector<TBoardEntry>& TBoardStore::Best(const std::string& board) const {
    static const std::vector<TBoardEntry> none;
    auto found = boards.find(board);
    return found == boards.end() ? none : found->second;
}

void TBoardStore::Keep(const std::string& board, const TBoardEntry& entry) {
    std::vector<TBoardEntry>& best = boards[board];
    auto at = std::upper_bound(best.begin(), best.end(), entry,
                               [](const TBoardEntry& a, const TBoardEntry& b) { return a.score > b.score; });
    if (at - best.begin() >= std::ptrdiff_t(kBoardEntriesKept)) return;
    best.insert(at, entry);
    if (best.size() > kBoardEntriesKept) best.pop_back();
}
