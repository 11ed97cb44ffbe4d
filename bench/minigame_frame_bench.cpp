// Every level of every minigame of the data set played headless for 600 frames with random input,
// in ghost mode so that lost lives do not stop play: the whole driver frame (update, drawing and the
// flip that rasterises and presents it) against the 16.7 ms budget of a 60 Hz frame. Frames in which
// a scene ran (its frames flip inside the update) are left out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "bench_engine.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/display.hpp"
#include "play_session.hpp"

namespace {

constexpr int kFrames = 600;

void PlayFrames(benchmark::State& state, const std::string& id, int level) {
    StartBenchEngine();
    std::vector<double> whole, cpu;
    for (auto _ : state) {
        TPlayOptions options;
        options.seed = 11;
        options.level = level;
        options.randomInput = true;
        options.headless = true;
        TPlaySession session(id, options, nullptr);
        session.Runner().isGhost = 1;
        for (int frame = 0; frame < kFrames; ++frame) {
            const long presents = GfxPresentCount();
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            if (!session.Frame()) break;
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (GfxPresentCount() == presents + 1) {
                whole.push_back(ms);
                cpu.push_back(ThreadCpuMs() - cpuStart);
            }
        }
    }
    ReportFrameTimes(state, std::move(whole));
    ReportFrameTimes(state, std::move(cpu), "cpu_");
}

// Levels 1 to 4 of every minigame folder with a game.vid; the prize game has one.
const bool registered = [] {
    for (const auto& id : MinigameIds())
        for (int level = 1; level <= (id == "special" ? 1 : 4); ++level)
            benchmark::RegisterBenchmark(("BM_MinigameFrame/" + id + "/" + std::to_string(level)).c_str(),
                                         PlayFrames, id, level)
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
