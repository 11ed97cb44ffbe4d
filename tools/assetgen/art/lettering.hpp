#pragma once
// Lettering in the arcade bitmap font, whose letterforms come from content/media/images/fonts/arcade.art
// (the one source of our glyphs): marquees, signs, keycaps and the contact sheet's labels.
#include <string>
#include <vector>

#include "art/canvas.hpp"
#include "generator.hpp"

struct TLetteringStyle {
    std::vector<unsigned> rowFill;  // one colour per glyph row (7 rows), or one colour for all
    unsigned outline = 0;           // 0 = none
    unsigned shadow = 0;            // 0 = none; drawn at +1,+1 of the outlined shape
    int scale = 1;                  // each glyph pixel as scale x scale
};

class TArcadeLettering {
public:
    explicit TArcadeLettering(const TAssetContext& ctx);
    // Pixels of the advance of one character at scale 1 (I, L, T, Y and E are narrower).
    int Advance(char c) const;
    int Width(const std::string& text) const;
    // Draws the text with its top-left at (x, y).
    void Draw(TCanvas& canvas, const std::string& text, int x, int y, const TLetteringStyle& style) const;
    // Draws the text centred on x, top at y.
    void DrawCentred(TCanvas& canvas, const std::string& text, int cx, int y, const TLetteringStyle& style) const;

private:
    const TCanvas& Glyph(char c) const;
    std::vector<TCanvas> glyphs;  // the font's cells, then '_' and '/'
    size_t fontGlyphs = 0;
};

// The lettering of this run (loaded once).
const TArcadeLettering& Lettering(const TAssetContext& ctx);
// Glyph frame of a character in the arcade font (digits, capitals, then the punctuation cells).
int ArcadeFrame(char c);
