#include "level_measure.hpp"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <functional>
#include <memory>
#include <random>

#include "foundation/deck.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "players/key_delay.hpp"
#include "players/minigame_players.hpp"
#include "players/minigame_run.hpp"

namespace {

constexpr int kFramesPerSecond = 60;

// The clocks as the engine's start left them.
struct TClocks {
    int systemMs = SysTimeMs(), gameNowMs = clockNowMS, gameLastMs = clockLastMS;
};

// Plays one run to its end or the cap, the keys chosen frame by frame. Every run starts from the same
// clocks, frame pacer, frame count, throttles and decks, so a seed plays the same alone as in a
// series of runs: a pacer left counting the last run's frames would hold the first scene of the next
// (a reset after a mistake, say) until the clock caught up with it.
TRunResult Play(const std::string& id, int level, unsigned seed, int capFrames, const TClocks& start,
                const std::function<TKeys(const TMinigameRun&)>& choose) {
    SetVirtualTime(start.systemMs);
    clockNowMS = start.gameNowMs, clockLastMS = start.gameLastMs;
    frameTimer = CreatePeriodicTimer(60);
    frameCount = 0;
    throttleMap.clear();
    ResetDecks();
    TMinigameRun run(id, level == kBossGame ? 0 : level - 1, seed, level == kBossGame, true);
    // A boss beaten plays its closing scenes within that frame, the last of them waiting for a press
    // that no one gives here: the run ends as the virus dies, before them.
    struct TVirusDead {};
    SetPumpHook([&run] {
        if (run.Game().virusIsDead) throw TVirusDead{};
    });
    try {
        while (run.frames < capFrames && run.Frame(choose(run), false)) {
        }
    } catch (const TVirusDead&) {
    }
    SetPumpHook(nullptr);
    return {run.Game().isWon == 1, run.frames, run.Game().numMistakes, run.ElapsedMs()};
}

// Random input as the soak plays it: directions held for a third of a second at a time, fire pressed
// on a third of the frames.
std::function<TKeys(const TMinigameRun&)> RandomKeys(unsigned seed) {
    auto random = std::make_shared<std::mt19937>(seed);
    auto keys = std::make_shared<TKeys>();
    return [random, keys](const TMinigameRun& run) {
        if (run.frames % 20 == 0) {
            const unsigned pick = (*random)();
            *keys = {(pick & 3) == 1, (pick & 3) == 2, (pick >> 2 & 3) == 1, (pick >> 2 & 3) == 2, false};
        }
        keys->fire = (*random)() % 3 == 0;
        return *keys;
    };
}

// "median (lowest-highest)" of the values, to the given decimals.
std::string Spread(std::vector<double> values, int decimals) {
    if (values.empty()) return "-";
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    const double median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
    char text[64];
    std::snprintf(text, sizeof text, "%.*f (%.*f-%.*f)", decimals, median, decimals, values.front(), decimals,
                  values.back());
    return text;
}

template <class Field>
std::vector<double> Column(const std::vector<TRunResult>& runs, Field field) {
    std::vector<double> values;
    for (const TRunResult& r : runs) values.push_back(field(r));
    return values;
}

}  // namespace

std::string LevelName(int level) { return level == kBossGame ? "boss" : std::to_string(level); }

double TRunResult::PlaySeconds() const { return double(frames) / kFramesPerSecond; }
double TRunResult::SceneSeconds() const { return elapsedMs / 1000.0 - PlaySeconds(); }
double TRunResult::CostSeconds() const { return elapsedMs / 1000.0 + 5.0 * mistakes; }

TLevelMeasure MeasureLevel(const std::string& id, int level, const TMeasureOptions& options) {
    TLevelMeasure measure{id, level, {}, {}, {}, {}};
    const TMinigamePlayer player = PlayerFor(id);
    const TClocks start;
    const int runs = level == kBossGame ? 4 : 1;  // a boss game plays four levels
    const auto careful = [&](unsigned seed) {
        auto delay = std::make_shared<TKeyDelay>(options.delayMs);
        return Play(id, level, seed, runs * options.capSeconds * kFramesPerSecond, start,
                    [player, delay](const TMinigameRun& run) { return delay->Pass(player(run.Level())); });
    };
    try {
        for (unsigned seed : options.seeds) measure.careful.push_back(careful(seed));
        for (unsigned seed : options.checkSeeds) measure.check.push_back(careful(seed));
        for (unsigned seed : options.randomSeeds)
            measure.random.push_back(
                Play(id, level, seed, runs * options.randomSeconds * kFramesPerSecond, start, RandomKeys(seed)));
    } catch (const std::exception& e) {
        measure.error = e.what();
    }
    return measure;
}

std::string TableHeader() {
    char text[512];
    std::snprintf(text, sizeof text,
                  "%-18s %3s %5s  %-18s %-9s %-16s %-18s  %5s %-18s  %8s %6s\n"
                  "%-18s %3s %5s  %-18s %-9s %-16s %-18s  %5s %-18s  %8s %6s",
                  "game", "lvl", "won", "play s", "mistakes", "scenes s", "cost s", "check", "check cost s",
                  "random", "random", "", "", "", "median (range)", "median", "median (range)", "median (range)", "won",
                  "median (range)", "mist/min", "won");
    return text;
}

std::string TableRow(const TLevelMeasure& m) {
    char text[512];
    if (!m.error.empty()) {
        std::snprintf(text, sizeof text, "%-18s %3s  error: %s", m.id.c_str(), LevelName(m.level).c_str(), m.error.c_str());
        return text;
    }
    const auto won = [](const std::vector<TRunResult>& runs) {
        return std::to_string(std::count_if(runs.begin(), runs.end(), [](const TRunResult& r) { return r.won; })) + "/" +
               std::to_string(runs.size());
    };
    const auto cost = [](const std::vector<TRunResult>& runs) {
        return Spread(Column(runs, [](const TRunResult& r) { return r.CostSeconds(); }), 1);
    };
    double randomMistakes = 0, randomSeconds = 0;
    for (const TRunResult& r : m.random) randomMistakes += r.mistakes, randomSeconds += r.PlaySeconds();
    char perMinute[32] = "-";
    if (randomSeconds > 0) std::snprintf(perMinute, sizeof perMinute, "%.1f", randomMistakes * 60 / randomSeconds);
    std::snprintf(text, sizeof text, "%-18s %3s %5s  %-18s %-9s %-16s %-18s  %5s %-18s  %8s %6s", m.id.c_str(),
                  LevelName(m.level).c_str(),
                  won(m.careful).c_str(), Spread(Column(m.careful, [](const TRunResult& r) { return r.PlaySeconds(); }), 1).c_str(),
                  Spread(Column(m.careful, [](const TRunResult& r) { return double(r.mistakes); }), 0).c_str(),
                  Spread(Column(m.careful, [](const TRunResult& r) { return r.SceneSeconds(); }), 1).c_str(),
                  cost(m.careful).c_str(), won(m.check).c_str(), cost(m.check).c_str(), perMinute, won(m.random).c_str());
    return text;
}
