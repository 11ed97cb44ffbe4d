// Miami Heist's canal seen from above: teal water streaked with ripples and sun glints (it streams
// down the screen, so every streak wraps from the bottom row to the top), and the banks laid over
// it: sunset-coloured quays, palms and pink and white houses along art columns 0..9 and 170..179.
// The drawbridges are 170 art pixels wide, centred on the canal: a double bascule whose leaves meet
// at art column 90. A raised leaf shows as a short slab standing at its bank; a lowered one is the
// road across. The deck pictures hold only the middle of the lowered leaf's road, the part a boat
// smashes into.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kWater = Rgb(0, 170, 180), kDeep = Rgb(0, 140, 155), kGlint = Rgb(170, 240, 240);
const unsigned kFoam = Rgb(230, 250, 250), kQuay = Rgb(255, 150, 60), kQuayDark = Rgb(190, 100, 40);
const unsigned kPink = Rgb(255, 80, 170), kWhite = Rgb(250, 250, 250), kPalm = Rgb(40, 140, 60);
const unsigned kPalmDark = Rgb(20, 95, 45), kTrunk = Rgb(140, 95, 50), kInk = Rgb(10, 10, 20);
const unsigned kRoad = Rgb(80, 80, 90), kRoadDark = Rgb(55, 55, 65), kLine = Rgb(255, 230, 80);
const unsigned kSteel = Rgb(255, 80, 170), kSteelDark = Rgb(170, 40, 110);

constexpr int kWidth = 180, kHeight = 140, kBridgeWidth = 170, kBridgeHeight = 12;
constexpr int kMiddle = kBridgeWidth / 2;

// Sets a pixel with the row wrapped, so the picture tiles seamlessly as it scrolls.
void SetWrapped(TCanvas& c, int x, int y, unsigned colour) { c.Set(x, ((y % kHeight) + kHeight) % kHeight, colour); }

TCanvas Canal() {
    TCanvas c(kWidth, kHeight, kWater);
    TArtRandom rnd(251);
    // Darker ripples: short wavy dashes across the water.
    for (int i = 0; i < 60; ++i) {
        const int x = rnd.Range(8, 166), y = rnd.Range(0, kHeight - 1), len = rnd.Range(4, 9);
        for (int k = 0; k < len; ++k) SetWrapped(c, x + k, y + (k / 2) % 2, kDeep);
    }
    // Sun glints, and dotted trails of foam running with the current.
    for (int i = 0; i < 30; ++i) {
        const int x = rnd.Range(12, 166), y = rnd.Range(0, kHeight - 1);
        SetWrapped(c, x, y, kGlint), SetWrapped(c, x + 1, y, kGlint);
    }
    for (int i = 0; i < 8; ++i) {
        const int x = rnd.Range(14, 164), y = rnd.Range(0, kHeight - 1), len = rnd.Range(6, 14);
        for (int k = 0; k < len; k += 3) SetWrapped(c, x + (k / 6) % 2, y + k, k % 2 ? kFoam : kGlint);
    }
    // The shade of the quays on the water along both banks.
    for (int y = 0; y < kHeight; ++y) c.FillRect(10, y, 3, 1, kDeep), c.FillRect(167, y, 3, 1, kDeep);
    return c;
}

void Palm(TCanvas& c, int x, int y) {
    c.FillRect(x, y - 1, 2, 5, kTrunk);
    c.FillEllipse(x + 1, y - 2, 4, 2, kPalm);
    c.Set(x - 3, y - 1, kPalmDark), c.Set(x + 4, y - 1, kPalmDark), c.Set(x + 1, y - 4, kPalmDark);
    c.Set(x + 1, y - 2, kPalmDark);
}

void House(TCanvas& c, int x, int y, int w, unsigned wall) {
    c.FillRect(x, y, w, 9, wall);
    c.FillRect(x, y, w, 2, Shade(wall, 3, 4));
    for (int wy = y + 3; wy < y + 8; wy += 3)
        for (int wx = x + 1; wx < x + w - 1; wx += 3) c.Set(wx, wy, Rgb(40, 110, 160));
}

// One bank: the quay's edge toward the water at column edge, houses and palms behind it.
void Bank(TCanvas& c, int x0, int edge, uint64_t seed) {
    c.FillRect(x0, 0, 10, kHeight, kQuay);
    for (int y = 0; y < kHeight; y += 7) c.FillRect(x0, y, 10, 1, kQuayDark);
    for (int y = 0; y < kHeight; ++y) c.Set(edge, y, kWhite);
    TArtRandom rnd(seed);
    for (int y = 4; y < kHeight - 10; y += 23) {
        const int hx = x0 + (edge > x0 ? 0 : 3);
        House(c, hx, y + rnd.Range(0, 3), 7, rnd.Range(0, 1) ? kPink : kWhite);
        Palm(c, x0 + 4, y + 17);
    }
}

TCanvas Banks() {
    TCanvas c(kWidth, kHeight);
    Bank(c, 0, 9, 252);
    Bank(c, 170, 170, 253);
    return c;
}

// A leaf lowered across the canal between columns x0 and x1: the road with its centre line, pink
// steel railings along both sides.
void LoweredLeaf(TCanvas& c, int x0, int x1) {
    c.FillRect(x0, 2, x1 - x0, 8, kRoad);
    c.FillRect(x0, 9, x1 - x0, 1, kRoadDark);
    for (int x = x0 + 2; x < x1 - 2; x += 6) c.FillRect(x, 5, 3, 1, kLine);
    c.FillRect(x0, 0, x1 - x0, 2, kSteel);
    c.FillRect(x0, 10, x1 - x0, 2, kSteel);
    for (int x = x0; x < x1; x += 5) c.Set(x, 1, kSteelDark), c.Set(x, 10, kSteelDark);
}

// A leaf standing up at its bank: seen from above, a short slab of its underside and its tip.
void RaisedLeaf(TCanvas& c, int x0, int w) {
    c.FillRect(x0, 0, w, kBridgeHeight, kSteelDark);
    for (int y = 1; y < kBridgeHeight; y += 3) c.FillRect(x0 + 1, y, w - 2, 1, kSteel);
    c.Frame(x0, 0, w, kBridgeHeight, kInk);
}

// The bridge with one leaf raised: raisedLeft names which.
TCanvas Bridge(bool raisedLeft) {
    TCanvas c(kBridgeWidth, kBridgeHeight);
    if (raisedLeft) {
        LoweredLeaf(c, kMiddle, kBridgeWidth);
        RaisedLeaf(c, 0, 12);
    } else {
        LoweredLeaf(c, 0, kMiddle);
        RaisedLeaf(c, kBridgeWidth - 12, 12);
    }
    return c;
}

TCanvas Deck(bool raisedLeft) {
    TCanvas c(kBridgeWidth, kBridgeHeight);
    c.FillRect(raisedLeft ? kMiddle : 0, 4, kMiddle, 4, Rgb(255, 0, 0));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_miami_heist) {
    const std::string dir = "arcades/minigames/miami_heist/";
    SaveImage(ctx, dir + "bkg_canal.png", Canal());
    SaveImage(ctx, dir + "bkg_banks.png", Banks());
    SaveImage(ctx, dir + "bridge_left_up.png", Bridge(true));
    SaveImage(ctx, dir + "bridge_right_up.png", Bridge(false));
    SaveImage(ctx, dir + "bridge_left_up_deck.png", Deck(true));
    SaveImage(ctx, dir + "bridge_right_up_deck.png", Deck(false));
}
