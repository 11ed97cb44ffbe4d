// The game played by a seeded scripted player, for the kill test: the game's own start-up, profile
// and main loop on the virtual clock, with keys pressed between frames the way a player presses them.
//
//   driven_quarxel FOLDER SEED          one play from the splash in FOLDER (it holds game/ and data/)
//   driven_quarxel FOLDER SEED --served started once, then plays on command, each in a fresh process
//
// Served, it reads commands on stdin and answers on stdout, one line each:
//   "ready"                 the start-up is done (media and profile loaded)
//   "play N"                a copy of the started game is forked at its first splash frame; it reads
//                           the profile afresh, as a start does, and plays with the player seeded by N
//   (child)  "loaded PID"   the profile is read; the child waits for a "g" on stdin
//   (child)  "step W FILE"  the child is at step W of replacing a profile file and waits for a "g"
//                           (W: created, written, renamed, synced); the disk holds that step's state
//   "ended STATUS"          the child is gone (killed, or ended with STATUS)
// The test kills the child at a step or while it plays; a fork keeps the start-up's cost to one.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/menu.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "foundation/trace.hpp"
#include "platform/audio_mixer.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/joystick.hpp"
#include "platform/music.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"

namespace {

int commandFd = -1, reportFd = -1;  // the test's pipes when served
bool stepping = false;              // the child waits at each step of a profile file's replacement

void Report(const std::string& line) {
    const std::string text = line + "\n";
    if (write(reportFd, text.data(), text.size()) != ssize_t(text.size())) std::_Exit(3);
}

void WaitForGo() {
    char go = 0;
    if (read(commandFd, &go, 1) != 1 || go != 'g') std::_Exit(4);
}

// The served game and its play read one pipe: a go sent to a play killed before it read it is left
// there, and is no part of the next command.
std::string ReadCommand() {
    std::string line;
    char c;
    while (read(commandFd, &c, 1) == 1 && c != '\n')
        if (c != 'g' || !line.empty()) line += c;
    return line;
}

// The profile file a path names, or "" for any other file.
std::string ProfileFileOf(const char* path) {
    const std::string p = path, folder = kProfileFolder;
    const size_t at = p.find(folder);
    if (at == std::string::npos) return "";
    std::string name = p.substr(at + folder.size());
    const size_t temp = name.find(".tmp-");
    return temp == std::string::npos ? name : name.substr(0, temp);
}

std::string lastRenamed;  // the profile file whose folder is synced next

void Step(const char* what, const std::string& file) {
    if (!stepping || file.empty()) return;
    Report(std::string("step ") + what + " " + file);
    WaitForGo();
}

}  // namespace

// The file system calls of a replacement, seen from the driver only (the link wraps them), so the
// test can stop the game between them.
extern "C" {
int __real_mkstemp(char* pattern);
int __real_rename(const char* from, const char* to);
int __real_fsync(int fd);

int __wrap_mkstemp(char* pattern) {
    const int fd = __real_mkstemp(pattern);
    if (fd >= 0) Step("created", ProfileFileOf(pattern));
    return fd;
}
int __wrap_rename(const char* from, const char* to) {
    const std::string file = ProfileFileOf(to);
    Step("written", file);
    const int result = __real_rename(from, to);
    if (result == 0) {
        Step("renamed", file);
        lastRenamed = file;
    }
    return result;
}
int __wrap_fsync(int fd) {
    const int result = __real_fsync(fd);
    struct stat st {};
    if (fstat(fd, &st) == 0 && S_ISDIR(st.st_mode) && !lastRenamed.empty()) {
        const std::string file = lastRenamed;
        lastRenamed.clear();
        Step("synced", file);
    }
    return result;
}
}

namespace {

constexpr int kMainOptions = 4;
constexpr int kOptionsTimeLimit = 1, kOptionsMusic = 2, kOptionsFx = 3;

// A player who runs errands that save, from the splash: the options, a volume or the time limit
// changed and the screen left. A game's floor and minigames cost far more frames a save.
class TPlayer {
public:
    explicit TPlayer(unsigned seed) : rng(seed) {}

    void Frame() {
        ++frame;
        for (int key : tapped) InjectKeyUp(key);
        tapped.clear();
        if (gameState != lastState) {
            lastState = gameState;
            steps = 0;
            if (gameState == GAMESTATE_OPTIONS) {
                const int pick = Draw(0, 5);
                optionsTarget = pick < 2 ? kOptionsMusic : pick < 4 ? kOptionsFx : kOptionsTimeLimit;
                changes = Draw(1, 4);
            }
        }
        if (frame % 3) return;  // a key every third frame: the menus take one a frame at most
        switch (gameState) {
            case GAMESTATE_SPLASH: return Press(vk::SPACE);
            case GAMESTATE_MAIN_MENU: return MoveTo(*top->menuMain, kMainOptions);
            case GAMESTATE_OPTIONS: return Options();
            case GAMESTATE_HANDICAP: return steps++ == 0 ? Tap(Draw(0, 1) ? vk::UP : vk::DOWN) : Press(vk::SPACE);
            default: return Press(vk::ESCAPE);
        }
    }

    long Frames() const { return frame; }

private:
    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    void Press(int key) { InjectKeyPress(key); }
    // Menus read the directions as held: a tap holds one through a frame.
    void Tap(int key) {
        InjectKeyDown(key);
        tapped.push_back(key);
    }
    void MoveTo(const TMenu& menu, int option) {
        if (menu.option == option) return Press(vk::SPACE);
        Tap(menu.option < option ? vk::DOWN : vk::UP);
    }
    void Options() {
        if (top->menuOptions->option != optionsTarget && steps == 0) return Tap(top->menuOptions->option < optionsTarget ? vk::DOWN : vk::UP);
        if (optionsTarget == kOptionsTimeLimit && steps++ == 0) return Press(vk::SPACE);
        if (optionsTarget != kOptionsTimeLimit && changes-- > 0) return ++steps, Tap(Draw(0, 1) ? vk::LEFT : vk::RIGHT);
        Press(vk::ESCAPE);  // the options are saved as the screen is left
    }

    std::mt19937 rng;
    long frame = 0;
    int lastState = -1, optionsTarget = kOptionsMusic, changes = 0, steps = 0;
    std::vector<int> tapped;
};

// A started game's restart as far as the profile goes: what killed saves left is cleared and the
// files are read the way the start-up reads them.
void ReadTheProfileAfresh() {
    CreateDataFolders();
    profile = std::make_shared<TProfile>();
    profile->SetDefaults();
    profile->Init();
}

std::unique_ptr<TPlayer> player;

bool ScreenSplashShown() { return std::find(traceList.begin(), traceList.end(), "ScreenSplash") != traceList.end(); }

// Served, the game waits at its first splash frame for commands; a child returns from here into the
// game's main loop on the profile read afresh, the parent never does.
void Serve() {
    Report("ready");
    for (;;) {
        const std::string command = ReadCommand();
        if (command.rfind("play ", 0) != 0) std::_Exit(command == "quit" ? 0 : 5);
        const pid_t child = fork();
        if (child < 0) std::_Exit(6);
        if (child == 0) {
            ReadTheProfileAfresh();
            stepping = true;
            const unsigned seed = unsigned(std::atoi(command.c_str() + 5));
            SeedRandom(seed);
            player = std::make_unique<TPlayer>(seed);
            Report("loaded " + std::to_string(getpid()));
            WaitForGo();
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        Report("ended " + std::to_string(status));
    }
}

// The game as it starts, with a player at the keys from the first frame.
void Play(unsigned seed, bool served) {
    player = std::make_unique<TPlayer>(seed);
    long lastPresent = -1;
    SetPumpHook([lastPresent, served]() mutable {
        if (GfxPresentCount() == lastPresent) return;
        lastPresent = GfxPresentCount();
        if (served && !stepping && gameState == GAMESTATE_SPLASH && ScreenSplashShown()) Serve();
        player->Frame();
        if (!served && player->Frames() >= 3000) std::exit(0);  // a play to look at ends here
    });
    fmodSystem.Init(4);
    RunGameGuarded();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: driven_quarxel FOLDER SEED [--served]\n");
        return 2;
    }
    const bool served = argc > 3 && std::strcmp(argv[3], "--served") == 0;
    if (served) {  // the game's own prints go to stderr, away from the reports
        commandFd = dup(0);
        reportFd = dup(1);
        dup2(2, 1);
    }
    const unsigned seed = unsigned(std::atoi(argv[2]));
    UseVirtualClock(true);
    InitVideo();
    InitJoysticks();
    // A fork copies only the thread that calls it: served, the game plays silently, with no mixer
    // thread to lose.
    if (!served) AudioOpenDevice();
    SetAppTitle("Quarxel");
    SeedRandom(seed);
    RunStartupSequence(true);
    Play(seed, served);
    return 0;
}
