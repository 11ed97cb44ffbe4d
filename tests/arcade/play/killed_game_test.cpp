// The game itself killed (SIGKILL) while a scripted player plays it from the splash, many times, and
// started again on the same folder each time: every start must find the five profile files whole,
// holding every save that finished before the kill.
//
// The game is the driven_quarxel program: the game's start-up and main loop under a seeded player who
// runs errands that save (the options screen). It is killed once during its own start-up; started
// again, it forks a fresh copy of itself for each play, which reads the profile afresh, as a start
// does. Between the file system calls of every profile replacement the copy waits for this test, which
// reads the files back with the game's own readers while the game stands still: that is how the test
// knows what each finished save left, without taking the killed process's word for it. Each play ends
// in a kill, either at one of those steps (the moments inside a save) or at a random moment while the
// game runs (the moments anywhere: frames, menus, saves in flight).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <random>
#include <string>

#include "core/loader.hpp"
#include "core/profile.hpp"
#include "platform/file_system.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProfileFiles[] = {"options.dat", "state.dat", "treasures.dat", "score.dat", "vrs.dat"};
constexpr int kRounds = 12;

using TFiles = std::map<std::string, std::string>;  // profile file -> its bytes

std::vector<std::string> Replacements() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kProfileFolder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(entry.path().filename());
    return names;
}

// What the player had before this run; the errands never change it, so every read must find it.
void SaveAnEarlierPlayersProfile() {
    TProfile earlier;
    earlier.SetDefaults();
    earlier.initials = "KIL";
    earlier.scoreboardID = "nightshift";
    earlier.musicVolume = 0.3f;
    earlier.SaveOptions();
    earlier.isFirstReserve = earlier.isFirstMinigame = 0;
    earlier.SaveState();
    earlier.arcadeHiScore["ARCADE2"] = "4100";
    earlier.arcadeWins["ARCADE2"] = "1";
    earlier.arcadeAttempts["ARCADE2"] = "3";
    earlier.SaveScores();
    earlier.AddTreasure("air_supply", ImgCreate(1, 1));
    earlier.AddVirusDefeated("1492");
}

void ExpectTheEarlierPlayersProfile(const TProfile& p, const std::string& when) {
    EXPECT_EQ(p.initials, "KIL") << when;
    EXPECT_EQ(p.scoreboardID, "nightshift") << when;
    EXPECT_EQ(p.isFirstReserve + p.isFirstMinigame, 0) << when;
    EXPECT_EQ(p.arcadeAttempts, (std::map<std::string, std::string>{{"ARCADE2", "3"}})) << when;
    EXPECT_EQ(p.arcadeHiScore, (std::map<std::string, std::string>{{"ARCADE2", "4100"}})) << when;
    EXPECT_EQ(p.treasures, std::vector<std::string>{"air_supply"}) << when;
    EXPECT_EQ(p.virusesDefeated, std::vector<std::string>{"1492"}) << when;
}

// The five files as they stand, each of which must read whole with the game's own readers.
TFiles ReadBack(const std::string& when) {
    TProfile fresh;
    fresh.SetDefaults();
    fresh.Init();
    for (const auto& file : fresh.unreadableFiles) ADD_FAILURE() << file << " unreadable " << when;
    ExpectTheEarlierPlayersProfile(fresh, when);
    TFiles files;
    for (const char* name : kProfileFiles) ReadWholeFile(std::string(kProfileFolder) + name, files[name]);
    return files;
}

// The driven game, started once, with its command and report pipes.
class TDrivenGame {
public:
    TDrivenGame(const std::string& folder, unsigned seed) {
        int commands[2], reports[2];
        if (pipe(commands) != 0 || pipe(reports) != 0) return;
        pid = fork();
        if (pid == 0) {
            dup2(commands[0], 0);
            dup2(reports[1], 1);
            for (int fd : {commands[0], commands[1], reports[0], reports[1]}) close(fd);
            ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);  // its single-copy lock stays in the scratch folder
            const std::string program = BuildPath("tests/driven_quarxel"), seedText = std::to_string(seed);
            execl(program.c_str(), program.c_str(), folder.c_str(), seedText.c_str(), "--served", nullptr);
            _exit(127);
        }
        close(commands[0]);
        close(reports[1]);
        commandFd = commands[1];
        reportFd = reports[0];
    }
    // A test that stopped midway may leave a play running that would not reach its next step: it is
    // killed, so the served game reads the quit and ending it cannot hang.
    ~TDrivenGame() {
        if (play > 0) kill(play, SIGKILL);
        if (pid > 0) Send("quit\n");
        close(commandFd);
        close(reportFd);
        if (pid > 0) waitpid(pid, nullptr, 0);
    }
    void Kill() {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    void Send(const std::string& text) const { (void)!write(commandFd, text.data(), text.size()); }
    // The next report line; "" when none came within the time (ms) or the pipe closed, and silence
    // then says which.
    std::string Next(int timeoutMs) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            const size_t end = buffered.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered.substr(0, end);
                buffered.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
            pollfd p{reportFd, POLLIN, 0};
            const int ready = poll(&p, 1, int(std::max<long>(0, left.count())));
            if (ready < 0 && errno == EINTR) continue;
            if (ready <= 0) {
                silence = ready == 0 ? "no report within " + std::to_string(timeoutMs) + " ms" : std::string("poll: ") + std::strerror(errno);
                return "";
            }
            char chunk[256];
            const ssize_t n = read(reportFd, chunk, sizeof chunk);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                silence = n == 0 ? "the game closed its reports" : std::string("read: ") + std::strerror(errno);
                return "";
            }
            buffered.append(chunk, size_t(n));
        }
    }
    pid_t pid = -1;
    pid_t play = -1;      // the forked copy playing now, until its end is reported
    std::string silence;  // why the last Next returned ""

private:
    int commandFd = -1, reportFd = -1;
    std::string buffered;
};

class KilledGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLoader = loader;
        fs::create_directory_symlink(BuildPath("game"), "game");
        CreateDataFolders();
        loader = std::make_shared<TLoader>();  // the treasure list's reader loads their pictures
        loader->SetDraw(0);
        loader->SetComplete();
        SaveAnEarlierPlayersProfile();
        savedPipeSignal = signal(SIGPIPE, SIG_IGN);  // a game killed at the wrong moment must not end the test
    }
    void TearDown() override {
        signal(SIGPIPE, savedPipeSignal);
        loader = savedLoader;
    }
    sighandler_t savedPipeSignal = SIG_DFL;
    TScopedWorkDir work;
    std::shared_ptr<TLoader> savedLoader;
};

TEST_F(KilledGameTest, EveryStartAfterAKillFindsEveryFinishedSaveWhole) {
    std::mt19937 random(20261216);  // fixed, so every run draws the same kills
    const int kSlowStart = 120000;  // the start-up under the sanitizers, on a busy machine
    const std::string folder = fs::current_path().string();
    TFiles known = ReadBack("before the first start");
    {  // the game killed during its own start-up (about 2 s of wall time), while it loads
        TDrivenGame starting(folder, 7);
        ASSERT_GT(starting.pid, 0);
        usleep(useconds_t(std::uniform_int_distribution<int>(0, 1500000)(random)));
        starting.Kill();
    }
    EXPECT_EQ(ReadBack("after a kill during the start-up"), known);
    TDrivenGame game(folder, 7);
    ASSERT_GT(game.pid, 0);
    ASSERT_EQ(game.Next(kSlowStart), "ready") << "the driven game did not start: " << game.silence;
    EXPECT_EQ(ReadBack("after the start-up"), known);

    // Three rounds in four kill at a step of a replacement; the fourth at a random moment of a play up
    // to a little longer than the others have lasted on average.
    std::map<std::string, int> killedAt;  // step -> kills there
    int saves = 0, kills = 0, leftBehind = 0, stepPlays = 0;
    double playMs = 300, stepPlaysMs = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        game.Send("play " + std::to_string(round + 1) + "\n");
        const std::string loaded = game.Next(kSlowStart);
        ASSERT_EQ(loaded.rfind("loaded ", 0), 0u) << loaded << game.silence;
        const pid_t child = game.play = std::stoi(loaded.substr(7));
        // The start cleared what the last kill left and found the files as the kill left them.
        EXPECT_TRUE(Replacements().empty()) << Replacements().front() << " left after a start";
        const TFiles started = ReadBack("at a start");
        EXPECT_EQ(started, known) << "a start lost or changed what the files held";
        known = started;
        game.Send("g");

        const bool atStep = round % 4 != 3;
        // A replacement takes four steps; the rounds go round them, in the first to third save drawn.
        const int killStep = 4 * std::uniform_int_distribution<int>(0, 2)(random) + stepPlays % 4 + 1;
        const double killMs = std::uniform_real_distribution<double>(0, playMs)(random);
        const auto began = std::chrono::steady_clock::now();
        auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count(); };
        int steps = 0;
        std::string inFlight, written;  // the file whose rename may be running, and its new bytes
        for (;;) {
            const int waitMs = atStep ? kSlowStart : std::max(0, int(killMs - elapsedMs()));
            const std::string line = game.Next(waitMs);
            if (line.empty() && !atStep) break;  // the kill's moment came while the game ran
            ASSERT_EQ(line.rfind("step ", 0), 0u) << "after " << steps << " steps: " << line << game.silence;
            const std::string what = line.substr(5, line.find(' ', 5) - 5), file = line.substr(line.find(' ', 5) + 1);
            const TFiles now = ReadBack("at " + line);
            known = now;
            if (what == "synced") ++saves;
            inFlight = what == "written" ? file : "";
            if (what == "written") {
                ASSERT_EQ(Replacements().size(), 1u);
                ReadWholeFile(std::string(kProfileFolder) + Replacements().front(), written);
            }
            if (atStep && ++steps == killStep) {
                ++killedAt[what + " " + file];
                break;
            }
            game.Send("g");
        }
        kill(child, SIGKILL);
        std::string ended = game.Next(kSlowStart);
        // At a random moment the game may have reported a step after the wait for it ran out and before
        // the kill landed; it stood waiting at that step, so the disk holds it: a rename reported there
        // has landed, any other step changed no profile file.
        std::string lateStep;
        if (!atStep && ended.rfind("step ", 0) == 0) {
            lateStep = ended.substr(5);
            if (lateStep.rfind("renamed ", 0) != 0) inFlight.clear();
            ended = game.Next(kSlowStart);
        }
        ASSERT_EQ(ended.rfind("ended ", 0), 0u) << ended << game.silence;
        game.play = -1;
        const int status = std::stoi(ended.substr(6));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended on its own: " << status;
        ++kills;
        if (atStep) {
            stepPlaysMs += elapsedMs();
            playMs = 1.2 * stepPlaysMs / ++stepPlays;
        } else {
            ++killedAt[!lateStep.empty() ? "standing at " + lateStep : inFlight.empty() ? "while playing" : "while renaming " + inFlight];
        }

        // Every finished save is there; a save whose rename was running may have landed whole.
        leftBehind += !Replacements().empty();
        TFiles after = ReadBack("after the kill");
        if (!inFlight.empty() && after[inFlight] != known[inFlight]) {
            EXPECT_EQ(after[inFlight], written) << inFlight << " is neither its old nor its new self";
            known[inFlight] = written;
        }
        if (lateStep.rfind("renamed ", 0) == 0) EXPECT_EQ(after[inFlight], written) << "the rename reported before the kill was lost";
        EXPECT_EQ(after, known) << "the kill lost a finished save";
        known = after;
    }
    std::string where;
    for (const auto& [step, count] : killedAt) where += step + ": " + std::to_string(count) + "; ";
    std::printf("killed game: 1 kill during the start-up, %d in play, %d saves finished, %d kills left a replacement behind\n  at steps: %s\n",
                kills, saves, leftBehind, where.c_str());
    EXPECT_EQ(kills, kRounds);
    // The steps of a play come in the same order whatever the timing: the draws reach every one.
    for (const char* step : {"created", "written", "renamed", "synced"})
        EXPECT_TRUE(killedAt.count(step + std::string(" options.dat"))) << "no kill at " << step;
}

}  // namespace
