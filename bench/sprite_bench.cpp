// One frame of a busy level: 300 sprites each move, meet their boundaries and test every other
// sprite and the maze pixel-exactly.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench_world.hpp"
#include "minigame/config/maze.hpp"
#include "minigame/world/sprite.hpp"

static void BM_SpriteFrame300(benchmark::State& state) {
    TLevel level;
    StartBenchLevel(level, 7);
    // The walls are one-pixel white columns at x = 0, 15, …, 165 on a transparent 180x140 picture:
    // twelve 15-pixel columns, the same count as numCellsX.
    auto maze = std::make_shared<TMaze>();
    TPixmap walls;
    walls.width = 180;
    walls.height = 140;
    walls.argb.assign(size_t(180 * 140), 0u);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 180; x += 15) walls.argb[size_t(y * 180 + x)] = 0xFFFFFFFFu;
    maze->image = ImgFromPixmaps({walls});
    ImgCenterHandle(maze->image);
    maze->numCellsX = 12;
    maze->numCellsY = 10;
    // (270, 210) is the centre of the 540x420 field that the sprites' boundary ranges span.
    maze->x = 270;
    maze->y = 210;
    maze->Init(8);
    level.config->maze = maze;
    level.config->mazeExists = 1;

    TSpriteConfig config;
    config.images = std::make_shared<TImageList>(TImageList{SolidImage(8, 8)});
    config.id = "0-ACTOR-0";
    config.boundaryRangeX = CreateRange(0, 540);
    config.boundaryRangeY = CreateRange(0, 420);
    config.rotationRange = CreateRange(0, 360);
    config.animWithBkg = -1;
    auto bounce = std::make_shared<TEffectList>();
    bounce->AddLast(ParseEffect("BOUNCE"));
    config.boundaryXEffects = config.boundaryYEffects = bounce;
    // The boundaries and the maze walls share the one BOUNCE list.
    config.mazeCollisionEffects = bounce;

    std::vector<std::shared_ptr<TSprite1>> sprites;
    for (int i = 0; i < 300; ++i) {
        // RandInt follows the seed 7 given by StartBenchLevel, so positions and angles are the
        // same on every run.
        auto s = config.NewSprite(&level, float(RandInt(0, 539)), float(RandInt(0, 419)), nullptr);
        s->speed = 2;
        s->angle = float(RandInt(0, 359));
        sprites.push_back(s);
    }
    for (auto _ : state) {
        int hits = 0;
        for (auto& s : sprites) {
            s->Update(CONTROL_TYPE_AI);
            s->CheckBoundaries();
            hits += s->CollidesWithMaze(0, 0);
        }
        // Each unordered pair is tested once: 300 sprites give 300·299/2 = 44,850 sprite tests a
        // frame, beside the 300 maze tests.
        for (size_t i = 0; i < sprites.size(); ++i)
            for (size_t j = i + 1; j < sprites.size(); ++j) hits += sprites[i]->CollidesWithSprite(*sprites[j]);
        // Summing the results into hits and passing the sum to DoNotOptimize keeps the collision
        // calls from being optimised away.
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_SpriteFrame300)->Unit(benchmark::kMillisecond);
