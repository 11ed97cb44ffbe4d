// Pixel collisions run for every pair of nearby sprites each frame, and a busy minigame draws
// hundreds of rotated, scaled sprites: both must stay far inside a 16 ms frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <random>

#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image_collide.hpp"

#include <SDL.h>

namespace {

// A 16x16 disc: solid inside radius 7, transparent corners, handle at the centre.
TImagePtr Disc() {
    // A pixel is solid when its squared distance from (7.5, 7.5) is under 49. Pixel (7,7) gives
    // 0.5 and is solid; the corner (0,0) gives 112.5 and stays transparent.
    TPixmap p{16, 16, std::vector<unsigned>(256)};
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            p.argb[size_t(y * 16 + x)] = ((x - 7.5) * (x - 7.5) + (y - 7.5) * (y - 7.5) < 49) ? 0xFFC08040u : 0;
    TImagePtr image = ImgFromPixmaps({p}, 0);
    ImgCenterHandle(image);
    return image;
}

// Where and how one image is drawn: its position, its rotation in degrees and its two scale
// factors, where a negative sx mirrors the image.
struct TPlaced {
    int x, y;
    float rotation, sx, sy;
};

// Offsets in [-range, range] on each axis put the two centres at most 2·range apart per axis. With
// range 20 that is 40 px, against a disc radius of 7 scaled by up to 2.5 to 17.5.
TPlaced RandomPlacement(std::mt19937& random, int range) {
    std::uniform_int_distribution<int> pos(-range, range);
    std::uniform_real_distribution<float> angle(0, 360), scale(0.5f, 2.5f);
    std::bernoulli_distribution mirror(0.5);
    // A braced initialiser evaluates its elements left to right, so the draws from `random` happen
    // in this order and the placements repeat for seed 7.
    return TPlaced{pos(random), pos(random), angle(random), scale(random) * (mirror(random) ? -1 : 1), scale(random)};
}

}  // namespace

static void BM_ImgCollide16x16RandomTransforms(benchmark::State& state) {
    TImagePtr a = Disc(), b = Disc();
    std::mt19937 random(7);
    std::vector<std::pair<TPlaced, TPlaced>> pairs;
    for (int i = 0; i < 1024; ++i) pairs.emplace_back(RandomPlacement(random, 20), RandomPlacement(random, 20));
    size_t i = 0;
    for (auto _ : state) {
        // Masking with 1023 cycles through the 1024 prepared pairs, which keeps random generation
        // out of the timed loop.
        const auto& [p, q] = pairs[i++ & 1023];
        benchmark::DoNotOptimize(ImgCollide(a, p.x, p.y, 0, p.rotation, p.sx, p.sy, b, q.x, q.y, 0, q.rotation, q.sx, q.sy));
    }
}
BENCHMARK(BM_ImgCollide16x16RandomTransforms);

static void BM_Draw500RotatedScaledSprites(benchmark::State& state) {
    // An overwrite flag of 0 keeps any video driver already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (!GfxOpenDisplay(800, 600, 0, 60, 0)) {
        state.SkipWithError("no display");
        return;
    }
    TPixmap p{32, 32, std::vector<unsigned>(1024, 0xC0FF8040u)};
    TImagePtr sprite = ImgFromPixmaps({p}, 0);
    ImgCenterHandle(sprite);
    std::mt19937 random(3);
    std::uniform_real_distribution<float> x(0, 800), y(0, 600), angle(0, 360), scale(0.5f, 3.0f);
    std::vector<TPlaced> sprites;
    for (int i = 0; i < 500; ++i) sprites.push_back(TPlaced{int(x(random)), int(y(random)), angle(random), scale(random), scale(random)});
    GfxSetBlend(BLEND_ALPHA);
    for (auto _ : state) {
        GfxClear();
        for (const TPlaced& s : sprites) {
            GfxSetRotation(s.rotation);
            GfxSetScale(s.sx, s.sy);
            GfxDrawImage(sprite, float(s.x), float(s.y), 0);
        }
        // Draw calls may be batched; flushing makes the frame's rendering part of the timed
        // iteration.
        SDL_RenderFlush(GfxSdlRenderer());
    }
    // Rotation and scale are shared graphics state, so they go back to identity for whatever draws
    // next.
    GfxSetRotation(0);
    GfxSetScale(1, 1);
}
BENCHMARK(BM_Draw500RotatedScaledSprites)->Unit(benchmark::kMillisecond);
