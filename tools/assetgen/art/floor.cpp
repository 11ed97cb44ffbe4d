// The arcade floor and its head-up display: carpet, walls, signs, the door, the boss area's light and
// crowd, the bars of the HUD and the small marks drawn on them.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/characters.hpp"
#include "art/lettering.hpp"
#include "art/output.hpp"
#include "art/palette.hpp"
#include "art/random.hpp"

namespace {

// The lettering's top in the hall signs: their glow just fits above it, and the popups over the
// cabinets (drawn from y 128 of the screen) stay clear of their glow below.
constexpr int kHallSignY = 5;

// Carpet: plum and navy diamonds with neon confetti, darker at the back, seamless across (G2).
TCanvas Carpet() {
    TCanvas c(128, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 128; ++x) {
            bool diamond = (std::abs((x % 16) - 8) * 2 + std::abs((y % 8) - 4) * 4) < 16;
            unsigned base = diamond ? Pal('U') : Pal('N');
            c.Set(x, y, y < 6 ? Shade(base, 3, 4) : base);
        }
    TArtRandom rnd(0xCA2BE7);
    const char confetti[] = {'c', 'm', 'y', 'o'};
    for (int i = 0; i < 40; ++i) {
        int x = rnd.Range(0, 127), y = rnd.Range(2, 30), kind = rnd.Range(0, 2);
        unsigned col = Pal(confetti[rnd.Range(0, 3)]);
        auto put = [&](int dx, int dy) { c.Set((x + dx + 128) % 128, std::clamp(y + dy, 0, 31), col); };
        if (kind == 0) put(0, 0), put(1, 0), put(2, 0), put(1, -1);   // triangle
        if (kind == 1) put(0, 0), put(1, -1), put(2, 0), put(3, -1);  // zigzag
        if (kind == 2) put(0, 0), put(1, 0), put(-1, 0), put(0, 1);   // star
    }
    return c.Enlarged(2);
}

// The back wall of rows 1 and 2, behind the cabinets: panelled night-blue wall over a dark skirting.
// The gap between two cabinets (centred 12 art pixels into the tile) holds a column of small props:
// a wall lamp with its pool of light, a poster for one of the arcade's games, a vent and a socket.
TCanvas Clutter() {
    TCanvas w(76, 140, Pal('I'));
    for (int y = 0; y < 100; y += 24) w.FillRect(0, y, 76, 1, Pal('J'));
    for (int x = 38; x < 76; x += 38) w.FillRect(x, 0, 1, 100, Pal('N'));
    w.FillRect(0, 100, 76, 40, Pal('N'));
    w.FillRect(0, 100, 76, 2, Pal('J'));
    for (int y = 104; y < 140; y += 2)
        for (int x = (y / 2) % 2; x < 76; x += 2) w.Set(x, y, Pal('I'));
    const int cx = 12;
    // the lamp: a brass bracket, a shade and a soft cone of light down the wall
    for (int y = 12; y < 40; ++y)
        for (int x = cx - (y - 12) / 3; x <= cx + (y - 12) / 3; ++x) w.Blend(x, y, Rgb(255, 220, 150, 40 - (y - 12)));
    w.FillRect(cx - 1, 4, 3, 4, Pal('Y'));
    w.FillPolygon({{cx - 4, 12}, {cx - 2, 7}, {cx + 2, 7}, {cx + 4, 12}}, Pal('q'));
    w.FillRect(cx - 1, 12, 3, 1, Pal('a'));
    // the poster: a pizza and a scooter under a title band, in a thin frame
    w.FillRect(cx - 6, 44, 13, 20, Pal('K'));
    w.FillRect(cx - 5, 45, 11, 18, Pal('E'));
    w.FillRect(cx - 5, 45, 11, 3, Pal('o'));
    for (int x = cx - 4; x <= cx + 4; x += 2) w.Set(x, 46, Pal('y'));
    w.FillEllipse(cx - 1, 56, 3, 3, Pal('Y'));
    w.FillEllipse(cx - 1, 56, 2, 2, Pal('a'));
    w.Set(cx - 2, 55, Pal('r')), w.Set(cx, 57, Pal('r'));
    w.FillRect(cx + 3, 51, 2, 3, Pal('c'));
    w.Set(cx + 3, 50, Pal('Z'));
    // the vent: a grille with a dark slot between its slats
    w.FillRect(cx - 5, 72, 11, 9, Pal('S'));
    for (int y = 73; y < 80; y += 2) w.FillRect(cx - 4, y, 9, 1, Pal('K'));
    w.Frame(cx - 5, 72, 11, 9, Pal('T'));
    // the socket on the skirting, with a cable sagging down to the floor
    w.FillRect(cx - 2, 106, 5, 5, Pal('T'));
    w.Set(cx - 1, 108, Pal('K')), w.Set(cx + 1, 108, Pal('K'));
    w.ThickLine(cx, 111, cx + 2, 139, 1, Pal('K'));
    return w.Enlarged(2);
}

// The back room of row 3 and the boss area: heavy riveted panels and pipes.
TCanvas BackRoomWall() {
    TCanvas w(128, 153, Pal('I'));
    for (int px = 0; px < 128; px += 32) {
        w.FillRect(px + 2, 10, 28, 90, Pal('J'));
        w.FillRect(px + 4, 12, 24, 86, Pal('I'));
        w.FillRect(px + 2, 10, 28, 1, Pal('u'));
        for (int ry : {14, 94})
            for (int rx : {px + 6, px + 25}) w.Set(rx, ry, Pal('u'));
    }
    w.FillRect(0, 104, 128, 6, Pal('S'));
    w.FillRect(0, 104, 128, 2, Pal('T'));
    w.FillRect(0, 116, 128, 4, Pal('S'));
    w.FillRect(0, 116, 128, 1, Pal('L'));
    for (int x = 14; x < 128; x += 32) w.FillRect(x, 102, 4, 10, Pal('K'));
    w.FillRect(0, 124, 128, 29, Pal('N'));
    for (int y = 124; y < 153; y += 2)
        for (int x = (y / 2) % 2; x < 128; x += 2) w.Set(x, y, Pal('I'));
    w.FillRect(0, 0, 128, 4, Pal('K'));
    return w.Enlarged(2);
}

// Rows of heads and shoulders in front of the boss cabinet, some arms raised: a silhouette the engine
// draws near black. The back row's heads stay below the cabinet's control panel.
TCanvas Crowd() {
    TCanvas c(400, 110);
    TArtRandom rnd(0xC20CD);
    for (int row = 0; row < 3; ++row) {
        int baseY = 56 + row * 14;
        for (int x = -6 + row * 7; x < 406; x += 14 + rnd.Range(-2, 3)) {
            int y = baseY + rnd.Range(-3, 3);
            c.FillEllipse(x, y, 5, 6, Pal('k'));
            c.FillEllipse(x, y + 13, 10, 6, Pal('k'));
            c.FillRect(x - 10, y + 13, 21, 110, Pal('k'));
            if (rnd.Range(0, 5) == 0) c.ThickLine(x + 8, y + 10, x + 12, y - 12, 3, Pal('k'));
        }
    }
    return c.Enlarged(2);
}

// The HUD bars: deep navy with a faint circuit grid, opaque (the engine draws it solid).
TCanvas BarBackground() {
    TCanvas b(400, 60, Pal('k'));
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 400; ++x)
            if ((x % 8 == 0 || y % 8 == 0) && (x + y) % 2 == 0) b.Set(x, y, Pal('N'));
    b.FillRect(0, 0, 400, 1, Pal('J'));
    return b.Enlarged(2);
}

// Neon lettering on a transparent ground: a bright tube with two glow bands.
TCanvas NeonSign(const TAssetContext& ctx, int w, int h, const std::string& text, unsigned tube, int scale, int y) {
    TCanvas mask(w, h);
    Lettering(ctx).DrawCentred(mask, text, w / 2, y, {{Pal('Z')}, 0, 0, scale});
    TCanvas sign(w, h);
    for (int pass = 3; pass >= 1; --pass) {
        int radius = pass * 2;
        int alpha = pass == 1 ? 255 : pass == 2 ? 128 : 64;
        for (int yy = 0; yy < h; ++yy)
            for (int xx = 0; xx < w; ++xx) {
                if (Alpha(sign.Get(xx, yy)) >= alpha) continue;
                bool near = false;
                for (int dy = -radius; dy <= radius && !near; ++dy)
                    for (int dx = -radius; dx <= radius && !near; ++dx)
                        near = dx * dx + dy * dy <= radius * radius && Alpha(mask.Get(xx + dx, yy + dy)) > 0;
                if (near) sign.Set(xx, yy, WithAlpha(tube, alpha));
            }
    }
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx)
            if (Alpha(mask.Get(xx, yy)) > 0) sign.Set(xx, yy, Mix(tube, Pal('Z'), 160));
    return sign;
}

TCanvas Door(const TAssetContext& ctx, bool open) {
    TCanvas d(120, 362);
    d.FillRect(4, 0, 112, 362, Pal('K'));
    d.FillRect(8, 4, 104, 358, Pal('S'));
    if (open) {
        d.FillRect(16, 20, 88, 342, Pal('k'));
        for (int i = 0; i < 6; ++i) d.FillRect(16, 362 - 40 - i * 40, 88, 40, Rgb(120 - i * 18, 8, 12, 255));
        d.FillPolygon({{16, 362}, {104, 362}, {120, 340}, {0, 340}}, Rgb(160, 16, 20, 120));
    } else {
        d.FillRect(14, 18, 92, 340, Pal('T'));
        d.FillRect(14, 18, 92, 2, Pal('L'));
        d.FillRect(104, 18, 2, 340, Pal('L'));
        for (int y = 30; y < 350; y += 40)
            for (int x : {20, 98}) d.FillRect(x, y, 2, 2, Pal('L'));
        d.FillRect(92, 190, 8, 16, Pal('K'));
        d.FillRect(94, 192, 4, 12, Pal('Y'));
        // the warning panel in the box the engine covers until the hero bumps the door
        d.FillRect(38, 90, 44, 182, Pal('K'));
        for (int y = 92; y < 270; ++y)
            for (int x = 40; x < 80; ++x) d.Set(x, y, ((x + y) / 6) % 2 ? Pal('y') : Pal('K'));
        d.FillRect(44, 104, 32, 154, Pal('K'));
        std::string word = "WARNING";
        for (size_t i = 0; i < word.size(); ++i)
            Lettering(ctx).DrawCentred(d, std::string(1, word[i]), 60, 110 + int(i) * 21, {{Pal('y')}, 0, 0, 2});
    }
    d.FillEllipse(60, 10, 5, 5, Pal('r'));  // the red lamp
    d.FillEllipse(61, 9, 2, 2, Pal('o'));
    return d;
}

// An additive cone of light, narrow at the top and wide at the floor, fading downward.
TCanvas Spotlight() {
    TCanvas s(400, 395);
    for (int y = 0; y < 395; ++y) {
        int half = 30 + (200 - 30) * y / 394;
        for (int x = 0; x < 400; ++x) {
            int dx = std::abs(x - 200);
            if (dx > half) continue;
            int edge = std::min(255, (half - dx) * 255 / std::max(1, half / 3));
            int fade = 255 - 200 * y / 394;
            s.Set(x, y, Rgb(255, 255, 255, edge * fade / 255 * 3 / 4));
        }
    }
    return s;
}

TCanvas SoftEllipse(int w, int h, unsigned colour, int maxAlpha) {
    TCanvas e(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double ex = (x - w / 2 + 0.5) / (w / 2.0), ey = (y - h / 2 + 0.5) / (h / 2.0);
            double r = ex * ex + ey * ey;
            if (r < 1) e.Set(x, y, WithAlpha(colour, int(std::floor(maxAlpha * (1 - r) + 0.5))));
        }
    return e;
}

// The shadow a cabinet casts on the wall to its left.
TCanvas CabinetShadow() {
    TCanvas s(70, 150);
    s.FillPolygon({{6, 6}, {58, 0}, {58, 150}, {0, 150}}, Rgb(0, 0, 4, 115));
    return s.Enlarged(2);
}

// A chunky arrow pointing down (turned for other directions by the callers), with a dark outline.
TCanvas ArrowDown(int w, int h, unsigned fill, unsigned lit) {
    TCanvas a(w, h);
    int shaft = w / 3;
    a.FillRect((w - shaft) / 2, 1, shaft, h / 2, fill);
    a.FillPolygon({{1, h / 2}, {w - 2, h / 2}, {w / 2 - 1, h - 2}, {w / 2, h - 2}}, fill);
    a.FillRect((w - shaft) / 2 + shaft - 2, 1, 2, h / 2, lit);
    a.Outline(Pal('K'));
    return a;
}

TCanvas Blinker(const TCanvas& a, int dx, int dy) {
    TCanvas cell1(a.Width(), a.Height());
    cell1.Blit(a, dx, dy);
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (Alpha(cell1.Get(x, y)) && cell1.Get(x, y) != Pal('K')) cell1.Set(x, y, Mix(cell1.Get(x, y), Pal('Z'), 70));
    return MakeStrip({a, cell1});
}

// The tall "exit right" arrow beside the last cabinet of a finished row.
TCanvas ArrowRight(unsigned fill, unsigned lit) {
    TCanvas a(15, 30);
    a.FillRect(1, 11, 7, 8, fill);
    a.FillPolygon({{7, 2}, {13, 15}, {7, 27}}, fill);
    a.FillRect(1, 11, 7, 1, lit);
    a.Line(7, 2, 13, 15, lit);
    a.Outline(Pal('K'));
    return a;
}

TCanvas Tokens() {
    std::vector<TCanvas> cells;
    const char rims[5] = {'c', 'g', 'o', 'r', 'm'};
    for (int k = 0; k < 5; ++k) cells.push_back(Token(33, Pal(rims[k]), k < 4 ? k + 1 : 0).Enlarged(2));
    for (int k = 0; k < 5; ++k) {
        TCanvas grey = cells[size_t(k)];
        for (int y = 0; y < grey.Height(); ++y)
            for (int x = 0; x < grey.Width(); ++x) {
                unsigned c = grey.Get(x, y);
                if (!Alpha(c)) continue;
                int l = (Red(c) * 299 + Green(c) * 587 + Blue(c) * 114) / 1000;
                static const char ramp[] = "01234567";
                grey.Set(x, y, Pal(ramp[std::clamp((l - 16) / 32, 0, 7)]));
            }
        cells.push_back(grey);
    }
    return MakeStrip(cells);
}

TCanvas AwardBorder() {
    TCanvas front(80, 80);
    front.FillRect(0, 0, 80, 80, Pal('5'));
    front.FillRect(0, 0, 80, 2, Pal('7'));
    front.FillRect(78, 0, 2, 80, Pal('7'));
    front.FillRect(0, 78, 80, 2, Pal('3'));
    front.FillRect(8, 10, 64, 60, Pal('3'));
    for (int y = 12; y < 68; ++y)
        for (int x = 10; x < 70; ++x) front.Set(x, y, 0);
    TCanvas shadow(80, 80);
    shadow.FillRect(2, 4, 78, 76, Pal('4'));
    for (int y = 14; y < 70; ++y)
        for (int x = 12; x < 70; ++x) shadow.Set(x, y, 0);
    return MakeStrip({front, shadow});
}

TCanvas Static() {
    std::vector<TCanvas> cells;
    for (int i = 0; i < 25; ++i) {
        TArtRandom rnd(0x57A7 + uint64_t(i));
        TCanvas s(20, 56);
        for (int y = 0; y < 56; y += 2)
            for (int x = 0; x < 20; x += 2) {
                static const char ramp[] = "1234567";
                s.FillRect(x, y, 2, 2, Pal(ramp[rnd.Range(0, 6)]));
            }
        cells.push_back(s);
    }
    return MakeStrip(cells);
}

TCanvas Dollar() {
    TCanvas d(32, 16);
    d.FillRect(0, 0, 32, 16, Pal('K'));
    d.FillRect(1, 1, 30, 14, Pal('g'));
    d.Frame(2, 2, 28, 12, Pal('w'));
    d.FillEllipse(16, 8, 4, 4, Pal('d'));
    d.FillEllipse(16, 8, 2, 2, Pal('y'));
    d.FillRect(5, 6, 3, 4, Pal('d'));
    d.FillRect(24, 6, 3, 4, Pal('d'));
    return d.Enlarged(2);
}

TCanvas EscKeys(const TAssetContext& ctx) {
    std::vector<TCanvas> cells;
    for (const char* label : {"ESC", "P"}) {
        TCanvas k(32, 32);
        k.FillRect(1, 2, 30, 29, Pal('S'));
        k.FillRect(3, 3, 26, 22, Pal('T'));
        k.FillRect(5, 4, 22, 18, Pal('L'));
        k.FillRect(5, 4, 22, 1, Pal('Z'));
        k.Frame(0, 1, 32, 31, Pal('K'));
        TArcadeLettering const& f = Lettering(ctx);
        if (std::string(label) == "P")
            f.DrawCentred(k, label, 16, 9, {{Pal('u')}, 0, 0, 1});
        else {
            // three letters do not fit at full width: drawn with one column less between them
            f.Draw(k, "E", 5, 9, {{Pal('u')}, 0, 0, 1});
            f.Draw(k, "S", 12, 9, {{Pal('u')}, 0, 0, 1});
            f.Draw(k, "C", 20, 9, {{Pal('u')}, 0, 0, 1});
        }
        cells.push_back(k);
    }
    return MakeStrip(cells);
}

// The new-row and time-bonus backdrop as a quarter: night blue with neon frame lines near the edges.
TCanvas RowFrame() {
    TCanvas q(400, 198, Rgb(0, 0, 8));
    for (int y = 0; y < 198; y += 2)
        for (int x = 0; x < 400; x += 2)
            if (((x + y) / 2) % 2 == 0 && y > 170) q.FillRect(x, y, 2, 2, Pal('N'));
    q.FillRect(8, 8, 392, 4, Pal('J'));
    q.FillRect(8, 8, 4, 190, Pal('J'));
    q.FillRect(16, 16, 384, 2, Pal('c'));
    q.FillRect(16, 16, 2, 182, Pal('c'));
    q.FillRect(24, 22, 376, 2, Pal('m'));
    q.FillRect(24, 22, 2, 176, Pal('m'));
    return q;
}

TCanvas Connector() {
    TCanvas c(152, 12);
    c.FillRect(0, 3, 152, 6, Pal('S'));
    c.FillRect(0, 3, 152, 1, Pal('L'));
    c.FillRect(0, 8, 152, 1, Pal('K'));
    for (int x : {30, 76, 122}) {
        c.FillRect(x - 8, 0, 16, 12, Pal('K'));
        c.FillRect(x - 7, 1, 14, 10, Pal('T'));
        c.FillRect(x - 3, 4, 6, 4, Pal('K'));
    }
    return c.Enlarged(2);
}

TCanvas CheckeredFlag() {
    TCanvas f(16, 12);
    f.FillRect(0, 0, 2, 12, Pal('X'));
    for (int y = 0; y < 8; ++y)
        for (int x = 2; x < 16; ++x) f.Set(x, y, ((x / 2 + y / 2) % 2) ? Pal('K') : Pal('Z'));
    f.Set(15, 0, 0), f.Set(15, 7, 0);
    return f;
}

}  // namespace

ASSET_GENERATOR(art_floor) {
    const std::string a = "media/images/arcade/";
    TCanvas shim(16, 4);
    for (int y = 0; y < 4; ++y) shim.FillRect(0, y, 16, 1, Pal("KcJK"[y]));
    SaveImage(ctx, a + "shim.png", shim.Enlarged(2));
    SaveImage(ctx, a + "floor3.png", Carpet());
    SaveImage(ctx, a + "clutter.png", Clutter());
    SaveImage(ctx, a + "wall.png", BackRoomWall());
    SaveImage(ctx, a + "crowd.png", Crowd());
    SaveImage(ctx, a + "bkg_bottom.png", BarBackground());
    SaveImage(ctx, a + "door.png", MakeStrip({Door(ctx, false), Door(ctx, true)}));
    SaveImage(ctx, a + "sign_darevi_zuvuzo.png", NeonSign(ctx, 400, 48, "DAREVI ZUVUZO", Pal('m'), 2, kHallSignY));
    SaveImage(ctx, a + "sign_row2.png", NeonSign(ctx, 400, 48, "BACK ROOM", Pal('c'), 2, kHallSignY));
    SaveImage(ctx, a + "boss_spotlight.png", Spotlight());
    TCanvas shade(240, 1);
    for (int x = 0; x < 240; ++x) shade.Set(x, 0, Rgb(0, 0, 0, 255 - 255 * std::min(8, x / 30) / 8));
    SaveImage(ctx, a + "boss_bkg_shade.png", shade);
    SaveImage(ctx, a + "boss_spotlight_floor.png", SoftEllipse(400, 80, Pal('k'), 255));
    SaveImage(ctx, a + "boss_sign_left.png", NeonSign(ctx, 200, 96, "FINAL", Pal('r'), 4, 34));
    SaveImage(ctx, a + "boss_sign_right.png", NeonSign(ctx, 200, 96, "BOSS", Pal('r'), 4, 34));
    SaveImage(ctx, a + "cabinet_bkg.png", CabinetShadow());
    TCanvas small(20, 12);
    small.FillEllipse(10, 6, 9, 4, Pal('5'));
    small.FillEllipse(11, 5, 6, 2, Pal('7'));
    small.FillRect(1, 7, 18, 2, Pal('3'));
    small.Outline(Pal('0'));
    SaveImage(ctx, a + "token_small.png", small);
    TCanvas select = ArrowDown(12, 8, Pal('6'), Pal('7'));
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 12; ++x)
            if (select.Get(x, y) == Pal('K')) select.Set(x, y, Pal('0'));
    SaveImage(ctx, a + "token_select_arrow.png", select.Enlarged(2));
    SaveImage(ctx, a + "vrs.png", VirusFace(32, 28, 0, VirusRamp()).Enlarged(2));
    SaveImage(ctx, a + "dollar.png", Dollar());
    TCanvas halo(28, 8);
    halo.Ring(14, 4, 12, 3, 2, Pal('y'));
    halo.FillRect(2, 5, 24, 1, 0);
    halo.Ring(14, 4, 12, 3, 1, Pal('a'));
    halo.Ring(14, 3, 12, 3, 1, Pal('y'));
    SaveImage(ctx, a + "halo.png", halo.Enlarged(2));
    SaveImage(ctx, a + "glow.png", SoftEllipse(128, 128, Pal('Z'), 200));
    SaveImage(ctx, a + "hud_pixel.png", TCanvas(6, 6, Pal('Z')));
    SaveImage(ctx, a + "row_frame.png", RowFrame());
    SaveImage(ctx, a + "connector.png", Connector());
    SaveImage(ctx, a + "checkered_flag.png", CheckeredFlag());
    SaveImage(ctx, a + "esc.png", EscKeys(ctx));
    SaveImage(ctx, a + "boss_border.png", AwardBorder());
    SaveImage(ctx, a + "token.png", Tokens());
    SaveImage(ctx, a + "transition_arrow.png", Blinker(ArrowRight(Pal('o'), Pal('y')).Enlarged(2), 2, 0));
    SaveImage(ctx, a + "token_arrow.png", Blinker(ArrowDown(24, 24, Pal('a'), Pal('y')).Enlarged(2), 0, 2));
    SaveImage(ctx, a + "token_arrow_sm.png", Blinker(ArrowDown(12, 12, Pal('a'), Pal('y')).Enlarged(2), 0, 2));
    TCanvas vrsArrow = ArrowDown(24, 24, Pal('v'), Pal('w'));
    vrsArrow.FillRect(9, 4, 2, 3, Pal('Z')), vrsArrow.FillRect(13, 4, 2, 3, Pal('Z'));
    vrsArrow.Set(10, 6, Pal('K')), vrsArrow.Set(14, 6, Pal('K'));
    SaveImage(ctx, a + "vrs_arrow.png", Blinker(vrsArrow.Enlarged(2), 0, 2));
    SaveImage(ctx, a + "static.png", Static());
}
