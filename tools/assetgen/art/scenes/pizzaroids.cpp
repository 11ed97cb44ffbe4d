// Pizzaroids' pizzas, from whole pies down to pepperoni, the golden crust and the night sky with its
// two twinkle frames. The scooter and the topping box are text art beside the game.
#include <cmath>
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

const unsigned kTomato = Rgb(200, 40, 30), kCheese = Rgb(255, 210, 80), kCrust = Rgb(200, 140, 70);
const unsigned kInk = Rgb(10, 10, 20);

// A round pie of radius r centred in a size x size cell, cut to the part where keep(x, y) holds.
template <class Keep>
TCanvas Pie(int size, int r, unsigned crust, unsigned cheese, unsigned topping, Keep keep, uint64_t seed) {
    TCanvas full(size, size);
    int c = size / 2;
    full.FillEllipse(c, c, r, r, crust);
    full.FillEllipse(c, c, r - 2, r - 2, cheese);
    TArtRandom rnd(seed);
    for (int i = 0; i < r / 2; ++i) {
        int a = rnd.Range(0, 359), d = rnd.Range(2, r - 5);
        int x = c + int(std::lround(d * std::cos(a * M_PI / 180))), y = c + int(std::lround(d * std::sin(a * M_PI / 180)));
        full.FillEllipse(x, y, 1, 1, topping);
    }
    TCanvas out(size, size);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (keep(x - c, y - c)) out.Set(x, y, full.Get(x, y));
    out.Outline(kInk);
    return out;
}

TCanvas Space() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(180, 140, Rgb(20, 20, 50));
        TArtRandom rnd(61);
        for (int i = 0; i < 60; ++i) {
            int x = rnd.Range(0, 179), y = rnd.Range(0, 139), kind = rnd.Range(0, 3);
            bool lit = (kind + f) % 2 == 0;
            c.Set(x, y, lit ? Rgb(255, 255, 255) : Rgb(110, 110, 170));
        }
        // A thin, cold crescent: nothing round and warm in the sky but the pizzas.
        c.FillEllipse(150, 26, 7, 7, Rgb(170, 190, 230));
        c.FillEllipse(153, 24, 6, 6, Rgb(20, 20, 50));
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

}  // namespace

ASSET_GENERATOR(scene_pizzaroids) {
    const std::string dir = "arcades/minigames/pizzaroids/";
    auto all = [](int, int) { return true; };
    auto top = [](int, int y) { return y < 0; };
    auto wedge = [](int x, int y) { return y > 0 && std::abs(x) <= y; };
    SaveImage(ctx, dir + "pizza.png", Pie(32, 15, kCrust, kCheese, kTomato, all, 1));
    SaveImage(ctx, dir + "half.png", Pie(20, 9, kCrust, kCheese, kTomato, top, 2));
    SaveImage(ctx, dir + "slice.png", Pie(12, 5, kCrust, kCheese, kTomato, wedge, 3));
    TCanvas pepperoni(6, 6);
    pepperoni.FillEllipse(3, 3, 2, 2, kTomato);
    pepperoni.Set(2, 2, Rgb(255, 120, 100));
    pepperoni.Outline(kInk);
    SaveImage(ctx, dir + "pepperoni.png", pepperoni);
    SaveImage(ctx, dir + "gold_crust.png", Pie(20, 9, Rgb(240, 200, 40), Rgb(255, 240, 120), Rgb(255, 255, 255), top, 4));
    SaveImage(ctx, dir + "bkg_space.png", Space());
}
