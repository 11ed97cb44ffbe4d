// Fritz Ski's slope: the snow with its old ski tracks, the moguls of the steeper levels, the gates
// (two flags on poles, red before and green after passing) and the gaps that count as passing.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kSnow = Rgb(240, 245, 255), kShadow = Rgb(170, 200, 255), kInk = Rgb(10, 10, 20);

TCanvas Snow() {
    TCanvas c(180, 140, kSnow);
    TArtRandom rnd(71);
    for (int t = 0; t < 4; ++t) {
        int x = rnd.Range(10, 170), drift = rnd.Range(-1, 1);
        for (int y = 0; y < 140; ++y) {
            int wave = (y / 20) % 2 ? 1 : -1;
            int px = (x + drift * y / 6 + wave * ((y % 20) / 5) + 180) % 180;
            c.Set(px, y, Rgb(215, 225, 250)), c.Set((px + 3) % 180, y, Rgb(215, 225, 250));
        }
    }
    for (int i = 0; i < 70; ++i) c.Set(rnd.Range(0, 179), rnd.Range(0, 139), kShadow);
    return c;
}

TCanvas Moguls() {
    TCanvas c(180, 140);
    TArtRandom rnd(72);
    for (int i = 0; i < 7; ++i) {
        int x = rnd.Range(12, 168), y = rnd.Range(10, 130);
        c.FillEllipse(x, y + 2, 11, 5, kShadow);
        c.FillEllipse(x, y, 10, 4, Rgb(250, 252, 255));
        c.FillRect(x - 4, y - 2, 6, 1, Rgb(255, 255, 255));
    }
    return c;
}

// Two poles with flags pointing inward, `gap` art pixels apart inside a width-wide picture.
TCanvas Gate(int width, unsigned flag) {
    TCanvas c(width, 12);
    for (int side = 0; side < 2; ++side) {
        int x = side ? width - 3 : 1;
        c.FillRect(x, 1, 2, 11, Rgb(60, 60, 70));
        int dir = side ? -1 : 1;
        c.FillPolygon({{x + 1, 1}, {x + 1 + dir * 6, 3}, {x + 1, 6}}, flag);
    }
    c.Outline(kInk);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_fritz_ski) {
    const std::string dir = "arcades/minigames/fritz_ski/";
    SaveImage(ctx, dir + "bkg_snow.png", Snow());
    SaveImage(ctx, dir + "bkg_moguls.png", Moguls());
    const unsigned red = Rgb(220, 30, 40), green = Rgb(40, 180, 70);
    SaveImage(ctx, dir + "gate.png", Gate(40, red));
    SaveImage(ctx, dir + "passed.png", Gate(40, green));
    SaveImage(ctx, dir + "gate_narrow.png", Gate(32, red));
    SaveImage(ctx, dir + "passed_narrow.png", Gate(32, green));
    SaveImage(ctx, dir + "gate_col.png", TCanvas(30, 4, Rgb(255, 0, 0)));
    SaveImage(ctx, dir + "gate_col_n.png", TCanvas(22, 4, Rgb(255, 0, 0)));
}
