// 1492's ocean: deep blue swell with rows of foam that roll between the two frames (the layer tiles
// with the view as the ship sails east); the white lightning flash; the far coast of the New World
// (surf, a sandy beach and palms before the jungle), which the goal actor stands at the end of the
// voyage; the chart's meridian that crosses the sea at every screen (dashed, with a compass star at
// its top, and a solid line for its collision); the scroll at the start that tells what fire does;
// and one reef map per level. A map pixel (i, j) is the reef place x = 0.6 + 0.01 i,
// y = 0.12 + 0.01 j in screens, the ranges game.vid gives each map. Reefs keep a ship's width
// apart, stay off the landmarks the ship starts again from (x = 1, 2, ... at y 0.5) and, on level 3,
// out of the corner where a ring of reefs guards the astrolabe.
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "art/lettering.hpp"
#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kSea = Rgb(30, 80, 160), kSeaDeep = Rgb(22, 62, 135), kSwell = Rgb(45, 100, 180);
const unsigned kFoam = Rgb(230, 240, 250), kSand = Rgb(225, 200, 130), kSandWet = Rgb(180, 155, 95);
const unsigned kJungle = Rgb(40, 120, 50), kJungleDark = Rgb(25, 85, 35), kTrunk = Rgb(110, 70, 30);
const unsigned kPalm = Rgb(70, 170, 60);

TCanvas Ocean(int frame) {
    TCanvas c(180, 140, kSea);
    TArtRandom rnd(1492);
    for (int y = 0; y < 140; y += 10) c.FillRect(0, y + 5, 180, 3, kSeaDeep);
    // Wavelets in staggered rows; the second frame moves each a step along and up.
    for (int row = 0; row < 14; ++row)
        for (int k = 0; k < 6; ++k) {
            const int x = (rnd.Range(0, 179) + frame * 3) % 180, y = row * 10 + 2 - frame;
            c.FillRect(x, y, 6, 1, kSwell);
            c.FillRect(x + 2, y - 1, 3, 1, k % 3 ? kSwell : kFoam);
        }
    return c;
}

TCanvas Coast() {
    TCanvas c(40, 140);
    TArtRandom rnd(1493);
    // Surf breaking on the beach, the beach, then the jungle.
    for (int y = 0; y < 140; ++y) {
        const int shore = 8 + int(3 * std::sin(y / 9.0)), wet = shore + 3, dry = shore + 8;
        for (int x = shore - 2; x < shore; ++x) c.Set(x, y, kFoam);
        c.FillRect(shore, y, 3, 1, kSandWet);
        c.FillRect(wet, y, dry - wet, 1, kSand);
        c.FillRect(dry, y, 40 - dry, 1, (y / 5 + rnd.Range(0, 1)) % 3 ? kJungle : kJungleDark);
    }
    // Palms on the beach's edge.
    for (int y = 10; y < 140; y += 22) {
        const int x = 20 + rnd.Range(0, 6);
        c.ThickLine(x, y + 8, x - 3, y, 1, kTrunk);
        c.ThickLine(x - 3, y, x - 9, y + 3, 1, kPalm);
        c.ThickLine(x - 3, y, x + 3, y + 3, 1, kPalm);
        c.ThickLine(x - 3, y, x - 6, y - 4, 1, kPalm);
        c.ThickLine(x - 3, y, x + 1, y - 4, 1, kPalm);
    }
    return c;
}

const unsigned kChartInk = Rgb(240, 225, 170), kParchment = Rgb(235, 220, 175), kParchmentDark = Rgb(170, 130, 70);

TCanvas Meridian(bool solid) {
    TCanvas c(8, 140);
    for (int y = 0; y < 140; y += solid ? 1 : 7) c.FillRect(3, y, 2, solid ? 1 : 4, kChartInk);
    if (solid) return c;
    // The compass star near the top.
    c.FillRect(3, 4, 2, 10, kChartInk);
    c.FillRect(0, 8, 8, 2, kChartInk);
    c.FillRect(2, 7, 4, 4, kChartInk);
    return c;
}

TCanvas Hint(const TAssetContext& ctx) {
    const std::string text = "FIRE TO SAIL";
    const TArcadeLettering& font = Lettering(ctx);
    int w = (font.Width(text) + 15) / 2 * 2;
    if (w % 14 == 0) w += 2;  // an exact multiple of its height would be cut into frames
    TCanvas c(w, 14);
    c.FillRect(3, 1, c.Width() - 6, 12, kParchment);
    for (int x : {0, c.Width() - 4}) c.FillRect(x, 0, 4, 14, kParchmentDark);  // the rolled ends
    font.DrawCentred(c, text, c.Width() / 2, 4, {{Rgb(120, 30, 20)}, 0, 0, 1});
    return c;
}

// The reef places of a voyage of `screens` screens, in map pixels.
std::vector<std::pair<int, int>> ReefPlaces(int screens, int count, bool ringCorner, uint64_t seed) {
    const int width = 100 * screens - 88;
    TArtRandom rnd(seed);
    std::vector<std::pair<int, int>> places;
    auto px = [](int i) { return (0.6 + 0.01 * i) * 540; };
    auto py = [](int j) { return (0.12 + 0.01 * j) * 420; };
    for (int tries = 0; int(places.size()) < count && tries < 100000; ++tries) {
        const int i = rnd.Range(0, width - 1), j = rnd.Range(0, 77);
        const double x = px(i), y = py(j);
        bool clear = true;
        for (auto [pi, pj] : places) clear = clear && std::hypot(px(pi) - x, py(pj) - y) >= 95;
        for (int k = 1; k < screens; ++k) clear = clear && std::hypot(k * 540 - x, 210 - y) >= 100;
        if (ringCorner && x > 2.15 * 540 && x < 2.65 * 540 && y < 0.45 * 420) clear = false;
        if (clear) places.push_back({i, j});
    }
    return places;
}

TCanvas ReefMap(int screens, int count, bool ringCorner, uint64_t seed) {
    TCanvas c(100 * screens - 88, 78, Rgb(0, 0, 0));
    for (auto [i, j] : ReefPlaces(screens, count, ringCorner, seed)) c.Set(i, j, Rgb(255, 255, 255));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_1492) {
    const std::string dir = "arcades/minigames/1492/";
    SaveImage(ctx, dir + "bkg_ocean.png", MakeStrip({Ocean(0), Ocean(1)}));
    SaveImage(ctx, dir + "bkg_flash.png", TCanvas(180, 140, Rgb(255, 255, 255)));
    SaveImage(ctx, dir + "coast.png", Coast());
    SaveImage(ctx, dir + "meridian.png", Meridian(false));
    SaveImage(ctx, dir + "meridian_line.png", Meridian(true));
    SaveImage(ctx, dir + "hint.png", Hint(ctx));
    SaveImage(ctx, dir + "reefs_1.png", ReefMap(4, 16, false, 11));
    SaveImage(ctx, dir + "reefs_2.png", ReefMap(5, 19, false, 12));
    SaveImage(ctx, dir + "reefs_3.png", ReefMap(5, 31, true, 13));
    SaveImage(ctx, dir + "reefs_4.png", ReefMap(6, 37, false, 14));
}
