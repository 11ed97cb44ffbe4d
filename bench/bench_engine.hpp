#pragma once
// What the whole-frame benchmarks share: the headless engine, started once a process in the build
// folder (its game data) with offscreen video, dummy audio, the virtual clock and the game's
// start-up; and the frame times reported against the 16.7 ms budget of a 60 Hz frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numeric>
#include <string>
#include <unistd.h>
#include <vector>

#include "play_session.hpp"

inline void StartBenchEngine() {
    static bool started = false;
    if (chdir(QUARXEL_BUILD_DIR) != 0) std::abort();
    if (!started) StartEngine(true);
    started = true;
}

// Every minigame folder of the data set with a game.vid and a cabinet.dat, in name order.
inline std::vector<std::string> MinigameIds() {
    namespace fs = std::filesystem;
    const fs::path dir = fs::path(QUARXEL_BUILD_DIR) / "game/arcades/minigames";
    std::error_code ec;
    std::vector<std::string> ids;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        if (fs::exists(entry.path() / "game.vid") && fs::exists(entry.path() / "cabinet.dat"))
            ids.push_back(entry.path().filename().string());
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The processor time this thread has used, in milliseconds: on a busy machine it tells the frame's
// own cost from the time spent waiting for a core.
inline double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1000 + double(t.tv_nsec) / 1e6;
}

// Frames, mean and 99th percentile of the frame times in milliseconds (the prefix names the clock).
inline void ReportFrameTimes(benchmark::State& state, std::vector<double> ms, const std::string& prefix = "") {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["frames"] = double(ms.size());
    state.counters[prefix + "mean_ms"] = std::accumulate(ms.begin(), ms.end(), 0.0) / double(ms.size());
    state.counters[prefix + "p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    state.counters["budget_ms"] = 16.7;
}
