// Moonwalk Patrol's moonscape in three layers: the black sky with its stars and the Earth hanging
// over the horizon; grey hills that drift by slowly; and the crater road itself, its surface from art
// row 121 down, where the patrolman's boots stand. Both moving layers tile sideways, so what runs off
// the left comes back on the right. The road's craters are sprites drawn here too: the pit, its
// collision picture (only the mouth of the pit) and the rubble a caved-in crater leaves.
#include <cmath>
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kSpace = Rgb(5, 5, 15), kMoonGrey = Rgb(170, 170, 180), kMoonLight = Rgb(200, 200, 210);
const unsigned kMoonDark = Rgb(110, 110, 122), kShadow = Rgb(60, 60, 72), kPit = Rgb(25, 25, 35);
const unsigned kEarthBlue = Rgb(60, 120, 220), kEarthGreen = Rgb(70, 160, 90), kCloud = Rgb(235, 240, 250);
constexpr int kRoadTop = 121;

TCanvas Sky() {
    TCanvas c(180, 140, kSpace);
    TArtRandom rnd(161);
    for (int i = 0; i < 80; ++i) {
        const int x = rnd.Range(0, 179), y = rnd.Range(0, 110), kind = rnd.Range(0, 3);
        c.Set(x, y, kind == 0 ? Rgb(255, 255, 255) : kind == 1 ? Rgb(150, 150, 190) : Rgb(90, 90, 120));
    }
    // The Earth, half in night.
    c.FillEllipse(138, 26, 12, 12, kEarthBlue);
    c.FillEllipse(133, 22, 4, 3, kEarthGreen);
    c.FillEllipse(141, 31, 5, 3, kEarthGreen);
    c.FillEllipse(136, 29, 2, 1, kEarthGreen);
    c.FillRect(129, 17, 8, 1, kCloud);
    c.FillRect(139, 24, 7, 1, kCloud);
    for (int y = 14; y <= 38; ++y)
        for (int x = 138; x <= 150; ++x)
            if (c.Get(x, y) != kSpace && (x - 138) * 2 > (y - 26) / 2 + 6) c.Set(x, y, Shade(c.Get(x, y), 2, 5));
    return c;
}

// A height that repeats every 180 columns: a sum of whole-period waves.
int Ridge(int x, int base, int a1, int a2, int phase) {
    const double t = 2 * 3.14159265358979 * double(x) / 180.0;
    return base + int(std::lround(a1 * std::sin(2 * t + phase) + a2 * std::sin(5 * t + phase * 2)));
}

TCanvas Hills() {
    TCanvas c(180, 140);
    for (int x = 0; x < 180; ++x) {
        const int far = Ridge(x, 96, 6, 3, 1);
        c.FillRect(x, far, 1, kRoadTop - far, kShadow);
        c.Set(x, far, kMoonDark);
        const int near = Ridge(x, 108, 4, 2, 3);
        c.FillRect(x, near, 1, kRoadTop - near, Rgb(85, 85, 98));
        c.Set(x, near, kMoonGrey);
    }
    return c;
}

TCanvas Road() {
    TCanvas c(180, 140);
    c.FillRect(0, kRoadTop, 180, 140 - kRoadTop, kMoonGrey);
    c.FillRect(0, kRoadTop, 180, 1, kMoonLight);
    c.FillRect(0, 130, 180, 10, kMoonDark);
    TArtRandom rnd(162);
    // Pebbles and little dents; each stays inside the tile so the seam never shows.
    for (int i = 0; i < 40; ++i) {
        const int x = rnd.Range(1, 176), y = rnd.Range(kRoadTop + 2, 137);
        c.FillRect(x, y, rnd.Range(1, 3), 1, y < 130 ? kMoonDark : kShadow);
    }
    for (int x = 12; x < 180; x += 45) {
        c.FillEllipse(x, 126, 5, 1, kMoonDark);
        c.FillRect(x - 4, 125, 8, 1, kMoonLight);
    }
    return c;
}

// The pit seen from the side: a rim of thrown-up dust on rows 0-1, the dark hole below the surface.
TCanvas Crater() {
    TCanvas c(26, 8);
    c.FillEllipse(13, 2, 12, 6, kShadow);
    c.FillEllipse(13, 2, 10, 5, kPit);
    c.FillRect(0, 0, 26, 2, 0);
    c.FillRect(0, 1, 3, 1, kMoonLight), c.FillRect(23, 1, 3, 1, kMoonLight);
    c.Set(1, 0, kMoonGrey), c.Set(24, 0, kMoonGrey);
    return c;
}

TCanvas CraterMouth() {
    TCanvas c(26, 8);
    c.FillRect(8, 0, 10, 4, kPit);
    return c;
}

TCanvas Rubble() {
    TCanvas c(26, 8);
    c.FillEllipse(13, 2, 12, 6, kShadow);
    c.FillRect(0, 0, 26, 2, 0);
    c.FillRect(3, 2, 20, 2, kMoonDark);
    TArtRandom rnd(163);
    for (int i = 0; i < 14; ++i) c.FillRect(rnd.Range(4, 20), rnd.Range(1, 4), 2, 1, i % 2 ? kMoonGrey : kMoonLight);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_moonwalk_patrol) {
    const std::string dir = "arcades/minigames/moonwalk_patrol/";
    SaveImage(ctx, dir + "bkg_moonsky.png", Sky());
    SaveImage(ctx, dir + "bkg_hills.png", Hills());
    SaveImage(ctx, dir + "bkg_road.png", Road());
    SaveImage(ctx, dir + "crater.png", Crater());
    SaveImage(ctx, dir + "crater_col.png", CraterMouth());
    SaveImage(ctx, dir + "rubble.png", Rubble());
}
