// A minigame's game.vid is read while its cabinet is being entered, with the arcade floor still
// animating behind it: reading and parsing must cost well under a frame.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "minigame/config/vid_reader.hpp"
#include "platform/file_system.hpp"

namespace {

std::string FixtureText() {
    std::string text;
    ReadWholeFile(std::string(QUARXEL_SOURCE_DIR) + "/tests/fixtures/minigames/tiny/game.vid", text);
    return text;
}

// The fixture ten times over: each copy's backgrounds and actor classes get instance numbers of
// their own, so the result is one minigame with ten times the sections.
std::string TenfoldText() {
    const std::string base = FixtureText();
    std::string out;
    for (int copy = 0; copy < 10; ++copy) {
        std::istringstream lines(base);
        for (std::string line; std::getline(lines, line);) {
            for (const char* context : {"[ACTOR-", "[BACKGROUND-"})
                if (line.rfind(context, 0) == 0) {
                    const size_t digits = std::string(context).size();
                    line = context + std::to_string(copy * 10 + std::stoi(line.substr(digits))) + "]";
                }
            out += line + "\n";
        }
    }
    return out;
}

void ParseText(benchmark::State& state, const std::string& text) {
    const std::string path = "/tmp/quarxel-bench-game.vid";
    std::ofstream(path, std::ios::binary) << text;
    for (auto _ : state) {
        auto vid = ParseVidFileLines(LoadVidFile(path));
        benchmark::DoNotOptimize(vid);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(text.size()));
    state.counters["KB"] = double(text.size()) / 1024;
}

void BM_ParseFixtureVid(benchmark::State& state) { ParseText(state, FixtureText()); }
void BM_ParseTenfoldVid(benchmark::State& state) { ParseText(state, TenfoldText()); }

}  // namespace

BENCHMARK(BM_ParseFixtureVid);
BENCHMARK(BM_ParseTenfoldVid);
