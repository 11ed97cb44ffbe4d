// Magic Missile's night over the hill village: a starry midnight sky, the dark hills, the wizard's
// tower on the left with its lit window and the cottages along the bottom, their roofs at art row 123
// (0.88 down), where a fireball lands. In the second frame stars twinkle and the windows flicker. The
// moon is a layer of its own, drawn over the sprites, with a star hiding behind it. The burst of a
// spell is a ring of violet fire in two frames, and its collision picture the whole disc.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kMidnight = Rgb(20, 15, 60), kDusk = Rgb(40, 25, 90), kHill = Rgb(28, 20, 54);
const unsigned kHillFar = Rgb(34, 26, 72), kStone = Rgb(70, 62, 96), kStoneDark = Rgb(48, 42, 72);
const unsigned kViolet = Rgb(170, 90, 255), kVioletDark = Rgb(100, 50, 170), kLamp = Rgb(255, 210, 110);
const unsigned kLampDim = Rgb(200, 140, 60), kWall = Rgb(62, 44, 52), kRoof = Rgb(96, 40, 36);
const unsigned kRoofLight = Rgb(130, 60, 48), kMoon = Rgb(250, 240, 200), kMoonShade = Rgb(215, 205, 170);
constexpr int kRoofLine = 123;

void Sky(TCanvas& c, int frame) {
    c.VerticalBands(0, 0, 180, 120, {kMidnight, kMidnight, kMidnight, Rgb(28, 20, 72), kDusk});
    TArtRandom rnd(151);
    for (int i = 0; i < 60; ++i) {
        const int x = rnd.Range(0, 179), y = rnd.Range(0, 100), kind = rnd.Range(0, 3);
        const bool lit = (kind + frame) % 2 == 0;
        c.Set(x, y, lit ? Rgb(255, 255, 240) : Rgb(110, 100, 160));
    }
}

void Hills(TCanvas& c) {
    for (int x = 0; x < 180; ++x) {
        const int far = 100 + (x * 7 % 23 < 12 ? x * 7 % 23 / 3 : (23 - x * 7 % 23) / 3) - (x > 60 && x < 120 ? 4 : 0);
        c.FillRect(x, far, 1, 140 - far, kHillFar);
        const int near = 110 + ((x / 9) % 3);
        c.FillRect(x, near, 1, 140 - near, kHill);
    }
}

// The wizard's tower, with him at the top window watching the sky.
void Tower(TCanvas& c, int frame) {
    c.FillRect(12, 82, 22, 58, kStone);
    for (int y = 86; y < 140; y += 6)
        for (int x = 12 + (y / 6) % 2 * 3; x < 34; x += 6) c.FillRect(x, y, 4, 1, kStoneDark);
    c.FillRect(10, 80, 26, 3, kStoneDark);
    for (int x = 10; x < 36; x += 4) c.FillRect(x, 77, 2, 3, kStoneDark);
    c.FillPolygon({{9, 77}, {37, 77}, {23, 56}}, kVioletDark);
    c.FillPolygon({{23, 56}, {37, 77}, {27, 77}}, kViolet);
    c.Set(23, 55, kLamp);
    // The window and the wizard's pointed hat against its light.
    c.FillRect(19, 88, 8, 9, frame ? kLamp : kLampDim);
    c.FillPolygon({{20, 96}, {26, 96}, {23, 89}}, Rgb(30, 20, 60));
    c.FillRect(20, 96, 7, 1, Rgb(30, 20, 60));
    c.FillRect(20, 112, 6, 6, kLampDim);
}

void Cottage(TCanvas& c, int x, int w, int frame, int n) {
    const int peak = kRoofLine - 3 - n % 3;
    c.FillRect(x + 1, kRoofLine + 4, w - 2, 140 - kRoofLine - 4, kWall);
    c.FillPolygon({{x - 2, kRoofLine + 5}, {x + w + 2, kRoofLine + 5}, {x + w / 2, peak}}, kRoof);
    c.FillPolygon({{x + w / 2, peak}, {x + w + 2, kRoofLine + 5}, {x + w / 2 + 3, kRoofLine + 5}}, kRoofLight);
    c.FillRect(x + w - 6, peak + 2, 3, 5, kStoneDark);
    const bool lit = (n + frame) % 3 != 0;
    c.FillRect(x + 3, kRoofLine + 8, 4, 4, lit ? kLamp : kLampDim);
    c.FillRect(x + w - 7, kRoofLine + 8, 4, 4, lit ? kLampDim : kLamp);
    c.FillRect(x + w / 2 - 2, kRoofLine + 10, 4, 7, Rgb(40, 26, 30));
}

TCanvas Night(int frame) {
    TCanvas c(180, 140);
    Sky(c, frame);
    Hills(c);
    Tower(c, frame);
    const int xs[6] = {42, 64, 86, 108, 132, 156}, ws[6] = {16, 18, 16, 20, 18, 20};
    for (int i = 0; i < 6; ++i) Cottage(c, xs[i], ws[i], frame, i);
    c.FillRect(0, 138, 180, 2, Rgb(20, 14, 30));
    return c;
}

// The moon over the right of the sky, around the star hidden behind it at (162, 14).
TCanvas Moon() {
    TCanvas c(180, 140);
    c.FillEllipse(162, 14, 13, 13, WithAlpha(kMoon, 50));
    c.FillEllipse(162, 14, 11, 11, kMoon);
    c.FillEllipse(158, 18, 3, 2, kMoonShade);
    c.FillEllipse(166, 16, 2, 2, kMoonShade);
    c.FillEllipse(160, 9, 2, 1, kMoonShade);
    c.FillEllipse(155, 12, 1, 2, kMoonShade);
    c.FillEllipse(167, 9, 1, 1, kMoonShade);
    return c;
}

TCanvas BurstFrame(int frame) {
    TCanvas c(24, 24);
    c.FillEllipse(12, 12, 11, 11, WithAlpha(kViolet, 70));
    c.Ring(12, 12, 11, 11, 2, kViolet);
    c.Ring(12, 12, 9, 9, 1, Rgb(230, 200, 255));
    TArtRandom rnd(152 + frame);
    for (int i = 0; i < 10; ++i) {
        const int x = rnd.Range(3, 20), y = rnd.Range(3, 20);
        c.Set(x, y, Rgb(255, 255, 255));
    }
    return c;
}

TCanvas BurstCollision() {
    TCanvas c(24, 24);
    c.FillEllipse(12, 12, 11, 11, kViolet);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_magic_missile) {
    const std::string dir = "arcades/minigames/magic_missile/";
    SaveImage(ctx, dir + "bkg_night.png", MakeStrip({Night(0), Night(1)}));
    SaveImage(ctx, dir + "bkg_moon.png", Moon());
    SaveImage(ctx, dir + "burst.png", MakeStrip({BurstFrame(0), BurstFrame(1)}));
    SaveImage(ctx, dir + "burst_col.png", BurstCollision());
}
