// Electron Zombies' pictures, drawn as vector art at screen size: phosphor-green orbits round a blue
// nucleus, lime zombie electrons with hollow eyes, and the photon gun that rides the outer ring.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"
#include "art/scenes/vector_art.hpp"

namespace {

const unsigned kGreen = Rgb(60, 255, 90), kBlue = Rgb(80, 160, 255), kLime = Rgb(200, 255, 0);
const unsigned kWhite = Rgb(255, 255, 255), kDark = Rgb(0, 6, 12);

// A zombie electron: a lumpy ring with two hollow eyes and a gaping mouth, arms up in frame 1.
TCanvas Zombie(int size, unsigned col) {
    // Zombie draws two frames and MakeStrip joins them; frame 1 raises the arms and makes one of
    // the ring's radii 1 pixel smaller.
    std::vector<TCanvas> frames;
    // h is the centre and r leaves 4 pixels to the edge; for size 24, h = 12 and r = 8, so the
    // eyes sit at x 7 and 15 on row 10 and the mouth spans x 10 to 15 on row 14.
    int h = size / 2, r = size / 2 - 4;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(size, size);
        c.FillEllipse(h, h, r, r, Rgb(40, 60, 0));
        c.Ring(h, h, r, r - (f ? 1 : 0), 2, col);
        c.FillRect(h - r / 2 - 1, h - r / 3, 3, 3, kWhite), c.FillRect(h + r / 2 - 1, h - r / 3, 3, 3, kWhite);
        c.FillRect(h - r / 3, h + r / 3, 2 * r / 3 + 1, 2, kWhite);
        int lift = f ? 3 : 0;
        // The arms run from the ring's left and right sides out to x 1 and size - 2, ending 2
        // pixels above the centre in frame 0 and 5 pixels above it in frame 1.
        c.ThickLine(h - r, h, 1, h - 2 - lift, 2, col), c.ThickLine(h + r, h, size - 2, h - 2 - lift, 2, col);
        Glow(c, col);
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

TCanvas Gun() {
    TCanvas c(30, 30);
    // A dark green arrowhead with its tip at (15, 2) and its notch at (15, 20); the four strokes
    // below trace the same four points as its outline.
    c.FillPolygon({{15, 2}, {26, 26}, {15, 20}, {4, 26}}, Rgb(0, 80, 30));
    c.ThickLine(15, 2, 26, 26, 2, kGreen), c.ThickLine(26, 26, 15, 20, 2, kGreen);
    c.ThickLine(15, 20, 4, 26, 2, kGreen), c.ThickLine(4, 26, 15, 2, 2, kGreen);
    c.FillRect(14, 6, 3, 6, kWhite);
    Glow(c, kGreen);
    return c;
}

TCanvas Nucleus() {
    TCanvas c(48, 48);
    // Seven particles, one in the middle at (24, 24) and six around it; even indexes are pink and
    // odd ones blue, so the middle particle is pink.
    const int px[7] = {24, 17, 31, 20, 28, 14, 34}, py[7] = {24, 18, 18, 31, 31, 26, 26};
    for (int i = 0; i < 7; ++i) {
        unsigned col = i % 2 ? kBlue : Rgb(255, 80, 120);
        c.FillEllipse(px[i], py[i], 6, 6, Shade(col, 1, 3));
        c.Ring(px[i], py[i], 6, 6, 2, col);
    }
    Glow(c, kBlue);
    return c;
}

TCanvas Spark() {
    TCanvas c(10, 10);
    c.ThickLine(5, 0, 5, 9, 2, kWhite), c.ThickLine(0, 5, 9, 5, 2, kLime);
    c.Line(1, 1, 8, 8, kLime), c.Line(8, 1, 1, 8, kLime);
    return c;
}

TCanvas Neutrino() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(18, 18);
        // In frame 1 the ring grows from radius 5 to 6 and the trail from x 0 shortens by a pixel.
        c.Ring(9, 9, 5 + f, 5 + f, 2, Rgb(255, 230, 0));
        c.FillRect(8, 8, 3, 3, kWhite);
        c.ThickLine(0, 9, 3 - f, 9, 2, Rgb(255, 140, 0));
        Glow(c, Rgb(255, 230, 0));
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

TCanvas Positron() {
    TCanvas c(24, 24);
    c.FillEllipse(12, 12, 9, 9, Rgb(0, 60, 110));
    c.Ring(12, 12, 9, 9, 2, Rgb(62, 214, 255));
    c.ThickLine(12, 6, 12, 18, 3, kWhite), c.ThickLine(6, 12, 18, 12, 3, kWhite);
    Glow(c, Rgb(62, 214, 255));
    return c;
}

// The atom's orbits, faint, with a scatter of dim charge dots.
TCanvas Orbits() {
    // The ring centre (270, 210) is the middle of the 540 by 420 canvas: three round orbits plus
    // two ellipses crossing at right angles.
    TCanvas c(540, 420);
    for (int r : {60, 110, 168}) c.Ring(270, 210, r, r, 1, Rgb(20, 90, 40, 200));
    c.Ring(270, 210, 200, 120, 1, Rgb(20, 60, 80, 160));
    c.Ring(270, 210, 120, 200, 1, Rgb(20, 60, 80, 160));
    TArtRandom rnd(51);
    for (int i = 0; i < 90; ++i) c.Set(rnd.Range(0, 539), rnd.Range(0, 419), Rgb(40, 120, 80, rnd.Range(60, 160)));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_electron_zombies) {
    const std::string dir = "arcades/minigames/electron_zombies/";
    // The zombie and the brute share one drawing; the brute is 30 pixels instead of 24 and orange.
    SaveImage(ctx, dir + "zombie.png", Zombie(24, kLime));
    SaveImage(ctx, dir + "brute.png", Zombie(30, Rgb(255, 120, 40)));
    SaveImage(ctx, dir + "gun.png", Gun());
    // The photon is drawn here: a white dot of radius 2 in the middle of a 6 by 6 canvas.
    TCanvas photon(6, 6);
    photon.FillEllipse(3, 3, 2, 2, kWhite);
    Glow(photon, kGreen);
    SaveImage(ctx, dir + "photon.png", photon);
    SaveImage(ctx, dir + "spark.png", Spark());
    SaveImage(ctx, dir + "nucleus.png", Nucleus());
    SaveImage(ctx, dir + "neutrino.png", Neutrino());
    SaveImage(ctx, dir + "positron_t.png", Positron());
    SaveImage(ctx, dir + "orbits.png", Orbits());
}
