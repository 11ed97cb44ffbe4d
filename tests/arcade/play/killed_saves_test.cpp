// The game killed (SIGKILL) at random moments while it plays and saves, and started again each time:
// every start must load a whole profile that holds every save that had finished before the kill.
//
// A forked child is the game: it starts (clears what killed saves left, loads the profile) and then
// plays on from where the profile stands, one save after another through the game's own save calls.
// After each save returns it says so down a pipe. The parent kills it after a short random pause,
// starts the game again itself and checks the profile against the saves the child had reported: it
// must hold all of them, and at most the one save that was running when the kill came.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "arcade/play/game.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

// Saves are numbered from 1 and go round four kinds: a game's end (score.dat), the options
// (options.dat), the first-time help flags (state.dat), and a treasure or a defeated virus in turn.
constexpr int kSaveKinds = 4;
constexpr int kLastSave = kSaveKinds * 60;
constexpr int kTreasures = kLastSave / kSaveKinds / 2 + 1;
constexpr int kRounds = 30;

// How many saves of the kind are among the first `saves`.
int CountOfKind(int kind, int saves) { return saves > kind ? (saves - 1 - kind) / kSaveKinds + 1 : 0; }

std::string ArcadeOfGame(int n) { return "ARCADE" + std::to_string(n % 3 + 1); }
std::string InitialsOf(int n) { return {char('A' + n % 26), char('A' + n / 26 % 26), char('A' + n / 676 % 26)}; }
int VolumeStepOf(int n) { return n % 11; }
std::string TreasureId(int n) { return "t" + std::to_string(n); }
std::string VirusId(int n) { return "v" + std::to_string(n); }

// What a loaded profile holds, as the checks compare it.
struct TProfileContents {
    std::map<std::string, std::string> hiScore, wins, attempts;
    std::string initials;
    int volumeStep = 5;
    std::vector<int> flags = std::vector<int>(7, 1);
    std::vector<std::string> treasures, viruses;
    bool operator==(const TProfileContents&) const = default;
};

TProfileContents ContentsOf(const TProfile& p) {
    TProfileContents c;
    c.hiScore = p.arcadeHiScore;
    c.wins = p.arcadeWins;
    c.attempts = p.arcadeAttempts;
    c.initials = p.initials;
    c.volumeStep = int(p.musicVolume * 10 + 0.5f);
    c.flags = {p.isFirstReserve, p.isFirstMinigame, p.isFirstMistake,   p.isFirstCounter,
               p.isFirstBonus,   p.isFirstConnect,  p.isFirstMultiplier};
    c.treasures = p.treasures;
    c.viruses = p.virusesDefeated;
    return c;
}

std::vector<int> FlagsOf(int n) {
    std::vector<int> flags;
    for (int bit = 0; bit < 7; ++bit) flags.push_back((n >> bit) & 1);
    return flags;
}

// The profile after the first `saves` saves, from a new player.
TProfileContents ContentsAfter(int saves) {
    TProfileContents c;
    for (int n = 1; n <= CountOfKind(0, saves); ++n) {
        const std::string id = ArcadeOfGame(n);
        const int attempts = c.attempts.count(id) ? std::stoi(c.attempts[id]) : 0;
        const int wins = c.wins.count(id) ? std::stoi(c.wins[id]) : 0;
        c.attempts[id] = std::to_string(attempts + 1);
        c.wins[id] = std::to_string(wins + n % 2);
        c.hiScore[id] = std::to_string(n * 100);  // every game scores more than the one before
    }
    if (const int n = CountOfKind(1, saves)) {
        c.initials = InitialsOf(n);
        c.volumeStep = VolumeStepOf(n);
    }
    if (const int n = CountOfKind(2, saves)) c.flags = FlagsOf(n);
    for (int n = 1; n <= CountOfKind(3, saves); ++n) {
        if (n % 2) c.treasures.push_back(TreasureId((n + 1) / 2));
        else c.viruses.push_back(VirusId(n / 2));
    }
    return c;
}

// Save number `save`, made the way the game makes it.
void MakeSave(int save) {
    const int kind = (save - 1) % kSaveKinds, n = CountOfKind(kind, save);
    switch (kind) {
        case 0: {
            TGame1 game;
            game.arcade = std::make_shared<TArcade>();
            game.arcade->id = ArcadeOfGame(n);
            game.score = n * 100;
            game.isWon = n % 2;
            game.UpdateLocalStats();
            break;
        }
        case 1:
            profile->initials = InitialsOf(n);
            profile->musicVolume = VolumeStepOf(n) / 10.0f;
            profile->SaveOptions();
            break;
        case 2: {
            const std::vector<int> f = FlagsOf(n);
            profile->isFirstReserve = f[0], profile->isFirstMinigame = f[1], profile->isFirstMistake = f[2];
            profile->isFirstCounter = f[3], profile->isFirstBonus = f[4], profile->isFirstConnect = f[5];
            profile->isFirstMultiplier = f[6];
            profile->SaveState();
            break;
        }
        default:
            if (n % 2) profile->AddTreasure(TreasureId((n + 1) / 2), ImgCreate(1, 1));
            else profile->AddVirusDefeated(VirusId(n / 2));
    }
}

// A start of the game as far as the profile goes: what killed saves left is cleared, the files read.
std::shared_ptr<TProfile> StartAndLoad() {
    CreateDataFolders();
    auto loaded = std::make_shared<TProfile>();
    loaded->Init();
    return loaded;
}

// The game from a start: reports 0 once the profile is loaded, then each finished save (its number)
// down the pipe, until killed or out of saves.
[[noreturn]] void PlayAndSave(int firstSave, int reportFd) {
    profile = StartAndLoad();
    const int started = 0;
    if (write(reportFd, &started, sizeof started) != sizeof started) _exit(2);
    for (int save = firstSave; save <= kLastSave; ++save) {
        MakeSave(save);
        if (write(reportFd, &save, sizeof save) != sizeof save) _exit(2);
    }
    _exit(0);
}

// The number of the last save the child reported, or `none` when it reported none.
int LastReported(int fd, int none) {
    int last = none, save = 0;
    while (read(fd, &save, sizeof save) == sizeof save) last = save > 0 ? save : last;
    return last;
}

std::vector<std::string> LeftoverTemporaries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(kProfileFolder))
        if (entry.path().filename().string().find(".tmp-") != std::string::npos) names.push_back(entry.path().string());
    return names;
}

class KilledSavesTest : public ::testing::Test {
protected:
    void SetUp() override {
        savedProfile = profile;
        CreateDataFolders();
        loader = std::make_shared<TLoader>();
        loader->SetDraw(0);
        loader->SetComplete();
        for (int n = 1; n <= kTreasures; ++n) {
            const std::string folder = "game/arcades/minigames/" + TreasureId(n);
            std::filesystem::create_directories(folder);
            WriteSolidPng(folder + "/treasure.png", 1, 1);
        }
    }
    void TearDown() override { profile = savedProfile; }
    TScopedWorkDir work;
    std::shared_ptr<TProfile> savedProfile;
};

TEST_F(KilledSavesTest, EveryStartAfterAKillHoldsEverySaveThatFinished) {
    std::mt19937 random(20261216);  // fixed, so every run draws the same kills
    // Each round lets the child finish a few saves, then kills it at a random moment inside the next
    // one: the pause is drawn from the save time measured so far, so the kills spread over every phase
    // of a save however fast the disk is. Every fifth round kills the start itself instead.
    std::uniform_int_distribution<int> savesBeforeKill(0, 3), startPauseUs(0, 5000);
    std::uniform_real_distribution<double> partOfASave(0.0, 1.5);
    double saveUs = 8000;
    int saved = 0;  // the saves the profile is known to hold
    int kills = 0;
    for (int round = 0; round < kRounds && saved < kLastSave; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", after save " + std::to_string(saved));
        int reported = saved;  // the last save the child said it finished
        int report[2];
        ASSERT_EQ(pipe(report), 0);
        const pid_t child = fork();
        if (child == 0) {
            close(report[0]);
            PlayAndSave(saved + 1, report[1]);
        }
        close(report[1]);
        if (round % 5 == 0) {
            usleep(useconds_t(startPauseUs(random)));
        } else {
            const int waitFor = savesBeforeKill(random);
            int got = -1, finished = 0;
            ASSERT_EQ(read(report[0], &got, sizeof got), ssize_t(sizeof got)) << "the child did not start";
            const auto started = std::chrono::steady_clock::now();
            while (finished < waitFor && read(report[0], &got, sizeof got) == sizeof got) {
                ++finished;
                reported = got;
            }
            if (finished > 0)
                saveUs = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count() /
                         finished;
            usleep(useconds_t(partOfASave(random) * saveUs));
        }
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        reported = LastReported(report[0], reported);
        close(report[0]);
        if (WIFSIGNALED(status)) {
            ++kills;
        } else {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed on its own";
        }

        std::shared_ptr<TProfile> loaded = StartAndLoad();
        EXPECT_TRUE(loaded->unreadableFiles.empty()) << *loaded->unreadableFiles.begin();
        EXPECT_TRUE(LeftoverTemporaries().empty()) << LeftoverTemporaries().front();
        const TProfileContents now = ContentsOf(*loaded);
        // The save that was running at the kill may have finished or not; nothing else is open.
        if (now == ContentsAfter(reported)) {
            saved = reported;
        } else {
            ASSERT_LT(reported, kLastSave);
            ASSERT_TRUE(now == ContentsAfter(reported + 1))
                << "the profile holds neither save " << reported << " nor the one after it";
            saved = reported + 1;
        }
    }
    EXPECT_EQ(kills, kRounds) << "every round ends in a kill, not in the child running out of saves";
    EXPECT_GE(saved, 5 * kSaveKinds) << "the child must get far enough to make every kind of save several times";
}

}  // namespace
