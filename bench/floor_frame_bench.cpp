// The floor of the data set's first arcade for 600 frames on each of the three rows and in the boss
// area, set up and run by the game itself (InitArcade, then MainLoop): the whole floor frame (clock,
// music upkeep, the floor's update, the drawing and the present) against the 16.7 ms budget of a
// 60 Hz frame. Every cabinet of the row animates its preview and idle flashes, the characters play,
// the virus flees the hero and the hero walks from end to end with Left and Right held.
// The processor time of the frames (cpu_) is given beside the wall-clock time for busy machines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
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
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"

namespace {

constexpr int kFrames = 600;
constexpr int kBossArea = 3;

struct TFramesDone {};

std::shared_ptr<TArcade> FirstArcade() {
    auto arcade = std::make_shared<TArcade>();
    arcade->id = "ARCADE1";
    const auto& table = GameArcadeTable();
    arcade->minigames.assign(table.begin(), table.begin() + kArcadeGames);
    return arcade;
}

// Called once per presented frame: fire while a set-up scene waits for it, then, once the hero's
// eyes are open, one timed frame after another with a walking key held until the frames are done.
class TFloorDriver {
public:
    explicit TFloorDriver(TGame1& floorGame) : game(floorGame) {}

    void OnPresent() {
        const long present = GfxPresentCount();
        if (present == lastPresent) return;
        lastPresent = present;
        if (!timing) {
            InjectKeyPress(vk::SPACE);
            return;
        }
        if (game.openEyesTimer->isOn()) return;
        const auto now = std::chrono::steady_clock::now();
        const double cpuNow = ThreadCpuMs();
        if (frames > 0) {
            whole.push_back(std::chrono::duration<double, std::milli>(now - last).count());
            cpu.push_back(cpuNow - lastCpu);
        }
        last = now;
        lastCpu = cpuNow;
        if (frames++ == kFrames) throw TFramesDone{};
        Walk();
    }

    bool timing = false;
    std::vector<double> whole, cpu;

private:
    // The hero turns when an end of the row or of the boss area stops him.
    void Walk() {
        if (heldFrames > 2 && !game.isMoving) {
            InjectKeyUp(key);
            key = key == vk::RIGHT ? vk::LEFT : vk::RIGHT;
            heldFrames = 0;
        }
        if (heldFrames++ == 0) InjectKeyDown(key);
    }

    TGame1& game;
    long lastPresent = -1;
    int frames = 0;
    int key = vk::RIGHT;
    int heldFrames = 0;
    std::chrono::steady_clock::time_point last;
    double lastCpu = 0;
};

void FloorFrames(benchmark::State& state, int row) {
    StartBenchEngine();
    if (!top) top = std::make_shared<TTop>();
    if (!top->splashMonitor) top->splashMonitor = CreateSplashMonitor();  // the loading display
    std::vector<double> whole, cpu;
    for (auto _ : state) {
        SeedRandom(11);
        auto game = std::make_shared<TGame1>();
        TFloorDriver driver(*game);
        SetPumpHook([&driver] { driver.OnPresent(); });
        game->InitArcade(FirstArcade());
        for (int index = 1; index <= std::min(row, 2); ++index) game->SetRow(index);
        if (row == kBossArea) game->EnterBossArea();
        FlushAllInput();
        gameState = GAMESTATE_FLOOR;
        driver.timing = true;
        try {
            game->MainLoop();
            state.SkipWithError("the floor left its frame loop");
        } catch (const TFramesDone&) {
        }
        SetPumpHook(nullptr);
        InputClearKeys();
        game->Cleanup();
        RemoveTimersByContext("TCABINET");
        whole.insert(whole.end(), driver.whole.begin(), driver.whole.end());
        cpu.insert(cpu.end(), driver.cpu.begin(), driver.cpu.end());
    }
    ReportFrameTimes(state, std::move(cpu), "cpu_");
    ReportFrameTimes(state, std::move(whole));
}

const bool registered = [] {
    const char* names[] = {"row1", "row2", "row3", "boss"};
    for (int row = 0; row <= kBossArea; ++row)
        benchmark::RegisterBenchmark((std::string("BM_FloorFrame/") + names[row]).c_str(), FloorFrames, row)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
