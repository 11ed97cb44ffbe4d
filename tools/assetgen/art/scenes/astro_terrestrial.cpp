// Astro Terrestrial's farm at night: a starry sky over dark hills with the full moon, and the farm
// itself, the layer the saucer must never touch: the ground, the red barn, the silo, two fences and
// the hen coop on the right. The pastures where the cows graze lie between them, at these art x:
//   10, 20 (left of the barn), 86, 94 (between the silo and the first fence), 124, 132 (between the
//   fences); the ground's top is at art y 124 and the coop's door at x 162.
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kNight = Rgb(15, 20, 50), kNightLow = Rgb(30, 35, 75), kHill = Rgb(12, 30, 30);
const unsigned kMoon = Rgb(240, 240, 210), kStar = Rgb(255, 255, 255), kDimStar = Rgb(150, 160, 200);
const unsigned kGrass = Rgb(40, 100, 40), kGrassDark = Rgb(25, 70, 30), kSoil = Rgb(70, 45, 25);
const unsigned kBarn = Rgb(170, 30, 30), kBarnDark = Rgb(110, 20, 20), kTrim = Rgb(235, 230, 215);
const unsigned kRoof = Rgb(80, 40, 35), kSilo = Rgb(160, 170, 180), kSiloDark = Rgb(100, 110, 120);
const unsigned kWood = Rgb(130, 90, 50), kWoodDark = Rgb(80, 55, 30), kLamp = Rgb(255, 210, 90);

TCanvas NightSky() {
    TCanvas c(180, 140);
    c.VerticalBands(0, 0, 180, 140, {kNight, kNight, kNight, kNightLow});
    TArtRandom rnd(2101);
    for (int i = 0; i < 60; ++i) c.Set(rnd.Range(0, 179), rnd.Range(0, 95), i % 4 ? kDimStar : kStar);
    c.FillEllipse(146, 22, 9, 9, kMoon);
    c.FillEllipse(143, 20, 2, 2, Rgb(210, 210, 185)), c.FillEllipse(149, 26, 1, 1, Rgb(210, 210, 185));
    for (int x = -20; x < 200; x += 44) c.FillEllipse(x, 128, 34, 22, kHill);
    return c;
}

// The farm: everything opaque here is solid.
TCanvas Farm() {
    TCanvas c(180, 140);
    c.FillRect(0, 124, 180, 16, kGrass);
    c.FillRect(0, 130, 180, 10, kSoil);
    for (int x = 0; x < 180; x += 3) c.Set(x, 124, kGrassDark), c.Set(x + 1, 125, kGrassDark);
    // The barn, its roof and doors.
    c.FillRect(30, 98, 32, 26, kBarn);
    c.FillPolygon({{27, 99}, {46, 86}, {65, 99}}, kRoof);
    c.FillRect(38, 106, 16, 18, kBarnDark);
    c.Line(38, 106, 53, 123, kTrim), c.Line(53, 106, 38, 123, kTrim);
    c.Frame(38, 106, 16, 18, kTrim);
    c.FillRect(43, 92, 6, 5, kLamp);
    // The silo and its dome.
    c.FillRect(66, 84, 11, 40, kSilo);
    c.FillEllipse(71, 84, 5, 4, kSiloDark);
    for (int y = 90; y < 124; y += 6) c.Line(66, y, 76, y, kSiloDark);
    // Two rail fences.
    for (int x0 : {104, 142}) {
        for (int x = x0; x <= x0 + 10; x += 5) c.FillRect(x, 114, 2, 10, kWoodDark);
        c.FillRect(x0, 116, 12, 2, kWood), c.FillRect(x0, 120, 12, 2, kWood);
    }
    // The hen coop with its little door.
    c.FillRect(156, 108, 18, 16, kWood);
    c.FillPolygon({{154, 109}, {165, 101}, {176, 109}}, kRoof);
    c.FillRect(160, 116, 5, 8, kWoodDark);
    for (int y = 110; y < 124; y += 4) c.Line(156, y, 173, y, kWoodDark);
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_astro_terrestrial) {
    const std::string dir = "arcades/minigames/astro_terrestrial/";
    SaveImage(ctx, dir + "bkg_nightsky.png", NightSky());
    SaveImage(ctx, dir + "bkg_farm_solid.png", Farm());
}
