#include "platform/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

bool Exists(const std::string& path) {
    struct stat st{};
    return lstat(path.c_str(), &st) == 0;
}

char Upper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

std::string UpperCase(const std::string& s) {
    std::string out = s;
    for (char& c : out) c = Upper(c);
    return out;
}

std::vector<std::string> SplitParts(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : path) {
        if (c == '/') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

// The entry of the folder whose name equals `name` without regard to case, or "" when none does.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return "";
    std::string wanted = UpperCase(name), found;
    while (dirent* e = readdir(dir)) {
        if (UpperCase(e->d_name) == wanted) {
            found = e->d_name;
            break;
        }
    }
    closedir(dir);
    return found;
}

std::string FolderOf(const std::string& path) {
    auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::function<bool()> longWorkHook;

// Asks the long-work hook between pieces; true when it cancels the work.
bool LongWorkCancelled() { return longWorkHook && longWorkHook(); }

// Reads and writes go by pieces of this size, with the long-work hook between them.
constexpr size_t kWorkPiece = size_t(1) << 20;

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A replacement's bytes go first to "<name>.tmp-" and six letters or digits that mkstemp chooses.
const std::string kReplacementMark = ".tmp-";

// A replacement's temporary name; of the given file only, unless that is "".
bool IsReplacementName(const std::string& name, const std::string& ofName) {
    const size_t tail = kReplacementMark.size() + 6;
    if (name.size() <= tail || name.compare(name.size() - tail, kReplacementMark.size(), kReplacementMark) != 0)
        return false;
    if (!ofName.empty() && name.compare(0, name.size() - tail, ofName) != 0) return false;
    return std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

std::function<void()> replaceStepHook;

void ReplaceStep() {
    if (replaceStepHook) replaceStepHook();
}

// The journal of a set of files replaced together, beside the files it replaces.
const std::string kJournalName = "together.journal";

std::string InFolder(const std::string& folder, const std::string& name) {
    return folder.empty() || folder.back() == '/' ? folder + name : folder + "/" + name;
}

// A name a journal can hold on its line, of a file other than itself.
bool IsJournalEntryName(const std::string& name) {
    return IsPlainName(name) && name != kJournalName && name.find('\n') == std::string::npos;
}

// Each file as its name, a space and its size on one line, then its bytes.
std::string JournalBytes(const std::vector<TNamedBytes>& files) {
    std::string bytes;
    for (const auto& file : files) bytes += file.name + " " + std::to_string(file.bytes.size()) + "\n" + file.bytes;
    return bytes;
}

// False unless the whole text is a journal of the names it may hold with their sizes and bytes.
bool ReadJournal(const std::string& text, const std::vector<std::string>& names, std::vector<TNamedBytes>& files) {
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = text.find('\n', at);
        if (end == std::string::npos) return false;
        const std::string head = text.substr(at, end - at);
        const size_t space = head.rfind(' ');
        if (space == std::string::npos) return false;
        const std::string name = head.substr(0, space), size = head.substr(space + 1);
        if (std::find(names.begin(), names.end(), name) == names.end() || size.empty() || size.size() > 9 ||
            !std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return false;
        const size_t count = std::stoul(size);
        at = end + 1;
        if (count > text.size() - at) return false;
        files.push_back({name, text.substr(at, count)});
        at += count;
    }
    return true;
}

// Replaces each file in turn, going on past one that fails; the ones that failed are answered, the
// first of them also as its path, with errno saying why it failed.
std::vector<TNamedBytes> ReplaceEach(const std::string& folder, const std::vector<TNamedBytes>& files,
                                     std::string& failedPath) {
    std::vector<TNamedBytes> failed;
    int cause = 0;
    for (const auto& file : files) {
        if (ReplaceFile(InFolder(folder, file.name), file.bytes)) continue;
        if (failed.empty()) {
            failedPath = InFolder(folder, file.name);
            cause = errno;
        }
        failed.push_back(file);
    }
    if (!failed.empty()) errno = cause;
    return failed;
}

void RemoveJournal(const std::string& journal) {
    unlink(journal.c_str());
    SyncFolder(FolderOf(journal));
    ReplaceStep();
}

// True when the real path lies inside the real data folder.
bool InsideDataFolder(const std::string& real) {
    char* root = realpath(kDataFolder, nullptr);
    if (!root) return false;
    const std::string folder = std::string(root) + "/";
    std::free(root);
    return real.compare(0, folder.size(), folder) == 0;
}

// The real path a link leads to; "" when the file is no link, or a link that leads nowhere.
std::string WhereLinkLeads(const std::string& file) {
    struct stat st{};
    if (lstat(file.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return "";
    char* real = realpath(file.c_str(), nullptr);
    if (!real) return "";
    const std::string leadsTo = real;
    std::free(real);
    return leadsTo;
}

// The file a save replaces: where a link leads when that is inside the data folder, so a player's
// linked profile file gets the bytes and the link stays. A link that leads out of the data folder (a
// profile copied from someone else may hold one to any file) or nowhere is replaced itself.
std::string ReplacedFile(const std::string& path) {
    const std::string file = ResolvePath(path);
    const std::string leadsTo = WhereLinkLeads(file);
    return !leadsTo.empty() && InsideDataFolder(leadsTo) ? leadsTo : file;
}

// The new file keeps the read and write permissions of the file it replaces, never its set-id or
// sticky bits; a new file, or one that replaces a link (whose target's mode is someone else's), gets
// the usual ones.
mode_t ModeOfReplacement(const std::string& target) {
    struct stat st{};
    if (lstat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) return st.st_mode & 0777;
    const mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

std::string TooLarge(long mostBytes) { return "more than " + std::to_string(mostBytes) + " bytes"; }

// Reads a regular file whole into a string or a byte vector. The file is looked at before it is
// opened, opened without waiting (an ordinary open of a named pipe blocks until someone writes to it)
// and looked at again once open, so a file swapped in between is caught too.
template <class Bytes>
bool ReadRegularFile(const std::string& path, Bytes& out, std::string& why, long mostBytes = kMostFileBytes) {
    out.clear();
    const std::string file = ResolvePath(path);
    struct stat st{};
    if (stat(file.c_str(), &st) != 0) {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        why = "not a regular file";
        return false;
    }
    if (st.st_size > mostBytes) {
        why = TooLarge(mostBytes);
        return false;
    }
    const int fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = std::strerror(errno);
        return false;
    }
    bool ok = fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (!ok) why = "not a regular file";
    const size_t kMost = size_t(mostBytes);
    size_t done = 0;
    // One byte more than the size says, so that the end is found without growing the buffer; read to
    // the end whatever the size said (the file may be growing), never past the limit.
    if (ok) out.resize(std::min(size_t(st.st_size) + 1, kMost + 1));
    while (ok && done <= kMost) {
        if (done >= kWorkPiece && LongWorkCancelled()) {
            why = std::strerror(ECANCELED);
            ok = false;
            break;
        }
        if (done == out.size()) out.resize(std::min(done + 65536, kMost + 1));
        const ssize_t n = read(fd, reinterpret_cast<char*>(out.data()) + done, std::min(out.size() - done, kWorkPiece));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            ok = false;
        }
        if (n <= 0) break;
        done += size_t(n);
    }
    if (ok && done > kMost) {
        why = TooLarge(mostBytes);
        ok = false;
    }
    close(fd);
    out.resize(ok ? done : 0);
    return ok;
}

}  // namespace

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find_first_of(std::string("/\\\0", 3)) == std::string::npos;
}

void SetReplaceStepHookForTests(std::function<void()> hook) { replaceStepHook = std::move(hook); }

void SetLongFileWorkHook(std::function<bool()> hook) { longWorkHook = std::move(hook); }

std::string ResolvePath(const std::string& path) {
    std::string slashed = path;
    std::replace(slashed.begin(), slashed.end(), '\\', '/');
    if (slashed.empty() || Exists(slashed)) return slashed;
    bool absolute = slashed[0] == '/';
    std::string resolved = absolute ? "/" : "";
    bool matching = true;  // once a part matches nothing, the rest cannot exist either
    for (const std::string& part : SplitParts(slashed)) {
        std::string next = resolved.empty() || resolved == "/" ? resolved + part : resolved + "/" + part;
        if (matching && part != "." && part != ".." && !Exists(next)) {
            std::string other = FindIgnoringCase(resolved, part);
            if (other.empty()) {
                matching = false;
            } else {
                next = resolved.empty() || resolved == "/" ? resolved + other : resolved + "/" + other;
            }
        }
        resolved = next;
    }
    if (slashed.back() == '/') resolved += '/';
    return resolved;
}

long FileSizeOf(const std::string& path) {
    struct stat st{};
    if (stat(ResolvePath(path).c_str(), &st) != 0) return -1;
    return long(st.st_size);
}

int64_t FileChangeTime(const std::string& path) {
    struct stat st{};
    if (stat(ResolvePath(path).c_str(), &st) != 0) return -1;
    return int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

bool ListFolder(const std::string& path, std::vector<std::string>& names) {
    names.clear();
    DIR* dir = opendir(ResolvePath(path).c_str());
    if (!dir) return false;
    while (dirent* e = readdir(dir)) {
        std::string name = e->d_name;
        if (name != "." && name != "..") names.push_back(name);
    }
    closedir(dir);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        std::string ua = UpperCase(a), ub = UpperCase(b);
        return ua != ub ? ua < ub : a < b;
    });
    return true;
}

bool LiesInsideDataFolder(const std::string& path) {
    char* real = realpath(ResolvePath(path).c_str(), nullptr);
    if (!real) return false;
    const std::string where = std::string(real) + "/";
    std::free(real);
    return InsideDataFolder(where);
}

bool IsLinkLeadingOutOfDataFolder(const std::string& path) {
    const std::string leadsTo = WhereLinkLeads(ResolvePath(path));
    return !leadsTo.empty() && !InsideDataFolder(leadsTo);
}

bool IsRegularFile(const std::string& path) {
    struct stat st{};
    return stat(ResolvePath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& why, long mostBytes) {
    return ReadRegularFile(path, bytes, why, mostBytes);
}

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    std::string why;
    return ReadRegularFile(path, bytes, why);
}

bool ReadWholeFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& why) {
    return ReadRegularFile(path, bytes, why);
}

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        if (done > 0 && LongWorkCancelled()) {
            errno = ECANCELED;
            return false;
        }
        ssize_t n = write(fd, bytes.data() + done, std::min(bytes.size() - done, kWorkPiece));
        if (n < 0 && errno == EINTR) continue;
        if (n == 0) errno = EIO;  // a write that takes nothing would never end
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, TDurability durability) {
    std::string target = ReplacedFile(path);
    std::string temp = target + kReplacementMark + "XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    ReplaceStep();
    const mode_t mode = ModeOfReplacement(target);
    const bool synced = durability == TDurability::Synced;
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && (!synced || fsync(fd) == 0);
    ok = (close(fd) == 0) && ok;
    if (ok) ReplaceStep();
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) {
        ReplaceStep();
        if (synced) {
            SyncFolder(FolderOf(target));
            ReplaceStep();
        }
        return true;
    }
    const int cause = errno;
    unlink(temp.c_str());
    errno = cause;
    return false;
}

size_t RemoveInterruptedReplacements(const std::string& folder, const std::string& ofName) {
    int dir = open(ResolvePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return 0;
    int listing = dup(dir);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries && listing >= 0) close(listing);
    std::vector<std::string> stale;
    while (entries) {
        const dirent* entry = readdir(entries);
        if (!entry) break;
        struct stat st{};
        const std::string name = entry->d_name;
        if (IsReplacementName(name, ofName) && fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
            stale.push_back(name);
        }
    }
    if (entries) closedir(entries);
    size_t removed = 0;
    for (const std::string& name : stale) removed += unlinkat(dir, name.c_str(), 0) == 0;
    close(dir);
    return removed;
}

bool ReplaceFilesTogether(const std::string& folder, const std::vector<TNamedBytes>& files, std::string& failedPath) {
    const std::string journal = ResolvePath(InFolder(folder, kJournalName));
    for (const auto& file : files) {
        if (!IsJournalEntryName(file.name)) {
            failedPath = InFolder(folder, file.name);
            errno = EINVAL;
            return false;
        }
    }
    if (!ReplaceFile(journal, JournalBytes(files))) {  // nothing has changed yet
        failedPath = journal;
        return false;
    }
    if (!ReplaceEach(folder, files, failedPath).empty()) return false;
    RemoveJournal(journal);
    return true;
}

TJournalOutcome FinishReplacingTogether(const std::string& folder, const std::vector<std::string>& names,
                                        std::string& why) {
    const std::string journal = ResolvePath(InFolder(folder, kJournalName));
    struct stat st{};
    if (lstat(journal.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return TJournalOutcome::None;  // only one this game wrote
    std::string text, failedPath;
    std::vector<TNamedBytes> files;
    if (!ReadWholeFile(journal, text, why)) {
        // Perhaps readable later: it is the only record of the change.
        why = journal + " could not be read (" + why + "): it is kept, and the files it names stay as they are.";
        std::fprintf(stderr, "%s\n", why.c_str());
        return TJournalOutcome::Pending;
    }
    if (!ReadJournal(text, names, files)) {
        std::fprintf(stderr, "%s is damaged: the files it names stay as they are.\n", journal.c_str());
        RemoveJournal(journal);
        return TJournalOutcome::None;
    }
    const std::vector<TNamedBytes> failed = ReplaceEach(folder, files, failedPath);
    if (failed.empty()) {
        RemoveJournal(journal);
        return TJournalOutcome::Completed;
    }
    // Only the files not yet written stay in the journal, so the next start writes no file twice.
    why = failedPath + " could not be written to complete " + journal + " (" + std::strerror(errno) +
          "): it stays for the next start.";
    if (!ReplaceFile(journal, JournalBytes(failed)))
        why += " " + journal + " could not be trimmed (" + std::strerror(errno) + "): it stays whole.";
    std::fprintf(stderr, "%s\n", why.c_str());
    return TJournalOutcome::Pending;
}
