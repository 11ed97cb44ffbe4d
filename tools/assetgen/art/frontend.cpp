// The front end and the minigame scenes' shared pictures: the intro's maker logo and mascot, the game
// logo, the star-field ball, menu pictures, the small icons, trophies and explosions.
#include <algorithm>
#include <cmath>
#include <string>

#include "art/characters.hpp"
#include "art/lettering.hpp"
#include "art/output.hpp"
#include "art/palette.hpp"

namespace {

// A white light disc with a smooth edge and a faint four-point sparkle (the engine filters and tints it).
TCanvas Light(int size, int solid, int fade, int sparkle) {
    TCanvas b(size, size);
    int c = size / 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            double d = std::sqrt(double((x - c) * (x - c) + (y - c) * (y - c)));
            int a = 0;
            if (d <= solid) a = 255;
            else if (d < fade) a = int(std::floor(255 * (fade - d) / (fade - solid) + 0.5));
            int ax = std::abs(x - c), ay = std::abs(y - c);
            if (sparkle && (ax <= 1 || ay <= 1) && std::max(ax, ay) < sparkle)
                a = std::max(a, 90 * (sparkle - std::max(ax, ay)) / sparkle);
            if (a > 0) b.Set(x, y, Rgb(255, 255, 255, a));
        }
    return b;
}

// The maker's mascot: a round jelly blob with two eye stalks (ramp art, tinted red).
TCanvas Gribble() {
    TCanvas g(32, 32);
    g.FillEllipse(16, 21, 13, 10, Pal('5'));
    g.FillEllipse(19, 18, 7, 5, Pal('6'));
    g.FillEllipse(21, 16, 2, 2, Pal('7'));
    g.FillRect(1, 28, 30, 3, Pal('3'));
    g.ThickLine(11, 12, 8, 4, 2, Pal('5'));
    g.ThickLine(21, 12, 24, 4, 2, Pal('5'));
    for (int ex : {8, 24}) {
        g.FillEllipse(ex, 4, 3, 3, Pal('7'));
        g.FillRect(ex, 4, 2, 2, Pal('0'));
    }
    g.FillRect(12, 24, 8, 2, Pal('1'));
    g.Outline(Pal('0'));
    return g.Enlarged(2);
}

// The maker's logo, with the intro's red line (154x6 of (173,7,46)) across its centre.
TCanvas MakerLogo(const TAssetContext& ctx) {
    TCanvas l(256, 128);
    Lettering(ctx).DrawCentred(l, "VONTARO", 128, 26, {{Pal('Z'), Pal('Z'), Pal('6'), Pal('5'), Pal('5'), Pal('4'), Pal('4')}, Pal('K'), 0, 4});
    l.FillRect(51, 61, 154, 6, Rgb(173, 7, 46));
    Lettering(ctx).DrawCentred(l, "GAMES", 128, 80, {{Pal('c')}, Pal('K'), 0, 2});
    return l;
}

// The game's wordmark on an art grid of g pixels: banded letters, a dark outline and an extrusion.
TCanvas Wordmark(const TAssetContext& ctx, int artW, int artH, int grid, bool ribbon) {
    TCanvas art(artW, artH);
    const std::vector<unsigned> bands = {Pal('y'), Pal('y'), Pal('a'), Pal('o'), Pal('o'), Pal('r'), Pal('r')};
    TCanvas word(artW, artH);
    Lettering(ctx).DrawCentred(word, "QUARXEL", artW / 2, ribbon ? 6 : (artH - 14) / 2, {bands, 0, 0, 2});
    TCanvas extrude = word;
    extrude.Silhouette(Pal('P'));
    art.Blit(extrude, -2, 2);
    art.Blit(extrude, -1, 1);
    art.Blit(word, 0, 0);
    art.Outline(Pal('K'));
    if (ribbon) {
        // the ribbon's slogan in two lines, too long for one at the glyphs' size
        art.FillRect(4, 27, artW - 8, 23, Pal('P'));
        art.Frame(4, 27, artW - 8, 23, Pal('c'));
        Lettering(ctx).DrawCentred(art, "CATCH THE", artW / 2, 29, {{Pal('c')}, 0, 0, 1});
        Lettering(ctx).DrawCentred(art, "VIDEO VIRUS!", artW / 2, 39, {{Pal('Z')}, 0, 0, 1});
        for (auto [sx, sy] : {std::pair{8, 4}, std::pair{artW - 8, 8}, std::pair{8, 22}}) {
            art.FillRect(sx - 2, sy, 5, 1, Pal('Z'));
            art.FillRect(sx, sy - 2, 1, 5, Pal('Z'));
        }
    }
    return art.Enlarged(grid);
}

TCanvas ScanlineSplash() {
    TCanvas s(800, 600);
    for (int y = 1; y < 600; y += 2) s.FillRect(0, y, 800, 1, Pal('k'));
    return s;
}

// A trophy cup in gold for the AWESOME and all-perfect scenes.
TCanvas Trophy() {
    TCanvas t(18, 20);
    t.FillRect(3, 1, 12, 8, Pal('a'));
    t.FillEllipse(9, 8, 6, 4, Pal('a'));
    t.FillRect(11, 1, 3, 9, Pal('y'));
    t.Frame(0, 2, 4, 5, Pal('Y'));
    t.Frame(14, 2, 4, 5, Pal('Y'));
    t.FillRect(8, 12, 2, 4, Pal('Y'));
    t.FillRect(4, 16, 10, 3, Pal('X'));
    t.FillRect(5, 17, 8, 1, Pal('Y'));
    t.Set(12, 2, Pal('Z'));
    t.Outline(Pal('K'));
    return t.Crop(0, 0, 18, 20);
}

// A cage that drops over the life marker in the lose scene.
TCanvas Cage() {
    TCanvas c(16, 18);
    c.FillRect(2, 0, 12, 2, Pal('T'));
    c.FillRect(7, 0, 2, 1, Pal('L'));
    for (int x = 1; x < 16; x += 3) c.FillRect(x, 2, 1, 14, Pal('L'));
    c.FillRect(0, 15, 16, 3, Pal('T'));
    c.FillRect(0, 2, 16, 1, Pal('T'));
    return c;
}

// The counter bar's tick: a white chevron with a dark edge.
TCanvas CounterPoint() {
    TCanvas p(16, 18);
    p.FillPolygon({{8, 16}, {2, 4}, {14, 4}}, Pal('Z'));
    p.FillRect(6, 0, 4, 5, Pal('Z'));
    p.Outline(Pal('K'));
    return p;
}

// An explosion of n pixels a side: a burst of rays, then a broken ring (ramp art).
TCanvas Explosion(int n) {
    TCanvas burst(n, n), ring(n, n);
    int c = n / 2;
    for (int i = 0; i < 8; ++i) {
        static const int dx[8] = {0, 1, 1, 1, 0, -1, -1, -1}, dy[8] = {-1, -1, 0, 1, 1, 1, 0, -1};
        int len = i % 2 ? c * 2 / 3 : c - 1;
        for (int k = 1; k <= len; ++k) burst.Set(c + dx[i] * k - (dx[i] > 0), c + dy[i] * k - (dy[i] > 0), Pal(k < len ? '7' : '5'));
    }
    burst.FillRect(c - 1, c - 1, 2, 2, Pal('7'));
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            int d2 = (2 * x - n + 1) * (2 * x - n + 1) + (2 * y - n + 1) * (2 * y - n + 1);
            int r = n - 2;
            if (d2 <= r * r && d2 >= (r - 4) * (r - 4) && ((x + y) % 3) != 0) ring.Set(x, y, Pal((x + y) % 2 ? '7' : '5'));
        }
    return MakeStrip({burst, ring});
}

// The gold rosette with a white check that marks a finished cabinet.
TCanvas Completed() {
    TCanvas r(28, 24);
    std::vector<std::pair<int, int>> star;
    for (int i = 0; i < 16; ++i) {
        double a = i * 3.14159265358979 / 8;
        int rad = i % 2 ? 8 : 11;
        star.push_back({14 + int(std::lround(std::sin(a) * rad)), 12 - int(std::lround(std::cos(a) * rad))});
    }
    r.FillPolygon(star, Pal('o'));
    r.FillEllipse(14, 12, 7, 7, Pal('a'));
    r.FillEllipse(15, 11, 5, 5, Pal('y'));
    r.ThickLine(10, 12, 13, 15, 2, Pal('Z'));
    r.ThickLine(13, 15, 19, 8, 2, Pal('Z'));
    r.Outline(Pal('K'));
    return r;
}

// The hero's head as a one-up icon.
TCanvas LifeMarker() {
    TCanvas h(12, 12);
    h.FillEllipse(6, 7, 4, 4, Pal('s'));
    h.FillRect(2, 2, 8, 3, Pal('h'));
    h.FillRect(3, 1, 6, 2, Pal('r'));
    h.FillRect(1, 3, 3, 1, Pal('q'));
    h.Set(5, 7, Pal('K')), h.Set(8, 7, Pal('K'));
    h.FillRect(5, 9, 3, 1, Pal('K'));
    h.Outline(Pal('K'));
    return h;
}

// A bold question mark (ramp art).
TCanvas Question() {
    TCanvas q(12, 14);
    q.FillRect(2, 1, 8, 2, Pal('7'));
    q.FillRect(1, 2, 3, 3, Pal('7'));
    q.FillRect(8, 2, 3, 4, Pal('7'));
    q.FillRect(5, 6, 4, 2, Pal('7'));
    q.FillRect(5, 8, 3, 2, Pal('6'));
    q.FillRect(5, 11, 3, 2, Pal('7'));
    q.Outline(Pal('0'));
    return q;
}

// An arrow pointing right (ramp art), the menus' selection mark.
TCanvas SelectArrow() {
    TCanvas a(16, 14);
    a.FillRect(1, 5, 7, 4, Pal('6'));
    a.FillPolygon({{7, 1}, {14, 7}, {7, 12}}, Pal('7'));
    a.Outline(Pal('0'));
    return a;
}

// The small cabinet icon: unlit, won, won twice and three times, and lit (ramp art).
TCanvas CabinetDiagram(const TAssetContext& ctx) {
    std::vector<TCanvas> cells;
    for (int k = 0; k < 5; ++k) {
        TCanvas c(22, 32);
        unsigned body = k == 4 ? Pal('5') : Pal('T');
        if (k == 0) {
            c.Frame(2, 1, 18, 30, body);
            c.Frame(5, 7, 12, 10, body);
        } else {
            c.FillRect(2, 1, 18, 30, body);
            c.FillRect(2, 1, 18, 5, k == 4 ? Pal('7') : Pal('L'));
            c.FillRect(5, 7, 12, 10, k == 4 ? Pal('7') : Pal('Z'));
            c.FillRect(4, 19, 14, 3, k == 4 ? Pal('3') : Pal('S'));
            if (k == 2 || k == 3)
                Lettering(ctx).DrawCentred(c, k == 2 ? "x2" : "x3", 11, 8, {{k == 2 ? Pal('y') : Pal('o')}, 0, 0, 1});
            c.Outline(k == 4 ? Pal('0') : Pal('K'));
        }
        cells.push_back(c.Crop(0, 0, 22, 32));
    }
    return MakeStrip(cells);
}

// A clock flare: a soft white star (filtered by the engine, tinted red).
TCanvas Flare() {
    TCanvas f(128, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 128; ++x) {
            double ex = (x - 63.5) / 64.0, ey = (y - 31.5) / 32.0;
            double r = std::sqrt(ex * ex + ey * ey);
            double streak = std::max(0.0, 1 - std::abs(ey) * 8) * std::max(0.0, 1 - std::abs(ex));
            double a = std::max(r < 1 ? (1 - r) * (1 - r) : 0.0, streak);
            if (a > 0) f.Set(x, y, Rgb(255, 255, 255, int(std::floor(255 * a + 0.5))));
        }
    return f;
}

}  // namespace

ASSET_GENERATOR(art_frontend) {
    const std::string i = "media/images/";
    SaveImage(ctx, i + "common/pixel.png", TCanvas(1, 1, Pal('Z')));
    SaveImage(ctx, i + "common/select_arrow.png", SelectArrow());
    SaveImage(ctx, i + "common/life_marker.png", LifeMarker());
    SaveImage(ctx, i + "common/vrs_screen.png", VirusFace(48, 40, 0, VirusRamp()).Enlarged(2));
    SaveImage(ctx, i + "common/award_question.png", Question());
    SaveImage(ctx, i + "common/cabinet_diagram.png", CabinetDiagram(ctx));
    SaveImage(ctx, i + "minigame/trophy.png", Trophy());
    SaveImage(ctx, i + "minigame/cage.png", Cage());
    SaveImage(ctx, i + "minigame/flare.png", Flare());
    SaveImage(ctx, i + "minigame/counter_point.png", CounterPoint());
    SaveImage(ctx, i + "minigame/explosion8.png", Explosion(8));
    SaveImage(ctx, i + "minigame/explosion12.png", Explosion(12));
    SaveImage(ctx, i + "minigame/explosion16.png", Explosion(16));
    SaveImage(ctx, i + "cabinet/completed.png", Completed());
    SaveImage(ctx, i + "intro/gribble.png", Gribble());
    SaveImage(ctx, i + "intro/vontaro_logo.png", MakerLogo(ctx));
    SaveImage(ctx, i + "intro/logo_clean.png", Wordmark(ctx, 110, 40, 4, false));
    SaveImage(ctx, i + "intro/logo.png", Wordmark(ctx, 120, 52, 5, true));
    SaveImage(ctx, i + "intro/scanline_splash.png", ScanlineSplash());
    SaveImage(ctx, i + "intro/ball.png", Light(128, 12, 40, 60));
}
