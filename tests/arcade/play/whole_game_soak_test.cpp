// The whole game from the splash under seeded random input on the virtual clock: menus, options,
// the arcades and their minigames, results, the online scoreboard against the local server, the
// treasures. The director leans toward getting somewhere (coins, start, cabinets, fire) but presses
// any key now and then; quitting restarts the program on the profile read afresh. At every frame the
// profile files are read back, whenever one of them changed, as a fresh start would read them.
// QUARXEL_SOAK_SECONDS (game time, default 30) and QUARXEL_SOAK_SEED (default 1) set the run.
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "../scoreboard/server_process.hpp"
#include "platform/clock.hpp"
#include "platform/system.hpp"
#include "whole_play_fixture.hpp"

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

constexpr const char* kProfileFiles[] = {"options.dat", "state.dat", "treasures.dat", "score.dat", "vrs.dat"};

class WholeGameSoakTest : public WholePlayTest {
protected:
    void SetUp() override {
        WholePlayTest::SetUp();
        server = std::make_unique<TServerProcess>("boards.txt");
        ASSERT_GT(server->Port(), 0) << "the scoreboard server did not start";
        ::setenv("QUARXEL_WEB_HOST", ("127.0.0.1:" + std::to_string(server->Port())).c_str(), 1);
        SetUrlOpenerForTests([this](const std::vector<std::string>&) { return ++pagesOpened, true; });
        maxFrames = 1 << 30;
    }
    void TearDown() override {
        SetUrlOpenerForTests(nullptr);
        ::unsetenv("QUARXEL_WEB_HOST");
        server.reset();
        WholePlayTest::TearDown();
    }

    bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
    int Among(std::initializer_list<int> keys) {
        return *(keys.begin() + std::uniform_int_distribution<size_t>(0, keys.size() - 1)(rng));
    }
    void ReleaseAll() {
        for (auto& [key, down] : held)
            if (down) Hold(key, false);
    }
    // Menus read the directions as held: a tap holds one through a frame.
    void Tap(int key) {
        InjectKeyDown(key);
        tapped.push_back(key);
    }
    void LiftTaps() {
        for (int key : tapped) InjectKeyUp(key);
        tapped.clear();
    }
    // Any key a player might press on a screen of menus: the directions, fire, Enter, Escape, P and
    // letters (typed as characters, for the name fields), never Y, which would end the run at the quit
    // question; the default answer and a move to YES are enough to quit now and then.
    void MenuKey() {
        const int roll = std::uniform_int_distribution<int>(0, 99)(rng);
        if (roll < 40) Tap(Among({vk::UP, vk::DOWN, vk::LEFT, vk::RIGHT}));
        else if (roll < 70) InjectKeyPress(vk::SPACE);
        else if (roll < 80) InjectKeyPress(vk::RETURN);
        else if (roll < 88) InjectKeyPress(vk::ESCAPE);
        else if (roll < 92) InjectKeyPress('N');
        else InjectChar(Among({'A', 'Q', 'Z', '7', ' ', '-', '.', 8}));
    }
    // Directions held and let go at random, fire pressed, now and then a pause or Escape.
    void PlayKey() {
        if (Chance(0.08)) {
            const int key = Among({vk::LEFT, vk::RIGHT, vk::UP, vk::DOWN});
            Hold(key, !held[key]);
        }
        for (auto& [key, down] : held)
            if (down) InjectKeyDown(key);
        if (Chance(0.12)) InjectKeyPress(vk::SPACE);
        if (Chance(0.002)) InjectKeyPress('P');
        if (Chance(0.0005)) InjectKeyPress(vk::ESCAPE);
    }

    void Direct() override {
        LiftTaps();
        CheckProfileFiles();
        statesSeen.insert(gameState);
        const bool inGame = gameState == GAMESTATE_FLOOR || gameState == GAMESTATE_MINIGAME ||
                            gameState == GAMESTATE_GAME_LOST || gameState == GAMESTATE_GAME_WON;
        if (!inGame) game = nullptr;
        if (gameState != lastState) {
            if (gameState == GAMESTATE_SPLASH) memory.push_back(AllocatedBytes());
            ReleaseAll();
            lastState = gameState;
        }
        if (SysTimeMs() >= endAt) return Finish();
        switch (gameState) {
            case GAMESTATE_SPLASH:  // a coin and start, mostly
                if (frame % 20 == 0) Chance(0.95) ? InjectKeyPress(vk::SPACE) : MenuKey();
                break;
            case GAMESTATE_MAIN_MENU:  // mostly PLAY GAME!, the top item
                if (frame % 15 == 0) Chance(0.7) ? InjectKeyPress(vk::SPACE) : MenuKey();
                break;
            case GAMESTATE_SELECT_ARCADE:  // mostly down from BACK to an arcade, and play it
                if (frame % 15) break;
                if (top->menuArcade->option == kSelectBack && Chance(0.8)) Tap(vk::DOWN);
                else Chance(0.7) ? InjectKeyPress(vk::SPACE) : MenuKey();
                break;
            case GAMESTATE_FLOOR:
                if (!game) break;
                if (Chance(0.97)) Floor();
                else PlayKey();
                break;
            case GAMESTATE_MINIGAME:
                if (game) Minigame();
                break;
            case GAMESTATE_GAME_LOST:
            case GAMESTATE_GAME_WON:
                Results();
                break;
            default:  // options, instructions, treasures, the boards, the time limit, the 1-dollar picks
                if (frame % 10 == 0) MenuKey();
        }
    }
    // A minigame is played with random keys for a while, then settled as won or lost unless it
    // ended itself before.
    void Minigame() override {
        auto& runner = *game->minigame;
        if (game->isRenderingHelp) return Every(4, vk::SPACE);
        if (!runner.currentLevel) return;
        if (&runner != lastRunner || runner.currentLevelIndex != lastLevel) {
            lastRunner = &runner;
            lastLevel = runner.currentLevelIndex;
            settleAt = SysTimeMs() + std::uniform_int_distribution<int>(1000, 10000)(rng);
            minigamesSeen.insert(runner.minigameID);
        }
        PlayKey();
        if (SysTimeMs() < settleAt) return;
        if (Chance(0.85)) runner.isWon = 1;
        else runner.doLoseGame = 1;
    }
    // The board is joined after one game in three.
    void Results() override {
        ReleaseAll();
        if (Traced("RenderFinalResults") && !finalPressed) {
            joinBoard = !finishing && Chance(0.34);
            answered = 0;
        }
        WholePlayTest::Results();
    }
    int BoardAnswer() override {
        if (!joinBoard) return 'N';
        // Fire through the initials, Enter past the board's name when it asks for one.
        const int n = answered++;
        return n == 0 ? 'Y' : n % 2 ? vk::SPACE : vk::RETURN;
    }
    // Time is up: out of whatever is showing, the results and the quit question answered.
    void Finish() {
        finishing = true;
        ReleaseAll();
        if (gameState == GAMESTATE_GAME_LOST || gameState == GAMESTATE_GAME_WON) return Results();
        if (frame % 8 == 0) InjectKeyPress(vk::ESCAPE);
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

    // The program started again on what it saved.
    void Restart() {
        profile = std::make_shared<TProfile>();
        profile->SetDefaults();
        profile->Init();
        profile->musicVolume = 0;
        gameState = GAMESTATE_SPLASH;
        lastState = -1;
        game = nullptr;
        ++runs;
    }

    std::mt19937 rng;
    std::unique_ptr<TServerProcess> server;
    int endAt = 0, settleAt = 0, answered = 0, lastState = -1, lastLevel = -1, runs = 0, pagesOpened = 0, profileChecks = 0;
    const TMiniGame* lastRunner = nullptr;
    bool finishing = false, joinBoard = false;
    std::string profileStamp;
    std::set<int> statesSeen;
    std::set<std::string> minigamesSeen;
    std::vector<int> tapped;
    std::vector<size_t> memory;  // bytes allocated at each arrival on the splash
};

TEST_F(WholeGameSoakTest, RandomPlayFromTheSplashKeepsTheProfileReadableAndEndsClean) {
    const int seconds = EnvInt("QUARXEL_SOAK_SECONDS", 30);
    const int seed = EnvInt("QUARXEL_SOAK_SEED", 1);
    rng.seed(unsigned(seed));
    SeedRandom(seed);
    endAt = SysTimeMs() + seconds * 1000;
    while (!finishing) {
        Restart();
        EXPECT_EQ(top->MainLoop(), 0);
        if (HasFailure()) break;
    }
    std::string states, games;
    for (int s : statesSeen) states += std::to_string(s) + " ";
    for (const auto& id : minigamesSeen) games += id + " ";
    std::printf("soak: seed %d, %d s, %d frames, %d runs, %d profile checks, %d board pages\n"
                "states: %s\nminigames (%zu): %s\n",
                seed, seconds, frame, runs, profileChecks, pagesOpened, states.c_str(), minigamesSeen.size(),
                games.c_str());
    for (size_t m : memory) std::printf("%zu ", m);
    std::printf("\n");
    EXPECT_TRUE(statesSeen.count(GAMESTATE_MINIGAME));
}

}  // namespace
