// Star Chores' star lanes: two twinkle frames of stars on a clear ground (the level scrolls them
// fast over the slower nebula), and the nebula itself, faint clouds of imperial purple and a green
// haze that the level draws at part strength.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

TCanvas Stars() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(180, 140);
        TArtRandom rnd(141);
        for (int i = 0; i < 70; ++i) {
            const int x = rnd.Range(0, 179), y = rnd.Range(0, 139), kind = rnd.Range(0, 4);
            const bool lit = (kind + f) % 2 == 0;
            c.Set(x, y, kind == 4 ? Rgb(255, 230, 160) : lit ? Rgb(255, 255, 255) : Rgb(120, 110, 170));
        }
        // A few bright ones with a cross of light, blinking in turn.
        for (int i = 0; i < 5; ++i) {
            const int x = rnd.Range(4, 175), y = rnd.Range(4, 135);
            if ((i + f) % 2) continue;
            c.Set(x, y, Rgb(255, 255, 255));
            for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
                c.Set(x + dx, y + dy, Rgb(180, 200, 255));
        }
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

TCanvas Nebula() {
    TCanvas c(180, 140);
    TArtRandom rnd(142);
    const unsigned colours[3] = {Rgb(60, 14, 90), Rgb(90, 20, 130), Rgb(30, 70, 30)};
    // Soft clouds as overlapping blobs, darker ones first; the tile repeats, so they stay inside it.
    for (int layer = 0; layer < 3; ++layer)
        for (int i = 0; i < 9; ++i) {
            const int x = rnd.Range(24, 156), y = rnd.Range(20, 120), rx = rnd.Range(6, 20), ry = rnd.Range(4, 12);
            c.FillEllipse(x, y, rx, ry, colours[layer == 2 ? (i % 3 == 0 ? 2 : 1) : layer]);
        }
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_star_chores) {
    const std::string dir = "arcades/minigames/star_chores/";
    SaveImage(ctx, dir + "bkg_stars.png", Stars());
    SaveImage(ctx, dir + "bkg_nebula.png", Nebula());
}
