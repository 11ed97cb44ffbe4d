// Stoc Man's market board: a black wall of quotes in columns, a price chart climbing across the
// middle and the trading-floor carpet along the bottom (the broker's floor, 0.92 down). The board
// is lit in dim amber and slate only, never the green and red of the tickers to grab or avoid, and
// only every other row of quotes is filled. The two frames differ in which quotes are lit, so the
// board flickers as prices move.
#include <algorithm>
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kBoard = Rgb(10, 15, 15), kFrame = Rgb(30, 38, 38), kAmber = Rgb(110, 80, 25);
const unsigned kDimAmber = Rgb(40, 32, 14), kSlate = Rgb(70, 78, 100), kDimSlate = Rgb(28, 32, 42);
const unsigned kGold = Rgb(240, 200, 40), kCarpet = Rgb(120, 20, 40), kCarpetDark = Rgb(85, 12, 28);

TCanvas Board(int frame) {
    TCanvas c(180, 140, kBoard);
    TArtRandom rnd(131);
    // The header strip and the panel rails.
    c.FillRect(0, 0, 180, 5, kFrame);
    for (int x = 4; x < 176; x += 12) c.FillRect(x, 1, 7, 3, kGold);
    for (int y = 16; y < 126; y += 21) c.FillRect(0, y, 180, 1, kFrame);
    // Columns of quotes: a name block and a price block, lit green or red.
    for (int y = 8; y < 124; y += 14)
        for (int x = 3; x < 176; x += 30) {
            const bool up = rnd.Range(0, 1) == 0, lit = rnd.Range(0, 3) != 0;
            const bool flips = rnd.Range(0, 4) == 0;
            const bool shownUp = flips && frame == 1 ? !up : up;
            const unsigned bright = shownUp ? kAmber : kSlate, dim = shownUp ? kDimAmber : kDimSlate;
            c.FillRect(x, y, 8, 3, kFrame);
            c.FillRect(x + 10, y, 12, 3, lit || frame == 0 ? dim : kBoard);
            if (lit) c.FillRect(x + 10 + (frame + x) % 4, y + 1, 6, 1, bright);
        }
    // A price chart climbing across the board. The whole board stays dim so the tickers stand out.
    int prev = 100;
    TArtRandom walk(132);
    for (int x = 0; x < 180; x += 6) {
        const int next = std::clamp(prev - walk.Range(-5, 9), 30, 110);
        c.ThickLine(x, prev, x + 6, next, 1, Rgb(45, 55, 80));
        prev = next;
    }
    // The trading-floor carpet.
    c.FillRect(0, 129, 180, 11, kCarpet);
    c.FillRect(0, 129, 180, 1, kGold);
    for (int x = 0; x < 180; x += 8) c.FillRect(x + (x / 8 % 2) * 4, 133 + (x / 8 % 2) * 3, 3, 1, kCarpetDark);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_stoc_man) {
    SaveImage(ctx, "arcades/minigames/stoc_man/bkg_board.png", MakeStrip({Board(0), Board(1)}));
}
