// Up Your Alley's scenery, seen from behind the bowler: the maple lane between its gutters, with
// the target arrows and the foul line, the pin deck at the far end under the pinsetter's dark pit,
// a lane either side, and the bowler at the foul line. The gutters are a layer of their own, the
// one the ball falls into. The lane runs from art x 56 to 124; the gutters are 6 wide either side.
#include <string>

#include "art/output.hpp"
#include "art/palette.hpp"
#include "art/random.hpp"

namespace {

constexpr int kLaneLeft = 56, kLaneRight = 124, kGutter = 6, kDeckTop = 16, kFoulLine = 122;
const unsigned kMaple = Rgb(220, 170, 100), kMapleDark = Rgb(196, 146, 82), kMapleLight = Rgb(236, 190, 124);
const unsigned kGutterColour = Rgb(40, 30, 30), kPit = Rgb(20, 14, 18), kCapping = Rgb(90, 70, 60);

// Boards of maple between two x, lighter on the pin deck, with the rows of target marks.
void Lane(TCanvas& c, int left, int right, bool marks) {
    for (int x = left; x < right; ++x) c.FillRect(x, kDeckTop, 1, 140 - kDeckTop, (x / 3) % 2 ? kMaple : kMapleDark);
    c.FillRect(left, kDeckTop, right - left, 40, Rgb(232, 186, 120));
    for (int x = left; x < right; x += 3) c.FillRect(x, kDeckTop, 1, 40, kMapleLight);
    if (!marks) return;
    const int mid = (left + right) / 2;
    // the target arrows, seven across, and the guide dots nearer the line
    for (int k = -3; k <= 3; ++k) {
        const int x = mid + k * 9, y = 92 + std::abs(k) * 3;
        c.FillPolygon({{x - 2, y + 4}, {x + 2, y + 4}, {x, y}}, Rgb(150, 60, 40));
        c.Set(x, 112, Rgb(150, 60, 40));
    }
    c.FillRect(left, kFoulLine, right - left, 1, Rgb(40, 20, 20));
}

// The bowler at the foul line, from behind: a red shirt, dark trousers, a ball held at the side.
void Bowler(TCanvas& c, int x) {
    const unsigned shirt = Rgb(200, 30, 30), hair = Pal('W'), skin = Pal('s'), trousers = Rgb(40, 40, 70);
    c.FillRect(x - 2, 123, 4, 3, hair);
    c.FillRect(x - 4, 126, 8, 7, shirt);
    c.FillRect(x - 6, 127, 2, 5, skin);
    c.FillRect(x + 4, 127, 2, 5, skin);
    c.FillRect(x - 3, 133, 6, 7, trousers);
    c.FillRect(x + 5, 131, 4, 4, Rgb(30, 40, 120));
}

TCanvas AlleyLane() {
    TCanvas c(180, 140, kCapping);
    // the pinsetter's pit across the top, with a lit name board
    c.FillRect(0, 0, 180, kDeckTop, kPit);
    TArtRandom rnd(181);
    for (int x = 2; x < 180; x += 4) c.Set(x, 3, rnd.Range(0, 2) ? Rgb(255, 230, 180) : Rgb(200, 30, 30));
    // the neighbouring lanes, dimmer and empty, beyond their own gutters
    Lane(c, 0, kLaneLeft - kGutter - 4, false);
    Lane(c, kLaneRight + kGutter + 4, 180, false);
    for (int y = kDeckTop; y < 140; ++y)
        for (int x = 0; x < 180; ++x)
            if (x < kLaneLeft - kGutter - 4 || x >= kLaneRight + kGutter + 4) c.Blend(x, y, Rgb(20, 14, 18, 110));
    Lane(c, kLaneLeft, kLaneRight, true);
    // the approach behind the foul line, darker boards
    c.FillRect(kLaneLeft - kGutter - 4, kFoulLine + 1, kLaneRight - kLaneLeft + 2 * kGutter + 8, 140 - kFoulLine - 1, Rgb(150, 100, 60));
    Bowler(c, 90);
    return c;
}

TCanvas Gutters() {
    TCanvas c(180, 140);
    for (int x : {kLaneLeft - kGutter, kLaneRight}) {
        c.FillRect(x, kDeckTop, kGutter, kFoulLine - kDeckTop, kGutterColour);
        c.FillRect(x + 1, kDeckTop, kGutter - 2, kFoulLine - kDeckTop, Rgb(58, 44, 44));
        c.FillRect(x + 2, kDeckTop, 1, kFoulLine - kDeckTop, Rgb(80, 64, 60));
    }
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_up_your_alley) {
    const std::string dir = "arcades/minigames/up_your_alley/";
    SaveImage(ctx, dir + "bkg_lane.png", AlleyLane());
    SaveImage(ctx, dir + "bkg_gutters.png", Gutters());
}
