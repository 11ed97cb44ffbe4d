// The peak resident memory of a whole game in one process: the game's start-up (shared media and the
// front end's marquees), the first arcade's floor on its three rows and in the boss area, then every
// level of every minigame of the data set in turn, each played headless with random input and left.
// Run it alone (--benchmark_filter=BM_PeakMemory): the high-water mark is the process's, so anything
// that ran before in the same process counts too. Reported in MB: the high-water mark after each stage
// and the resident memory at the end (what play left behind).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "arcade/frontend/arcade_table.hpp"
#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "bench_engine.hpp"
#include "foundation/game_input.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "play_session.hpp"

namespace {

constexpr int kFloorFrames = 240;
constexpr int kMinigameFrames = 180;

// A field of /proc/self/status ("VmHWM", "VmRSS") in MB.
double StatusMB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long kb = 0;
    while (status >> key) {
        if (key == field + ":") {
            status >> kb;
            return double(kb) / 1024.0;
        }
        status.ignore(4096, '\n');
    }
    return 0;
}

struct TFramesDone {};

// The floor of the data set's first arcade on one row (or the boss area) for a number of frames with
// the hero walking right: fire while a set-up scene waits for it.
void PlayFloor(int row) {
    if (!top) top = std::make_shared<TTop>();
    if (!top->splashMonitor) top->splashMonitor = CreateSplashMonitor();
    auto arcade = std::make_shared<TArcade>();
    arcade->id = "ARCADE1";
    const auto& table = GameArcadeTable();
    arcade->minigames.assign(table.begin(), table.begin() + kArcadeGames);
    SeedRandom(11);
    auto game = std::make_shared<TGame1>();
    long first = -1;
    bool playing = false;
    SetPumpHook([&] {
        const long present = GfxPresentCount();
        if (!playing) {
            InjectKeyPress(vk::SPACE);
            return;
        }
        if (first < 0) {
            first = present;
            InjectKeyDown(vk::RIGHT);
        }
        if (present - first >= kFloorFrames) throw TFramesDone{};
    });
    game->InitArcade(arcade);
    for (int index = 1; index <= std::min(row, 2); ++index) game->SetRow(index);
    if (row == 3) game->EnterBossArea();
    FlushAllInput();
    gameState = GAMESTATE_FLOOR;
    playing = true;
    try {
        game->MainLoop();
    } catch (const TFramesDone&) {
    }
    SetPumpHook(nullptr);
    InputClearKeys();
    game->Cleanup();
    RemoveTimersByContext("TCABINET");
}

void BM_PeakMemory(benchmark::State& state) {
    for (auto _ : state) {
        StartBenchEngine();
        state.counters["startup_MB"] = StatusMB("VmHWM");
        for (int row = 0; row <= 3; ++row) PlayFloor(row);
        state.counters["floor_MB"] = StatusMB("VmHWM");
        for (const std::string& id : MinigameIds())
            for (int level = 1; level <= (id == "special" ? 1 : 4); ++level) {
                TPlayOptions options;
                options.seed = 11;
                options.level = level;
                options.randomInput = true;
                options.headless = true;
                options.frames = kMinigameFrames;
                TPlaySession session(id, options, nullptr);
                session.Runner().isGhost = 1;
                while (session.Frame()) {
                }
            }
        state.counters["peak_MB"] = StatusMB("VmHWM");
        state.counters["rss_end_MB"] = StatusMB("VmRSS");
        state.counters["budget_MB"] = 120;
    }
}
BENCHMARK(BM_PeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
