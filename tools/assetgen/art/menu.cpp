// The menu screens' pictures: the special marquees, the main-menu pictures, the scoreboard flames and
// the thanks screen's wave.
#include <cmath>

#include "art/lettering.hpp"
#include "art/marquee.hpp"
#include "art/output.hpp"
#include "art/palette.hpp"

namespace {

// 0 mystery mix, 1 empty slot (both ramp art), 2-4 keycaps for PLAY, BACK and UNDO, 5 unused.
TCanvas OtherMarquees(const TAssetContext& ctx) {
    std::vector<TCanvas> cells;
    TCanvas mystery(100, 30, Pal('5'));
    mystery.Frame(0, 0, 100, 30, Pal('1'));
    mystery.Frame(1, 1, 98, 28, Pal('7'));
    // The braces fill TLetteringStyle in field order: rowFill {'7'}, outline '1', shadow '3' and
    // scale 2, giving three large question marks.
    for (int x : {22, 50, 78}) Lettering(ctx).DrawCentred(mystery, "?", x, 8, {{Pal('7')}, Pal('1'), Pal('3'), 2});
    cells.push_back(mystery);
    TCanvas empty(100, 30, Pal('3'));
    empty.Frame(0, 0, 100, 30, Pal('1'));
    empty.Frame(2, 2, 96, 26, Pal('1'));
    cells.push_back(empty);
    for (int tool = 0; tool < 3; ++tool) {
        TCanvas k(100, 30);
        k.FillRect(0, 0, 100, 30, Pal('K'));
        k.FillRect(1, 1, 98, 28, Pal('S'));
        // The face stops at row 23, so rows 24-28 keep the darker 'S' as the key's lower lip.
        k.FillRect(2, 2, 96, 22, tool == 0 ? Pal('g') : tool == 1 ? Pal('b') : Pal('o'));
        k.FillRect(2, 2, 96, 2, Pal('Z'));
        const char* label = tool == 0 ? "PLAY" : tool == 1 ? "BACK" : "UNDO";
        // Centred at 56 rather than 50 to leave the left part of the key for the tool's icon; it
        // is drawn at scale 1 with no shadow.
        Lettering(ctx).DrawCentred(k, label, 56, 9, {{Pal('Z')}, Pal('K'), 0, 1});
        if (tool == 0) k.FillPolygon({{16, 7}, {26, 13}, {16, 19}}, Pal('Z'));
        if (tool == 1) {
            k.FillPolygon({{14, 13}, {21, 7}, {21, 19}}, Pal('Z'));
            k.FillRect(21, 11, 7, 4, Pal('Z'));
        }
        if (tool == 2) {
            // The undo icon is a ring whose lower-left part is then painted over in the face
            // colour, leaving an arc, with an arrowhead added at its open end.
            k.Ring(22, 14, 6, 6, 2, Pal('Z'));
            k.FillRect(16, 14, 7, 7, Pal('o'));
            k.FillPolygon({{14, 13}, {20, 13}, {17, 18}}, Pal('Z'));
        }
        k.Outline(Pal('K'));
        cells.push_back(k);
    }
    // Cell 5 is a copy of the empty slot, so the strip has six cells.
    cells.push_back(empty);
    return MakeStrip(cells);
}

// Main-menu pictures, 16x16 each: joystick, treasure chest, trophy, open manual, cog, globe, exit door.
TCanvas MainMenu() {
    std::vector<TCanvas> cells;
    // The single canvas c is replaced with a fresh 16x16 canvas before each picture is drawn.
    TCanvas c(16, 16);
    c.FillRect(2, 11, 12, 4, Pal('S'));
    c.FillRect(2, 11, 12, 1, Pal('T'));
    c.FillRect(7, 4, 2, 8, Pal('L'));
    c.FillEllipse(8, 4, 3, 3, Pal('r'));
    c.Set(9, 3, Pal('Z'));
    c.FillRect(11, 12, 2, 1, Pal('y'));
    cells.push_back(c);
    c = TCanvas(16, 16);
    c.FillRect(1, 4, 14, 4, Pal('X'));
    c.FillRect(1, 8, 14, 7, Pal('W'));
    c.FillRect(1, 7, 14, 2, Pal('Y'));
    c.FillRect(7, 7, 2, 4, Pal('a'));
    c.FillRect(3, 3, 10, 1, Pal('y'));
    cells.push_back(c);
    c = TCanvas(16, 16);
    c.FillRect(4, 1, 8, 6, Pal('a'));
    c.FillEllipse(8, 7, 4, 3, Pal('a'));
    c.FillRect(1, 2, 3, 1, Pal('Y')), c.FillRect(12, 2, 3, 1, Pal('Y'));
    c.FillRect(1, 2, 1, 4, Pal('Y')), c.FillRect(14, 2, 1, 4, Pal('Y'));
    c.FillRect(7, 10, 2, 3, Pal('Y'));
    c.FillRect(4, 13, 8, 2, Pal('X'));
    c.Set(10, 2, Pal('Z'));
    cells.push_back(c);
    c = TCanvas(16, 16);
    c.FillPolygon({{1, 3}, {7, 4}, {7, 14}, {1, 13}}, Pal('Z'));
    c.FillPolygon({{9, 4}, {15, 3}, {15, 13}, {9, 14}}, Pal('L'));
    c.FillRect(7, 4, 2, 11, Pal('r'));
    for (int y = 6; y < 12; y += 2) c.FillRect(2, y, 4, 1, Pal('T')), c.FillRect(10, y, 4, 1, Pal('T'));
    cells.push_back(c);
    c = TCanvas(16, 16);
    for (int i = 0; i < 8; ++i) {
        // Eight cog teeth, one every 45 degrees at radius 6, each a 3x3 square centred on its
        // point, hence the -1.
        double a = i * 3.14159265358979 / 4;
        c.FillRect(8 + int(std::lround(std::cos(a) * 6)) - 1, 8 + int(std::lround(std::sin(a) * 6)) - 1, 3, 3, Pal('T'));
    }
    c.FillEllipse(8, 8, 5, 5, Pal('L'));
    // Writes 0 over a radius-2 disc at the centre, which the loop below then covers again pixel by
    // pixel (distance squared at most 4).
    c.FillEllipse(8, 8, 2, 2, 0);
    for (int y = 6; y <= 10; ++y)
        for (int x = 6; x <= 10; ++x)
            if ((x - 8) * (x - 8) + (y - 8) * (y - 8) <= 4) c.Set(x, y, 0);
    cells.push_back(c);
    c = TCanvas(16, 16);
    c.FillEllipse(8, 8, 6, 6, Pal('b'));
    c.FillEllipse(6, 6, 2, 3, Pal('g'));
    c.FillEllipse(10, 10, 3, 2, Pal('g'));
    c.FillRect(2, 8, 13, 1, Pal('c'));
    c.FillRect(8, 2, 1, 13, Pal('c'));
    cells.push_back(c);
    c = TCanvas(16, 16);
    c.FillRect(3, 1, 10, 14, Pal('X'));
    c.FillRect(4, 2, 8, 13, Pal('k'));
    c.FillPolygon({{4, 2}, {10, 4}, {10, 15}, {4, 15}}, Pal('W'));
    c.Set(9, 9, Pal('a'));
    c.FillRect(0, 15, 16, 1, Pal('T'));
    cells.push_back(c);
    // Each cell is outlined only after all of its shapes are drawn, so the outline follows the
    // combined silhouette.
    for (auto& cell : cells) cell.Outline(Pal('K'));
    return MakeStrip(cells);
}

// Two flames in the red ramp, flickering.
TCanvas Fire() {
    std::vector<TCanvas> cells;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(10, 10);
        // f moves the flame tips one pixel to the right between the two frames, which makes the
        // flicker.
        c.FillPolygon({{1, 9}, {9, 9}, {8, 4}, {5 + f, 0}, {2, 4}}, Pal('r'));
        c.FillPolygon({{3, 9}, {7, 9}, {6, 5}, {4 + f, 2}, {3, 5}}, Pal('o'));
        c.FillRect(4, 7, 2, 2, Pal('y'));
        cells.push_back(c);
    }
    return MakeStrip(cells);
}

// The thanks screen's little hero, waving.
TCanvas Goodbye() {
    std::vector<TCanvas> cells;
    for (int f = 0; f < 2; ++f) {
        TCanvas c(32, 24);
        c.FillRect(11, 14, 10, 8, Pal('c'));
        c.FillRect(12, 22, 3, 2, Pal('e')), c.FillRect(17, 22, 3, 2, Pal('e'));
        c.FillEllipse(16, 8, 6, 6, Pal('s'));
        c.FillRect(10, 2, 12, 4, Pal('h'));
        c.FillRect(11, 1, 10, 2, Pal('r'));
        c.Set(14, 8, Pal('K')), c.Set(18, 8, Pal('K'));
        c.FillRect(14, 11, 5, 1, Pal('K'));
        c.ThickLine(11, 15, 7, 19, 2, Pal('c'));
        // Frame 0 raises the waving arm to (25,7) with the hand at (24,5); frame 1 lowers it to
        // (27,9) with the hand at (26,7).
        c.ThickLine(21, 15, f ? 27 : 25, f ? 9 : 7, 2, Pal('c'));
        c.FillRect(f ? 26 : 24, f ? 7 : 5, 3, 3, Pal('s'));
        c.Outline(Pal('K'));
        cells.push_back(c);
    }
    return MakeStrip(cells);
}

}  // namespace

// Writes the four menu strips, each a horizontal strip built from its cells by MakeStrip.
ASSET_GENERATOR(art_menu) {
    SaveImage(ctx, "media/images/menu/marquee_other.png", OtherMarquees(ctx));
    SaveImage(ctx, "media/images/menu/main_menu.png", MainMenu());
    SaveImage(ctx, "media/images/menu/fire.png", Fire());
    SaveImage(ctx, "media/images/menu/goodbye.png", Goodbye());
}
