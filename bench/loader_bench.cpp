// The start-up load of the shared media through the loader, against loading the same files alone.
// Both sides are measured in this thread's processor time: the loader's pacing (a 1 ms sleep per step,
// and with drawing on, each loading frame waiting for its 1/60 s slot) is by design and not counted,
// and neither is time spent waiting for a core on a busy machine. Drawing is off, so no loading
// frame is drawn.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/loader.hpp"
#include "core/shared_media.hpp"
#include "platform/display.hpp"
#include "platform/embedded.hpp"
#include "platform/font.hpp"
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

void LoadThroughTheLoader() {
    loader = std::make_shared<TLoader>();
    loader->SetDraw(0);
    LoadSharedMedia();
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// One load of the start-up, as the platform layer makes it without the loader.
struct TMediaFile {
    enum TKind { Image, Sound, Font } kind;
    std::string path;
};

// Every step of the loader's start-up log as the file it loads: embedded sounds ("inc::"), fonts,
// pictures (a strip decoded whole) and sounds.
std::vector<TMediaFile> LoadedFiles() {
    Prepare();
    LoadThroughTheLoader();
    std::vector<TMediaFile> files;
    for (size_t i = 2; i < loader->startupLog.size(); ++i) {
        const std::string& name = loader->startupLog[i];
        if (name.rfind("inc::", 0) == 0)
            files.push_back({TMediaFile::Sound, "incbin::sounds/" + name.substr(5) + ".ogg"});
        else if (EndsWith(name, ".ttf"))
            files.push_back({TMediaFile::Font, "game/media/fonts/" + name});
        else if (EndsWith(name, ".png"))
            files.push_back({TMediaFile::Image, "game/media/images/" + name});
        else
            files.push_back({TMediaFile::Sound, "game/media/sounds/" + name + ".ogg"});
    }
    return files;
}

// The 177 steps of the shared media with drawing off.
void BM_SharedMediaThroughTheLoader(benchmark::State& state) {
    Prepare();
    for (auto _ : state) {
        LoadThroughTheLoader();
        benchmark::DoNotOptimize(loader->numSteps);
    }
    state.counters["steps"] = double(loader->numSteps);
}
BENCHMARK(BM_SharedMediaThroughTheLoader)->Unit(benchmark::kMillisecond)->Iterations(5);

// The same files loaded directly, one after another. Like the loader's program-wide variables, the
// previous set goes only once the new one is in, so both sides fault in fresh memory alike.
void BM_SameFilesDecodedAlone(benchmark::State& state) {
    const std::vector<TMediaFile> files = LoadedFiles();
    std::vector<std::shared_ptr<const void>> previous;
    for (auto _ : state) {
        std::vector<std::shared_ptr<const void>> kept;
        kept.reserve(files.size());
        for (const TMediaFile& file : files) {
            if (file.kind == TMediaFile::Image) kept.push_back(ImgLoad(file.path, 0));
            else if (file.kind == TMediaFile::Sound) kept.push_back(SndLoad(file.path, 0));
            else kept.push_back(FontLoad(file.path, 16, 0));
            if (!kept.back()) state.SkipWithError(("can't load " + file.path).c_str());
        }
        benchmark::DoNotOptimize(kept.data());
        previous = std::move(kept);
    }
    state.counters["files"] = double(files.size());
}
BENCHMARK(BM_SameFilesDecodedAlone)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
