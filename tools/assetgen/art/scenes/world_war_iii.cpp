// World War III's pictures, vector art at screen size: an amber war-room radar over the pole, the globe turning
// under it with its continents seen from above, red missiles and warheads, the defence satellite,
// bombers, the virus's doomsday satellite, democracy balloons and the red hotline telephone.
#include <cmath>
#include <string>

#include "art/output.hpp"
#include "art/random.hpp"
#include "art/scenes/vector_art.hpp"

namespace {

const unsigned kRadar = Rgb(255, 176, 40), kRed = Rgb(255, 60, 40), kBlue = Rgb(60, 140, 255);
const unsigned kWhite = Rgb(255, 255, 255), kSilver = Rgb(200, 210, 220), kGold = Rgb(255, 220, 60);

using TPoints = std::vector<std::pair<int, int>>;

// A point at a compass bearing (0 up, clockwise) and a distance from (cx, cy).
std::pair<int, int> Polar(int cx, int cy, double bearing, double r) {
    const double a = bearing * M_PI / 180.0;
    return {cx + int(std::lround(r * std::sin(a))), cy - int(std::lround(r * std::cos(a)))};
}

void Stroke(TCanvas& c, const TPoints& p, unsigned col) {
    for (size_t i = 0; i < p.size(); ++i) {
        const auto [x0, y0] = p[i];
        const auto [x1, y1] = p[(i + 1) % p.size()];
        c.ThickLine(x0, y0, x1, y1, 2, col);
    }
}

// The continents round the pole as (bearing, distance from the pole) outlines, turned by `turn`.
TPoints Continent(int cx, int cy, const std::vector<std::pair<double, double>>& outline, double turn) {
    TPoints p;
    for (auto [bearing, r] : outline) p.push_back(Polar(cx, cy, bearing + turn, r));
    return p;
}

// Sixteen frames (one row of texture) of the globe turning clockwise: the ocean, three land masses with their cities, the
// ice cap at the pole and the globe's rim.
TCanvas Earth() {
    const std::vector<std::vector<std::pair<double, double>>> lands = {
        {{10, 30}, {40, 26}, {75, 34}, {110, 30}, {130, 44}, {100, 54}, {60, 50}, {30, 54}, {5, 46}},
        {{160, 32}, {190, 28}, {215, 40}, {205, 54}, {175, 52}, {155, 46}},
        {{250, 30}, {290, 24}, {330, 32}, {320, 48}, {285, 54}, {255, 48}},
    };
    const std::vector<std::pair<double, double>> cities = {{40, 42}, {95, 40}, {185, 42}, {280, 40}, {315, 38}};
    std::vector<TCanvas> frames;
    for (int f = 0; f < 16; ++f) {
        TCanvas c(120, 120);
        const double turn = f * 22.5;
        c.FillEllipse(60, 60, 57, 57, Rgb(8, 30, 70));
        for (int r : {20, 40}) c.Ring(60, 60, r, r, 1, Rgb(30, 70, 130, 160));
        for (const auto& land : lands) {
            const TPoints p = Continent(60, 60, land, turn);
            c.FillPolygon(p, Rgb(20, 80, 40));
            Stroke(c, p, Rgb(80, 220, 110));
        }
        for (auto [bearing, r] : cities) {
            const auto [x, y] = Polar(60, 60, bearing + turn, r);
            c.FillRect(x - 1, y - 1, 3, 3, kWhite);
        }
        c.FillEllipse(60, 60, 13, 12, Rgb(220, 235, 255));
        c.Ring(60, 60, 57, 57, 2, kBlue);
        Glow(c, kBlue);
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

// The radar: range rings round the pole, the satellite's orbit dashed, cross hairs and bearing ticks,
// in the amber of a war room's plotting screen (Electron Zombies' rings are green).
TCanvas Radar() {
    TCanvas c(540, 420);
    const unsigned dim = Rgb(150, 90, 20, 170), faint = Rgb(120, 70, 15, 110);
    for (int r : {150, 210, 270, 330}) c.Ring(270, 210, r, r, 1, dim);
    for (int b = 0; b < 360; b += 6) {
        const auto [x0, y0] = Polar(270, 210, b, 86);
        const auto [x1, y1] = Polar(270, 210, b + 3, 86);
        c.Line(x0, y0, x1, y1, Rgb(230, 150, 40, 170));
    }
    c.Line(0, 210, 539, 210, faint), c.Line(270, 0, 270, 419, faint);
    for (int b = 0; b < 360; b += 10) {
        const auto [x0, y0] = Polar(270, 210, b, b % 30 ? 204 : 198);
        const auto [x1, y1] = Polar(270, 210, b, 210);
        c.Line(x0, y0, x1, y1, dim);
    }
    // The map's grid squares in the corners, where the missiles come from.
    for (int x = 0; x < 540; x += 45)
        for (int y = 0; y < 420; y += 45)
            if (std::hypot(x - 270, y - 210) > 240) c.Set(x, y, Rgb(230, 150, 40, 200));
    TArtRandom rnd(222);
    for (int i = 0; i < 60; ++i) c.Set(rnd.Range(0, 539), rnd.Range(0, 419), Rgb(200, 120, 40, rnd.Range(50, 130)));
    return c;
}

// The defence satellite, drawn facing the pole (up): solar wings to the sides and its gun pointing
// away from the globe.
TCanvas Satellite() {
    TCanvas c(30, 30);
    for (int side : {-1, 1}) {
        const int x = side < 0 ? 1 : 20;
        c.FillRect(x, 10, 9, 8, Rgb(10, 40, 90));
        c.Frame(x, 10, 9, 8, kBlue);
        c.Line(x + 4, 10, x + 4, 17, kBlue);
    }
    c.FillRect(10, 8, 10, 12, Rgb(60, 70, 80));
    c.Frame(10, 8, 10, 12, kSilver);
    c.ThickLine(15, 20, 15, 28, 2, kRadar);
    c.FillRect(13, 3, 4, 5, kSilver);
    c.Set(14, 12, kRadar), c.Set(15, 12, kRadar);
    Glow(c, kRadar);
    return c;
}

TCanvas Shot() {
    TCanvas c(6, 6);
    c.FillEllipse(3, 3, 2, 2, kWhite);
    Glow(c, kRadar);
    return c;
}

// A missile, nose up (the way it flies), with its flame.
TCanvas Icbm() {
    TCanvas c(12, 24);
    c.FillPolygon({{6, 1}, {8, 5}, {8, 17}, {4, 17}, {4, 5}}, Rgb(120, 20, 10));
    Stroke(c, {{6, 1}, {8, 5}, {8, 17}, {4, 17}, {4, 5}}, kRed);
    c.FillRect(5, 2, 2, 3, kWhite);
    c.ThickLine(4, 14, 1, 19, 1, kRed), c.ThickLine(7, 14, 10, 19, 1, kRed);
    c.FillRect(5, 19, 2, 4, kGold);
    Glow(c, kRed);
    return c;
}

// A warhead: a blinking red diamond.
TCanvas Warhead() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(10, 10);
        const TPoints p = {{5, 1}, {8, 5}, {5, 8}, {1, 5}};
        c.FillPolygon(p, f ? kRed : Rgb(120, 20, 10));
        Stroke(c, p, f ? kWhite : kRed);
        Glow(c, kRed);
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

// A bomber seen from above, nose to the right.
TCanvas Bomber() {
    TCanvas c(40, 22);
    const TPoints wing = {{38, 11}, {22, 8}, {12, 1}, {8, 1}, {14, 9}, {3, 9}, {1, 6}, {1, 16}, {3, 13}, {14, 13}, {8, 21}, {12, 21}, {22, 14}};
    c.FillPolygon(wing, Rgb(90, 15, 10));
    Stroke(c, wing, kRed);
    c.FillRect(28, 10, 4, 3, kWhite);
    Glow(c, kRed);
    return c;
}

// The virus's doomsday satellite: a black hull with spiked aerials, red panels and the virus's green
// eye glaring in its middle.
TCanvas Doomsday() {
    TCanvas c(60, 40);
    for (int side : {-1, 1}) {
        const int x = side < 0 ? 1 : 43;
        c.FillRect(x, 12, 16, 14, Rgb(90, 10, 10));
        c.Frame(x, 12, 16, 14, kRed);
        for (int k = 4; k < 16; k += 4) c.Line(x + k, 12, x + k, 25, kRed);
    }
    const TPoints hull = {{30, 2}, {42, 10}, {42, 30}, {30, 38}, {18, 30}, {18, 10}};
    c.FillPolygon(hull, Rgb(25, 25, 30));
    Stroke(c, hull, kSilver);
    c.FillEllipse(30, 20, 7, 6, Rgb(0, 90, 0));
    c.Ring(30, 20, 7, 6, 2, Rgb(0, 255, 60));
    c.FillRect(28, 18, 4, 4, kWhite);
    c.ThickLine(24, 11, 28, 14, 1, kRed), c.ThickLine(36, 11, 32, 14, 1, kRed);
    c.ThickLine(30, 2, 30, 0, 1, kSilver);
    Glow(c, kRed);
    return c;
}

// A democracy balloon: a ballot box carried under a white balloon.
TCanvas Balloon() {
    TCanvas c(18, 24);
    c.FillEllipse(9, 7, 7, 6, Rgb(60, 70, 120));
    c.Ring(9, 7, 7, 6, 2, kWhite);
    c.Line(5, 12, 6, 16, kSilver), c.Line(13, 12, 12, 16, kSilver);
    c.FillRect(4, 16, 10, 7, Rgb(20, 40, 120));
    c.Frame(4, 16, 10, 7, kBlue);
    c.FillRect(7, 17, 4, 1, kWhite);
    c.FillRect(6, 19, 6, 2, kRed);
    Glow(c, kWhite);
    return c;
}

// The red hotline telephone, ringing in frame 1.
TCanvas Telephone() {
    std::vector<TCanvas> frames;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(24, 24);
        const int lift = f ? 2 : 0;
        c.FillRect(4, 4 - lift, 16, 4, kRed);
        c.FillRect(3, 5 - lift, 3, 4, kRed), c.FillRect(18, 5 - lift, 3, 4, kRed);
        c.FillPolygon({{6, 12}, {18, 12}, {21, 21}, {3, 21}}, Rgb(150, 20, 15));
        Stroke(c, {{6, 12}, {18, 12}, {21, 21}, {3, 21}}, kRed);
        c.Ring(12, 16, 3, 3, 1, kWhite);
        if (f) c.Line(0, 2, 2, 4, kGold), c.Line(23, 2, 21, 4, kGold), c.Line(0, 10, 2, 9, kGold), c.Line(23, 10, 21, 9, kGold);
        Glow(c, kRed);
        frames.push_back(c);
    }
    return MakeStrip(frames);
}

}  // namespace

ASSET_GENERATOR(scene_world_war_iii) {
    const std::string dir = "arcades/minigames/world_war_iii/";
    SaveImage(ctx, dir + "radar.png", Radar());
    SaveImage(ctx, dir + "flash_v.png", TCanvas(540, 420, Rgb(255, 30, 20)));
    SaveImage(ctx, dir + "earth.png", Earth());
    SaveImage(ctx, dir + "satellite.png", Satellite());
    SaveImage(ctx, dir + "shot.png", Shot());
    SaveImage(ctx, dir + "icbm.png", Icbm());
    SaveImage(ctx, dir + "warhead.png", Warhead());
    SaveImage(ctx, dir + "bomber.png", Bomber());
    SaveImage(ctx, dir + "doomsday.png", Doomsday());
    SaveImage(ctx, dir + "balloon.png", Balloon());
    SaveImage(ctx, dir + "telephone.png", Telephone());
}
