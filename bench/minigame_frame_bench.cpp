// Every minigame of the data set played headless for 600 frames with random input, in ghost mode so
// that lost lives do not stop play: the update and drawing of each frame against the 16.7 ms budget
// of a 60 Hz frame. Frames in which a scene ran (its frames flip inside the update) are left out.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "minigame/runner/minigame.hpp"
#include "play_session.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 600;

void PlayFrames(benchmark::State& state, const std::string& id) {
    static bool started = false;
    if (chdir(QUARXEL_BUILD_DIR) != 0) std::abort();
    if (!started) StartEngine(true);
    started = true;
    std::vector<double> work;
    for (auto _ : state) {
        TPlayOptions options;
        options.seed = 11;
        options.randomInput = true;
        options.headless = true;
        TPlaySession session(id, options, nullptr);
        session.Runner().isGhost = 1;
        for (int frame = 0; frame < kFrames && session.Frame(); ++frame)
            if (!session.lastFrameHadScene) work.push_back(session.lastWorkMs);
    }
    if (work.empty()) return;
    std::sort(work.begin(), work.end());
    state.counters["frames"] = double(work.size());
    state.counters["mean_ms"] = std::accumulate(work.begin(), work.end(), 0.0) / double(work.size());
    state.counters["p99_ms"] = work[std::min(work.size() - 1, work.size() * 99 / 100)];
    state.counters["budget_ms"] = 16.7;
}

// One benchmark per minigame folder with a game.vid.
const bool registered = [] {
    const fs::path dir = fs::path(QUARXEL_BUILD_DIR) / "game/arcades/minigames";
    std::error_code ec;
    std::vector<std::string> ids;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (fs::exists(entry.path() / "game.vid") && fs::exists(entry.path() / "cabinet.dat"))
            ids.push_back(entry.path().filename().string());
    std::sort(ids.begin(), ids.end());
    for (const auto& id : ids)
        benchmark::RegisterBenchmark(("BM_Minigame600Frames/" + id).c_str(), PlayFrames, id)
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    return true;
}();

}  // namespace
