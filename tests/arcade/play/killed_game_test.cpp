// The game itself killed (SIGKILL) while a scripted player plays it from the splash, many times, and
// started again on the same folder each time: every start must find the five profile files whole,
// holding every save that finished before the kill.
//
// The game is the driven_quarxel program: the game's start-up and main loop under a seeded player who
// runs errands that save (the options screen). Started once, it forks a fresh
// copy of itself for each play; the copy reads the profile afresh, as a start does. Between the file
// system calls of every profile replacement the copy waits for this test, which reads the files back
// with the game's own readers while the game stands still: that is how the test knows what each
// finished save left, without taking the killed process's word for it. Each play ends in a kill,
// either at one of those steps (the moments inside a save, drawn from the seed) or at a random moment
// while the game runs (the moments anywhere: frames, menus, saves in flight).
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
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

// The five files as they stand, each of which must read whole with the game's own readers.
TFiles ReadBack(const std::string& when) {
    TProfile fresh;
    fresh.SetDefaults();
    fresh.Init();
    for (const auto& file : fresh.unreadableFiles) ADD_FAILURE() << file << " unreadable " << when;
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
    ~TDrivenGame() {
        if (pid <= 0) return;
        Send("quit\n");
        close(commandFd);
        close(reportFd);
        waitpid(pid, nullptr, 0);
    }
    void Send(const std::string& text) const { (void)!write(commandFd, text.data(), text.size()); }
    // The next report line; "" when none came within the time (ms) or the pipe closed.
    std::string Next(int timeoutMs) {
        for (;;) {
            const size_t end = buffered.find('\n');
            if (end != std::string::npos) {
                std::string line = buffered.substr(0, end);
                buffered.erase(0, end + 1);
                return line;
            }
            pollfd p{reportFd, POLLIN, 0};
            if (poll(&p, 1, timeoutMs) <= 0) return "";
            char chunk[256];
            const ssize_t n = read(reportFd, chunk, sizeof chunk);
            if (n <= 0) return "";
            buffered.append(chunk, size_t(n));
        }
    }
    pid_t pid = -1;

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
    }
    void TearDown() override { loader = savedLoader; }
    TScopedWorkDir work;
    std::shared_ptr<TLoader> savedLoader;
};

TEST_F(KilledGameTest, EveryStartAfterAKillFindsEveryFinishedSaveWhole) {
    std::mt19937 random(20261216);  // fixed, so every run draws the same kills
    const int kSlowStart = 120000;  // the start-up under the sanitizers, on a busy machine
    TDrivenGame game(fs::current_path().string(), 7);
    ASSERT_GT(game.pid, 0);
    ASSERT_EQ(game.Next(kSlowStart), "ready") << "the driven game did not start";
    TFiles known = ReadBack("after the start-up");

    // Three rounds in four kill at one of the first ten steps of replacements; the fourth at a random
    // moment of a play up to a little longer than the others have lasted on average.
    std::map<std::string, int> killedAt;  // step -> kills there
    int saves = 0, kills = 0, leftBehind = 0, stepPlays = 0;
    double playMs = 300, stepPlaysMs = 0;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        game.Send("play " + std::to_string(round + 1) + "\n");
        const std::string loaded = game.Next(kSlowStart);
        ASSERT_EQ(loaded.rfind("loaded ", 0), 0u) << loaded;
        const pid_t child = std::stoi(loaded.substr(7));
        // The start cleared what the last kill left and found the files as the kill left them.
        EXPECT_TRUE(Replacements().empty()) << Replacements().front() << " left after a start";
        const TFiles started = ReadBack("at a start");
        EXPECT_EQ(started, known) << "a start lost or changed what the files held";
        known = started;
        game.Send("g");

        const bool atStep = round % 4 != 3;
        const int killStep = std::uniform_int_distribution<int>(1, 10)(random);
        const double killMs = std::uniform_real_distribution<double>(0, playMs)(random);
        const auto began = std::chrono::steady_clock::now();
        auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count(); };
        int steps = 0;
        std::string inFlight, written;  // the file whose rename may be running, and its new bytes
        for (;;) {
            const int waitMs = atStep ? kSlowStart : std::max(0, int(killMs - elapsedMs()));
            const std::string line = game.Next(waitMs);
            if (line.empty()) break;  // the kill's moment came while the game ran
            ASSERT_EQ(line.rfind("step ", 0), 0u) << line;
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
        if (atStep) {
            EXPECT_EQ(steps, killStep) << "the game stopped saving";
        }
        kill(child, SIGKILL);
        const std::string ended = game.Next(kSlowStart);
        ASSERT_EQ(ended.rfind("ended ", 0), 0u) << ended;
        const int status = std::stoi(ended.substr(6));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended on its own: " << status;
        ++kills;
        if (atStep) {
            stepPlaysMs += elapsedMs();
            playMs = 1.2 * stepPlaysMs / ++stepPlays;
        } else {
            ++killedAt[inFlight.empty() ? "while playing" : "while renaming " + inFlight];
        }

        // Every finished save is there; a save whose rename was running may have landed whole.
        leftBehind += !Replacements().empty();
        TFiles after = ReadBack("after the kill");
        if (!inFlight.empty() && after[inFlight] != known[inFlight]) {
            EXPECT_EQ(after[inFlight], written) << inFlight << " is neither its old nor its new self";
            known[inFlight] = written;
        }
        EXPECT_EQ(after, known) << "the kill lost a finished save";
        known = after;
    }
    std::string where;
    for (const auto& [step, count] : killedAt) where += step + ": " + std::to_string(count) + "; ";
    std::printf("killed game: %d kills, %d saves finished, %d kills left a replacement behind\n  at steps: %s\n",
                kills, saves, leftBehind, where.c_str());
    EXPECT_EQ(kills, kRounds);
    EXPECT_GE(saves, 10) << "the player must save often enough for the kills to land among saves";
    EXPECT_GE(int(killedAt.size()), 4) << "the kills must land at several steps inside saves";
}

}  // namespace
