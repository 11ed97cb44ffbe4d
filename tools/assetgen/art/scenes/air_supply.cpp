// Air Supply's archipelago: the sea with two frames of waves, and the islands over it. Their places
// are those game.vid gives the camps, guns and the lagoon's glint (art pixel / 180 across, / 140
// down): the friendly isles with green jungle and wide beaches, the rebel coasts olive and rocky.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kSea = Rgb(30, 90, 190), kShallow = Rgb(70, 150, 215), kFoam = Rgb(200, 230, 255);
const unsigned kSand = Rgb(230, 210, 140), kJungle = Rgb(40, 130, 50), kPalm = Rgb(25, 95, 40);
const unsigned kOlive = Rgb(110, 120, 50), kRock = Rgb(90, 85, 70), kLagoon = Rgb(90, 210, 200);

struct TIsle {
    int x, y, rx, ry;
    bool rebel;
};

// West, north islet, south-west, the two rebel coasts; the atoll is drawn on its own.
const TIsle kIsles[] = {
    {30, 37, 18, 11, false}, {100, 16, 11, 6, false}, {36, 107, 20, 12, false},
    {152, 31, 22, 12, true}, {150, 109, 20, 12, true},
};
const int kAtollX = 92, kAtollY = 70;

TCanvas Sea() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(180, 140, kSea);
        TArtRandom rnd(111);
        for (int i = 0; i < 90; ++i) {
            int x = rnd.Range(0, 179), y = rnd.Range(0, 139), w = rnd.Range(2, 4);
            c.FillRect(x + f * 2, y, w, 1, Rgb(60, 125, 210));
        }
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

void Isle(TCanvas& c, const TIsle& isle, TArtRandom& rnd) {
    c.FillEllipse(isle.x, isle.y, isle.rx + 3, isle.ry + 3, kShallow);
    c.Ring(isle.x, isle.y, isle.rx + 1, isle.ry + 1, 1, kFoam);
    c.FillEllipse(isle.x, isle.y, isle.rx, isle.ry, isle.rebel ? Rgb(190, 170, 110) : kSand);
    c.FillEllipse(isle.x + 1, isle.y - 1, isle.rx - 5, isle.ry - 4, isle.rebel ? kOlive : kJungle);
    for (int i = 0; i < isle.rx / 2; ++i) {
        int x = isle.x + rnd.Range(-isle.rx + 6, isle.rx - 6), y = isle.y + rnd.Range(-isle.ry + 4, isle.ry - 5);
        c.FillEllipse(x, y, 1, 1, isle.rebel ? kRock : kPalm);
    }
}

TCanvas Islands() {
    TCanvas c(180, 140);
    TArtRandom rnd(112);
    for (const TIsle& isle : kIsles) Isle(c, isle, rnd);
    // The atoll: a ring of sand and palms round a turquoise lagoon.
    c.FillEllipse(kAtollX, kAtollY, 29, 21, kShallow);
    c.Ring(kAtollX, kAtollY, 27, 19, 1, kFoam);
    c.FillEllipse(kAtollX, kAtollY, 26, 18, kSand);
    c.Ring(kAtollX, kAtollY, 22, 14, 3, kJungle);
    c.FillEllipse(kAtollX, kAtollY, 12, 8, kLagoon);
    c.FillEllipse(kAtollX + 2, kAtollY + 1, 4, 2, Rgb(70, 180, 190));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_air_supply) {
    const std::string dir = "arcades/minigames/air_supply/";
    SaveImage(ctx, dir + "bkg_sea.png", Sea());
    SaveImage(ctx, dir + "bkg_islands.png", Islands());
}
