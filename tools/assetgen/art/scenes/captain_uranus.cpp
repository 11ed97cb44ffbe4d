// Captain Uranus's sky: Uranus low on the horizon with its nearly upright rings, stars that twinkle
// in two frames and the ice ring the captain skates on; over it all, the underside of the station
// with its six hatches and the shuttle's open bay.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kSpace = Rgb(4, 24, 36), kCyan = Rgb(120, 230, 230), kTeal = Rgb(10, 60, 80);
const unsigned kIce = Rgb(200, 240, 250), kIceShade = Rgb(120, 190, 220), kInk = Rgb(10, 10, 20);
const unsigned kHull = Rgb(120, 130, 145), kHullDark = Rgb(70, 78, 92), kRed = Rgb(230, 40, 40);

// The hatch centres in art pixels, matching the astronauts' spawn points.
const int kHatchX[] = {29, 54, 77, 103, 126, 151};

TCanvas Sky() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(180, 140, kSpace);
        TArtRandom rnd(101);
        for (int i = 0; i < 70; ++i) {
            int x = rnd.Range(0, 179), y = rnd.Range(20, 125), kind = rnd.Range(0, 3);
            c.Set(x, y, (kind + f) % 2 ? Rgb(255, 255, 255) : Rgb(90, 130, 150));
        }
        // The planet, banded cyan, behind its rings: the far half of the rings first, the near
        // half over the planet; one ring glints in each frame.
        const unsigned inner = f ? Rgb(230, 250, 250) : Rgb(150, 200, 210), outer = f ? Rgb(150, 200, 210) : Rgb(230, 250, 250);
        TCanvas rings(180, 140);
        rings.Ring(138, 74, 38, 6, 1, inner);
        rings.Ring(138, 74, 44, 8, 1, outer);
        c.Blit(rings.Crop(0, 0, 180, 74), 0, 0);
        c.FillEllipse(138, 74, 22, 22, Rgb(90, 200, 205));
        c.FillEllipse(136, 72, 20, 20, kCyan);
        for (int band = 0; band < 3; ++band) c.FillRect(118, 66 + band * 7, 38, 2, Rgb(100, 212, 216));
        c.FillEllipse(129, 64, 6, 3, Rgb(170, 245, 245));
        c.Blit(rings.Crop(0, 74, 180, 66), 0, 74);
        c.FillEllipse(40, 50, 3, 3, Rgb(180, 190, 200));  // a small moon
        c.Set(39, 49, Rgb(230, 235, 240));
        // The ice ring under the captain's skates.
        c.FillRect(0, 126, 180, 14, kIce);
        c.FillRect(0, 126, 180, 1, Rgb(240, 252, 255));
        for (int x = 3; x < 180; x += 11) c.FillRect(x + f * 2, 130 + (x / 11) % 3 * 3, 5, 1, kIceShade);
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

TCanvas Station() {
    TCanvas c(180, 140);
    c.FillRect(0, 0, 180, 16, kHull);
    c.FillRect(0, 14, 180, 2, kHullDark);
    for (int x = 4; x < 180; x += 8) c.Set(x, 3, kHullDark), c.Set(x, 10, kHullDark);
    c.FillRect(0, 6, 180, 1, kTeal);
    for (int x : kHatchX) {
        c.FillRect(x - 5, 14, 10, 5, kHullDark);
        c.FillRect(x - 4, 15, 8, 4, kInk);
        c.Set(x - 5, 13, kRed), c.Set(x + 4, 13, kRed);
    }
    // The shuttle's bay across the middle, between the inner hatches: the crew fly up into it.
    c.FillRect(62, 8, 56, 6, kInk);
    for (int x = 64; x < 116; x += 6) c.FillRect(x, 9, 3, 1, Rgb(255, 200, 60));
    c.FillPolygon({{84, 2}, {96, 2}, {100, 7}, {80, 7}}, Rgb(240, 240, 240));
    c.FillRect(86, 3, 8, 2, kCyan);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_captain_uranus) {
    const std::string dir = "arcades/minigames/captain_uranus/";
    SaveImage(ctx, dir + "bkg_uranus.png", Sky());
    SaveImage(ctx, dir + "bkg_station.png", Station());
}
