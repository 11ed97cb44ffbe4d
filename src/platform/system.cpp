#include "platform/system.hpp"

#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <string>

#include "platform/file_system.hpp"

namespace {

std::function<bool(const std::vector<std::string>&)> urlOpenerForTests;

bool IsDirectory(const std::string& path) {
    struct stat st{};
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void MakeDir(const std::string& path) {
    if (!IsDirectory(path)) mkdir(path.c_str(), 0755);
}

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

std::string PercentEncodePath(const std::string& path) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : path) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string("/-._~").find(char(c)) != std::string::npos) {
            out += char(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Starts the opener detached: the intermediate child exits at once, so no zombie is left behind.
bool SpawnDetached(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (fork() == 0) {
            int devnull = open("/dev/null", O_RDWR);
            if (devnull >= 0) {
                dup2(devnull, 0);
                dup2(devnull, 1);
            }
            setsid();
            execvp(argv[0], argv.data());
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return true;
}

enum class TLock { Held, HeldByAnother, Impossible };

// Takes an exclusive advisory lock on the open file or folder and keeps it, and the lock with it,
// until the process ends.
TLock HoldLock(int fd) {
    if (fd < 0) return TLock::Impossible;
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return TLock::Held;
    const TLock answer = errno == EWOULDBLOCK ? TLock::HeldByAnother : TLock::Impossible;
    const int cause = errno;
    close(fd);
    errno = cause;
    return answer;
}

}  // namespace

bool SetWorkingDirectoryToExecutable() {
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
    if (n <= 0) return false;
    std::string exe(buf, size_t(n));
    auto slash = exe.rfind('/');
    if (slash == std::string::npos) return false;
    std::string dir = slash == 0 ? "/" : exe.substr(0, slash);
    return chdir(dir.c_str()) == 0;
}

TJournalOutcome CreateDataFolders(std::string& why) {
    MakeDir(kDataFolder);
    MakeDir("data/logs");
    MakeDir("data/profiles");
    MakeDir("data/profiles/default");
    MakeDir("data/screenshots");
    // No save runs this early (a second copy has already stopped): a clean slate whose journal a
    // killed save left is completed, and what other killed saves left is stale.
    const TJournalOutcome profile = FinishReplacingTogether("data/profiles/default", kProfileFileNames, why);
    for (const char* folder : {"data/logs", "data/profiles/default", "data/screenshots"})
        if (LiesInsideDataFolder(folder)) RemoveInterruptedReplacements(folder);  // else someone else's files
    return profile;
}

TJournalOutcome CreateDataFolders() {
    std::string why;
    return CreateDataFolders(why);
}

bool AcquireInstanceLock(const std::string& name, std::string& heldBy) {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && IsDirectory(runtime)) {
        // The session's lock file is made when missing and never truncated. One that cannot be had (a
        // folder in its place, a link) only costs the session its check: the data folder's lock below
        // still keeps two copies off one profile.
        const std::string sessionLock = std::string(runtime) + "/" + name + ".lock";
        const TLock session = HoldLock(open(sessionLock.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (session == TLock::HeldByAnother) {
            heldBy = "another copy of the game is running in this session";
            return false;
        }
        if (session == TLock::Impossible)
            std::fprintf(stderr, "The session's lock %s cannot be taken: %s.\n", sessionLock.c_str(), std::strerror(errno));
    }
    // The data folder's lock is the folder itself, not a file in it: no file there can stand in its
    // way, and no save can replace it.
    MakeDir(kDataFolder);
    const TLock data = HoldLock(open(kDataFolder, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (data == TLock::Held) return true;
    const std::string why = data == TLock::Impossible ? std::strerror(errno) : "";
    char* real = realpath(kDataFolder, nullptr);
    const std::string folder = real ? real : kDataFolder;
    std::free(real);
    heldBy = data == TLock::HeldByAnother ? "another copy of the game is using its data folder " + folder
                                          : "its data folder " + folder + " cannot be locked (" + why + ")";
    return false;
}

std::string BrowserTarget(const std::string& target) {
    if (StartsWith(target, "http://") || StartsWith(target, "https://")) return target;
    struct stat st{};
    if (target.empty() || stat(target.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return "";
    char buf[PATH_MAX];
    if (!realpath(target.c_str(), buf)) return "";
    return "file://" + PercentEncodePath(buf);
}

bool SysOpenUrl(const std::string& urlOrPath) {
    std::string target = BrowserTarget(urlOrPath);
    if (target.empty()) {
        std::fprintf(stderr, "Not opened in the browser: %s\n", urlOrPath.c_str());
        return false;
    }
    std::vector<std::string> args{"xdg-open", target};
    if (urlOpenerForTests) return urlOpenerForTests(args);
    return SpawnDetached(args);
}

void SetUrlOpenerForTests(std::function<bool(const std::vector<std::string>&)> opener) {
    urlOpenerForTests = std::move(opener);
}

long SysMemoryInUse() { return long(mallinfo2().uordblks); }
