// The arcade monitor's layers: each bezel layer is the top-left quarter of a symmetric picture around
// the 540x420 screen hole, whose corner sits at (130,78) in the quarter. The value of a layer depends
// only on the distance outward from the hole's edge, so the four mirrored copies join seamlessly.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/output.hpp"
#include "art/palette.hpp"

namespace {

constexpr int kQuarterW = 400, kQuarterH = 300, kHoleX = 130, kHoleY = 78;

// Distance of a pixel outward from the hole's edge: square near the hole, with outer corners that round
// off (radius growing to 40 at the quarter's edge).
int Outward(int x, int y) {
    int dx = kHoleX - x, dy = kHoleY - y;
    if (dx <= 0 && dy <= 0) return -1;  // inside the hole
    if (dx <= 0) return dy;
    if (dy <= 0) return dx;
    for (int d = std::max(dx, dy);; ++d) {
        int rc = std::max(0, d - 38), k = d - rc;
        if (dx <= k || dy <= k || (dx - k) * (dx - k) + (dy - k) * (dy - k) <= rc * rc) return d;
    }
}

// bands: {from distance, ramp letter}, in increasing order; the last entry ends the layer.
TCanvas Profile(const std::vector<std::pair<int, char>>& bands) {
    TCanvas q(kQuarterW, kQuarterH);
    for (int y = 0; y < kQuarterH; ++y)
        for (int x = 0; x < kQuarterW; ++x) {
            int d = Outward(x, y);
            if (d < 0) continue;
            for (size_t i = 0; i + 1 < bands.size(); ++i)
                if (d >= bands[i].first && d < bands[i + 1].first) q.Set(x, y, Pal(bands[i].second));
        }
    return q;
}

// The cabinet's side art (left half, tinted with the main colour): a chrome edge, two pinstripes, bolts
// every 64 pixels and a speaker grille near the bottom. Only x 0-52 shows beside the bezel.
TCanvas Decoration() {
    TCanvas d(400, 600);
    d.FillRect(0, 0, 52, 600, Pal('5'));
    d.FillRect(0, 0, 6, 600, Pal('7'));
    d.FillRect(6, 0, 2, 600, Pal('3'));
    d.FillRect(14, 0, 2, 600, Pal('6'));
    d.FillRect(20, 0, 2, 600, Pal('3'));
    d.FillRect(48, 0, 4, 600, Pal('3'));
    for (int y = 32; y < 420; y += 64) {
        d.FillEllipse(34, y, 5, 5, Pal('3'));
        d.FillEllipse(34, y, 3, 3, Pal('7'));
        d.FillRect(32, y, 5, 1, Pal('3'));
    }
    d.FillRect(24, 440, 22, 140, Pal('3'));
    for (int y = 444; y < 576; y += 6) d.FillRect(26, y, 18, 3, Pal('1'));
    return d;
}

// Bloom on the glass: strongest at the hole's edge fading inward over 40 px, a lip glow fading outward
// over 16 px, and a soft reflection near the top-left of the screen.
TCanvas GlowQuad() {
    TCanvas q(kQuarterW, kQuarterH);
    for (int y = 0; y < kQuarterH; ++y)
        for (int x = 0; x < kQuarterW; ++x) {
            int a = 0;
            if (x >= kHoleX && y >= kHoleY) {
                int in = std::min(x - kHoleX, y - kHoleY);
                if (in < 40) a = 255 * (40 - in) / 40;
                double ex = (x - 190) / 35.0, ey = (y - 130) / 20.0;
                double r = ex * ex + ey * ey;
                if (r < 1) a = std::max(a, int(std::floor(90 * (1 - r) + 0.5)));
            } else {
                int d = Outward(x, y);
                if (d < 16) a = 153 * (16 - d) / 16;
            }
            if (a > 0) q.Set(x, y, Rgb(255, 255, 255, a));
        }
    return q;
}

}  // namespace

ASSET_GENERATOR(art_monitor) {
    SaveImage(ctx, "media/images/monitor/monitor_quad.png", Profile({{0, '1'}, {4, '3'}, {10, '6'}, {12, '.'}}));
    SaveImage(ctx, "media/images/monitor/bezel_inner.png",
              Profile({{12, '1'}, {14, '4'}, {16, '5'}, {18, '6'}, {20, '5'}, {28, '4'}, {30, '3'}, {32, '1'}, {34, '.'}}));
    SaveImage(ctx, "media/images/monitor/bezel_mid.png", Profile({{34, '6'}, {38, '7'}, {40, '6'}, {44, '.'}}));
    SaveImage(ctx, "media/images/monitor/bezel_outer.png", Profile({{44, '4'}, {46, '5'}, {74, '6'}, {77, '7'}, {79, '.'}}));
    TCanvas scan(4, 3);
    scan.FillRect(0, 0, 4, 1, Pal('k'));
    SaveImage(ctx, "media/images/monitor/scanline.png", scan);
    SaveImage(ctx, "media/images/monitor/monitor_glow_quad.png", GlowQuad());
    SaveImage(ctx, "media/images/monitor/decoration.png", Decoration());
}
