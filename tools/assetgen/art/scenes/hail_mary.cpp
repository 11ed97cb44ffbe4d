// Hail Mary's end zone seen from the side: floodlights over the night sky, the packed stands (half
// the crowd in maroon) behind a maroon wall, and the turf in mowed bands with the goalposts on the
// end line and chalk stripes painted across the end zone. The receiver runs on the turf at art row
// 120 (0.86 down). In the second frame part of the crowd jumps up and the floodlights flicker.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kSky = Rgb(20, 30, 60), kSkyLow = Rgb(40, 50, 90), kStand = Rgb(50, 45, 60);
const unsigned kStandDark = Rgb(35, 30, 45), kWall = Rgb(150, 0, 30), kWallDark = Rgb(100, 0, 20);
const unsigned kTurf = Rgb(40, 140, 50), kTurfDark = Rgb(30, 115, 40), kChalk = Rgb(240, 240, 240);
const unsigned kPost = Rgb(216, 216, 32), kLight = Rgb(255, 250, 210), kMast = Rgb(90, 90, 100);

void Floodlight(TCanvas& c, int x, bool lit) {
    c.FillRect(x, 4, 2, 24, kMast);
    c.FillRect(x - 5, 1, 12, 5, kMast);
    for (int i = 0; i < 4; ++i) c.FillRect(x - 4 + i * 3, 2, 2, 3, lit || i % 2 ? kLight : Rgb(200, 190, 150));
}

TCanvas Field(int frame) {
    TCanvas c(180, 140);
    c.VerticalBands(0, 0, 180, 24, {kSky, kSky, kSkyLow});
    Floodlight(c, 14, frame == 0);
    Floodlight(c, 164, frame == 1);
    // The stands: tiers of seats, each seat a fan's head and shirt.
    TArtRandom rnd(161);
    // The stands lie in shadow, dim enough for a ball in flight to stand out against them.
    const unsigned shirts[5] = {Rgb(95, 10, 30), Rgb(95, 10, 30), Rgb(120, 120, 130), Rgb(110, 110, 40), Rgb(45, 60, 110)};
    const unsigned face = Rgb(130, 105, 90);
    for (int y = 24; y < 66; y += 6) {
        c.FillRect(0, y, 180, 6, (y / 6) % 2 ? kStand : kStandDark);
        for (int x = 1 + (y / 6) % 2; x < 180; x += 3) {
            const unsigned shirt = shirts[rnd.Range(0, 4)];
            const bool cheers = rnd.Range(0, 2) == 0, jumps = frame == 1 && cheers;
            const int top = y + 1 - (jumps ? 1 : 0);
            c.Set(x, top, face);
            c.FillRect(x, top + 1, 2, 2, shirt);
            if (jumps) c.Set(x + 1, top - 1, face);
        }
    }
    // The wall below the stands, with its chalk trim.
    c.FillRect(0, 66, 180, 8, kWall);
    c.FillRect(0, 66, 180, 1, kChalk);
    for (int x = 4; x < 180; x += 20) c.FillRect(x, 69, 12, 2, kWallDark);
    // The turf in mowed bands.
    for (int x = 0; x < 180; x += 20) c.FillRect(x, 74, 10, 66, kTurf), c.FillRect(x + 10, 74, 10, 66, kTurfDark);
    // The end line at the back and the goal line at the front.
    c.FillRect(0, 84, 180, 1, kChalk);
    c.FillRect(0, 130, 180, 2, kChalk);
    // Chalk stripes slanting across the end zone.
    for (int x = -20; x < 200; x += 24) c.ThickLine(x, 128, x + 18, 88, 1, Rgb(80, 170, 90));
    // The goalposts on the end line: a post, the crossbar and two uprights.
    c.FillRect(89, 62, 2, 22, kPost);
    c.FillRect(74, 62, 32, 2, kPost);
    c.FillRect(74, 28, 2, 34, kPost);
    c.FillRect(104, 28, 2, 34, kPost);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_hail_mary) {
    SaveImage(ctx, "arcades/minigames/hail_mary/bkg_field.png", MakeStrip({Field(0), Field(1)}));
}
