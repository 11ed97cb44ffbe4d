#include "platform/file_system.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>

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

bool WriteAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

void SyncFolder(const std::string& folder) {
    int fd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
}

// A replacement's bytes go first to "<name>.tmp-" and six letters or digits that mkstemp chooses.
const std::string kReplacementMark = ".tmp-";

bool IsReplacementName(const std::string& name) {
    const size_t tail = kReplacementMark.size() + 6;
    if (name.size() <= tail || name.compare(name.size() - tail, kReplacementMark.size(), kReplacementMark) != 0)
        return false;
    return std::all_of(name.end() - 6, name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

}  // namespace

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

bool ReadWholeFile(const std::string& path, std::string& bytes) {
    bytes.clear();
    std::FILE* f = std::fopen(ResolvePath(path).c_str(), "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) bytes.append(buf, n);
    bool ok = !std::ferror(f);
    std::fclose(f);
    return ok;
}

bool ReplaceFile(const std::string& path, const std::string& bytes, TDurability durability) {
    std::string target = ResolvePath(path);
    std::string temp = target + kReplacementMark + "XXXXXX";
    int fd = mkstemp(temp.data());
    if (fd < 0) return false;
    // The new file keeps the old one's permissions; a new file gets the usual ones.
    struct stat st{};
    mode_t mode;
    if (stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    const bool synced = durability == TDurability::Synced;
    bool ok = fchmod(fd, mode) == 0 && WriteAll(fd, bytes) && (!synced || fsync(fd) == 0);
    ok = (close(fd) == 0) && ok;
    if (ok && std::rename(temp.c_str(), target.c_str()) == 0) {
        if (synced) SyncFolder(FolderOf(target));
        return true;
    }
    unlink(temp.c_str());
    return false;
}

void RemoveInterruptedReplacements(const std::string& folder) {
    int dir = open(ResolvePath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (dir < 0) return;
    int listing = dup(dir);
    DIR* entries = listing >= 0 ? fdopendir(listing) : nullptr;
    if (!entries && listing >= 0) close(listing);
    std::vector<std::string> stale;
    while (entries) {
        const dirent* entry = readdir(entries);
        if (!entry) break;
        struct stat st{};
        const std::string name = entry->d_name;
        if (IsReplacementName(name) && fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode) && st.st_uid == geteuid()) {
            stale.push_back(name);
        }
    }
    if (entries) closedir(entries);
    for (const std::string& name : stale) unlinkat(dir, name.c_str(), 0);
    close(dir);
}
