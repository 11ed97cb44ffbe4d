// Candy Lander's planet: a violet sky fading to pink over far candyfloss hills, with a swirled
// lollipop moon and twinkling sugar stars (two frames), and one layer of rock-candy crags per level,
// the layer the rocket must not touch. Each crag line has flat ledges where game.vid stands its
// pads (pad centre = ledge centre, 3 art pixels above the ledge's top):
//   level 1: 18..46 at 112, 76..108 at 120, 138..168 at 104
//   level 2: 14..38 at 106, 62..86 at 118, 110..134 at 112, 154..178 at 100
//   level 3: 12..34 at 108, 52..74 at 120, 128..150 at 110, 164..180 at 96; the needle spire at
//            x 119..122 tops out at 40, under the sugar crystal at (120, 28)
//   level 4: 10..30 at 104, 46..66 at 118, 106..126 at 114, 144..160 at 100
#include <string>
#include <utility>
#include <vector>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

using TLine = std::vector<std::pair<int, int>>;

const unsigned kNight = Rgb(60, 30, 90), kDusk = Rgb(120, 50, 130), kRose = Rgb(200, 90, 160);
const unsigned kGlow = Rgb(255, 150, 200), kHill = Rgb(170, 100, 170), kHillFar = Rgb(140, 80, 150);
const unsigned kRock = Rgb(50, 150, 130), kRockLight = Rgb(120, 255, 200), kRockDark = Rgb(30, 95, 90);
const unsigned kVein = Rgb(255, 110, 180), kFrost = Rgb(240, 255, 245), kChoc = Rgb(90, 50, 30);
const unsigned kChocDark = Rgb(60, 32, 20), kLemon = Rgb(255, 240, 90);

TCanvas Sky(int frame) {
    TCanvas c(180, 140);
    c.VerticalBands(0, 0, 180, 140, {kNight, kNight, kDusk, kRose, kGlow});
    TArtRandom rnd(141);
    for (int i = 0; i < 45; ++i) {
        const int x = rnd.Range(0, 179), y = rnd.Range(0, 70);
        const bool twinkles = rnd.Range(0, 2) == 0;
        if (twinkles && frame == 1) continue;
        c.Set(x, y, i % 3 ? kLemon : kFrost);
        if (i % 7 == 0 && !twinkles) c.Set(x + 1, y, kFrost), c.Set(x - 1, y, kFrost), c.Set(x, y - 1, kFrost), c.Set(x, y + 1, kFrost);
    }
    // The lollipop moon: rings of pink and white round a lemon heart, on its stick.
    c.ThickLine(36, 30, 46, 48, 2, kFrost);
    for (int r = 11; r > 0; r -= 2) c.FillEllipse(30, 22, r, r, (r / 2) % 2 ? kVein : kFrost);
    c.FillEllipse(30, 22, 2, 2, kLemon);
    // Far candyfloss hills at the horizon.
    for (int x = -10; x < 190; x += 26) c.FillEllipse(x, 126, 20, 16, kHillFar);
    for (int x = 4; x < 190; x += 34) c.FillEllipse(x, 132, 22, 14, kHill);
    return c;
}

// The crags below the line, faceted like rock candy, with a frosted crust and chocolate beneath.
TCanvas Crags(const TLine& line, uint64_t seed) {
    TCanvas c(180, 140);
    TLine shape = line;
    shape.push_back({180, 140});
    shape.push_back({0, 140});
    c.FillPolygon(shape, kRock);
    // The top of the rock in each column.
    std::vector<int> top(180, 140);
    for (int x = 0; x < 180; ++x)
        for (int y = 0; y < 140; ++y)
            if (c.Get(x, y) >> 24) {
                top[size_t(x)] = y;
                break;
            }
    TArtRandom rnd(seed);
    // Crystal facets: light and dark slants inside the rock, and pink veins.
    for (int i = 0; i < 90; ++i) {
        const int x = rnd.Range(0, 179), y = top[size_t(x)] + rnd.Range(3, 30), len = rnd.Range(2, 6);
        const int dir = rnd.Range(0, 1) ? 1 : -1;
        for (int k = 0; k < len; ++k) {
            const int px = x + k * dir, py = y + k;
            if (px < 0 || px > 179 || py <= top[size_t(px)] + 1) break;
            c.Set(px, py, i % 5 == 0 ? kVein : i % 2 ? kRockLight : kRockDark);
        }
    }
    // Chocolate strata at the foot of the crags.
    for (int x = 0; x < 180; ++x)
        for (int y = std::max(top[size_t(x)] + 14, 128); y < 140; ++y) c.Set(x, y, (y + x / 6) % 5 ? kChoc : kChocDark);
    // The frosted crust along the top, and its sugar sparkle.
    for (int x = 0; x < 180; ++x) {
        c.Set(x, top[size_t(x)], kFrost);
        if (top[size_t(x)] + 1 < 140 && x % 3 == 0) c.Set(x, top[size_t(x)] + 1, kRockLight);
    }
    return c;
}

const TLine kLevels[4] = {
    {{0, 92}, {8, 98}, {18, 112}, {46, 112}, {54, 100}, {62, 96}, {70, 108}, {76, 120}, {108, 120}, {116, 108},
     {124, 100}, {132, 90}, {138, 104}, {168, 104}, {174, 96}, {180, 88}},
    {{0, 80}, {10, 88}, {14, 106}, {38, 106}, {44, 90}, {50, 70}, {56, 86}, {62, 118}, {86, 118}, {92, 96},
     {98, 84}, {104, 100}, {110, 112}, {134, 112}, {140, 92}, {146, 74}, {152, 96}, {154, 100}, {178, 100}, {180, 96}},
    {{0, 76}, {8, 84}, {12, 108}, {34, 108}, {40, 88}, {44, 62}, {48, 88}, {52, 120}, {74, 120}, {80, 100},
     {86, 92}, {92, 104}, {96, 116}, {112, 116}, {116, 90}, {119, 40}, {122, 40}, {125, 90}, {128, 110}, {150, 110},
     {156, 86}, {160, 66}, {164, 96}, {180, 96}},
    {{0, 70}, {6, 80}, {10, 104}, {30, 104}, {34, 80}, {38, 56}, {42, 84}, {46, 118}, {66, 118}, {70, 92},
     {76, 60}, {80, 94}, {86, 112}, {92, 100}, {96, 80}, {100, 96}, {106, 114}, {126, 114}, {130, 86}, {136, 50},
     {140, 84}, {144, 100}, {160, 100}, {164, 76}, {168, 64}, {172, 84}, {176, 92}, {180, 90}},
};

}  // namespace

ASSET_GENERATOR(scene_candy_lander) {
    const std::string dir = "arcades/minigames/candy_lander/";
    SaveImage(ctx, dir + "bkg_sky.png", MakeStrip({Sky(0), Sky(1)}));
    for (int n = 0; n < 4; ++n)
        SaveImage(ctx, dir + "bkg_crags_" + std::to_string(n + 1) + ".png", Crags(kLevels[n], 151 + uint64_t(n)));
}
