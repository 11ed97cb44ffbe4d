// The game itself killed (SIGKILL) while a scripted player plays it, many times, and started again on
// the same folder each time: every start must find the five profile files whole, holding every save
// that finished before the kill.
//
// The game is the driven_quarxel program: the game's start-up and main loop under a seeded player on
// an errand that saves, steered through the real screens: the options left, every arcade unlocked,
// the scores or the treasures erased, the clean slate, the renderer changed; and in a game a treasure
// won, the virus beaten, a help shown once and remembered, the game lost and its scores kept. Against
// the build's scoreboard server on a free local port it also plays the online board's saves: its
// first contact remembered and another board joined from the main menu; and, offering a lost game's
// score, a board named by a player who had none, new initials entered, and the score sent and the
// score lists saved after it. It is
// killed once during its own start-up; started again, it forks a fresh copy of itself for each play,
// which reads the profile afresh, as a start does. The ways to the main menu and into a game are played
// once: copies stop at the menu, at a level where a treasure has come and at the virus cabinet's last
// level, and the plays of the errands there are forked from them. Between the file system calls of
// every profile replacement the copy waits for this test, which reads the files back with the game's
// own readers while the game stands still: that is how the test knows what each finished save left,
// without taking the killed process's word for it. Each play ends in a kill: at a step of a save not
// yet killed there (every kind of save at each of its four steps), once the errand's save has
// finished, or at a random moment while the game runs (frames, menus, scenes, saves in flight).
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
#include <set>
#include <sstream>
#include <string>

#include "../scoreboard/server_process.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "platform/file_system.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;

constexpr const char* kProfileFiles[] = {"options.dat", "state.dat", "treasures.dat", "score.dat", "vrs.dat"};
constexpr const char* kSaveKinds[] = {"options",       "unlock",       "erase-scores", "erase-treasures", "clean-slate",
                                      "renderer",      "treasure",     "virus",        "help",            "game-end",
                                      "first-contact", "board-joined", "board-named",  "initials",        "score-offered"};
constexpr const char* kEarlierBoard = "nightshift";
constexpr const char* kSaveSteps[] = {"created", "written", "renamed", "synced"};

using TFiles = std::map<std::string, std::string>;  // profile file -> its bytes

std::vector<std::string> Replacements() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(kProfileFolder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(entry.path().filename());
    return names;
}

// What the player had before this run, written again before every play so that each play's saves
// happen (a treasure or a virus is saved once, a help flag once, the board's first contact once); an
// errand takes away or changes only what it is about. A player who names a board had none.
void SaveAnEarlierPlayersProfile(const std::string& errand) {
    TProfile earlier;
    earlier.SetDefaults();
    earlier.initials = "KIL";
    earlier.scoreboardID = errand == "board-named" ? "" : kEarlierBoard;
    earlier.musicVolume = 0.3f;
    earlier.SaveOptions();
    earlier.isFirstReserve = 0;
    earlier.SaveState();
    earlier.arcadeHiScore["ARCADE2"] = "4100";
    earlier.arcadeWins["ARCADE2"] = "1";
    earlier.arcadeAttempts["ARCADE2"] = "3";
    earlier.SaveScores();
    earlier.AddTreasure("air_supply", ImgCreate(1, 1));
    earlier.AddVirusDefeated("1492");
}

bool Erases(const std::string& errand) { return errand.starts_with("erase") || errand == "clean-slate"; }
bool ChangesTheBoard(const std::string& errand) { return errand.starts_with("board-"); }

void ExpectTheEarlierPlayersProfile(const TProfile& p, const std::string& when, const std::string& errand) {
    EXPECT_TRUE(errand == "initials" || p.initials == "KIL") << p.initials << " " << when;
    EXPECT_TRUE(ChangesTheBoard(errand) || p.scoreboardID == kEarlierBoard) << p.scoreboardID << " " << when;
    EXPECT_EQ(p.isFirstReserve, 0) << when;
    EXPECT_EQ(p.arcadeAttempts.count("ARCADE2") ? p.arcadeAttempts.at("ARCADE2") : "", "3") << when;
    EXPECT_EQ(p.arcadeHiScore.count("ARCADE2") ? p.arcadeHiScore.at("ARCADE2") : "", "4100") << when;
    EXPECT_TRUE(!p.treasures.empty() && p.treasures[0] == "air_supply") << when;
    EXPECT_TRUE(!p.virusesDefeated.empty() && p.virusesDefeated[0] == "1492") << when;
}

// The five files as they stand, each of which must read whole with the game's own readers; unless the
// play's errand erases, they still hold the earlier player's profile.
TFiles ReadBack(const std::string& when, const std::string& errand = "") {
    TProfile fresh;
    fresh.SetDefaults();
    fresh.Init();
    for (const auto& file : fresh.unreadableFiles) ADD_FAILURE() << file << " unreadable " << when;
    if (!Erases(errand)) ExpectTheEarlierPlayersProfile(fresh, when, errand);
    TFiles files;
    for (const char* name : kProfileFiles) ReadWholeFile(std::string(kProfileFolder) + name, files[name]);
    return files;
}

// A finished save of the online board's holds what the player did there.
void ExpectTheBoardsSave(const std::string& kind, const std::string& when) {
    TProfile p;
    p.SetDefaults();
    p.Init();
    const bool holdsIt = kind == "first-contact"      ? p.isFirstConnect == 0
                         : ChangesTheBoard(kind)      ? !p.scoreboardID.empty() && p.scoreboardID != kEarlierBoard
                         : kind == "initials"         ? p.initials.size() == 3 && p.initials != "KIL"
                         : kind == "score-offered"    ? p.arcadeAttempts.count("ARCADE1") == 1
                                                      : true;
    EXPECT_TRUE(holdsIt) << kind << " saved, yet the profile holds board " << p.scoreboardID << ", initials " << p.initials << " " << when;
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
    // killed. Every copy served from reads the end of its commands and ends, so ending cannot hang.
    ~TDrivenGame() {
        if (play > 0) kill(play, SIGKILL);
        close(commandFd);
        if (pid > 0) waitpid(pid, nullptr, 0);
        close(reportFd);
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

// How a play ends: killed at the first step of a save not yet killed there (or once its errand's save
// has finished), killed at a random moment, or not at all: a play on the way into a game goes
// through every save and is served from where it stops.
enum class TKillAt { Step, RandomMoment, None };

class KilledGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedLoader = loader;
        fs::create_directory_symlink(BuildPath("game"), "game");
        CreateDataFolders();
        loader = std::make_shared<TLoader>();  // the treasure list's reader loads their pictures
        loader->SetDraw(0);
        loader->SetComplete();
        SaveAnEarlierPlayersProfile("");
        savedPipeSignal = signal(SIGPIPE, SIG_IGN);  // a game killed at the wrong moment must not end the test
        // The earlier player's board has scores on the server; the game started later finds it by
        // the setting.
        ASSERT_TRUE(ReplaceFile("boards.txt", std::string(kEarlierBoard) + " KIL 4100 95\n" + kEarlierBoard + " ZED 2500 12\n"));
        server = std::make_unique<TServerProcess>("boards.txt");
        ASSERT_GT(server->Port(), 0) << "the scoreboard server did not start";
        ::setenv("QUARXEL_WEB_HOST", ("127.0.0.1:" + std::to_string(server->Port())).c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("QUARXEL_WEB_HOST");
        server.reset();
        signal(SIGPIPE, savedPipeSignal);
        loader = savedLoader;
    }

    // One play of the served game on the errand, from the earlier player's profile.
    void Play(TDrivenGame& game, const std::string& errand, TKillAt killAt, int seed = 0) {
        seed = seed ? seed : 100 + plays;
        ++plays;
        SCOPED_TRACE("play " + std::to_string(seed) + ", " + errand);
        SaveAnEarlierPlayersProfile(errand);
        TFiles known = ReadBack("before a play", errand);
        game.Send("play " + std::to_string(seed) + " " + errand + "\n");
        const std::string loaded = game.Next(kSlowStart);
        ASSERT_EQ(loaded.rfind("loaded ", 0), 0u) << loaded << game.silence;
        const pid_t child = std::stoi(loaded.substr(7));
        if (killAt != TKillAt::None) game.play = child;
        // The start cleared what the last kill left and found the files as they were left.
        EXPECT_TRUE(Replacements().empty()) << Replacements().front() << " left after a start";
        EXPECT_EQ(ReadBack("at a start", errand), known) << "a start lost or changed what the files held";
        game.Send("g");

        const double killMs = std::uniform_real_distribution<double>(0, 1.2 * longestMs[errand])(random);
        const auto began = std::chrono::steady_clock::now();
        auto elapsedMs = [&] { return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count(); };
        std::string inFlight, written;  // the file whose rename may be running, and its new bytes
        const std::string errandKind = KindOf(errand);
        int filesOfKind = 0;
        std::string killedThere = "after the errand's save";
        for (;;) {
            const int waitMs = killAt == TKillAt::RandomMoment ? std::max(0, int(killMs - elapsedMs()))
                               : killAt == TKillAt::None                ? kSlowWayIn
                                                                        : kSlowStart;
            const std::string line = game.Next(waitMs);
            if (line.empty() && killAt == TKillAt::RandomMoment) break;  // the kill's moment came while the game ran
            if (line == "ready" && killAt == TKillAt::None) return;      // served from here on
            if (line == "done") break;
            ASSERT_EQ(line.rfind("step ", 0), 0u) << line << game.silence;
            std::istringstream words(line.substr(5));
            std::string what, file, kind;
            words >> what >> file >> kind;
            known = ReadBack("at " + line, errand);
            saves += what == "synced";
            if (what == "synced" && kind == errandKind) ExpectTheBoardsSave(kind, "at " + line);
            inFlight = what == "written" ? file : "";
            if (what == "written") {
                ASSERT_EQ(Replacements().size(), 1u);
                ReadWholeFile(std::string(kProfileFolder) + Replacements().front(), written);
            }
            const bool aKindToKill = std::find(std::begin(kSaveKinds), std::end(kSaveKinds), kind) != std::end(kSaveKinds);
            // A save of several files is killed one file further on each time: some files new, some old.
            filesOfKind += what == "created" && kind == errandKind;
            const bool atItsFile = kind != "clean-slate" || filesOfKind == 1 + CoveredStepsOf(kind);
            if (killAt == TKillAt::Step && aKindToKill && atItsFile && covered.insert(kind + " " + what).second) {
                killedThere = what + " " + kind + (kind == "clean-slate" ? " " + file : "");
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
        if (killAt == TKillAt::RandomMoment && (ended.rfind("step ", 0) == 0 || ended == "done")) {
            lateStep = ended == "done" ? "the errand's end" : ended.substr(5);
            if (lateStep.rfind("renamed ", 0) != 0) inFlight.clear();
            ended = game.Next(kSlowStart);
        }
        ASSERT_EQ(ended.rfind("ended ", 0), 0u) << ended << game.silence;
        game.play = -1;
        const int status = std::stoi(ended.substr(6));
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the game ended on its own: " << status;
        ++kills;
        if (killAt == TKillAt::Step) longestMs[errand] = std::max(longestMs[errand], elapsedMs());
        else killedThere = !lateStep.empty() ? "standing at " + lateStep : inFlight.empty() ? "while playing" : "while renaming " + inFlight;
        ++killedAt[killedThere];

        // Every finished save is there; a save whose rename was running may have landed whole.
        leftBehind += !Replacements().empty();
        TFiles after = ReadBack("after the kill", errand);
        if (!inFlight.empty() && after[inFlight] != known[inFlight]) {
            EXPECT_EQ(after[inFlight], written) << inFlight << " is neither its old nor its new self";
            known[inFlight] = written;
        }
        if (lateStep.rfind("renamed ", 0) == 0) {
            EXPECT_EQ(after[inFlight], written) << "the rename reported before the kill was lost";
        }
        EXPECT_EQ(after, known) << "the kill lost a finished save";
        CreateDataFolders();  // the next start's first step: it completes a clean slate killed past its journal
    }
    // Plays on the errand, each killed at a step of its save kind not yet killed, until all four are
    // (a bound keeps a save that never comes from looping), then, when asked, one killed at a random
    // moment.
    void KillEveryStepOf(TDrivenGame& game, const std::string& errand, bool andARandomMoment) {
        const std::string kind = KindOf(errand);
        for (int tries = 0; tries < 8 && CoveredStepsOf(kind) < 4 && !HasFatalFailure(); ++tries) Play(game, errand, TKillAt::Step);
        if (andARandomMoment && !HasFatalFailure()) Play(game, errand, TKillAt::RandomMoment);
    }
    int CoveredStepsOf(const std::string& kind) const {
        return int(std::count_if(std::begin(kSaveSteps), std::end(kSaveSteps), [&](const char* step) { return covered.count(kind + " " + step); }));
    }
    static std::string KindOf(const std::string& errand) { return errand == "end" ? "game-end" : errand; }
    // A copy served from leaves on "quit".
    static void Leave(TDrivenGame& game) {
        game.Send("quit\n");
        EXPECT_EQ(game.Next(kSlowStart), "ended 0") << game.silence;
    }

    static constexpr int kSlowStart = 120000;  // the start-up under the sanitizers, on a busy machine
    static constexpr int kSlowWayIn = 900000;  // the frames into a game between two saves, likewise
    std::mt19937 random{20261216};              // fixed, so every run draws the same moments
    std::unique_ptr<TServerProcess> server;
    std::set<std::string> covered;              // "kind step" killed at
    std::map<std::string, int> killedAt;        // where the kills came -> how many
    std::map<std::string, double> longestMs;    // errand -> its longest play killed at a step
    int plays = 0, saves = 0, kills = 0, leftBehind = 0;
    sighandler_t savedPipeSignal = SIG_DFL;
    TScopedWorkDir work;
    std::shared_ptr<TLoader> savedLoader;
};

TEST_F(KilledGameTest, EveryStartAfterAKillFindsEveryFinishedSaveWhole) {
    const std::string folder = fs::current_path().string();
    const TFiles known = ReadBack("before the first start");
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

    KillEveryStepOf(game, "options", true);
    Play(game, "to-menu", TKillAt::None);  // the other menu errands start at the main menu
    ASSERT_FALSE(HasFatalFailure());
    for (const char* errand : {"unlock", "erase-scores", "erase-treasures", "renderer", "first-contact"}) KillEveryStepOf(game, errand, false);
    KillEveryStepOf(game, "board-joined", true);
    KillEveryStepOf(game, "clean-slate", true);
    Leave(game);
    // The way into a game, once; under this seed a treasure comes into a level on the way.
    Play(game, "to-treasure", TKillAt::None, 12);
    ASSERT_FALSE(HasFatalFailure());
    KillEveryStepOf(game, "treasure", true);
    Play(game, "to-last", TKillAt::None);
    ASSERT_FALSE(HasFatalFailure());
    KillEveryStepOf(game, "virus", false);
    KillEveryStepOf(game, "help", true);
    KillEveryStepOf(game, "end", true);
    KillEveryStepOf(game, "board-named", false);
    KillEveryStepOf(game, "initials", false);
    KillEveryStepOf(game, "score-offered", true);
    Leave(game);  // the last level's copy
    Leave(game);  // the treasure level's copy

    std::string where;
    for (const auto& [at, count] : killedAt) where += at + ": " + std::to_string(count) + "; ";
    std::printf("killed game: 1 kill during the start-up, %d in %d plays, %d saves finished, %d kills left a replacement behind\n  %s\n",
                kills, plays, saves, leftBehind, where.c_str());
    for (const char* kind : kSaveKinds)
        for (const char* step : kSaveSteps) EXPECT_TRUE(covered.count(kind + std::string(" ") + step)) << "no kill at " << step << " of a " << kind << " save";
}

}  // namespace
