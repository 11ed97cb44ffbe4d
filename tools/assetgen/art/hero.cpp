// JOYSTICK PELLOX, the hero, in every pose the floor, the intro and the minigame zoom show; the three
// regulars who play on the floor; and the chick who guards the boss cabinet. Figures are drawn from
// parts on a 160x160 art grid (feet at row 154, centre line at column 80) and enlarged by 2.
#include <algorithm>
#include <cmath>
#include <tuple>

#include "art/output.hpp"
#include "art/palette.hpp"

namespace {

struct TPose {
    int bob = 0;                          // the whole body lower by this many art pixels
    int headDx = 0;                       // head sway
    int handLx = -22, handLy = 96;        // hand positions relative to the centre line, in art pixels
    int handRx = 22, handRy = 96;
    int footLx = -10, footLy = 154;       // feet
    int footRx = 10, footRy = 154;
    bool back = false;                    // seen from behind (at the cabinet)
    bool tongue = false;
    bool pocketsOut = false;
    int age = 0;                          // 0 young, 1 grey streaks, 2 white and stooped, 3 beard and cane
    bool ghost = false;
    bool sparks = false;                  // the knuckle crack
    bool silhouette = false;              // one flat colour (the zoom's overlay cells)
};

// Scales art coordinates for the smaller copies of the hero (the intro and the zoom).
struct TScaler {
    int num, den;
    int operator()(int v) const { return v * num / den; }
};

void Limb(TCanvas& c, const TScaler& s, int x0, int y0, int x1, int y1, int t, unsigned col) {
    c.ThickLine(s(x0), s(y0), s(x1), s(y1), std::max(2, s(t)), col);
}

TCanvas DrawHero(const TPose& p, int size, TScaler s) {
    TCanvas c(size, size);
    auto X = [&](int dx) { return 80 + dx; };
    unsigned skin = Pal('s'), hair = Pal('h'), shirt = Pal('c'), shirtShade = Pal('e'), jeans = Pal('e'),
             jeansShade = Pal('E'), shoe = Pal('L'), sole = Pal('r');
    if (p.age >= 1) hair = Mix(hair, Pal('L'), p.age >= 2 ? 256 : 110);
    if (p.ghost) skin = shirt = shirtShade = jeans = jeansShade = shoe = sole = hair = Pal('L');
    int b = p.bob + (p.age >= 2 ? 4 : 0);
    int lean = p.age >= 2 ? 4 : 0;
    // legs (a ghost has a wavy tail instead)
    if (p.ghost) {
        c.FillPolygon({{s(X(-18)), s(100 + b)}, {s(X(18)), s(100 + b)}, {s(X(10)), s(140)}, {s(X(0)), s(130)},
                       {s(X(-8)), s(146)}, {s(X(-14)), s(128)}},
                      Pal('Z'));
    } else {
        Limb(c, s, X(-8), 100 + b, X(p.footLx), p.footLy - 6, 12, jeans);
        Limb(c, s, X(8), 100 + b, X(p.footRx), p.footRy - 6, 12, jeansShade);
        for (auto [fx, fy] : {std::pair{p.footLx, p.footLy}, std::pair{p.footRx, p.footRy}}) {
            c.FillRect(s(X(fx - 8)), s(fy - 10), std::max(2, s(20)), std::max(2, s(8)), shoe);
            c.FillRect(s(X(fx - 8)), s(fy - 3), std::max(2, s(20)), std::max(1, s(3)), sole);
        }
    }
    // torso: a T-shirt with a joystick emblem
    c.FillRect(s(X(-16 + lean)), s(58 + b), s(32), s(46), shirt);
    c.FillRect(s(X(-16 + lean)), s(96 + b), s(32), s(8), shirtShade);
    if (!p.back && !p.ghost) {
        c.FillRect(s(X(-2 + lean)), s(70 + b), std::max(1, s(4)), std::max(2, s(14)), Pal('Z'));
        c.FillEllipse(s(X(lean)), s(70 + b), std::max(1, s(4)), std::max(1, s(4)), Pal('Z'));
        c.FillRect(s(X(-8 + lean)), s(84 + b), std::max(2, s(16)), std::max(1, s(4)), Pal('Z'));
    }
    if (p.pocketsOut) {
        c.FillRect(s(X(-20)), s(104 + b), s(8), s(8), Pal('Z'));
        c.FillRect(s(X(12)), s(104 + b), s(8), s(8), Pal('Z'));
    }
    // arms
    Limb(c, s, X(-14 + lean), 64 + b, X(p.handLx), p.handLy + b, 9, shirtShade);
    Limb(c, s, X(14 + lean), 64 + b, X(p.handRx), p.handRy + b, 9, shirt);
    for (auto [hx, hy] : {std::pair{p.handLx, p.handLy}, std::pair{p.handRx, p.handRy}})
        c.FillEllipse(s(X(hx)), s(hy + b), std::max(1, s(5)), std::max(1, s(5)), skin);
    if (p.age == 3) {
        Limb(c, s, X(p.handRx), p.handRy + b, X(p.handRx + 4), 154, 3, Pal('W'));
    }
    // head: big, with spiky rust hair sticking out under a backwards red cap
    int hx = 80 + p.headDx + lean, hy = 38 + b;
    for (auto [sx, sy, tx, ty] : {std::tuple{-20, -8, -30, -2}, std::tuple{-20, 0, -28, 8}, std::tuple{-16, -14, -26, -16},
                                  std::tuple{16, -12, 26, -12}, std::tuple{18, -6, 26, 0}})
        c.FillPolygon({{s(hx + sx), s(hy + sy - 5)}, {s(hx + sx), s(hy + sy + 5)}, {s(hx + tx), s(hy + ty)}}, hair);
    c.FillEllipse(s(hx), s(hy), s(20), s(22), skin);
    c.FillEllipse(s(hx - 1), s(hy - 12), s(21), s(11), hair);
    c.FillRect(s(hx - 21), s(hy - 12), s(8), s(14), hair);  // sideburn and the back of the head
    if (p.back) c.FillEllipse(s(hx), s(hy), s(20), s(20), hair);
    if (!p.back) {  // the fringe in two spikes over the forehead
        c.FillPolygon({{s(hx + 2), s(hy - 12)}, {s(hx + 12), s(hy - 12)}, {s(hx + 9), s(hy - 4)}}, hair);
        c.FillPolygon({{s(hx + 10), s(hy - 12)}, {s(hx + 20), s(hy - 10)}, {s(hx + 17), s(hy - 3)}}, hair);
    }
    if (!p.ghost) {
        c.FillEllipse(s(hx - 1), s(hy - 18), s(17), s(8), Pal('r'));             // cap
        c.FillRect(s(hx - 18), s(hy - 16), s(36), std::max(1, s(3)), Pal('q'));  // its band
        c.FillRect(s(hx - 29), s(hy - 16), s(12), std::max(2, s(4)), Pal('q'));  // the peak, worn backwards
        c.FillRect(s(hx - 6), s(hy - 25), s(10), std::max(1, s(2)), Pal('o'));  // a lit seam
    }
    if (!p.back) {
        for (int ex : {hx - 1, hx + 11}) {
            c.FillEllipse(s(ex), s(hy + 2), std::max(1, s(5)), std::max(1, s(6)), Pal('Z'));
            c.FillRect(s(ex + 1), s(hy + 1), std::max(1, s(3)), std::max(1, s(4)), Pal('K'));
        }
        if (p.age >= 3) {
            c.FillPolygon({{s(hx - 14), s(hy + 10)}, {s(hx + 18), s(hy + 10)}, {s(hx + 4), s(hy + 46)}}, Pal('Z'));
        } else {
            for (int gx = -4; gx <= 14; ++gx) {  // a confident grin, higher on the right
                int gy = hy + 15 - (gx + 4) * (gx + 4) / 60 - std::max(0, gx - 10);
                c.FillRect(s(hx + gx), s(gy), std::max(1, s(1)), std::max(1, s(2)), Pal('K'));
            }
            c.FillRect(s(hx + 2), s(hy + 15), std::max(1, s(8)), std::max(1, s(2)), Pal('Z'));
            if (p.tongue) c.FillEllipse(s(hx + 6), s(hy + 19), std::max(1, s(4)), std::max(1, s(5)), Pal('r'));
        }
    }
    if (p.sparks) {
        for (auto [dx, dy] : {std::pair{-10, -8}, std::pair{10, -8}, std::pair{0, -12}, std::pair{-12, 4}, std::pair{12, 4}})
            c.ThickLine(s(X(dx)), s(p.handLy + b + dy), s(X(dx * 2)), s(p.handLy + b + dy * 2), 2, Pal('Z'));
    }
    if (p.silhouette) {
        c.Silhouette(Pal('Z'));
        return c;
    }
    c.Outline(p.ghost ? Pal('L') : Pal('K'));
    if (p.ghost) {
        TCanvas faded(size, size);
        for (int yy = 0; yy < size; ++yy)
            for (int xx = 0; xx < size; ++xx)
                if (Alpha(c.Get(xx, yy))) faded.Set(xx, yy, WithAlpha(c.Get(xx, yy), 200));
        c = faded;
    }
    // a flat floor shadow under the feet
    TCanvas out(size, size);
    out.FillEllipse(s(80), s(154), s(30), std::max(1, s(4)), Rgb(0, 0, 4, 115));
    out.Blit(c, 0, 0);
    return out;
}

TCanvas Hero(const TPose& p) { return DrawHero(p, 160, {1, 1}).Enlarged(2); }

std::vector<TCanvas> HeroCells() {
    std::vector<TCanvas> cells;
    TPose stand;
    cells.push_back(Hero(stand));                                    // 0
    TPose sway1 = stand, sway2 = stand;
    sway1.headDx = -1, sway1.handLy = 97, sway2.headDx = 1, sway2.bob = 1;
    cells.push_back(Hero(sway1));                                    // 1
    cells.push_back(Hero(sway2));                                    // 2
    TPose atCabinet = stand;
    atCabinet.back = true, atCabinet.handLx = -12, atCabinet.handLy = 84, atCabinet.handRx = 14, atCabinet.handRy = 82;
    cells.push_back(Hero(atCabinet));                                // 3
    TPose push = atCabinet;
    push.handRx = 10, push.handRy = 90;
    cells.push_back(Hero(push));                                     // 4
    TPose shrug = stand;
    shrug.pocketsOut = true, shrug.handLx = -34, shrug.handLy = 62, shrug.handRx = 34, shrug.handRy = 62;
    cells.push_back(Hero(shrug));                                    // 5
    // the run: six frames, feet off the ground in frames 2 and 5
    const int strideL[6] = {-24, -10, 6, 20, 6, -10}, liftL[6] = {154, 150, 144, 154, 148, 146};
    for (int f = 0; f < 6; ++f) {
        TPose run = stand;
        int g = (f + 3) % 6;
        run.footLx = strideL[f], run.footLy = liftL[f], run.footRx = strideL[g], run.footRy = liftL[g];
        run.handLx = -strideL[f] / 2 - 6, run.handLy = 88, run.handRx = -strideL[g] / 2 + 6, run.handRy = 88;
        run.bob = (f == 2 || f == 5) ? -4 : (f == 0 || f == 3) ? 2 : 0;
        if (f == 2 || f == 5) run.footLy -= 4, run.footRy -= 4;
        cells.push_back(Hero(run));                                  // 6-11
    }
    TPose tongue = stand;
    tongue.tongue = true, tongue.handRx = 30, tongue.handRy = 44;
    cells.push_back(Hero(tongue));                                   // 12
    for (int age = 1; age <= 3; ++age) {
        TPose old = stand;
        old.age = age;
        cells.push_back(Hero(old));                                  // 13-15
    }
    TPose ghost = stand;
    ghost.ghost = true;
    cells.push_back(Hero(ghost));                                    // 16
    cells.push_back(cells[0]);                                       // 17
    TPose laced = stand;
    laced.handLx = -2, laced.handLy = 76, laced.handRx = 4, laced.handRy = 76;
    cells.push_back(Hero(laced));                                    // 18
    TPose crack = laced;
    crack.handLx = -6, crack.handRx = 8, crack.sparks = true;
    cells.push_back(Hero(crack));                                    // 19
    cells.push_back(cells[0]);                                       // 20
    return cells;
}

// The hero at 40 % for the intro: standing, landing in a crouch, dancing with his arms up.
std::vector<TCanvas> IntroCells() {
    TPose stand, land, dance;
    land.bob = 12, land.footLx = -20, land.footRx = 20, land.handLx = -30, land.handLy = 90, land.handRx = 30,
    land.handRy = 90;
    dance.handLx = -30, dance.handLy = 20, dance.handRx = 32, dance.handRy = 24, dance.footRx = 24, dance.footRy = 146;
    std::vector<TCanvas> cells;
    for (const TPose& p : {stand, land, dance}) cells.push_back(DrawHero(p, 64, {2, 5}).Enlarged(2));
    return cells;
}

// The zoom into a minigame: one star-jump silhouette, front and back, as art, as a flat overlay, as a
// vector outline and as that outline filled.
std::vector<TCanvas> TransitionCells() {
    TPose star;
    star.handLx = -40, star.handLy = 36, star.handRx = 40, star.handRy = 36, star.footLx = -30, star.footRx = 30;
    TPose back = star;
    back.back = true;
    TPose flat = star;
    flat.silhouette = true;
    TCanvas front = DrawHero(star, 64, {2, 5}).Enlarged(2);
    TCanvas rear = DrawHero(back, 64, {2, 5}).Enlarged(2);
    TCanvas fill = DrawHero(flat, 64, {2, 5}).Enlarged(2);
    TCanvas vector(128, 128);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            if (!Alpha(fill.Get(x, y))) continue;
            bool edge = false;
            for (int d = 1; d <= 2; ++d)
                edge = edge || !Alpha(fill.Get(x - d, y)) || !Alpha(fill.Get(x + d, y)) || !Alpha(fill.Get(x, y - d)) ||
                       !Alpha(fill.Get(x, y + d));
            if (edge) vector.Set(x, y, Pal('Z'));
        }
    return {front, rear, vector, fill, fill};
}

// The regulars, seen from behind while they play (ramp art tinted dark by the engine).
std::vector<TCanvas> NpcCells() {
    std::vector<TCanvas> cells;
    for (int who = 0; who < 3; ++who)
        for (int f = 0; f < 3; ++f) {
            TCanvas c(160, 160);
            int bob = f == 1 ? 1 : 0, hand = f == 2 ? 2 : f == 1 ? -2 : 0;
            int headTop = who == 0 ? 50 + bob : who == 1 ? 56 + bob : 60 + bob;
            int shoulders = who == 1 ? 26 : who == 0 ? 14 : 16;
            int headR = who == 1 ? 13 : 12;
            int neck = headTop + headR * 2;
            c.FillEllipse(80, 154, 28, 3, Rgb(0, 0, 4, 115));
            // legs
            int legW = who == 1 ? 12 : 8;
            c.FillRect(80 - shoulders / 2 - 2, neck + 40, legW, 154 - neck - 46, Pal('3'));
            c.FillRect(80 + shoulders / 2 + 2 - legW, neck + 40, legW, 154 - neck - 46, Pal('3'));
            c.FillRect(80 - shoulders / 2 - 4, 146, legW + 4, 8, Pal('5'));
            c.FillRect(80 + shoulders / 2 - legW, who == 0 ? 142 : 146, legW + 4, 8, Pal('5'));  // the kid on tiptoe
            // body: a tapered torso (the hoodie rounder), elbows out to the controls
            int waist = shoulders - (who == 1 ? 2 : 4);
            c.FillPolygon({{80 - shoulders, neck + 4}, {80 + shoulders, neck + 4}, {80 + waist, neck + 44}, {80 - waist, neck + 44}},
                          Pal('4'));
            c.FillEllipse(80 - shoulders + 3, neck + 5, 4, 4, Pal('4'));
            c.FillEllipse(80 + shoulders - 3, neck + 5, 4, 4, Pal('4'));
            c.FillRect(80 - waist, neck + 40, waist * 2, 4, Pal('3'));  // belt line
            if (who == 1) c.FillEllipse(80, neck + 2, 16, 8, Pal('4'));  // hood
            if (who == 2) {                                              // backpack and its straps
                c.FillRect(80 - 11, neck + 8, 22, 24, Pal('3'));
                c.FillRect(80 - 11, neck + 8, 22, 2, Pal('5'));
                c.FillRect(80 - 9, neck + 2, 2, 8, Pal('3')), c.FillRect(80 + 7, neck + 2, 2, 8, Pal('3'));
            }
            for (int side : {-1, 1}) {
                int ex = 80 + side * (shoulders + 7 + (side < 0 ? hand : -hand)), ey = neck + 20 - bob;
                c.ThickLine(80 + side * (shoulders - 2), neck + 6, ex, ey, 7, Pal('4'));
                c.ThickLine(ex, ey, 80 + side * (shoulders - 4), neck + 26, 6, Pal('4'));
            }
            // head
            c.FillEllipse(80, headTop + headR, headR, headR, Pal('4'));
            if (who == 0) c.FillEllipse(80, headTop + 6, 13, 6, Pal('5'));  // cap
            if (who == 2) c.FillEllipse(86, headTop - 2, 4, 8, Pal('4'));  // ponytail
            c.Outline(Pal('0'));
            // a light rim on the top and right edges
            TCanvas rim = c;
            for (int y = 1; y < 160; ++y)
                for (int x = 0; x < 159; ++x)
                    if (Alpha(c.Get(x, y)) && c.Get(x, y) != Pal('0') && (c.Get(x + 1, y) == Pal('0') || c.Get(x, y - 1) == Pal('0')))
                        rim.Set(x, y, Pal('7'));
            cells.push_back(rim.Enlarged(2));
        }
    return cells;
}

// The chick beside the boss cabinet (drawn dimmed by the engine, so a step brighter here).
std::vector<TCanvas> ChickCells() {
    std::vector<TCanvas> cells;
    for (int holding = 0; holding < 2; ++holding) {
        TCanvas c(65, 130);
        c.FillEllipse(34, 128, 22, 2, Rgb(0, 0, 4, 115));
        c.FillRect(24, 90, 7, 34, Pal('K'));   // legs
        c.FillRect(36, 90, 7, 34, Pal('K'));
        c.FillRect(22, 122, 11, 6, Pal('Z'));  // sneakers
        c.FillRect(35, 122, 11, 6, Pal('Z'));
        c.FillRect(20, 50, 28, 44, Pal('m'));  // bomber jacket
        c.FillRect(20, 88, 28, 4, Pal('Z'));
        c.FillRect(32, 50, 2, 38, Pal('q'));
        if (holding) {
            c.ThickLine(22, 54, 14, 40, 6, Pal('m'));
            c.FillRect(11, 40, 6, 3, Pal('Z'));
            c.FillEllipse(13, 38, 3, 3, Pal('K'));
        } else {
            c.ThickLine(22, 54, 14, 70, 6, Pal('m'));
            c.ThickLine(14, 70, 22, 78, 5, Pal('m'));
            c.FillEllipse(22, 78, 3, 3, Pal('K'));
        }
        c.ThickLine(46, 54, 52, 74, 6, Pal('m'));
        c.FillEllipse(52, 77, 3, 3, Pal('K'));
        c.FillEllipse(34, 34, 11, 13, Pal('s'));   // head
        c.FillEllipse(34, 26, 12, 7, Pal('y'));    // hair
        c.FillEllipse(38, 14, 4, 8, Pal('y'));     // high ponytail
        c.FillRect(30, 33, 2, 3, Pal('K'));
        c.FillRect(38, 33, 2, 3, Pal('K'));
        c.FillRect(32, 40, 6, 1, Pal('r'));
        c.Outline(Pal('K'));
        cells.push_back(c.Enlarged(2));
    }
    return cells;
}

// Her black glove curled over the cabinet's edge: four fingers hanging down on the left, the knuckles
// catching the light, the purple cuff of her sleeve coming in from the right.
TCanvas ChickHand() {
    static const char* const kRows[10] = {
        "............", "...TTTT.Zmm.", "..TSSSSTZmmm", ".TSSSSSSZmmm", ".SSSSSSSZmmm",
        ".SKSKSKSZmm.", ".S.S.S.S....", ".S.S.S.S....", ".T.T.T.T....", "............",
    };
    TCanvas h(12, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 12; ++x)
            if (kRows[y][x] != '.') h.Set(x, y, Pal(kRows[y][x]));
    h.Outline(Pal('K'));
    return h.Enlarged(2);
}

// Her arm reaching in for the pointing scene: sleeve, white cuff, a gloved hand pointing up.
TCanvas ChickPoint() {
    TCanvas a(32, 240);
    a.FillRect(8, 64, 16, 176, Pal('m'));
    a.FillRect(20, 64, 4, 176, Pal('q'));
    a.FillRect(6, 56, 20, 10, Pal('Z'));
    a.FillRect(9, 30, 14, 28, Pal('S'));
    a.FillRect(17, 4, 6, 30, Pal('S'));
    a.FillRect(18, 4, 2, 30, Pal('T'));
    a.Outline(Pal('K'));
    return a.Enlarged(2);
}

}  // namespace

ASSET_GENERATOR(art_hero) {
    SaveImage(ctx, "media/images/arcade/pellox.png", MakeStrip(HeroCells(), 6));
    SaveImage(ctx, "media/images/intro/pellox_intro.png", MakeStrip(IntroCells()));
    SaveImage(ctx, "media/images/minigame/pellox_transition.png", MakeStrip(TransitionCells()));
    SaveImage(ctx, "media/images/arcade/npc.png", MakeStrip(NpcCells(), 3));
    SaveImage(ctx, "media/images/arcade/chick.png", MakeStrip(ChickCells()));
    SaveImage(ctx, "media/images/arcade/chick_hand.png", ChickHand());
    SaveImage(ctx, "media/images/minigame/chick_point.png", ChickPoint());
}
