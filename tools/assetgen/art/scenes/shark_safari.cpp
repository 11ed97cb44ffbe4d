// Shark Safari's reef: deep water darkening downward, a sandy floor with coral heads and weed, and
// the broken hull of a wreck in the bottom-left corner with a gap in its side where the lost camera
// lies (game.vid places it at 0.078 0.9, art pixel 14,126). Over it, two frames of sunlight
// rippling through the water, drawn faint by the level.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kDeep = Rgb(0, 50, 90), kMid = Rgb(0, 70, 115), kShallow = Rgb(0, 95, 140);
const unsigned kSand = Rgb(220, 200, 140), kSandDark = Rgb(185, 165, 110), kCoral = Rgb(255, 120, 80);
const unsigned kCoralDark = Rgb(190, 70, 60), kWeed = Rgb(0, 140, 90), kHull = Rgb(70, 60, 55);
const unsigned kRust = Rgb(140, 80, 50), kHold = Rgb(10, 20, 30);

void Coral(TCanvas& c, int x, int base, int h, TArtRandom& rnd) {
    c.ThickLine(x, base, x, base - h, 2, kCoralDark);
    for (int i = 0; i < 3; ++i) {
        int y = base - h / 3 - i * h / 4, side = i % 2 ? 1 : -1, len = rnd.Range(3, 6);
        c.ThickLine(x, y, x + side * len, y - len, 2, kCoral);
        c.FillEllipse(x + side * len, y - len, 1, 1, Rgb(255, 170, 130));
    }
    c.FillEllipse(x, base - h, 2, 2, kCoral);
}

TCanvas Reef() {
    TCanvas c(180, 140);
    c.VerticalBands(0, 0, 180, 140, {kShallow, kMid, kDeep, kDeep});
    TArtRandom rnd(121);
    // Far ridges in the haze.
    c.FillPolygon({{40, 118}, {70, 96}, {95, 104}, {130, 90}, {180, 102}, {180, 120}, {40, 120}}, Rgb(0, 60, 95));
    // The sand, with ripples.
    c.FillPolygon({{0, 120}, {60, 114}, {120, 117}, {180, 113}, {180, 140}, {0, 140}}, kSand);
    for (int i = 0; i < 40; ++i) c.FillRect(rnd.Range(0, 176), rnd.Range(120, 138), rnd.Range(2, 5), 1, kSandDark);
    // Weed and coral heads along the reef.
    for (int x = 52; x < 180; x += rnd.Range(9, 15)) {
        int base = 118 + rnd.Range(0, 3), h = rnd.Range(6, 14);
        if (x % 2) c.ThickLine(x, base, x + rnd.Range(-2, 2), base - h, 1, kWeed);
        else Coral(c, x, base, h, rnd);
    }
    // The wreck: a broken hull lying on its side, a dark hold showing through the gap.
    c.FillPolygon({{0, 104}, {30, 108}, {44, 118}, {40, 134}, {0, 138}}, kHull);
    c.FillPolygon({{2, 108}, {28, 111}, {38, 119}, {34, 122}, {2, 116}}, kRust);
    c.FillEllipse(14, 126, 8, 6, kHold);
    c.FillPolygon({{22, 120}, {26, 118}, {24, 132}, {20, 130}}, kHull);
    c.ThickLine(30, 108, 26, 84, 2, kHull);  // the broken mast
    c.ThickLine(26, 92, 34, 90, 1, kRust);
    for (int x = 6; x < 40; x += 8) c.FillEllipse(x, 114, 1, 1, Rgb(30, 40, 45));  // portholes
    c.Ring(14, 126, 9, 7, 1, kRust);
    return c;
}

TCanvas Caustics() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(180, 140);
        TArtRandom rnd(122);
        for (int i = 0; i < 70; ++i) {
            int x = rnd.Range(0, 179), y = rnd.Range(0, 110), w = rnd.Range(3, 8);
            c.FillRect(x + (f ? 2 : 0), y + (f ? 1 : 0), w, 1, Rgb(160, 240, 255));
            c.FillRect(x + w / 2 + (f ? 1 : 0), y + 1, 2, 1, Rgb(160, 240, 255));
        }
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

}  // namespace

ASSET_GENERATOR(scene_shark_safari) {
    const std::string dir = "arcades/minigames/shark_safari/";
    SaveImage(ctx, dir + "bkg_reef.png", Reef());
    SaveImage(ctx, dir + "bkg_caustics.png", Caustics());
}
