// Shape Invaders' pictures, drawn as vector art at screen size: bright 2-pixel strokes with a dim
// halo, on a deep blue star field.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"
#include "art/scenes/vector_art.hpp"

namespace {

const unsigned kCyan = Rgb(0, 220, 255), kMagenta = Rgb(255, 0, 200), kYellow = Rgb(255, 230, 0);
const unsigned kWhite = Rgb(255, 255, 255), kRed = Rgb(255, 60, 40);

// One marching shape in its two frames: the outline "breathes" and its feet step.
TCanvas Shape(int kind, unsigned col) {
    // Each frame is a 24x24 cell that MakeStrip joins, frame 0 then frame 1.
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(24, 24);
        // The inset shrinks the outline in frame 1: the triangle's apex drops from (12,2) to
        // (12,3), and its base narrows from 2..22 to 3..21.
        int in = f ? 3 : 2;
        if (kind == 0) {
            c.ThickLine(12, in, 24 - in, 19, 2, col), c.ThickLine(24 - in, 19, in, 19, 2, col), c.ThickLine(in, 19, 12, in, 2, col);
        } else if (kind == 1) {
            c.Frame(in + 1, in + 1, 22 - 2 * in, 18 - 2 * in, col), c.Frame(in + 2, in + 2, 20 - 2 * in, 16 - 2 * in, col);
        } else {
            c.Ring(12, 10, 9 - in + 2, 8 - in + 2, 2, col);
        }
        c.FillRect(10, 9, 2, 2, kWhite), c.FillRect(13, 9, 2, 2, kWhite);  // eyes
        // The feet step inward: at x 5 and 16 in frame 0, at x 7 and 14 in frame 1.
        int foot = f ? 2 : 0;
        c.FillRect(5 + foot, 21, 3, 2, col), c.FillRect(16 - foot, 21, 3, 2, col);
        // Glow runs last so the eyes and feet get the halo too.
        Glow(c, col);
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

TCanvas Cannon() {
    TCanvas c(30, 18);
    c.FillPolygon({{1, 17}, {28, 17}, {24, 9}, {5, 9}}, Rgb(0, 90, 120));
    c.ThickLine(1, 16, 28, 16, 2, kCyan), c.ThickLine(1, 16, 5, 9, 2, kCyan), c.ThickLine(28, 16, 24, 9, 2, kCyan);
    c.ThickLine(5, 9, 24, 9, 2, kCyan);
    c.FillRect(13, 1, 4, 9, kWhite);
    Glow(c, kCyan);
    return c;
}

TCanvas Bolt() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(12, 12);
        // s mirrors the zigzag: frame 0 runs x 8, 4, 8 down the bolt and frame 1 runs 4, 8, 4,
        // both ending in a yellow tail at (6,11).
        int s = f ? -1 : 1;
        c.ThickLine(6 + 2 * s, 0, 6 - 2 * s, 4, 2, kRed), c.ThickLine(6 - 2 * s, 4, 6 + 2 * s, 8, 2, kRed);
        c.ThickLine(6 + 2 * s, 8, 6, 11, 2, kYellow);
        Glow(c, kRed);
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

TCanvas Rhombus() {
    TCanvas c(36, 20);
    c.FillPolygon({{18, 1}, {34, 10}, {18, 18}, {2, 10}}, Rgb(90, 60, 0));
    c.ThickLine(18, 1, 34, 10, 2, kYellow), c.ThickLine(34, 10, 18, 18, 2, kYellow);
    c.ThickLine(18, 18, 2, 10, 2, kYellow), c.ThickLine(2, 10, 18, 1, 2, kYellow);
    Glow(c, kYellow);
    return c;
}

TCanvas Saucer() {
    TCanvas c(30, 20);
    c.FillEllipse(15, 12, 13, 4, Rgb(120, 0, 90));
    c.Ring(15, 12, 13, 4, 2, kMagenta);
    c.Ring(15, 7, 6, 5, 2, kCyan);
    // Four yellow lights, at x 6, 12, 18 and 24.
    for (int x = 6; x <= 24; x += 6) c.FillRect(x, 12, 2, 2, kYellow);
    Glow(c, kMagenta);
    return c;
}

TCanvas Stars() {
    TCanvas c(180, 140);
    // The fixed seed gives the same 26 stars on every run, each with its own alpha from 90 to 220.
    TArtRandom rnd(41);
    for (int i = 0; i < 26; ++i) c.Set(rnd.Range(0, 179), rnd.Range(0, 139), Rgb(120, 140, 255, rnd.Range(90, 220)));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_shape_invaders) {
    const std::string dir = "arcades/minigames/shape_invaders/";
    const unsigned cols[3] = {kCyan, kMagenta, kYellow};
    // Each shape k is saved twice, as shape-(k+1) in its own colour and as panic-(k+1) in red.
    for (int k = 0; k < 3; ++k) {
        SaveImage(ctx, dir + "shape-" + std::to_string(k + 1) + ".png", Shape(k, cols[k]));
        SaveImage(ctx, dir + "panic-" + std::to_string(k + 1) + ".png", Shape(k, kRed));
    }
    SaveImage(ctx, dir + "cannon.png", Cannon());
    // The shot is a plain white 4x12 block with no glow.
    TCanvas shot(4, 12, kWhite);
    SaveImage(ctx, dir + "shot.png", shot);
    SaveImage(ctx, dir + "bolt.png", Bolt());
    SaveImage(ctx, dir + "rhombus.png", Rhombus());
    SaveImage(ctx, dir + "saucer.png", Saucer());
    SaveImage(ctx, dir + "stars_v.png", Stars());
}
