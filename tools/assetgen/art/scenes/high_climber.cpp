// High Climber's skyscraper: the glass and steel face that tiles up the tower with a window ledge
// every 35 art pixels (the climber's feet rest on row 135 of the tile, where his falls end), the
// street at its foot and the sky over its roof. Street and roof are drawn once, where game.vid
// places them.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kSteel = Rgb(90, 110, 140), kSteelDark = Rgb(60, 72, 96), kGlass = Rgb(150, 220, 240);
const unsigned kGlassDark = Rgb(110, 185, 215), kLedge = Rgb(200, 205, 215), kInk = Rgb(10, 10, 20);
const unsigned kOrange = Rgb(255, 140, 0), kSky = Rgb(140, 190, 230);

constexpr int kFloor = 35, kLedgeRow = 135;
// Street and roof are drawn once, a little wider than the screen for the camera's sideways sway.
constexpr int kOnceWidth = 190;

TCanvas Facade() {
    TCanvas c(180, 140, kSteel);
    TArtRandom rnd(121);
    for (int f = 0; f < 4; ++f) {
        const int ledge = (kLedgeRow - f * kFloor + 140) % 140;
        // The windows of the floor above this ledge, four panes between the mullions.
        for (int x = 12; x < 160; x += 32) {
            const int top = (ledge - 29 + 140) % 140;
            for (int y = 0; y < 24; ++y)
                for (int dx = 0; dx < 28; ++dx) {
                    const bool streak = (dx + y) % 17 < 2;
                    c.Set(x + dx, (top + y) % 140, streak ? Rgb(215, 245, 255) : (y < 8 ? kGlass : kGlassDark));
                }
            if (rnd.Range(0, 3) == 0) c.FillRect(x + 10, (top + 20) % 140, 10, 3, Rgb(60, 150, 60));  // a window box
        }
        for (int dy = 0; dy < 3; ++dy) {
            c.FillRect(0, (ledge + dy) % 140, 180, 1, dy == 0 ? Rgb(235, 240, 245) : kLedge);
        }
        c.FillRect(0, (ledge + 3) % 140, 180, 1, kSteelDark);
    }
    // Drainpipes at both edges, with their brackets.
    for (int x : {2, 174}) {
        c.FillRect(x, 0, 4, 140, Rgb(130, 135, 145));
        c.FillRect(x + 3, 0, 1, 140, Rgb(90, 95, 105));
        for (int y = 10; y < 140; y += kFloor) c.FillRect(x - 1, y, 6, 2, kSteelDark);
    }
    return c;
}

TCanvas Street() {
    TCanvas c(kOnceWidth, 140);
    // The ground floor's door under an orange awning.
    c.FillRect(81, 104, 28, 17, kInk);
    c.FillRect(83, 106, 11, 15, Rgb(60, 90, 110)), c.FillRect(96, 106, 11, 15, Rgb(60, 90, 110));
    c.FillPolygon({{75, 98}, {115, 98}, {119, 104}, {71, 104}}, kOrange);
    for (int x = 73; x < 117; x += 6) c.FillRect(x, 102, 3, 2, Rgb(255, 230, 180));
    c.FillRect(0, 121, kOnceWidth, 6, Rgb(170, 170, 175));
    for (int x = 0; x < kOnceWidth; x += 15) c.FillRect(x, 121, 1, 6, Rgb(130, 130, 135));
    c.FillRect(0, 127, kOnceWidth, 2, Rgb(110, 110, 115));
    c.FillRect(0, 129, kOnceWidth, 11, Rgb(50, 50, 60));
    for (int x = 4; x < kOnceWidth; x += 24) c.FillRect(x, 134, 12, 1, Rgb(240, 210, 60));
    return c;
}

TCanvas Roof() {
    TCanvas c(kOnceWidth, 140, kSky);
    c.VerticalBands(0, 0, kOnceWidth, 130, {Rgb(90, 150, 215), Rgb(115, 170, 222), kSky, Rgb(165, 205, 235)});
    TArtRandom rnd(122);
    for (int i = 0; i < 5; ++i) {
        int x = rnd.Range(10, 170), y = rnd.Range(20, 110);
        c.FillEllipse(x, y, 12, 3, Rgb(240, 245, 250));
        c.FillEllipse(x + 6, y - 2, 7, 3, Rgb(250, 252, 255));
    }
    // The parapet with its helipad markings and warning lights.
    c.FillRect(0, 130, kOnceWidth, 10, Rgb(150, 155, 165));
    c.FillRect(0, 130, kOnceWidth, 1, Rgb(220, 225, 230));
    c.FillRect(0, 139, kOnceWidth, 1, kSteelDark);
    c.FillRect(75, 132, 40, 6, kOrange);
    for (int x = 77; x < 113; x += 8) c.FillRect(x, 133, 4, 4, Rgb(60, 60, 70));
    for (int x : {9, 180}) c.FillRect(x, 126, 2, 4, Rgb(90, 90, 100)), c.Set(x, 125, Rgb(230, 40, 40));
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_high_climber) {
    const std::string dir = "arcades/minigames/high_climber/";
    SaveImage(ctx, dir + "bkg_facade.png", Facade());
    SaveImage(ctx, dir + "street.png", Street());
    SaveImage(ctx, dir + "roof.png", Roof());
}
