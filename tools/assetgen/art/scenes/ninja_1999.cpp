// Ninja 1999's pictures, drawn as vector art at screen size in neon on the data centre's dark:
// the hall (a circuit floor, server racks round the walls with the eight doors the bugs come out
// of, the pad under the core), the blinking core, the ninja and his stars, amber bugs, magenta
// worms, a floppy disk and the party gremlin, the magenta wash of the alarm and the firewall the
// core raises round itself after a breach.
//
// The doors sit where the bugs' spawn points are: x 0.25 and 0.75 on the top and bottom walls,
// y 0.3 and 0.7 on the side walls; the gremlin's rack is the top-left corner.
#include <cmath>
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"
#include "art/scenes/vector_art.hpp"

namespace {

const unsigned kMagenta = Rgb(255, 0, 200), kCyan = Rgb(0, 255, 255), kAmber = Rgb(255, 180, 0);
const unsigned kWhite = Rgb(255, 255, 255), kNight = Rgb(5, 0, 15), kGreen = Rgb(60, 230, 90);

constexpr int kW = 540, kH = 420, kWall = 30;

// A rack front: a dark cabinet outlined in dim cyan with rows of blinking lights.
void Rack(TCanvas& c, int x, int y, int w, int h, TArtRandom& rnd) {
    c.FillRect(x, y, w, h, Rgb(12, 8, 30));
    c.Frame(x, y, w, h, Rgb(0, 110, 130));
    for (int ly = y + 4; ly < y + h - 3; ly += 5)
        for (int lx = x + 4; lx < x + w - 3; lx += 6)
            if (rnd.Range(0, 3) == 0) c.FillRect(lx, ly, 2, 1, rnd.Range(0, 2) ? Rgb(0, 200, 90) : Rgb(200, 140, 0));
}

// A door in a rack wall, open onto the dark, framed in magenta.
void Door(TCanvas& c, int cx, int cy, bool across) {
    const int w = across ? 34 : 22, h = across ? 22 : 34;
    c.FillRect(cx - w / 2, cy - h / 2, w, h, kNight);
    c.Frame(cx - w / 2, cy - h / 2, w, h, kMagenta);
    c.Frame(cx - w / 2 + 1, cy - h / 2 + 1, w - 2, h - 2, Rgb(120, 0, 95));
}

// A strip of two square frames, each drawn by draw(canvas, frame) and given a glow.
template <class TDraw>
TCanvas TwoFrames(int size, unsigned glow, TDraw draw) {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(size, size);
        draw(c, f);
        Glow(c, glow);
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

TCanvas Hall() {
    TCanvas c(kW, kH, kNight);
    // Circuit traces on the floor: a faint grid with runs turning at right angles and pads.
    for (int x = 0; x < kW; x += 30) c.FillRect(x, 0, 1, kH, Rgb(40, 0, 50));
    for (int y = 0; y < kH; y += 30) c.FillRect(0, y, kW, 1, Rgb(40, 0, 50));
    TArtRandom rnd(2401);
    for (int i = 0; i < 46; ++i) {
        int x = rnd.Range(2, 17) * 30, y = rnd.Range(2, 12) * 30;
        const int run = rnd.Range(2, 5) * 15, turn = rnd.Range(1, 3) * 15;
        const unsigned trace = i % 3 ? Rgb(60, 0, 90) : Rgb(0, 70, 90);
        const int dx = rnd.Range(0, 1) ? 1 : -1, dy = rnd.Range(0, 1) ? 1 : -1;
        c.ThickLine(x, y, x + dx * run, y, 2, trace);
        c.ThickLine(x + dx * run, y, x + dx * run, y + dy * turn, 2, trace);
        c.FillRect(x - 2, y - 2, 5, 5, trace);
        c.Frame(x + dx * run - 3, y + dy * turn - 3, 7, 7, trace);
    }
    // The core's pad in the middle of the hall.
    c.Ring(kW / 2, kH / 2, 58, 58, 2, Rgb(0, 90, 110));
    c.Ring(kW / 2, kH / 2, 70, 70, 1, Rgb(70, 0, 80));
    // The racks round the walls.
    for (int x = 0; x < kW; x += 45) Rack(c, x, 0, 45, kWall, rnd), Rack(c, x, kH - kWall, 45, kWall, rnd);
    for (int y = kWall; y < kH - kWall; y += 40) Rack(c, 0, y, kWall - 4, 40, rnd), Rack(c, kW - kWall + 4, y, kWall - 4, 40, rnd);
    for (int x : {135, 405}) Door(c, x, 14, true), Door(c, x, kH - 14, true);
    for (int y : {126, 294}) Door(c, 13, y, false), Door(c, kW - 13, y, false);
    // The gremlin's rack in the top-left corner, its door ajar.
    c.Frame(2, 2, 40, 34, kAmber);
    c.FillRect(20, 16, 14, 16, kNight);
    c.ThickLine(20, 16, 26, 18, 1, kAmber);
    return c;
}

TCanvas Alert() {
    TCanvas c(180, 140, kMagenta);
    for (int y = 0; y < 140; y += 4) c.FillRect(0, y, 180, 1, Rgb(200, 0, 150));
    return c;
}

// The ninja, facing right: a dark figure in cyan strokes with a magenta headband whose tails fly
// behind, legs in a dash (two frames).
TCanvas Ninja() {
    return TwoFrames(24, kCyan, [](TCanvas& c, int f) {
        c.FillEllipse(13, 5, 4, 4, Rgb(10, 10, 30));
        c.Ring(13, 5, 4, 4, 1, kCyan);
        c.FillRect(9, 3, 9, 2, kMagenta);
        c.ThickLine(9, 4, 3, 2 + f * 3, 1, kMagenta);
        c.FillRect(14, 5, 3, 1, kWhite);  // the eyes in the slit of the mask
        c.FillPolygon({{10, 10}, {17, 10}, {16, 16}, {11, 16}}, Rgb(10, 10, 30));
        c.ThickLine(10, 10, 17, 10, 1, kCyan), c.ThickLine(17, 10, 16, 16, 1, kCyan);
        c.ThickLine(16, 16, 11, 16, 1, kCyan), c.ThickLine(11, 16, 10, 10, 1, kCyan);
        c.ThickLine(17, 11, 22, f ? 8 : 13, 1, kCyan);  // the throwing arm
        c.ThickLine(10, 11, 5, f ? 14 : 9, 1, kCyan);
        if (f == 0) c.ThickLine(12, 16, 7, 22, 1, kCyan), c.ThickLine(15, 16, 20, 22, 1, kCyan);
        else c.ThickLine(12, 16, 11, 22, 1, kCyan), c.ThickLine(15, 16, 17, 19, 1, kCyan), c.ThickLine(17, 19, 14, 22, 1, kCyan);
    });
}

// A four-pointed star, turned an eighth in the second frame.
TCanvas Star() {
    return TwoFrames(12, kCyan, [](TCanvas& c, int f) {
        if (f == 0) c.FillPolygon({{6, 0}, {7, 5}, {11, 6}, {7, 7}, {6, 11}, {5, 7}, {0, 6}, {5, 5}}, kWhite);
        else c.FillPolygon({{1, 1}, {6, 4}, {10, 1}, {7, 6}, {10, 10}, {6, 7}, {1, 10}, {4, 6}}, kWhite);
        c.FillRect(5, 5, 2, 2, kMagenta);
    });
}

// The core: a cyan server block with amber lights that blink in turn and a magenta heart.
TCanvas Core() {
    return TwoFrames(60, kCyan, [](TCanvas& c, int f) {
        c.FillRect(6, 6, 48, 48, Rgb(0, 30, 45));
        c.Frame(6, 6, 48, 48, kCyan), c.Frame(7, 7, 46, 46, kCyan);
        c.Frame(12, 12, 36, 36, Rgb(0, 140, 160));
        for (int i = 0; i < 4; ++i) {
            const int y = 15 + i * 9;
            for (int j = 0; j < 4; ++j) c.FillRect(15 + j * 8, y, 4, 2, (i + j + f) % 2 ? kAmber : Rgb(90, 60, 0));
        }
        c.FillPolygon({{30, 22}, {38, 30}, {30, 38}, {22, 30}}, f ? kMagenta : Rgb(160, 0, 130));
        for (int k = 0; k < 4; ++k) c.FillRect(k % 2 ? 0 : 54, k < 2 ? 14 : 42, 6, 2, kCyan);  // cables out
    });
}

// The firewall: a magenta ring round the core with amber sparks turning on it (two frames), and the
// solid disc it takes bugs within.
TCanvas Firewall() {
    return TwoFrames(100, kMagenta, [](TCanvas& c, int f) {
        c.Ring(50, 50, 37, 37, 2, kMagenta);
        for (int k = 0; k < 12; ++k) {
            const float a = float(k * 30 + f * 15) * 3.14159265f / 180.0f, s = std::sin(a), co = std::cos(a);
            c.ThickLine(int(std::lround(50 + 33 * s)), int(std::lround(50 - 33 * co)), int(std::lround(50 + 41 * s)),
                        int(std::lround(50 - 41 * co)), 1, kAmber);
        }
    });
}

TCanvas FirewallDisc() {
    TCanvas c(100, 100);
    c.FillEllipse(50, 50, 40, 40, kWhite);
    return c;
}

// A millennium bug: an amber beetle seen from above, its six legs scuttling in two frames.
TCanvas Bug() {
    return TwoFrames(18, kAmber, [](TCanvas& c, int f) {
        c.FillEllipse(9, 10, 4, 5, Rgb(90, 50, 0));
        c.Ring(9, 10, 4, 5, 1, kAmber);
        c.FillEllipse(9, 4, 2, 2, kAmber);
        c.Line(9, 6, 9, 14, kAmber);
        for (int k = 0; k < 3; ++k) {
            const int y = 7 + k * 3, lift = (k + f) % 2 ? -2 : 1;
            c.Line(5, y, 1, y + lift, kAmber), c.Line(13, y, 17, y + lift, kAmber);
        }
        c.Line(8, 2, 6, 0, kAmber), c.Line(10, 2, 12, 0, kAmber);
        c.Set(8, 4, kWhite), c.Set(10, 4, kWhite);
    });
}

// A worm of magenta segments, head to the right, rippling in two frames.
TCanvas Worm() {
    return TwoFrames(24, kMagenta, [](TCanvas& c, int f) {
        for (int s = 0; s < 5; ++s) {
            const int x = 3 + s * 4, y = 12 + ((s + f) % 2 ? -2 : 2);
            c.FillEllipse(x, y, 3, 3, Rgb(90, 0, 70));
            c.Ring(x, y, 3, 3, 1, kMagenta);
        }
        const int hy = 12 + ((5 + f) % 2 ? -2 : 2);
        c.FillEllipse(20, hy, 3, 3, kMagenta);
        c.Set(21, hy - 1, kWhite);
    });
}

TCanvas Floppy() {
    TCanvas c(18, 18);
    c.FillRect(1, 1, 16, 16, Rgb(0, 40, 60));
    c.Frame(1, 1, 16, 16, kCyan);
    c.FillRect(5, 2, 8, 5, Rgb(150, 160, 180));
    c.FillRect(10, 3, 2, 3, kNight);
    c.FillRect(4, 10, 10, 6, kWhite);
    c.FillRect(5, 12, 8, 1, kMagenta);
    Glow(c, kCyan);
    return c;
}

// The party gremlin: green and grinning under a striped magenta party hat.
TCanvas Gremlin() {
    TCanvas c(24, 24);
    c.FillPolygon({{12, 0}, {17, 9}, {7, 9}}, kMagenta);
    c.Line(10, 5, 14, 5, kWhite);
    c.FillRect(11, 0, 2, 1, kAmber);
    c.FillEllipse(12, 15, 8, 6, Rgb(20, 90, 30));
    c.Ring(12, 15, 8, 6, 1, kGreen);
    c.ThickLine(4, 12, 0, 8, 1, kGreen), c.ThickLine(20, 12, 23, 8, 1, kGreen);  // the ears
    c.FillRect(8, 13, 2, 2, kAmber), c.FillRect(14, 13, 2, 2, kAmber);
    c.Line(8, 18, 16, 18, kWhite);
    c.Line(7, 21, 5, 23, kGreen), c.Line(17, 21, 19, 23, kGreen);
    Glow(c, kGreen);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_ninja_1999) {
    const std::string dir = "arcades/minigames/ninja_1999/";
    SaveImage(ctx, dir + "grid_v.png", Hall());
    SaveImage(ctx, dir + "alert_v.png", Alert());
    SaveImage(ctx, dir + "ninja.png", Ninja());
    SaveImage(ctx, dir + "star.png", Star());
    SaveImage(ctx, dir + "core.png", Core());
    SaveImage(ctx, dir + "firewall.png", Firewall());
    SaveImage(ctx, dir + "firewall_disc.png", FirewallDisc());
    SaveImage(ctx, dir + "bug.png", Bug());
    SaveImage(ctx, dir + "worm.png", Worm());
    SaveImage(ctx, dir + "floppy.png", Floppy());
    SaveImage(ctx, dir + "gremlin.png", Gremlin());
    TCanvas dot(2, 2, kWhite);
    SaveImage(ctx, dir + "dot.png", dot);
}
