// The game played by a seeded scripted player, for the kill test: the game's own start-up, profile
// and main loop on the virtual clock, with keys pressed between frames the way a player presses them.
//
//   driven_quarxel FOLDER SEED          one play from the splash in FOLDER (it holds game/ and data/)
//   driven_quarxel FOLDER SEED --served started once, then plays on command, each in a fresh process
//
// Served, it reads commands on stdin and answers on stdout, one line each:
//   "ready"                 the game stands still where it is served from (first its splash) and
//                           waits for commands
//   "play N ERRAND"         a copy of the served game is forked; it reads the profile afresh, as a
//                           start does, and plays with the player seeded by N on the errand (see
//                           player.hpp): options, unlock, erase-scores, erase-treasures,
//                           clean-slate, renderer, to-menu, to-treasure, to-last, treasure, virus,
//                           help, end, first-contact, board-joined, board-named, initials,
//                           score-offered (the last five against the scoreboard server that
//                           QUARXEL_WEB_HOST names)
//   (child)  "loaded PID"   the profile is read; the child waits for a "g" on stdin
//   (child)  "step W FILE KIND"  the child is at step W of replacing a profile file, in a save of
//                           that kind, and waits for a "g" (W: created, written, renamed, synced);
//                           the disk holds that step's state
//   (child)  "done"         the errand's save finished; the child waits to be killed
//   (child)  "ready"        a to-menu, to-treasure or to-last play reached its point and is served from there:
//                           it takes commands as above until "quit", and its plays start there
//   "ended STATUS"          the child is gone (killed, or ended with STATUS)
// The test kills the child at a step or while it plays; a fork keeps the cost of the start-up and
// of the way into a game to one each.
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
#include "player.hpp"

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
std::unique_ptr<TPlayer> player;
TGame1* playing = nullptr;  // the game while one runs (the front end lets it go before it ends)

void Step(const char* what, const std::string& file) {
    if (!stepping || file.empty()) return;
    const std::string kind = player->SaveKindOf(file, playing);
    Report(std::string("step ") + what + " " + file + " " + kind);
    WaitForGo();
    if (std::strcmp(what, "synced") == 0) player->Saved(kind, file);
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

// A started game's restart as far as the profile goes: what killed saves left is cleared and the
// files are read the way the start-up reads them.
void ReadTheProfileAfresh() {
    CreateDataFolders();
    profile = std::make_shared<TProfile>();
    profile->SetDefaults();
    profile->Init();
}

bool ScreenSplashShown() { return std::find(traceList.begin(), traceList.end(), "ScreenSplash") != traceList.end(); }

// The game waits where it is served from for commands; a child returns from here into the game on
// the profile read afresh, the server never does.
void Serve() {
    Report("ready");
    for (;;) {
        const std::string command = ReadCommand();
        char errandName[32] = "";
        unsigned seed = 0;
        TErrand errand{};
        if (std::sscanf(command.c_str(), "play %u %31s", &seed, errandName) != 2 || !ErrandNamed(errandName, errand))
            std::_Exit(command == "quit" ? 0 : 5);
        const pid_t child = fork();
        if (child < 0) std::_Exit(6);
        if (child == 0) {
            ReadTheProfileAfresh();
            stepping = true;
            SeedRandom(seed);
            player = std::make_unique<TPlayer>(seed, errand);
            Report("loaded " + std::to_string(getpid()));
            WaitForGo();
            return;
        }
        int status = 0;
        waitpid(child, &status, 0);
        Report("ended " + std::to_string(status));
    }
}

// Hands the running game to the player: the game passes itself to the focus check every frame,
// outside its update.
struct TDrivenTop : TTop {
    int HandleLostFocus(TGame1* game) override {
        playing = game;
        if (game && player) {
            player->AtGameFrame(*game);
            if (stepping && player->AtServePoint()) Serve();
        }
        return TTop::HandleLostFocus(game);
    }
};

// The start-up's front end, with its arcades and marquees, as one that hands the game on.
void DriveTheFrontEnd() {
    auto driven = std::make_shared<TDrivenTop>();
    driven->arcades = top->arcades;
    driven->imgArcadeMarquee = top->imgArcadeMarquee;
    driven->allGames = top->allGames;
    driven->allBosses = top->allBosses;
    driven->grid1Dollar = top->grid1Dollar;
    top = driven;
}

constexpr long kMostFrames = 12000;  // 200 s of game time

// The game as it starts, with a player at the keys from the first frame.
void Play(unsigned seed, bool served) {
    player = std::make_unique<TPlayer>(seed, TErrand::Options);
    long lastPresent = -1;
    SetPumpHook([lastPresent, served]() mutable {
        if (GfxPresentCount() == lastPresent) return;
        lastPresent = GfxPresentCount();
        if (served && !stepping && gameState == GAMESTATE_SPLASH && ScreenSplashShown()) Serve();
        if (stepping && player->AtServePoint()) Serve();
        if (player->Done()) {  // the errand is over: the test kills the play here
            Report("done");
            WaitForGo();
        }
        player->Frame(playing);
        if (!served && player->Frames() >= 3000) std::exit(0);  // a play to look at ends here
        if (served && player->Frames() >= kMostFrames) {  // an errand that cannot be run says so
            std::string traced;
            for (const std::string& t : traceList) traced += " " + t;
            Report("stuck in game state " + std::to_string(gameState) + ", traced" + traced);
            WaitForGo();
        }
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
    DriveTheFrontEnd();
    Play(seed, served);
    return 0;
}
