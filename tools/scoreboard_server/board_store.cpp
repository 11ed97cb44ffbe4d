#include "board_store.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>

#include "arcade/scoreboard/board_reply.hpp"
#include "platform/file_system.hpp"

namespace {

constexpr size_t kMaxBoardName = 64;
constexpr size_t kMaxInitials = 16;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

std::string Failure(const std::string& what, const std::string& file) {
    return what + " " + file + ": " + std::strerror(errno);
}

bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

// Appends the text and waits until it is on the disk; on failure the file is cut back to its old
// length, so it never ends in half a line. "" or what failed.
std::string AppendDurably(const std::string& file, const std::string& text, mode_t newMode) {
    int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, newMode);
    if (fd < 0) return Failure("cannot open", file);
    struct stat st{};
    bool ok = ::fstat(fd, &st) == 0 && WriteAll(fd, text) && ::fsync(fd) == 0;
    std::string failure = ok ? "" : Failure("cannot write to", file);
    if (!ok && ::ftruncate(fd, st.st_size) != 0) failure += " (and cannot cut it back)";
    if (::close(fd) != 0 && ok) failure = Failure("cannot write to", file);
    return failure;
}

// The whole file; false (errno set) when it cannot be read.
bool ReadAll(const std::string& file, std::string& bytes) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char chunk[65536];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0 || (n < 0 && errno == EINTR)) {
        if (n > 0) bytes.append(chunk, size_t(n));
    }
    const int readError = errno;
    ::close(fd);
    errno = readError;
    return n == 0;
}

std::string FolderPart(const std::string& file) {
    const size_t slash = file.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : file.substr(0, slash);
}

std::string NamePart(const std::string& file) { return file.substr(file.rfind('/') + 1); }

// Removes this user's regular files named "<file>.tmp-" and six letters or digits: what a rewrite
// killed before its rename leaves. Answers how many went.
size_t RemoveLeftoverTemporaries(const std::string& file) {
    const std::string folder = FolderPart(file), prefix = NamePart(file) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    std::vector<std::string> leftovers;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        struct stat st{};
        if (name.size() == prefix.size() + 6 && name.starts_with(prefix) &&
            std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); }) &&
            ::fstatat(::dirfd(dir), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid()) {
            leftovers.push_back(name);
        }
    }
    size_t removed = 0;
    for (const std::string& name : leftovers) removed += ::unlinkat(::dirfd(dir), name.c_str(), 0) == 0;
    ::closedir(dir);
    return removed;
}

// The line's fields between runs of blanks.
std::vector<std::string> Fields(std::string_view line) {
    std::vector<std::string> fields;
    size_t at = 0;
    while ((at = line.find_first_not_of(" \t\r", at)) != std::string_view::npos) {
        const size_t end = std::min(line.find_first_of(" \t\r", at), line.size());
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

std::string TBoardStore::Open(const std::string& file) {
    path = file;
    std::set<std::string> places{file};
    if (char* real = ::realpath(file.c_str(), nullptr)) {
        places.insert(real);
        std::free(real);
    }
    for (const std::string& place : places) leftovers += RemoveLeftoverTemporaries(place);

    struct stat st{};
    if (::stat(file.c_str(), &st) != 0) {
        if (errno == ENOENT) return "";
        return Failure("cannot read the store", file);
    }
    // Anything but a file (a folder, a pipe that would never end) is no store.
    if (!S_ISREG(st.st_mode)) return "cannot read the store " + file + ": not a file";
    std::string bytes;
    if (!ReadAll(file, bytes)) return Failure("cannot read the store", file);

    std::string good, damaged;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\n', start);
        const bool whole = end != std::string::npos;
        const std::string_view line = std::string_view(bytes).substr(start, whole ? end - start : std::string::npos);
        start = whole ? end + 1 : bytes.size();
        std::string board;
        TBoardEntry entry;
        if (whole && line.find_first_not_of(" \t\r") == std::string_view::npos) continue;
        if (whole && ReadStoreLine(line, board, entry)) {
            good.append(line).append("\n");
            Keep(board, entry);
        } else {
            damaged.append(line).append("\n");
            damagedLines += 1;
        }
    }
    if (damagedLines == 0) return "";
    std::string failure = AppendDurably(file + ".bad", damaged, st.st_mode & 0777);
    if (!failure.empty()) return failure + "; the damaged lines of the store cannot be set aside";
    if (!ReplaceFile(file, good)) return Failure("cannot rewrite the store", file);
    return "";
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
