// Clowns Revenge's big top: red and yellow canvas stripes fanning out from the king pole, the
// empty trapeze hanging in the middle of the tent, the stands in four tiers of benches with the
// crowd in the shadows, and the sawdust ring with its painted curb where the clown rides (art row
// 123). Two frames: the spotlights sweep and the bunting flutters.
//
// The seats maps give the places hecklers pop up, one pixel per seat on a 16 x 4 grid mapped onto
// the tiers: seat (i, j) stands at art x 15 + 10 i on the bench of tier j, whose heads are at
// y 72 + 10 j. Each level opens more seats, farther out and higher up. A map is two rows deeper than
// the tiers, those rows empty: a picture four times as wide as it is high would be cut into four
// square frames and only the first read, and a side of odd length is refused.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kRed = Rgb(220, 30, 30), kRedDark = Rgb(150, 16, 20), kYellow = Rgb(240, 200, 30);
const unsigned kYellowDark = Rgb(170, 130, 20), kSawdust = Rgb(170, 120, 70), kSawdustDark = Rgb(135, 92, 52);
const unsigned kBench = Rgb(90, 55, 35), kBenchDark = Rgb(55, 32, 22), kStandShadow = Rgb(40, 18, 22);
const unsigned kCanvasRed = Rgb(200, 40, 36), kCanvasYellow = Rgb(220, 180, 50);
const unsigned kRope = Rgb(200, 190, 160), kGold = Rgb(216, 170, 40), kCustard = Rgb(255, 240, 200);

constexpr int kSeatCols = 16, kSeatRows = 4, kStandsTop = 56, kRingTop = 109;

int SeatY(int j) { return 72 + 10 * j; }

void Canvas(TCanvas& c, int frame) {
    // Stripes fanning down from the king pole above the top centre, in the canvas's shade: the
    // pies and the golden nose at the top of their arc have to stand out against it.
    for (int y = 0; y < kStandsTop; ++y)
        for (int x = 0; x < 180; ++x) {
            const int band = int(std::floor(std::atan2(double(x - 90), double(y + 12)) * 9.0 + 100.0));
            const unsigned col = band % 2 ? kCanvasRed : kCanvasYellow;
            c.Set(x, y, Shade(col, 18 + std::min(y, 24), 42));
        }
    c.FillRect(88, 0, 4, 6, kYellowDark);  // the king pole's cap
    // Bunting strung across the tent, fluttering.
    for (int x = 0; x < 180; x += 6) {
        const int drop = (x / 6 + frame) % 2;
        c.FillPolygon({{x, 18}, {x + 5, 18}, {x + 2, 22 + drop}}, (x / 6) % 3 == 0 ? Rgb(40, 120, 220) : (x / 6) % 3 == 1 ? kCustard : kRed);
    }
    c.Line(0, 18, 179, 18, kRope);
}

void Trapeze(TCanvas& c) {
    c.Line(74, 0, 74, 66, kRope);
    c.Line(106, 0, 106, 66, kRope);
    c.FillRect(72, 66, 36, 2, kGold);
    c.FillRect(72, 68, 36, 1, kYellowDark);
}

void Stands(TCanvas& c, int frame) {
    c.FillRect(0, kStandsTop, 180, kRingTop - kStandsTop, kStandShadow);
    TArtRandom rnd(2301);
    // Dim silhouettes in the shadow's own hues, so a heckler's face and shirt popping up stands out.
    const unsigned shirts[4] = {Rgb(56, 28, 34), Rgb(52, 30, 40), Rgb(60, 32, 30), Rgb(50, 28, 36)};
    // A back tier above the seats' four, under the rail at the top of the stands.
    c.FillRect(0, kStandsTop, 180, 2, kBench);
    for (int j = -1; j < kSeatRows; ++j) {
        const int bench = SeatY(j) + 5;
        // The crowd sits in the dark behind each bench: heads and shoulders, some clapping.
        for (int x = 2 + (j + 1) % 2 * 3; x < 178; x += 6) {
            const bool claps = rnd.Range(0, 3) == 0 && frame == 1;
            c.FillRect(x, bench - 4, 3, 4, shirts[rnd.Range(0, 3)]);
            c.FillRect(x, bench - 6 - (claps ? 1 : 0), 3, 2, Rgb(74, 44, 42));
        }
        c.FillRect(0, bench, 180, 2, kBench);
        c.FillRect(0, bench + 2, 180, 1, kBenchDark);
    }
    // The aisles down the stands.
    for (int x : {48, 132}) c.FillRect(x, kStandsTop, 3, kRingTop - kStandsTop, kBenchDark);
}

void Ring(TCanvas& c, int frame) {
    c.FillRect(0, kRingTop, 180, 140 - kRingTop, kSawdust);
    TArtRandom rnd(2302);
    for (int i = 0; i < 160; ++i) c.Set(rnd.Range(0, 179), rnd.Range(kRingTop + 4, 139), kSawdustDark);
    // The painted curb: red and yellow blocks, a gold rim on top.
    for (int x = 0; x < 180; x += 8) c.FillRect(x, kRingTop, 8, 3, (x / 8) % 2 ? kRed : kYellow);
    c.FillRect(0, kRingTop, 180, 1, kGold);
    c.FillRect(0, kRingTop + 3, 180, 1, kRedDark);
    // Two spotlights sweeping over the sawdust.
    for (int s = 0; s < 2; ++s) {
        const int cx = (s ? 130 : 50) + (frame ? 10 : -10) * (s ? -1 : 1);
        for (int y = kRingTop + 5; y < 140; ++y)
            for (int x = cx - 16; x <= cx + 16; ++x) {
                const int dx = x - cx, dy = (y - 126) * 2;
                if (dx * dx + dy * dy < 256 && c.Inside(x, y)) c.Set(x, y, Mix(c.Get(x, y), kCustard, 40));
            }
    }
}

TCanvas BigTop(int frame) {
    TCanvas c(180, 140);
    Canvas(c, frame);
    Stands(c, frame);
    Trapeze(c);
    Ring(c, frame);
    return c;
}

// Which seats a level opens: level 1 the middle twelve of the lower three tiers; level 2 fourteen
// seats on every tier; levels 3 and 4 all of them.
TCanvas Seats(int level) {
    TCanvas c(kSeatCols, kSeatRows + 2, Rgb(0, 0, 0));
    const int margin = level == 1 ? 2 : level == 2 ? 1 : 0, firstRow = level == 1 ? 1 : 0;
    for (int j = firstRow; j < kSeatRows; ++j)
        for (int i = margin; i < kSeatCols - margin; ++i) c.Set(i, j, Rgb(255, 255, 255));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_clowns_revenge) {
    const std::string dir = "arcades/minigames/clowns_revenge/";
    SaveImage(ctx, dir + "bkg_bigtop.png", MakeStrip({BigTop(0), BigTop(1)}));
    for (int level = 1; level <= 4; ++level) SaveImage(ctx, dir + "seats_" + std::to_string(level) + ".png", Seats(level));
}
