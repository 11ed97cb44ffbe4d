// The floor cabinet, drawn by the engine from parts nested around its small screen (the body is
// centred on the floor line, the screen parts on the screen window). The body and bezels are ramp art
// that the engine tints with the cabinet's colours.
#include <algorithm>

#include "art/lettering.hpp"
#include "art/output.hpp"
#include "art/palette.hpp"

namespace {

// 128x300: an oblique left side panel, a front face with lit right edge, the marquee housing, an open
// 76x68 window for the screen, the control ledge and a kick plate.
TCanvas CabinetBody() {
    TCanvas b(128, 300);
    b.FillPolygon({{0, 8}, {18, 0}, {18, 300}, {0, 300}}, Pal('3'));
    b.FillRect(18, 0, 110, 300, Pal('5'));
    b.FillRect(124, 0, 4, 300, Pal('7'));
    b.FillRect(18, 0, 110, 12, Pal('6'));      // top cap
    b.FillRect(18, 12, 110, 2, Pal('3'));
    b.FillRect(20, 14, 106, 36, Pal('1'));     // marquee housing
    b.FillRect(18, 50, 110, 4, Pal('6'));
    b.FillRect(18, 54, 110, 4, Pal('3'));
    b.FillRect(21, 63, 84, 76, Pal('3'));      // screen surround
    b.FillRect(23, 65, 80, 72, Pal('1'));
    for (int y = 67; y < 135; ++y)
        for (int x = 25; x < 101; ++x) b.Set(x, y, 0);
    b.FillPolygon({{18, 150}, {128, 150}, {128, 170}, {18, 176}}, Pal('6'));  // control ledge
    b.FillRect(18, 176, 110, 2, Pal('3'));
    b.FillRect(18, 280, 110, 20, Pal('3'));    // kick plate
    b.FillRect(18, 280, 110, 2, Pal('1'));
    for (int y = 190; y < 270; y += 16) b.FillRect(30, y, 84, 2, Pal('4'));  // side grooves
    b.FillRect(0, 8, 2, 292, Pal('1'));
    b.FillRect(0, 298, 128, 2, Pal('0'));
    return b;
}

TCanvas Ring(int w, int h, int thickness, char outer, char inner) {
    TCanvas r(w, h);
    r.FillRect(0, 0, w, h, Pal(outer));
    r.FillRect(0, 0, w, 2, Pal('7'));
    r.FillRect(w - 2, 0, 2, h, Pal('7'));
    r.FillRect(thickness, thickness, w - 2 * thickness, h - 2 * thickness, Pal(inner));
    for (int y = thickness + 1; y < h - thickness - 1; ++y)
        for (int x = thickness + 1; x < w - thickness - 1; ++x) r.Set(x, y, 0);
    return r;
}

// A CRT vignette over the 60x54 preview: light in the middle, solid in the rounded corners, and every
// second row a little darker (the engine draws it black at alpha 0.3).
TCanvas ScreenSmooth() {
    TCanvas s(60, 54);
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 60; ++x) {
            int cx = std::min(x, 59 - x), cy = std::min(y, 53 - y);
            int a = y % 2 ? 178 : 102;
            if (cx < 6 && cy < 6 && (6 - cx) * (6 - cx) + (6 - cy) * (6 - cy) > 36) a = 255;
            else if (cx < 2 || cy < 2) a = 200;
            s.Set(x, y, Rgb(0, 0, 0, a));
        }
    return s;
}

TCanvas Controls() {
    std::vector<TCanvas> cells;
    for (int type = 0; type < 3; ++type) {
        TCanvas c(62, 26);
        c.FillPolygon({{4, 4}, {58, 4}, {62, 22}, {0, 22}}, Pal('S'));
        c.FillRect(0, 22, 62, 4, Pal('K'));
        c.FillRect(4, 4, 54, 2, Pal('T'));
        auto stick = [&](int x) {
            c.FillEllipse(x, 16, 5, 2, Pal('K'));
            c.FillRect(x - 1, 6, 2, 10, Pal('L'));
            c.FillEllipse(x, 6, 3, 3, Pal('r'));
            c.Set(x + 1, 5, Pal('o'));
        };
        if (type == 2) {
            stick(16), stick(46);
        } else {
            stick(type == 1 ? 31 : 16);
        }
        if (type == 0) {
            c.FillEllipse(36, 14, 3, 2, Pal('r'));
            c.FillEllipse(48, 14, 3, 2, Pal('y'));
        }
        c.Outline(Pal('K'));
        cells.push_back(c.Crop(0, 0, 62, 26));
    }
    return MakeStrip(cells);
}

TCanvas CoinBox() {
    TCanvas c(40, 56);
    c.FillRect(0, 0, 40, 56, Pal('K'));
    c.FillRect(2, 2, 36, 52, Pal('S'));
    c.FillRect(2, 2, 36, 2, Pal('L'));
    c.FillRect(36, 2, 2, 52, Pal('T'));
    for (int x : {8, 24}) {
        c.FillRect(x, 10, 8, 14, Pal('K'));
        c.FillRect(x + 2, 12, 4, 10, Pal('o'));
        c.FillRect(x + 3, 13, 1, 8, Pal('y'));
    }
    c.FillRect(14, 34, 12, 8, Pal('K'));
    c.FillRect(16, 36, 8, 4, Pal('T'));
    c.FillEllipse(20, 48, 3, 2, Pal('r'));
    return c;
}

// A soft light rectangle, strongest in the middle.
TCanvas SoftRect(int w, int h, int maxAlpha) {
    TCanvas g(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int ex = std::min(x, w - 1 - x) * 2 * 256 / w, ey = std::min(y, h - 1 - y) * 2 * 256 / h;
            g.Set(x, y, Rgb(255, 255, 255, maxAlpha * std::min(ex, ey) / 256));
        }
    return g;
}

TCanvas Glare() {
    TCanvas g(60, 54);
    for (int y = 0; y < 54; ++y)
        for (int x = 0; x < 60; ++x) {
            int d = (x + y) - 36;
            if (d > -8 && d < 8) g.Set(x, y, Rgb(255, 255, 255, 80 - 10 * std::abs(d)));
        }
    return g;
}

}  // namespace

ASSET_GENERATOR(art_cabinet) {
    TCanvas back(76, 68, Pal('3'));
    back.Frame(0, 0, 76, 68, Pal('1'));
    back.Frame(1, 1, 74, 66, Pal('1'));
    SaveImage(ctx, "media/images/cabinet/backboard.png", back);
    SaveImage(ctx, "media/images/cabinet/outer_bezel.png", Ring(72, 64, 3, '5', '4'));
    SaveImage(ctx, "media/images/cabinet/monitor_bezel.png", Ring(66, 60, 3, '6', '3'));
    SaveImage(ctx, "media/images/cabinet/screen_smooth.png", ScreenSmooth());
    SaveImage(ctx, "media/images/cabinet/cabinet_clean.png", CabinetBody());
    SaveImage(ctx, "media/images/cabinet/coinbox.png", CoinBox());
    SaveImage(ctx, "media/images/cabinet/marquee_glow.png", SoftRect(112, 40, 255));
    SaveImage(ctx, "media/images/cabinet/monitor_glare.png", Glare());
    SaveImage(ctx, "media/images/cabinet/controls.png", Controls());
}
