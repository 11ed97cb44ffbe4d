#include "arcade/startup/program.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "foundation/frame.hpp"
#include "foundation/deck.hpp"
#include "foundation/error_report.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/http_client.hpp"
#include "foundation/trace.hpp"
#include "foundation/tuning.hpp"
#include "foundation/window.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/music.hpp"
#include "platform/screen_grab.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

// What start-up loads: the shared media and one marquee per distinct minigame of the arcade table.
constexpr int kStartupSteps = 204;

bool HasNote(const std::string& note) {
    return std::find(crashNotes.begin(), crashNotes.end(), note) != crashNotes.end();
}

class GraphicsModeTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        CreateDataFolders();  // choosing a mode saves the options
        crashNotes.clear();
        profile->SetDefaults();
        GfxSetFullscreenAvailable(true);
    }
    void TearDown() override {
        GfxSetFullscreenAvailable(true);
        profile->isFullscreen = 0;
        GfxOpenDisplay(800, 600, 0, 60, 0);
    }
    TScopedWorkDir work;
};

TEST_F(GraphicsModeTest, EmptyModeFollowsTheProfileAndAGivenModeWins) {
    struct Case {
        int profileFullscreen;
        const char* mode;
        const char* note;
        int storedFullscreen;
    };
    for (Case c : {Case{0, "", "WINDOWED", 0}, Case{1, "", "FULLSCREEN", 1}, Case{1, "window", "WINDOWED", 0},
                   Case{0, "fullscreen", "FULLSCREEN", 1}}) {
        crashNotes.clear();
        profile->isFullscreen = c.profileFullscreen;
        SetGraphicsMode(c.mode);
        EXPECT_TRUE(HasNote(c.note)) << c.mode << " " << c.profileFullscreen;
        EXPECT_EQ(profile->isFullscreen, c.storedFullscreen);
        EXPECT_TRUE(GfxDisplayOpen());
        EXPECT_EQ(GfxWidth(), 800);
        EXPECT_TRUE(HasNote("VSYNC=-1"));
    }
}

TEST_F(GraphicsModeTest, FailedFullScreenFallsBackToAWindow) {
    GfxSetFullscreenAvailable(false);
    profile->isFullscreen = 1;
    SetGraphicsMode("");
    EXPECT_TRUE(HasNote("FULLSCREEN"));
    EXPECT_TRUE(HasNote("WINDOWED"));
    EXPECT_EQ(profile->isFullscreen, 0);
    EXPECT_TRUE(GfxDisplayOpen());
    EXPECT_EQ(GfxDepth(), 0);
}

TEST_F(GraphicsModeTest, RendererChoiceIsNotedAndOtherValuesKeepTheCurrentOne) {
    profile->graphicsDriver = 0;
    SetGraphicsMode("window");
    EXPECT_TRUE(HasNote("D3D7Zem2DDriver"));
    profile->graphicsDriver = 7;
    crashNotes.clear();
    SetGraphicsMode("window");
    EXPECT_FALSE(HasNote("D3D7Zem2DDriver"));
    EXPECT_FALSE(HasNote("GLZem2DDriver"));
    EXPECT_EQ(GfxSelectedRenderer(), 0);
}

TEST_F(GraphicsModeTest, ColorDepthIsTheFirstListedOrZero) {
    int d = PickColorDepth();
    EXPECT_TRUE(d == 0 || d == 32) << d;
}

// The game clock stands at 0 when a launch seeds (the virtual clock here), and the seed moves on anyway.
TEST(LaunchSeedTest, DiffersBetweenLaunchesWhileTheGameClockStandsStill) {
    UseVirtualClock(true);
    const int gameClock = SysTimeMs();
    const unsigned first = LaunchSeed();
    usleep(3000);
    EXPECT_NE(LaunchSeed(), first);
    EXPECT_EQ(SysTimeMs(), gameClock);
}

TEST(ChecksumSaltTest, IsFifteenCharactersAndNeverNoted) {
    EXPECT_EQ(BuildChecksumSalt().size(), 15u);
    for (const auto& note : crashNotes) EXPECT_EQ(note.find(BuildChecksumSalt()), std::string::npos);
}

// Runs a copy of the game binary in its own folder (its working directory) and returns the exit code,
// or -1 when it did not end within the time limit. The folder holds the data set (its tuning file
// unless told not to), and a stand-in browser opener that notes what it was asked to open in "opened.txt".
// With a script, the program runs inside a fresh copy of this test binary instead (ScriptedRun.Child),
// on the virtual clock, with the script's input and its notes in "observed.txt". `prepare` may add to
// the folder before the program starts, and `inChild` change the child's environment or limits just
// before it runs the program. What the program says on stderr is kept (Stderr) and passed on at the end.
class GameProcess {
public:
    explicit GameProcess(const std::string& runtimeDir, bool withTuningFile = true, const std::string& script = "",
                         const std::function<void(const std::string& folder)>& prepare = nullptr,
                         const std::function<void()>& inChild = nullptr) {
        char tmpl[] = "/tmp/quarxel-run-XXXXXX";
        dir = mkdtemp(tmpl);
        std::filesystem::copy_file(BuildPath("quarxel"), dir + "/quarxel");
        // The generated data set, shared by links; only the tuning file is the folder's own.
        std::filesystem::create_directories(dir + "/game/core");
        for (const auto& entry : std::filesystem::directory_iterator(BuildPath("game")))
            if (entry.path().filename() != "core")
                std::filesystem::create_directory_symlink(entry.path(), dir + "/game/" + entry.path().filename().string());
        if (withTuningFile)
            std::filesystem::copy_file(BuildPath("game/core/dynamic.dat"), dir + "/game/core/dynamic.dat");
        std::filesystem::create_directory(dir + "/bin");
        std::ofstream(dir + "/bin/xdg-open") << "#!/bin/sh\necho \"$1\" > " << dir << "/opened.txt\n";
        std::filesystem::permissions(dir + "/bin/xdg-open", std::filesystem::perms::owner_all);
        if (prepare) prepare(dir);
        int said[2] = {-1, -1};
        if (pipe2(said, O_CLOEXEC) != 0) said[0] = said[1] = -1;
        pid = fork();
        if (pid == 0) {
            if (said[1] >= 0) dup2(said[1], 2);
            setenv("PATH", (dir + "/bin:/usr/bin:/bin").c_str(), 1);
            setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "offscreen", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            if (inChild) inChild();
            if (!script.empty()) {
                setenv("QUARXEL_RUN_SCRIPT", script.c_str(), 1);
                setenv("QUARXEL_RUN_DIR", dir.c_str(), 1);
                execl("/proc/self/exe", "quarxel_tests", "--gtest_filter=ScriptedRun.Child", nullptr);
                _exit(126);
            }
            std::string exe = dir + "/quarxel";
            execl(exe.c_str(), exe.c_str(), nullptr);
            _exit(126);
        }
        if (said[1] >= 0) close(said[1]);
        saidFd = said[0];
        if (saidFd >= 0) fcntl(saidFd, F_SETFL, O_NONBLOCK);
    }
    ~GameProcess() {
        if (pid > 0 && !ended) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        std::fputs(Stderr().c_str(), stderr);
        if (saidFd >= 0) close(saidFd);
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    int Wait(int seconds) {
        for (int i = 0; i < seconds * 20; ++i) {
            Stderr();  // a full pipe would stop the program
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                ended = true;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            usleep(50000);
        }
        return -1;
    }
    // Everything the program has written on stderr so far.
    const std::string& Stderr() {
        char buffer[4096];
        for (ssize_t n; saidFd >= 0 && (n = read(saidFd, buffer, sizeof buffer)) > 0;) said.append(buffer, size_t(n));
        return said;
    }
    void Signal(int sig) { kill(pid, sig); }
    bool Made(const std::string& relative) const { return std::filesystem::exists(dir + "/" + relative); }
    std::string Read(const std::string& relative) const {
        std::ifstream in(dir + "/" + relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // Waits up to a few seconds for a file that a detached child writes.
    std::string ReadWhenThere(const std::string& relative) const {
        for (int i = 0; i < 100 && Read(relative).empty(); ++i) usleep(50000);
        return Read(relative);
    }
    const std::string& Dir() const { return dir; }

private:
    std::string dir;
    pid_t pid = -1;
    bool ended = false;
    int saidFd = -1;
    std::string said;
};

class ProgramRunTest : public ::testing::Test {
protected:
    void SetUp() override { runtime = std::filesystem::path(work.Path()) / "runtime"; std::filesystem::create_directory(runtime); }
    TScopedWorkDir work;
    std::filesystem::path runtime;
};

TEST_F(ProgramRunTest, ClosingTheWindowEndsWithCodeZero) {
    GameProcess game(runtime);
    // Loading takes its time (longer in the sanitizer build on a busy machine); then the window stays open.
    for (int s = 0; s < 120 && game.Read("data/logs/startup.txt").find("COMPLETE") == std::string::npos; ++s)
        ASSERT_EQ(game.Wait(1), -1);
    EXPECT_NE(game.Read("data/logs/startup.txt").find("-------------- COMPLETE --------------"), std::string::npos);
    EXPECT_EQ(game.Wait(2), -1);
    EXPECT_TRUE(game.Made("data/logs"));
    EXPECT_TRUE(game.Made("data/profiles/default"));
    EXPECT_TRUE(game.Made("data/screenshots"));
    game.Signal(SIGTERM);  // the window system's close request
    EXPECT_EQ(game.Wait(60), 0);
    EXPECT_NE(game.Read("data/logs/support_snapshot.htm").find("\r\nGame ended normally.\r\n"), std::string::npos);
    EXPECT_FALSE(game.Made("opened.txt"));
}

// Started the way a shell starts a job in the background, which leaves Ctrl+C ignored, and with a
// profile damaged throughout: the game starts, ends on Ctrl+C as on a close, and keeps the file it
// could not read.
TEST_F(ProgramRunTest, CtrlCEndsTheGameAsClosingTheWindowDoes) {
    auto damage = [](const std::string& folder) {
        const std::string profileFolder = folder + "/" + kProfileFolder;
        std::filesystem::create_directories(profileFolder + "options.dat");
        std::ofstream(profileFolder + "options.dat/kept.txt") << "the player's";
        std::ofstream(profileFolder + "score.dat", std::ios::binary) << std::string("\x00\xff\r\rARCADE1 -99999999999999999999,\x01", 36);
        std::ofstream(profileFolder + "state.dat", std::ios::binary) << std::string(100000, 'Z') << " 1\r\n";
        std::ofstream(profileFolder + "treasures.dat") << "hogger\r..\r\n";
    };
    struct sigaction ignore{}, before{};
    ignore.sa_handler = SIG_IGN;
    sigaction(SIGINT, &ignore, &before);
    GameProcess game(runtime, true, "", damage);
    sigaction(SIGINT, &before, nullptr);
    for (int s = 0; s < 120 && game.Read("data/logs/startup.txt").find("COMPLETE") == std::string::npos; ++s)
        ASSERT_EQ(game.Wait(1), -1);
    EXPECT_EQ(game.Wait(2), -1) << "the game runs";
    game.Signal(SIGINT);
    EXPECT_EQ(game.Wait(60), 0);
    EXPECT_NE(game.Read("data/logs/support_snapshot.htm").find("\r\nGame ended normally.\r\n"), std::string::npos);
    EXPECT_EQ(game.Read(std::string(kProfileFolder) + "options.dat/kept.txt"), "the player's");
}

// A folder where the start-up log belongs: the log is for finding faults, so the game says it cannot
// write it and plays on, through the renderer's note as its display opens.
TEST_F(ProgramRunTest, AStartupLogThatIsAFolderIsSaidAndTheGamePlaysOn) {
    GameProcess game(runtime, true, "", [](const std::string& folder) {
        std::filesystem::create_directories(folder + "/data/logs/startup.txt/kept");
    });
    const std::string options = std::string(kProfileFolder) + "options.dat";
    for (int s = 0; s < 120 && !game.Made(options); ++s) ASSERT_EQ(game.Wait(1), -1) << game.Stderr();
    EXPECT_EQ(game.Wait(3), -1) << "the game runs";
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(60), 0) << "not the fatal error screen: " << game.Stderr();
    EXPECT_NE(game.Stderr().find("File 'data/logs/startup.txt' could not be written: Is a directory"), std::string::npos)
        << game.Stderr();
    EXPECT_TRUE(game.Made("data/logs/startup.txt/kept"));
}

// A clean slate whose journal the start cannot complete: playing on would be undone by the start that
// completes it, so the game does not start and says which file stopped it.
TEST_F(ProgramRunTest, ACleanSlateThatCannotBeCompletedKeepsTheGameFromStarting) {
    GameProcess game(runtime, true, "", [](const std::string& folder) {
        const std::string profileFolder = folder + "/" + kProfileFolder;
        std::filesystem::create_directories(profileFolder + "options.dat/kept");
        std::ofstream(profileFolder + "score.dat") << "ARCADE1 5000,1,1\r\n";
        std::ofstream(profileFolder + "together.journal", std::ios::binary) << "score.dat 0\noptions.dat 0\n";
    });
    EXPECT_EQ(game.Wait(30), 1);
    const std::string said = game.Stderr();
    EXPECT_NE(said.find(std::string(kProfileFolder) + "options.dat could not be written to complete"), std::string::npos)
        << said;
    EXPECT_NE(said.find("Quarxel is not starting: " + std::string(kProfileFolder) + "together.journal must be completed"),
              std::string::npos)
        << said;
    EXPECT_EQ(game.Read(std::string(kProfileFolder) + "together.journal"), "options.dat 0\n") << "trimmed to the failed file";
    EXPECT_FALSE(game.Made("data/logs/startup.txt")) << "nothing loaded";
}

TEST_F(ProgramRunTest, AnErrorBeforeTheGuardEndsWithMinusOneAndAFailedStartReport) {
    GameProcess game(runtime, false);
    EXPECT_EQ(game.Wait(20), 255);
    std::string page = game.Read("data/logs/support_snapshot.htm");
    // The page names the error that ended the start-up, not only that it ended.
    EXPECT_NE(page.find("\r\nGame ended abnormally: File 'game/core/dynamic.dat' does not exist.\r\n"),
              std::string::npos)
        << page;
    EXPECT_NE(page.find("####### INFO #######"), std::string::npos);
    EXPECT_EQ(game.ReadWhenThere("opened.txt"), "file://" + game.Dir() + "/data/logs/support_snapshot.htm\n");
}

// Every file the game writes may hold one byte, as on a full disk: the start-up log cannot be written,
// which is said once and the game starts all the same; the first save (the options, as the game's
// display opens) ends on the fatal screen, which says why on stderr too, and the game then ends with a
// failure code.
TEST_F(ProgramRunTest, AFullDiskIsSaidWithItsCauseAndTheGameEndsWithAFailureCode) {
    GameProcess game(runtime, true, "", nullptr, [] {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit oneByte{1, 1};
        setrlimit(RLIMIT_FSIZE, &oneByte);
    });
    const std::string saveFailed = "File 'data/profiles/default/options.dat' could not be written: File too large\n";
    for (int s = 0; s < 120 && game.Stderr().find(saveFailed) == std::string::npos; ++s)
        ASSERT_EQ(game.Wait(1), -1) << game.Stderr();
    game.Signal(SIGTERM);
    EXPECT_EQ(game.Wait(60), 1);
    const std::string logFailed = "File 'data/logs/startup.txt' could not be written: File too large\n";
    const std::string said = game.Stderr();
    EXPECT_NE(said.find(logFailed), std::string::npos) << said;
    EXPECT_EQ(said.find(logFailed), said.rfind(logFailed)) << "said once: " << said;
}

// A quit request while the media load ends the start-up at the next medium, not once loading is done.
TEST_F(ProgramRunTest, CtrlCWhileLoadingEndsTheStartUpAtOnce) {
    GameProcess game(runtime);
    auto loggedLines = [&] {
        const std::string log = game.Read("data/logs/startup.txt");
        return std::count(log.begin(), log.end(), '\n');
    };
    for (int i = 0; i < 12000 && loggedLines() < 4; ++i) usleep(10000);
    ASSERT_GE(loggedLines(), 4) << "loading has begun";
    game.Signal(SIGINT);
    EXPECT_EQ(game.Wait(20), 0);
    EXPECT_EQ(game.Read("data/logs/startup.txt").find("COMPLETE"), std::string::npos) << "it ended while loading";
    EXPECT_FALSE(game.Made(std::string(kProfileFolder) + "options.dat")) << "the profile is read after loading";
}

// An X server for a real window: started on a free display number, which it tells; "" without Xvfb.
class XServer {
public:
    XServer() {
        if (access("/usr/bin/Xvfb", X_OK) != 0) return;
        int told[2];
        if (pipe(told) != 0) return;
        pid = fork();
        if (pid == 0) {
            close(told[0]);
            const std::string fd = std::to_string(told[1]);
            execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-noreset", "-screen", "0", "1024x768x24",
                  "-nolisten", "tcp", nullptr);
            _exit(126);
        }
        close(told[1]);
        // The number and its line end come in two writes: the pipe stays open for both (a write to a
        // closed one ends the server).
        toldFd = told[0];
        std::string number;
        for (char c; read(toldFd, &c, 1) == 1 && c != '\n';) number += c;
        if (!number.empty()) display = ":" + number;
    }
    ~XServer() { Stop(); }
    void Stop() {
        if (pid > 0) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
        }
        if (toldFd >= 0) close(toldFd);
        pid = toldFd = -1;
    }
    std::string display;

private:
    pid_t pid = -1;
    int toldFd = -1;
};

// What a game started on the X server's display sets in its child.
std::function<void()> OnXDisplay(const std::string& display) {
    return [display] {
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("DISPLAY", display.c_str(), 1);
    };
}

// The X server going away (the session ends) ends the game within seconds, its page saying why, its
// profile whole, and without waiting on the dead connection.
TEST_F(ProgramRunTest, LosingTheDisplayEndsTheGameWithinSeconds) {
    XServer x;
    if (x.display.empty()) GTEST_SKIP() << "needs Xvfb";
    GameProcess game(runtime, true, "", nullptr, OnXDisplay(x.display));
    // The options are saved once the game's display has opened; nothing is saved after that unasked.
    const std::string options = std::string(kProfileFolder) + "options.dat";
    for (int s = 0; s < 120 && game.Read(options).empty(); ++s) ASSERT_EQ(game.Wait(1), -1) << game.Stderr();
    ASSERT_EQ(game.Wait(1), -1) << "the game runs in its window";
    const std::string kept = game.Read(options);
    x.Stop();
    EXPECT_EQ(game.Wait(10), 1) << game.Stderr();
    EXPECT_NE(game.Read("data/logs/support_snapshot.htm")
                  .find("\r\nGame ended abnormally: The connection to the display was lost\r\n"),
              std::string::npos);
    EXPECT_EQ(game.Read(options), kept);
}

// The window destroyed from outside while the media load (as a window manager's kill does): the X
// server's error ends the game as a lost display does, within seconds, its page saying why, instead
// of an exit whose message box waits for ever on a display that is gone.
TEST_F(ProgramRunTest, AWindowDestroyedFromOutsideEndsTheGameWithinSeconds) {
    XServer x;
    if (x.display.empty()) GTEST_SKIP() << "needs Xvfb";
    GameProcess game(runtime, true, "", nullptr, OnXDisplay(x.display));
    for (int s = 0; s < 120 && game.Read("data/logs/startup.txt").size() < 200; ++s)
        ASSERT_EQ(game.Wait(1), -1) << game.Stderr();
    const std::string close = "DISPLAY=" + x.display + " xdotool search --name . windowclose %@ >/dev/null 2>&1";
    ASSERT_EQ(std::system(close.c_str()), 0);
    EXPECT_EQ(game.Wait(10), 1) << game.Stderr();
    EXPECT_NE(game.Stderr().find("The display refused a request (its window is gone): the game ends."), std::string::npos)
        << game.Stderr();
    EXPECT_NE(game.Read("data/logs/support_snapshot.htm")
                  .find("\r\nGame ended abnormally: The connection to the display was lost\r\n"),
              std::string::npos);
}

// Holds the game's locks from a child in the folder, with the session's runtime folder or none, until
// the test ends; answers once they are held.
class LockHolder {
public:
    LockHolder(const std::string& folder, const char* runtimeDir) {
        int ready[2];
        EXPECT_EQ(pipe(ready), 0);
        pid = fork();
        if (pid == 0) {
            if (chdir(folder.c_str()) != 0) _exit(1);
            if (runtimeDir) setenv("XDG_RUNTIME_DIR", runtimeDir, 1);
            else unsetenv("XDG_RUNTIME_DIR");
            std::string heldBy;
            if (!AcquireInstanceLock("quarxel", heldBy) || write(ready[1], "L", 1) != 1) _exit(1);
            pause();
            _exit(0);
        }
        close(ready[1]);
        char locked = 0;
        EXPECT_EQ(read(ready[0], &locked, 1), 1) << "the holder did not get the locks";
        close(ready[0]);
    }
    ~LockHolder() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }

private:
    pid_t pid = -1;
};

// A second copy started in the folder (with that runtime folder, or none for ""): what it says on the
// standard error stream as it ends, with exit code 0, before anything else.
std::string SecondCopySays(const std::string& folder, const std::string& runtimeDir) {
    int said[2];
    EXPECT_EQ(pipe(said), 0);
    const pid_t second = fork();
    if (second == 0) {
        dup2(said[1], 2);
        if (chdir(folder.c_str()) != 0) _exit(1);
        if (runtimeDir.empty()) unsetenv("XDG_RUNTIME_DIR");
        else setenv("XDG_RUNTIME_DIR", runtimeDir.c_str(), 1);
        EnsureSingleInstance("quarxel");
        _exit(1);
    }
    close(said[1]);
    const std::string text = ReadToEndAndClose(said[0]);
    int status = 0;
    waitpid(second, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << " " << text;
    return text;
}

// A second copy ends at once and writes nothing under data/, both when the first runs in the same
// session and when it shares only the data folder (started with another XDG_RUNTIME_DIR, or none).
TEST_F(ProgramRunTest, SecondCopyEndsAtOnceWithoutWritingAnything) {
    for (const bool sameSession : {true, false}) {
        SCOPED_TRACE(sameSession ? "same session" : "same data folder");
        const std::string elsewhere = work.Path() + "/elsewhere";
        std::filesystem::create_directories(elsewhere);
        std::unique_ptr<LockHolder> first;
        auto startFirst = [&](const std::string& folder) {
            first = sameSession ? std::make_unique<LockHolder>(elsewhere, runtime.c_str())
                                : std::make_unique<LockHolder>(folder, nullptr);
        };
        GameProcess second(runtime, true, "", startFirst);
        EXPECT_EQ(second.Wait(60), 0);  // time for a start under the sanitizers on a busy machine
        std::vector<std::string> made;
        if (second.Made("data"))
            for (const auto& entry : std::filesystem::recursive_directory_iterator(second.Dir() + "/data"))
                made.push_back(entry.path().filename());
        EXPECT_EQ(made, std::vector<std::string>{});
    }
}

// The data folder's lock is the folder itself: whatever stands at the name an older lock file had (a
// folder, a link out, a link to nowhere) keeps no copy from locking, nor lets a second one in.
TEST_F(ProgramRunTest, NothingInTheDataFolderOpensItsLock) {
    const char* what[] = {"a folder", "a link out", "a link to nowhere"};
    for (const char* k : what) {
        SCOPED_TRACE(k);
        const std::string folder = work.Path() + "/" + k, lock = folder + "/data/quarxel.lock";
        std::filesystem::create_directories(folder + "/data");
        if (std::string(k) == "a folder") std::filesystem::create_directories(lock);
        if (std::string(k) == "a link out") {
            std::ofstream(work.Path() + "/outside") << "x";
            std::filesystem::create_symlink(work.Path() + "/outside", lock);
        }
        if (std::string(k) == "a link to nowhere") std::filesystem::create_symlink(work.Path() + "/gone", lock);
        LockHolder first(folder, nullptr);
        EXPECT_EQ(SecondCopySays(folder, ""),
                  "Quarxel is not starting: another copy of the game is using its data folder " + folder + "/data.\n");
    }
}

// The second copy says why it ends.
TEST_F(ProgramRunTest, SecondCopySaysWhyItEnds) {
    for (const bool sameSession : {true, false}) {
        const std::string folder = work.Path() + (sameSession ? "/a" : "/b"), other = work.Path() + "/other";
        std::filesystem::create_directories(folder);
        std::filesystem::create_directories(other);
        LockHolder first(sameSession ? other : folder, sameSession ? runtime.c_str() : nullptr);
        const std::string text = SecondCopySays(folder, runtime / (sameSession ? "" : "another"));
        EXPECT_EQ(text, sameSession ? "Quarxel is not starting: another copy of the game is running in this session.\n"
                                    : "Quarxel is not starting: another copy of the game is using its data folder " +
                                          folder + "/data.\n");
    }
}

}  // namespace

namespace {

TEST(StartButtonTest, ShowsTheButtonUntilTheMouseIsClicked) {
    UseVirtualClock(true);
    ASSERT_TRUE(GfxOpenDisplay(378, 200, 0, 60, 0));
    long presents = GfxPresentCount();
    std::shared_ptr<TPixmap> shown;
    SetPumpHook([&] {
        if (GfxPresentCount() - presents == 3 && !shown) {
            shown = ImgGrabPixmap(0, 0, 378, 200);
            InjectMouseDown(1);
        }
    });
    WaitForStartButton();
    SetPumpHook(nullptr);
    ASSERT_TRUE(shown);
    EXPECT_EQ(GfxPresentCount() - presents, 3);  // the click ends the wait right after its frame
    EXPECT_EQ(ImgReadPixel(shown, 195, 56) & 0xFFFFFF, 0x10277Au) << "the blue plate behind the button";
    EXPECT_TRUE(ImgSavePng(shown, BuildPath("start_button_screen.png"), 6));
    OpenTestDisplay();
}

}  // namespace

// Scripted runs of the whole program: start-up, the game body and its end, in a child process
// (GameProcess with a script). The script runs at every event pump and notes what it sees.
namespace {

void Note(const std::string& line) { std::ofstream("observed.txt", std::ios::app) << line << "\n"; }

// Start-up: the tuning values and the start-up window come before the first loading frame, and the
// profile's files are read only once every medium is loaded; what an earlier run in the same process
// left in the decks, the web client's reply and the joystick marks is gone. Then the window is closed.
std::function<void()> StartupOrderScript() {
    std::filesystem::create_directories("data/profiles/default");
    std::ofstream("data/profiles/default/options.dat") << "MUSIC_VOLUME 0.25\r\n";
    deckMap["STAR"] = CreateDeck(5, 6, 0);
    httpResponseLines = {"<score>OLD,100,5</score>"};
    joyNeedsCentre[3] = 1;
    return [sawLoading = false, reported = false]() mutable {
        if (!startupFinished) {
            if (loader && !sawLoading) {
                sawLoading = true;
                const bool leftovers = !deckMap.empty() || !httpResponseLines.empty() || joyNeedsCentre[3] != 0;
                Note("first loading frame: window " + std::to_string(GfxWidth()) + "x" + std::to_string(GfxHeight()) +
                     ", tuning values " + (dynamicValues.empty() ? "missing" : "read") +
                     (leftovers ? ", leftovers of an earlier run" : ""));
            }
            if (profile && profile->musicVolume != 0.5f) Note("options read while loading");
            return;
        }
        if (!reported) {
            reported = true;
            Note("started after " + std::to_string(loader->numSteps) + " steps, music volume " +
                 std::to_string(profile->musicVolume).substr(0, 4));
            InjectCloseRequest();
        }
    };
}

bool Traced(const std::string& name) { return std::find(traceList.begin(), traceList.end(), name) != traceList.end(); }

// The game body: the intro is skipped by fire at `skipAfterMs` of its time, then the first splash frame
// is looked at and the window closed. A skip before the maker's logo leaves the intro track to the
// game body; a later one keeps the very track the intro started.
std::function<void()> IntroToSplashScript(int skipAfterMs) {
    return [skipAfterMs, introStart = -1, skipped = false, done = false,
            trackAtSkip = std::shared_ptr<TMusicStream>()]() mutable {
        if (!top || done) return;
        if (introStart < 0 && Traced("PlayIntro")) introStart = GameMillisecs();
        if (introStart >= 0 && !skipped && GameMillisecs() - introStart >= skipAfterMs) {
            skipped = true;
            trackAtSkip = musicSound;
            InjectKeyPress(vk::SPACE);
        }
        if (skipped && Traced("RenderSplash")) {
            Note(std::string("splash: ") + top->currentTrackName + (top->MusicIsPlaying() ? " playing" : " silent") +
                 (trackAtSkip && trackAtSkip == musicSound ? ", the intro's stream" : "") +
                 (top->splashStars.Count() > 100 ? ", a full star field" : "") +
                 (top->splashStarTimer->isOn() ? ", stars spawning" : ""));
            InjectCloseRequest();
            done = true;
        }
    };
}

// The splash after a skipped intro: a coin, then "PRESS START" once it counted, then either start
// (the main menu's state, then the window is closed) or ESC and YES to the quit question.
std::function<void()> SplashScript(bool quit) {
    return [quit, phase = 0, coinAt = 0, shownAt = 0L, escAt = 0L]() mutable {
        if (!top) return;
        if (phase == 0 && Traced("PlayIntro")) {
            InjectKeyPress(vk::SPACE);
            phase = 1;
        } else if (phase == 1 && Traced("ScreenSplash")) {
            InjectKeyPress(vk::SPACE);
            coinAt = GameMillisecs();
            phase = 2;
        } else if (phase == 2 && top->coinInserted == 1) {
            const int ms = GameMillisecs() - coinAt;
            Note("PRESS START after " + (ms >= 1300 && ms < 1350 ? std::string("1.3 s") : std::to_string(ms) + " ms"));
            shownAt = GfxPresentCount();  // the credit flushes the input: press on the next frame
            phase = 3;
        } else if (phase == 3 && GfxPresentCount() > shownAt) {
            InjectKeyPress(quit ? vk::ESCAPE : vk::SPACE);
            escAt = GfxPresentCount();
            phase = 4;
        } else if (phase == 4 && !quit && gameState == GAMESTATE_MAIN_MENU) {
            Note("main menu");
            InjectCloseRequest();
            phase = 5;
        } else if (phase == 4 && quit && GfxPresentCount() == escAt + 2) {
            InjectKeyPress('Y');  // the question's first frame is up
            phase = 5;
        } else if (phase == 5 && quit && top->musicFadeTimer->isOn() && !top->doFadeMusicIn) {
            Note("thanks screen, the music fading out");
            phase = 6;
        }
    };
}

std::function<void()> ScriptNamed(const std::string& name) {
    if (name == "startup-order") return StartupOrderScript();
    if (name == "skip-intro") return IntroToSplashScript(0);
    if (name == "skip-intro-late") return IntroToSplashScript(6500);
    if (name == "coin-start") return SplashScript(false);
    if (name == "coin-quit") return SplashScript(true);
    return nullptr;
}

// The program inside this test binary, as the scripted GameProcess starts it; skipped otherwise.
TEST(ScriptedRun, Child) {
    const char* script = std::getenv("QUARXEL_RUN_SCRIPT");
    if (!script) GTEST_SKIP() << "runs only inside a scripted run of the program";
    ASSERT_EQ(chdir(std::getenv("QUARXEL_RUN_DIR")), 0);
    UseVirtualClock(true);
    auto hook = ScriptNamed(script);
    ASSERT_TRUE(hook) << script;
    SetPumpHook(hook);
    try {
        ProgramEntry();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        std::exit(-1);
    }
    std::_Exit(99);  // the program never returns
}

TEST_F(ProgramRunTest, StartUpOpensTheWindowBeforeLoadingAndReadsTheOptionsLast) {
    GameProcess game(runtime, true, "startup-order");
    EXPECT_EQ(game.Wait(180), 0);
    EXPECT_EQ(game.Read("observed.txt"),
              "first loading frame: window 378x200, tuning values read\n"
              "started after " + std::to_string(kStartupSteps) + " steps, music volume 0.25\n");
    EXPECT_NE(game.Read("data/logs/support_snapshot.htm").find("\r\nGame ended normally.\r\n"), std::string::npos);
}

}  // namespace

namespace {

TEST_F(ProgramRunTest, TheIntroSkippedEarlyOrLateLeadsToTheSplashWithTheIntroTrackPlaying) {
    struct Case {
        const char* script;
        const char* seen;
    };
    for (Case c : {Case{"skip-intro", "splash: tovrin_intro.ogg playing, a full star field, stars spawning\n"},
                   Case{"skip-intro-late", "splash: tovrin_intro.ogg playing, the intro's stream, a full star field, stars spawning\n"}}) {
        GameProcess game(runtime, true, c.script);
        EXPECT_EQ(game.Wait(180), 0) << c.script;
        EXPECT_EQ(game.Read("observed.txt"), c.seen);
        EXPECT_NE(game.Read("data/logs/support_snapshot.htm").find("\r\nGame ended normally.\r\n"), std::string::npos);
    }
}

}  // namespace

namespace {

TEST_F(ProgramRunTest, TheSplashTakesACoinThenStartsTheMainMenuOrQuitsThroughTheThanksScreen) {
    struct Case {
        const char* script;
        const char* seen;
    };
    for (Case c : {Case{"coin-start", "PRESS START after 1.3 s\nmain menu\n"},
                   Case{"coin-quit", "PRESS START after 1.3 s\nthanks screen, the music fading out\n"}}) {
        GameProcess game(runtime, true, c.script);
        EXPECT_EQ(game.Wait(180), 0) << c.script;
        EXPECT_EQ(game.Read("observed.txt"), c.seen) << c.script;
        EXPECT_NE(game.Read("data/logs/support_snapshot.htm").find("\r\nGame ended normally.\r\n"), std::string::npos)
            << c.script;
    }
}

}  // namespace
