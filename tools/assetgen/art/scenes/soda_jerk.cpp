// Soda Jerk's diner: a cherry-red wall with a neon soda glass that flickers between its two frames,
// a black-and-white checker floor, four long counters with chrome tops running from the swinging
// doors on the left to the fountain on the right, and a soda tap on the back wall at each counter.
// The counters' chrome tops lie at art rows 30, 58, 86 and 114 (2 below the lanes the sodas slide
// along, 0.2, 0.4, 0.6 and 0.8 of the screen). Their cherry fronts are a second, overlay layer, so
// the customers walking behind a counter show only from the waist up.
#include <string>

#include "art/output.hpp"

namespace {

const unsigned kWall = Rgb(120, 20, 40), kWallDark = Rgb(80, 12, 28), kTile = Rgb(120, 115, 125);
const unsigned kTileDark = Rgb(70, 62, 78), kChrome = Rgb(200, 210, 220), kChromeDark = Rgb(120, 130, 145);
const unsigned kCherry = Rgb(210, 30, 60), kCherryDark = Rgb(140, 20, 40), kAqua = Rgb(90, 210, 230);
const unsigned kCola = Rgb(110, 50, 20), kDoor = Rgb(160, 110, 60), kDoorDark = Rgb(100, 65, 35);
const unsigned kNeonOff = Rgb(60, 90, 100), kFountain = Rgb(50, 40, 55);

constexpr int kLanes[4] = {28, 56, 84, 112};
constexpr int kCounterLeft = 12, kCounterRight = 150;

// The neon sign: a tall soda glass with a straw, outlined in aqua, lit or dark.
void Neon(TCanvas& c, int x, int y, bool lit) {
    const unsigned tube = lit ? kAqua : kNeonOff, fizz = lit ? Rgb(255, 255, 255) : kNeonOff;
    c.ThickLine(x, y, x + 3, y + 12, 1, tube);
    c.ThickLine(x + 12, y, x + 9, y + 12, 1, tube);
    c.FillRect(x + 3, y + 12, 7, 1, tube);
    c.ThickLine(x + 8, y + 2, x + 13, y - 5, 1, lit ? kCherry : kNeonOff);
    for (int i = 0; i < 3; ++i) c.Set(x + 4 + i * 2, y + 4 + (i % 2) * 3, fizz);
}

TCanvas Diner(int frame) {
    TCanvas c(180, 140, kWall);
    // Wainscot stripes on the wall.
    for (int x = 0; x < 180; x += 8) c.FillRect(x, 0, 2, 16, kWallDark);
    c.FillRect(0, 16, 180, 2, kChrome);
    Neon(c, 60, 2, frame == 0);
    Neon(c, 110, 2, frame == 1);
    // The checker floor from the wall down.
    for (int y = 18; y < 140; y += 4)
        for (int x = 0; x < 180; x += 4) c.FillRect(x, y, 4, 4, ((x + y) / 4) % 2 ? kTile : kTileDark);
    // The swinging doors the customers come in by, one pair at each counter.
    for (int lane : kLanes) {
        c.FillRect(0, lane - 10, 10, 14, kDoorDark);
        c.FillRect(1, lane - 9, 4, 12, kDoor);
        c.FillRect(6, lane - 9, 4, 12, kDoor);
        c.Set(3, lane - 5, kChrome), c.Set(7, lane - 5, kChrome);
    }
    // The fountain aisle behind the counters, where the jerk works.
    c.FillRect(152, 18, 28, 122, kFountain);
    for (int y = 18; y < 140; y += 6) c.FillRect(152, y, 28, 1, Rgb(70, 60, 75));
    // Counter tops in chrome, with a cola ring or two left on them.
    for (int lane : kLanes) {
        c.FillRect(kCounterLeft, lane + 2, kCounterRight - kCounterLeft, 2, kChrome);
        c.FillRect(kCounterLeft, lane + 3, kCounterRight - kCounterLeft, 1, kChromeDark);
        c.Set(40 + lane / 2, lane + 2, kCola), c.Set(98 - lane / 3, lane + 2, kCola);
        // The soda tap on the back wall at the counter's end.
        c.FillRect(172, lane - 6, 6, 3, kChrome);
        c.FillRect(172, lane - 3, 2, 4, kChromeDark);
        c.FillRect(176, lane - 9, 3, 3, kCherry);
        c.Set(172, lane + 1, kAqua);
    }
    return c;
}

// The counter fronts alone, drawn over the walking customers.
TCanvas CounterFronts() {
    TCanvas c(180, 140);
    for (int lane : kLanes) {
        c.FillRect(kCounterLeft, lane + 4, kCounterRight - kCounterLeft, 7, kCherry);
        c.FillRect(kCounterLeft, lane + 6, kCounterRight - kCounterLeft, 1, kChrome);
        c.FillRect(kCounterLeft, lane + 10, kCounterRight - kCounterLeft, 1, kCherryDark);
        for (int x = kCounterLeft + 6; x < kCounterRight; x += 12) c.FillRect(x, lane + 7, 1, 3, kCherryDark);
        c.FillRect(kCounterRight, lane + 2, 2, 9, kChromeDark);
    }
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_soda_jerk) {
    SaveImage(ctx, "arcades/minigames/soda_jerk/bkg_diner.png", MakeStrip({Diner(0), Diner(1)}));
    SaveImage(ctx, "arcades/minigames/soda_jerk/bkg_counters.png", CounterFronts());
}
