// Drawing every place of the finest grid a class may have, as a level that spawns a whole grid at
// once does: a draw must not walk the deck, or this is quadratic and the level never starts.
#include <benchmark/benchmark.h>

#include "foundation/range.hpp"
#include "minigame/config/actor_class_config.hpp"

static void BM_DrawWholeFinestGrid(benchmark::State& state) {
    for (auto _ : state) {
        TSpawnDeck deck;
        AddSpawnGridPoints(540, 420, *CreateRange(0, 540), *CreateRange(0, 420), deck);
        float sum = 0;
        for (size_t n = 0; n < deck.Count(); ++n) sum += deck.Draw()->x;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_DrawWholeFinestGrid)->Unit(benchmark::kMillisecond);
