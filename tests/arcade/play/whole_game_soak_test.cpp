// The whole game from the splash under seeded random input on the virtual clock (see soak_player.hpp)
// against the local scoreboard server; quitting restarts the program on the profile read afresh.
// Whenever a profile file changed, the files are read back as a fresh start would read them; the
// settings are saved as the options screen is left; what the heap holds at each return to the splash
// stays within a bound once warm; and the screens the run must reach are reached.
// QUARXEL_SOAK_SEED (default 1) and QUARXEL_SOAK_SECONDS (game time) set the run; without a length
// it ends once it reached what the suite's run must, at the latest after 120 s.
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "../scoreboard/server_process.hpp"
#include "arcade/scoreboard/hiscore.hpp"
#include "platform/draw_parts.hpp"
#include "platform/texture_cache.hpp"
#include "platform/system.hpp"
#include "soak_player.hpp"

// The allocator's count of live bytes: the sanitizer runtime's own under AddressSanitizer.
#if defined(__SANITIZE_ADDRESS__)
#define QUARXEL_SOAK_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUARXEL_SOAK_ASAN 1
#endif
#endif
#ifdef QUARXEL_SOAK_ASAN
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

int EnvInt(const char* name, int fallback) {
    const char* value = std::getenv(name);
    return value && *value ? std::atoi(value) : fallback;
}

size_t AllocatedBytes() {
#ifdef QUARXEL_SOAK_ASAN
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

// The enlarged and tinted copies kept for later frames: caches that fill toward their budgets over
// the first games, so they are not growth.
size_t KeptCopyBytes() { return DrawingCopies().Bytes(); }

double ProcessorSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

constexpr const char* kProfileFiles[] = {"options.dat", "state.dat", "treasures.dat", "score.dat", "vrs.dat"};

bool InGame(int state) {
    return state == GAMESTATE_FLOOR || state == GAMESTATE_MINIGAME || state == GAMESTATE_GAME_LOST ||
           state == GAMESTATE_GAME_WON;
}

// The settings the options screen changes, as saved or as live.
struct TSettings {
    float music = 0, fx = 0;
    int timeLimit = 0, fullscreen = 0, renderer = 0;
    explicit TSettings(const TProfile& p)
        : music(p.musicVolume), fx(p.fxVolume), timeLimit(p.timeHandicap), fullscreen(p.isFullscreen),
          renderer(p.graphicsDriver) {}
    bool operator==(const TSettings&) const = default;
};

class WholeGameSoakTest : public TSoakPlayer {
protected:
    void SetUp() override {
        TSoakPlayer::SetUp();
        server = std::make_unique<TServerProcess>("boards.txt");
        ASSERT_GT(server->Port(), 0) << "the scoreboard server did not start";
        ::setenv("QUARXEL_WEB_HOST", ("127.0.0.1:" + std::to_string(server->Port())).c_str(), 1);
        // The board's page is opened on the server the game was given, never in a real browser.
        const std::string boardPages = "http://127.0.0.1:" + std::to_string(server->Port()) + "/board/";
        SetUrlOpenerForTests([this, boardPages](const std::vector<std::string>& command) {
            const std::string board = profile->scoreboardID;
            for (const std::string& part : command)
                if (!board.empty() && part.starts_with(boardPages) && part.size() > boardPages.size())
                    Reach("scoreboard: its web page");
            return true;
        });
        maxFrames = 1 << 30;
    }
    void TearDown() override {
        SetUrlOpenerForTests(nullptr);
        ::unsetenv("QUARXEL_WEB_HOST");
        server.reset();
        TSoakPlayer::TearDown();
    }

    void Direct() override {
        LiftTaps();
        CheckProfileFiles();
        if (!InGame(gameState)) game = nullptr;  // the front end lets it go
        ++framesIn[gameState];
        const bool arrival = gameState != lastState;
        if (arrival) {
            Arrive(lastState);
            ReleaseAll();
            lastState = gameState;
        }
        if (gameState == GAMESTATE_SCOREBOARD && top->hiscores.Count() > 0) Reach("scoreboard: a page of scores");
        if (profile->treasures.size() > treasuresKnown) TreasureWon();
        treasuresKnown = profile->treasures.size();
        if (SysTimeMs() >= nextProgressAt) Progress();
        if (SysTimeMs() >= endAt || (stopOnceReached && ReachedAll(mustReach))) return Finish();
        Act(arrival);
    }
    // A line every five minutes of game time, so a long run shows how it goes.
    void Progress() {
        nextProgressAt = SysTimeMs() + 300000;
        std::fprintf(stderr, "soak: %d s, %d frames, %d runs, %zu screens reached, %zu minigames, heap %.1f MB, "
                     "game state %d, last traced %s\n",
                     SysTimeMs() / 1000, frame, runs, reached.size(), minigamesSeen.size(),
                     double(AllocatedBytes()) / 1e6, gameState, traceList.empty() ? "-" : traceList.back().c_str());
    }
    // What the screen just shown means for the run.
    void Arrive(int from) {
        switch (gameState) {
            case GAMESTATE_SPLASH:
                Reach("splash");
                splashes.push_back({SysTimeMs(), AllocatedBytes(), KeptCopyBytes(), gamesStarted > 0});
                break;
            case GAMESTATE_MAIN_MENU:
                Reach("main menu");
                if (from == GAMESTATE_OPTIONS) LeftOptions();
                break;
            case GAMESTATE_OPTIONS:
                Reach("options");
                if (from == GAMESTATE_MAIN_MENU) settingsAtEntry = TSettings(*profile);
                break;
            case GAMESTATE_HANDICAP: Reach("time limit"); break;
            case GAMESTATE_INSTRUCTIONS: Reach("instructions"); break;
            case GAMESTATE_TREASURES:
                Reach(profile->treasures.empty() ? "treasures" : "treasures: with one found");
                break;
            case GAMESTATE_SELECT_ARCADE: Reach("arcade selection"); break;
            case GAMESTATE_SELECT_1DOLLAR: Reach("1-dollar picks"); break;
            case GAMESTATE_NEW_SCOREBOARD: Reach("scoreboard: a board's name"); break;
            case GAMESTATE_SCOREBOARD:
                Reach(InGame(from) ? "scoreboard: a score submitted" : "scoreboard");
                if (from == GAMESTATE_NEW_SCOREBOARD && !profile->scoreboardID.empty()) Reach("scoreboard: a board joined");
                break;
            case GAMESTATE_FLOOR:
                if (!InGame(from)) Reach(GameName()), ++gamesStarted;
                break;
            case GAMESTATE_MINIGAME: Reach("minigame"); break;
            case GAMESTATE_GAME_LOST: Reach("game over"); break;
            case GAMESTATE_GAME_WON: Reach("victory"); break;
        }
    }
    std::string GameName() const {
        if (top->selectedPlayMode == PLAYMODE_1DOLLAR) return "1-dollar game";
        if (top->selectedPlayMode == PLAYMODE_MYSTERY) return "mystery mix";
        for (size_t i = 0; i < top->arcades.size(); ++i)
            if (top->arcades[i] == top->selectedArcade) return "arcade " + std::to_string(i + 1);
        return "an arcade not in the table";
    }
    // Leaving the options saves them: options.dat, read afresh, holds what the screen shows.
    void LeftOptions() {
        TProfile saved;
        saved.SetDefaults();
        saved.LoadOptions();
        EXPECT_TRUE(TSettings(saved) == TSettings(*profile)) << "the options left unsaved at frame " << frame;
        if (!(TSettings(*profile) == settingsAtEntry)) Reach("options: a setting changed");
    }

    // Time is up: out of whatever is showing, the results and the quit question answered.
    void Finish() {
        finishing = true;
        script.clear();
        ReleaseAll();
        if (InGame(gameState) && gameState != GAMESTATE_FLOOR && gameState != GAMESTATE_MINIGAME) return Results();
        if (frame % 8 == 0) InjectKeyPress(vk::ESCAPE);
        if (frame % 8 == 6 && InGame(gameState)) InjectKeyPress(vk::SPACE);  // scenes that wait for fire
        if (frame % 8 == 4) InjectKeyPress('Y');
        if (frame % 8 == 6 && gameState == GAMESTATE_NEW_SCOREBOARD) InjectKeyPress(vk::RETURN);
    }

    // Whenever a profile file changed, the five are read back as a fresh start reads them; none may
    // be unreadable, nor may a written file stay behind in the folder under another name.
    void CheckProfileFiles() {
        std::string stamp;
        for (const char* name : kProfileFiles) {
            struct stat st {};
            if (::stat((std::string(kProfileFolder) + name).c_str(), &st) == 0)
                stamp += std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec) + ":" +
                         std::to_string(st.st_size) + ";";
            else stamp += "-;";
        }
        if (stamp == profileStamp) return;
        profileStamp = stamp;
        ++profileChecks;
        TProfile fresh;
        fresh.SetDefaults();
        fresh.LoadOptions();
        fresh.LoadState();
        fresh.LoadTreasures();
        fresh.LoadScores();
        fresh.LoadVirusesDefeated();
        for (const auto& file : fresh.unreadableFiles) ADD_FAILURE() << file << " unreadable at frame " << frame;
        for (const auto& entry : std::filesystem::directory_iterator(kProfileFolder)) {
            const std::string name = entry.path().filename().string();
            if (std::find(std::begin(kProfileFiles), std::end(kProfileFiles), name) == std::end(kProfileFiles))
                ADD_FAILURE() << "stray file " << name << " in the profile at frame " << frame;
        }
    }

    // A treasure found is kept at once: a fresh start holds it.
    void TreasureWon() {
        Reach("a treasure won");
        TProfile fresh;
        fresh.SetDefaults();
        fresh.LoadTreasures();
        EXPECT_TRUE(fresh.HasTreasure(profile->treasures.back())) << profile->treasures.back() << " found, not kept";
    }
    bool ReachedAll(const std::vector<std::string>& marks) const {
        return std::ranges::all_of(marks, [this](const std::string& m) { return Reached(m); });
    }

    // The program started again on what it saved.
    void Restart() {
        profile = std::make_shared<TProfile>();
        profile->SetDefaults();
        profile->Init();
        profile->musicVolume = 0;  // the soak's run starts silent; the options may turn it up
        treasuresKnown = profile->treasures.size();
        gameState = GAMESTATE_SPLASH;
        lastState = -1;
        game = nullptr;
        if (++runs > 1) Reach("restart");
    }

    // The scores the server keeps, one a line.
    static int StoredScores() {
        std::ifstream in("boards.txt");
        int lines = 0;
        for (std::string line; std::getline(in, line);) lines += !line.empty();
        return lines;
    }

    std::unique_ptr<TServerProcess> server;
    int endAt = 0, nextProgressAt = 0, lastState = -1, runs = 0, profileChecks = 0;
    std::string profileStamp;
    std::map<int, int> framesIn;  // by game state
    TSettings settingsAtEntry{TProfile{}};
    int gamesStarted = 0;
    std::vector<std::string> mustReach;
    bool stopOnceReached = false;
    size_t treasuresKnown = 0;
    struct TSplash {
        int atMs;
        size_t bytes, keptCopies;
        bool afterGame;  // a game was played before
    };
    std::vector<TSplash> splashes;  // each arrival on the splash: the game time and the heap
};

// What the heap may gain between returns to the splash once warm.
constexpr size_t kHeapGrowthBound = 16'000'000;

// Reached by every run; and by the suite's own run (seed 1, no length given), which runs the
// player's errands up to the treasures screen: the instructions, a board named and joined and its
// web page, the 1-dollar dash with its picks and a treasure found in it, its game over, the score
// offered to the local server and the board showing it, the treasures screen with the find. It ends
// there (42 s of game time now). One seed takes one course in every build. Other seeds and longer
// runs print what they reached (see docs/testing.md).
const std::vector<std::string> kEveryRunReaches = {"splash", "main menu", "arcade selection", "minigame"};
const std::vector<std::string> kSuiteRunReaches = {
    "instructions", "scoreboard: a board's name", "scoreboard: a board joined", "scoreboard: its web page",
    "1-dollar picks", "1-dollar game", "a treasure won", "game over", "scoreboard: a score submitted",
    "scoreboard: a page of scores", "treasures: with one found"};
constexpr int kLongestSuiteRunSeconds = 120;

TEST_F(WholeGameSoakTest, RandomPlayFromTheSplashReachesEveryScreenKeepsTheProfileAndTheHeapBounded) {
    const int seconds = EnvInt("QUARXEL_SOAK_SECONDS", 0);
    const int seed = EnvInt("QUARXEL_SOAK_SEED", 1);
    mustReach = kEveryRunReaches;
    if (seconds == 0) mustReach.insert(mustReach.end(), kSuiteRunReaches.begin(), kSuiteRunReaches.end());
    stopOnceReached = seconds == 0;
    rng.seed(unsigned(seed));
    SeedRandom(seed);
    const auto wallStart = std::chrono::steady_clock::now();
    const double cpuStart = ProcessorSeconds();
    const int startMs = SysTimeMs();
    endAt = startMs + (seconds ? seconds : kLongestSuiteRunSeconds) * 1000;
    while (!finishing) {
        Restart();
        EXPECT_EQ(top->MainLoop(), 0);
        if (HasFailure()) break;
    }
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    std::printf("soak: seed %d, %d s of game time, %d frames, %d runs, %d profile read-backs, %d scores stored, "
                "%.0f s wall, %.0f s processor\nreached:",
                seed, (SysTimeMs() - startMs) / 1000, frame, runs, profileChecks, StoredScores(), wall,
                ProcessorSeconds() - cpuStart);
    for (const auto& [what, times] : reached) std::printf(" %s (%d);", what.c_str(), times);
    std::printf("\nframes by game state:");
    for (const auto& [state, frames] : framesIn) std::printf(" %d: %d;", state, frames);
    std::printf("\nminigames (%zu):", minigamesSeen.size());
    for (const auto& id : minigamesSeen) std::printf(" %s", id.c_str());
    std::printf("\nheap at the splash (MB at s, of it kept copies):");
    for (const TSplash& s : splashes)
        std::printf(" %.1f@%d (%.1f)", double(s.bytes) / 1e6, s.atMs / 1000, double(s.keptCopies) / 1e6);
    std::printf("\n");
    // Any seed may stop early; the suite's seed must get there in time, and its score be stored.
    const bool suiteRun = seconds == 0 && seed == 1;
    for (const std::string& what : suiteRun ? mustReach : kEveryRunReaches)
        EXPECT_TRUE(Reached(what)) << "never reached: " << what;
    if (suiteRun) {
        EXPECT_GE(StoredScores(), 1) << "the local server holds no score";
    }
    // Warm once a game has been played and left: its pictures, sounds and copies are gone again, and
    // what stays (the front end's, the profile's) is made. A game's media left behind would add
    // megabytes with every game. The kept copies fill toward their budgets over several games and
    // are left out.
    size_t warm = 0;
    for (const TSplash& s : splashes) {
        if (!s.afterGame) continue;
        const size_t held = s.bytes - s.keptCopies;
        if (!warm) warm = held;
        EXPECT_LE(held, warm + kHeapGrowthBound) << "the heap less kept copies grew by " << (held - warm) / 1000000
                                                 << " MB by the splash at " << s.atMs / 1000 << " s";
    }
}

}  // namespace
