#include "platform/system.hpp"

#include <SDL.h>
#include <fcntl.h>
#include <malloc.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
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

// Takes an exclusive advisory lock on the file, made when missing and never truncated, and keeps it
// open, and the lock with it, until the process ends. False only when another process holds it.
bool HoldLock(const std::string& path) {
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return true;  // no lock to be had here: do not keep the player out
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        close(fd);
        return !held;
    }
    return true;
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

bool CreateDataFolders() {
    MakeDir(kDataFolder);
    MakeDir("data/logs");
    MakeDir("data/profiles");
    MakeDir("data/profiles/default");
    MakeDir("data/screenshots");
    // No save runs this early (a second copy has already stopped): a set of files whose journal a
    // killed save left is completed, and what other killed saves left is stale.
    const std::string profileFolder = "data/profiles/default";
    bool profileCompleted = false;
    for (const std::string folder : {"data/logs", profileFolder.c_str(), "data/screenshots"}) {
        if (FinishReplacingTogether(folder) && folder == profileFolder) profileCompleted = true;
        RemoveInterruptedReplacements(folder);
    }
    return profileCompleted;
}

bool AcquireInstanceLock(const std::string& name, std::string& heldBy) {
    const std::string lockFile = name + ".lock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && *runtime && IsDirectory(runtime) && !HoldLock(std::string(runtime) + "/" + lockFile)) {
        heldBy = "another copy of the game is running in this session";
        return false;
    }
    MakeDir(kDataFolder);
    if (!HoldLock(std::string(kDataFolder) + "/" + lockFile)) {
        char* real = realpath(kDataFolder, nullptr);
        heldBy = "another copy of the game is using its data folder " + std::string(real ? real : kDataFolder);
        std::free(real);
        return false;
    }
    return true;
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

void SysMessageBox(const std::string& caption, const std::string& text) {
    std::string plain;
    for (char c : text)
        if (c != '\r') plain += c;
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), plain.c_str());
    const char* driver = SDL_WasInit(SDL_INIT_VIDEO) ? SDL_GetCurrentVideoDriver() : nullptr;
    bool headless = !driver || std::string(driver) == "offscreen" || std::string(driver) == "dummy";
    if (!headless) SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), plain.c_str(), nullptr);
}

long SysMemoryInUse() { return long(mallinfo2().uordblks); }
