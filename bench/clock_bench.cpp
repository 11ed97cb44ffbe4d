// Timer queries run many times a frame: the clock read and a timer test must stay a few operations.
#include <benchmark/benchmark.h>

#include "foundation/game_clock.hpp"

static void BM_GameMillisecs(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(GameMillisecs());
}
BENCHMARK(BM_GameMillisecs);

static void BM_TimerIsTriggered(benchmark::State& state) {
    SetFrameRate(60);
    auto t = CreateRunningTimer(1000000, 0, 1);
    for (auto _ : state) benchmark::DoNotOptimize(t->isTriggered());
}
BENCHMARK(BM_TimerIsTriggered);

BENCHMARK_MAIN();
