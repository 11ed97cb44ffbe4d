// O Type's page and its letters: a sheet of ruled paper with a red margin and faint words already
// typed on the two lines above the four the o lives on (the level scrolls it with the carriage), the black platen roller with
// its paper bail across the top, and the typewritten letters the o has to hop. Letters are chunky
// typewriter glyphs, 5 by 7 pixels doubled, standing on the line at the bottom of their 10x16 cell:
// small-1..6 are the short ones of level 1, letter-1..12 the short ones and six tall ones.
#include <string>
#include <vector>

#include "art/output.hpp"
#include "art/random.hpp"

namespace {

using TGlyph = std::vector<const char*>;  // rows from the top, '#' inked

const unsigned kPaper = Rgb(245, 240, 220), kInk = Rgb(20, 20, 30), kRule = Rgb(170, 190, 225);
const unsigned kMargin = Rgb(220, 110, 110);

// a c e m n s, then b d h k l t
const std::vector<TGlyph>& Glyphs() {
    static const std::vector<TGlyph> glyphs = {
        {".###.", "#..#.", "#..#.", ".##.#"},
        {".###.", "#....", "#....", ".###."},
        {".##..", "####.", "#....", ".###."},
        {"##.#.", "#.#.#", "#.#.#", "#.#.#"},
        {"###..", "#..#.", "#..#.", "#..#."},
        {".###.", "##...", "..##.", "###.."},
        {"#....", "#....", "#....", "####.", "#...#", "#...#", "####."},
        {"....#", "....#", "....#", ".####", "#...#", "#...#", ".####"},
        {"#....", "#....", "#....", "####.", "#...#", "#...#", "#...#"},
        {"#....", "#....", "#..#.", "#.#..", "##...", "#.#..", "#..#."},
        {"##...", ".#...", ".#...", ".#...", ".#...", ".#...", "###.."},
        {".#...", ".#...", "####.", ".#...", ".#...", ".#..#", "..##."},
    };
    return glyphs;
}

// A tall letter's first row is drawn one pixel high, so its ascender stays below the o on the line
// above (the lines are 14 rows apart).
TCanvas Letter(const TGlyph& glyph) {
    TCanvas c(10, 16);
    const bool tall = glyph.size() > 4;
    int y = 16 - 2 * int(glyph.size()) + (tall ? 1 : 0);
    for (size_t r = 0; r < glyph.size(); ++r) {
        const int h = tall && r == 0 ? 1 : 2;
        for (int x = 0; x < 5; ++x)
            if (glyph[r][x] == '#') c.FillRect(2 * x, y, 2, h, kInk);
        y += h;
    }
    return c;
}

TCanvas Paper() {
    TCanvas c(180, 140, kPaper);
    // The ruled lines, one every 14 rows, the o's four from row 60 to row 102.
    for (int y = 102 - 14 * 5; y < 140; y += 14) c.FillRect(0, y, 180, 1, kRule);
    c.FillRect(14, 0, 1, 140, kMargin);
    // Words already typed on the lines above, greyed by the ribbon running dry.
    TArtRandom rnd(151);
    for (int y = 60 - 14 * 2; y < 60; y += 14)
        for (int x = 20; x < 170;) {
            const int word = rnd.Range(2, 6);
            for (int k = 0; k < word && x < 172; ++k, x += 4) {
                const int h = rnd.Range(0, 3) == 0 ? 5 : 3;
                c.FillRect(x, y - h, 3, h, Rgb(150, 150, 160));
            }
            x += 5;
        }
    return c;
}

TCanvas Platen() {
    TCanvas c(180, 140);
    c.FillRect(0, 0, 180, 14, Rgb(25, 25, 30));
    c.FillRect(0, 2, 180, 2, Rgb(70, 70, 80));  // the roller's shine
    c.FillRect(0, 14, 180, 3, Rgb(140, 140, 150));  // the paper bail
    c.FillRect(0, 17, 180, 1, Rgb(90, 90, 100));
    for (int x : {40, 140}) c.FillRect(x - 3, 12, 6, 7, Rgb(200, 200, 210));  // the bail's rollers
    return c;
}

}  // namespace

ASSET_GENERATOR(scene_o_type) {
    const std::string dir = "arcades/minigames/o_type/";
    SaveImage(ctx, dir + "bkg_paper.png", Paper());
    SaveImage(ctx, dir + "bkg_platen.png", Platen());
    const auto& glyphs = Glyphs();
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const TCanvas letter = Letter(glyphs[i]);
        if (i < 6) SaveImage(ctx, dir + "small-" + std::to_string(i + 1) + ".png", letter);
        SaveImage(ctx, dir + "letter-" + std::to_string(i + 1) + ".png", letter);
    }
}
