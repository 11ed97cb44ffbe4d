// The start-up load of the shared media through the loader, against decoding the same files alone.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>

#include "core/loader.hpp"
#include "core/shared_media.hpp"
#include "platform/display.hpp"
#include "platform/embedded.hpp"
#include "platform/system.hpp"

namespace {

void Prepare() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (chdir(QUARXEL_BUILD_DIR) != 0) std::abort();
    CreateDataFolders();
    RegisterBuiltInFiles();
    GfxOpenDisplay(378, 200, 0, 60, 0);
    loaderPunchlines = {"Snacks", "Hairstyles", "Monkeys", "Chickens", "Little People"};
}

std::vector<std::string> LoadedFiles() {
    Prepare();
    loader = std::make_shared<TLoader>();
    loader->SetDraw(0);
    LoadSharedMedia();
    return loader->incbinLog;
}

// 177 steps without drawing: what the loader adds to the decoding (each step also sleeps 1 ms).
void BM_SharedMediaThroughTheLoader(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        loader = std::make_shared<TLoader>();
        loader->SetDraw(0);
        LoadSharedMedia();
        benchmark::DoNotOptimize(loader->numSteps);
    }
}
BENCHMARK(BM_SharedMediaThroughTheLoader)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same image and sound files decoded directly, one after another.
void BM_SameFilesDecodedAlone(benchmark::State& state) {
    std::vector<std::string> files = LoadedFiles();
    for (auto _ : state) {
        for (const std::string& path : files) {
            if (path.size() > 4 && path.compare(path.size() - 4, 4, ".ogg") == 0)
                benchmark::DoNotOptimize(SndLoad(path, 0));
            else
                benchmark::DoNotOptimize(ImgLoad(path, 0));
        }
    }
}
BENCHMARK(BM_SameFilesDecodedAlone)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
