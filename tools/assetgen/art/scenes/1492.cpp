// 1492's ocean: deep blue swell with rows of foam that roll between the two frames (the layer tiles
// with the view as the ship sails east); the white lightning flash; the far coast of the New World
// (surf, a sandy beach and palms before the jungle), which the goal actor stands at the end of the
// voyage; the chart's meridian that crosses the sea at every screen (dashed, with a compass star at
// its top, and a solid line for its collision); the scroll at the start that tells what fire does;
// and one reef map per level. A map pixel (i, k) is the reef place x = 0.5 + 0.01 i,
// y = 0.14 + 0.125 k in screens, the ranges game.vid gives each map: lines of reefs that close the
// sea but for a gap, and a few loose reefs between them.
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

// A reef map: a column a map pixel per 0.01 screens from x = 0.5, a row per place of a reef line,
// the seven heights y = 0.14 + 0.125 k that close the sea from edge to edge, a ship's height apart
// (and an eighth row, below the sea, left dark: a picture's sides are even).
constexpr int kLineReefs = 7;
constexpr double kMapLeft = 0.5;

int MapColumn(double screens) { return int(std::lround((screens - kMapLeft) * 100)); }

// A line of reefs across the sea at x (screens) with a gap where reefs `gap` and `gap` + 1 are left
// out: a passage a ship's height and a half wide.
struct TReefLine {
    double x;
    int gap;
};

// The voyage's reefs: its lines, and `loose` single reefs strewn between them, a ship's width apart
// from each other, far enough from the lines not to stand in the way to a gap, off the landmarks the ship starts again from (x = 1, 2, ... at
// y 0.5) and, on level 3, the stretch where a ring of reefs guards the astrolabe.
TCanvas ReefMap(int screens, const std::vector<TReefLine>& lines, int loose, bool ringCorner, uint64_t seed) {
    int width = MapColumn(screens - 0.1);
    if (width % (kLineReefs + 1) == 0) width += 2;  // an exact multiple of its height would be cut into frames
    TCanvas c(width, kLineReefs + 1, Rgb(0, 0, 0));
    for (const TReefLine& line : lines)
        for (int k = 0; k < kLineReefs; ++k)
            if (k != line.gap && k != line.gap + 1) c.Set(MapColumn(line.x), k, Rgb(255, 255, 255));
    TArtRandom rnd(seed);
    std::vector<std::pair<double, double>> placed;  // play pixels
    auto px = [](int i) { return (kMapLeft + 0.01 * i) * 540; };
    auto py = [](int k) { return (0.14 + 0.125 * k) * 420; };
    for (int tries = 0; int(placed.size()) < loose && tries < 100000; ++tries) {
        const int i = rnd.Range(MapColumn(0.6), c.Width() - 1), k = rnd.Range(0, kLineReefs - 1);
        const double x = px(i), y = py(k);
        bool clear = true;
        for (auto [ox, oy] : placed) clear = clear && std::hypot(ox - x, oy - y) >= 95;
        for (const TReefLine& line : lines) clear = clear && std::fabs(line.x * 540 - x) >= 0.3 * 540;
        for (int m = 1; m < screens; ++m) clear = clear && std::hypot(m * 540 - x, 210 - y) >= 100;
        if (ringCorner && x > 2.05 * 540 && x < 2.75 * 540) clear = false;
        if (clear) placed.push_back({x, y}), c.Set(i, k, Rgb(255, 255, 255));
    }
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
    // One line a screen on level 1; from level 2 a screen's lines come in pairs whose gaps lie a
    // place apart (two from level 3), so the ship can steer from one to the next under sail. No gap
    // is at the edge of the sea, where a ship left to drift would find it.
    SaveImage(ctx, dir + "reefs_1.png", ReefMap(3, {{1.5, 1}, {2.5, 4}}, 4, false, 11));
    SaveImage(ctx, dir + "reefs_2.png", ReefMap(4, {{1.4, 1}, {1.75, 2}, {2.5, 4}, {3.4, 2}, {3.75, 1}}, 4, false, 12));
    SaveImage(ctx, dir + "reefs_3.png",
              ReefMap(5, {{0.8, 2}, {1.4, 1}, {1.75, 3}, {2.85, 4}, {3.4, 1}, {3.75, 3}, {4.4, 4}, {4.75, 2}}, 5, true, 13));
    SaveImage(ctx, dir + "reefs_4.png", ReefMap(6, {{0.8, 3}, {1.4, 1}, {1.75, 3}, {2.4, 4}, {2.75, 2}, {3.4, 1}, {3.75, 3},
                                                    {4.4, 4}, {4.75, 2}, {5.4, 1}, {5.75, 3}}, 6, false, 14));
}
