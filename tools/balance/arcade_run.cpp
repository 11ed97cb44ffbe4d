#include "arcade_run.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <memory>
#include <random>
#include <stdexcept>

#include "arcade/frontend/arcade_select.hpp"
#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "floor_player.hpp"
#include "players/key_delay.hpp"
#include "minigame/runner/minigame.hpp"
#include "players/minigame_players.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"

namespace {

// Ends the game's loop from inside it once the run is over.
struct TRunOver {};

// The keys held on the keyboard: held directions are pressed again every frame, as a held key
// repeats, since the game's scenes forget the keys held when they flush the input.
class TKeyboard {
public:
    void Press(const TKeys& keys) {
        Hold(vk::LEFT, keys.left), Hold(vk::RIGHT, keys.right), Hold(vk::UP, keys.up), Hold(vk::DOWN, keys.down);
        if (keys.fire) InjectKeyPress(vk::SPACE);
    }

private:
    void Hold(int key, bool down) {
        if (down) InjectKeyDown(key);
        else if (held[key]) InjectKeyUp(key);
        held[key] = down;
    }
    std::map<int, bool> held;
};

// Random input as the per-level table plays it: directions held for a third of a second at a time,
// fire pressed on a third of the frames.
class TRandomKeys {
public:
    explicit TRandomKeys(unsigned seed) : random(seed) {}
    TKeys Next() {
        if (frames++ % 20 == 0) {
            const unsigned pick = random();
            keys = {(pick & 3) == 1, (pick & 3) == 2, (pick >> 2 & 3) == 1, (pick >> 2 & 3) == 2, false};
        }
        keys.fire = random() % 3 == 0;
        return keys;
    }

private:
    std::mt19937 random;
    TKeys keys;
    long frames = 0;
};

// The run's side of the game: once a presented frame it books the countdown's loss since the last
// frame to what the frame showed, and chooses the keys.
class TArcadeDriver {
public:
    TArcadeDriver(const TArcadeRunOptions& options, TGame1& game)
        : options(options), game(game), floorPlayer(options.delayMs), delay(options.delayMs), random(options.seed) {
        run.options = options;
    }

    void Frame() {
        if (game.isInitialized) {
            if (!clockStarted) Start();
            Book();
            if (gameState == GAMESTATE_GAME_LOST || gameState == GAMESTATE_GAME_WON) return End(gameState == GAMESTATE_GAME_WON ? "won" : "lost");
            // Once the boss's virus is dead the game is won: its victory scenes stand outside the countdown.
            if (game.minigame && game.minigame->isBoss && game.minigame->isWon) return End("won");
            if (SysTimeMs() - startMs > options.capSeconds * 1000) return End("capped");
        }
        keyboard.Press(delay.Pass(Choose()));
    }

    const TArcadeRun& Run() const { return run; }

private:
    void Start() {
        clockStarted = true;
        startMs = lastFrameMs = SysTimeMs();
        run.startSeconds = lastSeconds = game.clock->numSecsLeft;
    }

    int MistakesSoFar() const { return game.numMistakes + (game.minigame ? game.minigame->numMistakes : 0); }

    // The seconds the countdown lost since the last frame: five a mistake made meanwhile, the rest
    // to what the frame was. A lost game sets the countdown to 0: that is no time spent.
    void Book() {
        if (gameState == GAMESTATE_GAME_LOST) return;
        const int now = SysTimeMs();
        if (lastSeconds == 0 && !game.isBossArea) lateMs += now - lastFrameMs;
        lastFrameMs = now;
        run.lateSeconds = lateMs / 1000;
        const int seconds = game.clock->numSecsLeft, lost = std::max(lastSeconds - seconds, 0);
        const int mistakes = MistakesSoFar(), made = game.isBossArea ? 0 : std::max(mistakes - lastMistakes, 0);
        const int penalty = std::min(lost, 5 * made);
        run.mistakes += made;
        run.split.mistakes += penalty;
        *PartOfFrame() += lost - penalty;
        lastSeconds = seconds;
        lastMistakes = mistakes;
        if (game.newRowTransition && !inRowChange) run.rowSecondsLeft.push_back(seconds);
        inRowChange = game.newRowTransition;
        run.bossReached = run.bossReached || game.isBossArea;
        run.secondsLeft = seconds;
    }

    // A minigame frame is play when its world moved on since the last frame, else a scene of the
    // runner's (get ready, a lost life, the level's end...); a floor frame is walking unless the hero
    // is on his way into or out of a cabinet, or the row changes.
    int* PartOfFrame() {
        const TMiniGame* runner = game.minigame.get();
        const int runnerFrame = runner ? runner->frame : 0;
        const bool worldMoved = runner == lastRunner && runnerFrame != lastRunnerFrame;
        lastRunner = runner, lastRunnerFrame = runnerFrame;
        if (gameState == GAMESTATE_MINIGAME) return worldMoved ? &run.split.play : &run.split.scenes;
        const bool passing = game.isEnteringGame || game.hidePellox || game.emergeTimer->isOn() ||
                             game.preEmergeTimer->isOn() || game.openEyesTimer->isOn() || game.newRowTransition;
        return passing ? &run.split.scenes : &run.split.floor;
    }

    TKeys Choose() {
        if (options.randomInput) return random.Next();
        if (!game.isInitialized) return {false, false, false, false, true};  // the lead-in cut short
        if (gameState == GAMESTATE_MINIGAME) {
            if (!game.minigame || !game.minigame->currentLevel || game.isRenderingHelp) return {};
            return PlayerOf(*game.minigame)(*game.minigame->currentLevel);
        }
        if (gameState != GAMESTATE_FLOOR) return {};
        return floorPlayer.Keys(game, PendingSteps() * WalkStep(), SysTimeMs());
    }

    // The steps (right positive) the walking keys chosen but not yet in the game will make. Left
    // goes before right, as the hero takes them.
    int PendingSteps() const {
        int steps = 0;
        for (const TKeys& keys : delay.OnTheirWay()) steps += keys.left ? -1 : keys.right ? 1 : 0;
        return steps;
    }

    // The folder's player, looked up as its cabinet's minigame starts (a game plays a folder once).
    const TMinigamePlayer& PlayerOf(const TMiniGame& runner) {
        if (runner.minigameID != playerId) {
            player = PlayerFor(runner.minigameID);
            if (!player) throw std::runtime_error("no rule-based player for " + runner.minigameID);
            playerId = runner.minigameID;
        }
        return player;
    }

    // How far the hero walks in a frame, as last seen.
    float WalkStep() {
        const float step = std::fabs(game.playerX - lastX);
        if (step > 0 && step < 20) walkStep = step;
        lastX = game.playerX;
        return walkStep;
    }

    void End(const std::string& how) {
        const TMiniGame* runner = game.minigame.get();
        run.endedAt = runner ? runner->minigameID + ":" + std::to_string(runner->currentLevelIndex + 1) : "floor";
        run.end = how;
        run.bossWon = how == "won";
        throw TRunOver{};
    }

    TArcadeRunOptions options;
    TGame1& game;
    TArcadeRun run;
    TFloorPlayer floorPlayer;
    TKeyDelay delay;
    TRandomKeys random;
    TKeyboard keyboard;
    TMinigamePlayer player;
    std::string playerId;
    bool clockStarted = false, inRowChange = false;
    int startMs = 0, lastFrameMs = 0, lateMs = 0, lastSeconds = 0, lastMistakes = 0, lastRunnerFrame = 0;
    const TMiniGame* lastRunner = nullptr;
    float lastX = 0, walkStep = 9;
};

}  // namespace

std::string ArcadeName(int arcade) { return arcade == kMysteryMix ? "mystery" : std::to_string(arcade + 1); }

bool ArcadeNamed(const std::string& name, int& arcade) {
    for (int a = 0; a <= kMysteryMix; ++a)
        if (name == ArcadeName(a)) return arcade = a, true;
    return false;
}

std::string TimeLimitName(int timeHandicap) {
    InitHandicapTables();
    return handicapNames[size_t(timeHandicap)];
}

bool TimeLimitNamed(const std::string& name, int& timeHandicap) {
    for (int h = 0; h < kHandicapCount; ++h)
        if (name == TimeLimitName(h)) return timeHandicap = h, true;
    return false;
}

TArcadeRun PlayArcade(const TArcadeRunOptions& options) {
    profile->timeHandicap = options.timeHandicap;
    profile->musicVolume = 0;  // no waits for the music
    // Played as by someone who has read the first-time help; the boxes stop the countdown anyway.
    profile->isFirstMinigame = profile->isFirstReserve = profile->isFirstMultiplier = 0;
    profile->isFirstMistake = profile->isFirstBonus = profile->isFirstCounter = 0;
    SeedRandom(options.seed);
    std::shared_ptr<TArcade> arcade;
    if (options.arcade == kMysteryMix) {
        arcade = DealMysteryMix(top->allGames, top->allBosses);
    } else {
        arcade = top->arcades[size_t(options.arcade)];
        arcade->bossNum = options.arcade;
    }
    auto game = std::make_shared<TGame1>();
    game->playMode = options.arcade == kMysteryMix ? PLAYMODE_MYSTERY : PLAYMODE_ARCADE;
    gameState = GAMESTATE_FLOOR;
    TArcadeDriver driver(options, *game);
    long lastPresent = GfxPresentCount();
    SetPumpHook([&] {
        if (GfxPresentCount() == lastPresent) return;
        lastPresent = GfxPresentCount();
        driver.Frame();
    });
    try {
        game->InitArcade(arcade);
        game->MainLoop();
        throw std::runtime_error("the game left its loop before it ended");
    } catch (const TRunOver&) {
    }
    SetPumpHook(nullptr);
    return driver.Run();
}
