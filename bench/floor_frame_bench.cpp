// The arcade floor for 600 frames on each of the three rows and in the boss area, dealt from the
// minigames of the data set with every cabinet loaded: the whole frame (the floor's update, the
// drawing and the present) against the 16.7 ms budget of a 60 Hz frame. Every cabinet animates its
// preview and idle flashes, the row's character plays, the virus bobs and the hero runs to and fro.
// The processor time of the frames (cpu_) is given beside the wall-clock time for busy machines.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "arcade/play/game.hpp"
#include "arcade/play/row_deal.hpp"
#include "bench_engine.hpp"
#include "foundation/game_clock.hpp"
#include "platform/display.hpp"
#include "platform/random.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kFrames = 600;
constexpr int kArcadeSize = 14;
constexpr int kBossArea = 3;

// Fourteen minigames of the data set in name order, repeated when it holds fewer.
std::vector<std::string> BenchArcade() {
    std::vector<std::string> ids;
    for (const auto& entry : fs::directory_iterator(fs::path(QUARXEL_BUILD_DIR) / "game/arcades/minigames"))
        if (fs::exists(entry.path() / "cabinet.dat") && entry.path().filename() != "special")
            ids.push_back(entry.path().filename().string());
    std::sort(ids.begin(), ids.end());
    std::vector<std::string> arcade;
    for (size_t i = 0; i < kArcadeSize; ++i) arcade.push_back(ids[i % ids.size()]);
    return arcade;
}

std::shared_ptr<TGame1> DealtGame(int row) {
    auto game = std::make_shared<TGame1>();
    SeedRandom(11);
    DealArcade(*game, "BENCH", BenchArcade());
    game->UpdateCamera();
    game->isBossArea = row == kBossArea;
    game->rowIndex = std::min(row, 2);
    game->currentRow = game->rows.ValueAtIndex(size_t(game->rowIndex));
    game->currentRow->LoadCabinets(nullptr);
    game->boss->LoadImages(nullptr);
    game->numTokens = 3;
    game->numLives = 3;
    game->chickHasToken = 1;
    game->score = game->targetScore = 12345;
    game->clock->Init(game->playMode);
    game->playerX = 150;
    game->playerDir = 1;
    game->isMoving = 1;
    game->gameFlashSpawnTimer->Start(0);
    return game;
}

// What a floor frame updates: the hero running between the ends of the row, his run cycle, the
// cabinets, the characters' flashes, the particles, the score and the clock.
void UpdateFloor(TGame1& game) {
    game.frame += 1;
    game.UpdateCamera();
    if (game.playerX > 650 || game.playerX < 150) game.playerDir = -game.playerDir;
    game.playerX += 4 * game.playerDir;
    game.pelloxFrame = GameMillisecs() / 100 % 6;
    game.UpdateCabinets();
    if (game.gameFlashSpawnTimer->isTriggered()) {
        game.gameFlashTimer->Start(0);
        game.gameFlashColor = RandInt(0, 2);
        game.gameFlashSpawnTimer->Start(0);
    }
    game.UpdateWarpPixels();
    game.UpdateScore();
    game.clock->Update();
}

void FloorFrames(benchmark::State& state, int row) {
    StartBenchEngine();
    std::vector<double> whole, cpu;
    for (auto _ : state) {
        auto game = DealtGame(row);
        for (int frame = 0; frame < kFrames; ++frame) {
            const auto start = std::chrono::steady_clock::now();
            const double cpuStart = ThreadCpuMs();
            UpdateFloor(*game);
            game->Render(1);
            cpu.push_back(ThreadCpuMs() - cpuStart);
            whole.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        RemoveTimersByContext("TCABINET");
        RemoveTimersByContext("TGAME");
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
