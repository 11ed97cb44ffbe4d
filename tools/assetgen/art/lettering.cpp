/*
 * Draws text in the arcade bitmap font. The constructor takes the font's cells from the content
 * art and appends two extra glyphs, '_' and '/', built from row strings. Glyph maps a character to
 * one of those cells, Advance and Width measure text, and Draw paints into a padded layer so the
 * outline and shadow fit before blitting it onto the target. Lettering builds one instance on its
 * first call, from the context passed then, and returns it for the rest of the run.
 */
#include "art/lettering.hpp"

#include <algorithm>
#include <cstring>
#include <memory>

#include "art/output.hpp"

int ArcadeFrame(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Worked example: '!' is at index 6 of the string, so its frame is 36 + 6 = 42; any character
    // not listed, lowercase included, falls through to frame 38.
    static const char* punct = "{}*' c!~,-.x:?";  // frames 36..49; '~' stands for the unused 43
    const char* p = std::strchr(punct, c);
    // The c != 0 test is needed because strchr also matches the string's terminator, which would
    // give frame 36 + 14 = 50.
    if (c != 0 && c != '~' && p) return 36 + int(p - punct);
    return 38;
}

namespace {

// '_' and '/', which the game never draws but the contact sheet's file names need, after the font's 50.
const char* const kPathGlyphs = "_/";
const char* const kPathGlyphRows[2][8] = {
    {"........", "........", "........", "........", "........", "........", "7777777.", "........"},
    {".....77.", ".....77.", "....77..", "...77...", "..77....", ".77.....", ".77.....", "........"},
};

TCanvas PathGlyph(int n) {
    TCanvas g(8, 8);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (kPathGlyphRows[n][y][x] == '7') g.Set(x, y, Rgb(255, 255, 255));
    return g;
}

}  // namespace

TArcadeLettering::TArcadeLettering(const TAssetContext& ctx) {
    glyphs = ContentArt(ctx, "media/images/fonts/arcade.art").cells;
    // Records how many cells the font has, so the path glyphs appended next are found at
    // fontGlyphs + 0 and fontGlyphs + 1.
    fontGlyphs = glyphs.size();
    for (int n = 0; kPathGlyphs[n]; ++n) glyphs.push_back(PathGlyph(n));
}

const TCanvas& TArcadeLettering::Glyph(char c) const {
    // The same terminator guard as in ArcadeFrame: without it, '\0' would match the end of "_/"
    // and index past both path glyphs.
    const char* path = c ? std::strchr(kPathGlyphs, c) : nullptr;
    if (path) return glyphs.at(fontGlyphs + size_t(path - kPathGlyphs));
    return glyphs.at(size_t(ArcadeFrame(c)));
}

// The && c test is needed because strchr matches the terminator for '\0'.
int TArcadeLettering::Advance(char c) const { return std::strchr("ILTYE", c) && c ? 7 : 8; }

int TArcadeLettering::Width(const std::string& text) const {
    int w = 0;
    for (char c : text) w += Advance(c);
    return w;
}

void TArcadeLettering::Draw(TCanvas& canvas, const std::string& text, int x, int y,
                            const TLetteringStyle& style) const {
    int s = style.scale, pad = 2 * s;
    // Padding of 2*scale on each side leaves room for the outline and shadow; for "HI" at scale 2
    // the layer is (8+7)*2+8 = 38 by 16+8 = 24.
    TCanvas layer(Width(text) * s + 2 * pad, 8 * s + 2 * pad);
    int px = pad;
    for (char c : text) {
        const TCanvas& g = Glyph(c);
        for (int gy = 0; gy < 8; ++gy)
            for (int gx = 0; gx < 8; ++gx) {
                // Path glyphs are pure white, so they pass this test as well.
                if (Red(g.Get(gx, gy)) != 255 || Alpha(g.Get(gx, gy)) != 255) continue;  // the glyph body is '7'
                // Maps glyph rows onto the fill colours; with 3 colours rows 0-2 get 0, rows 3-4
                // get 1 and rows 5-6 get 2, and row 7 is treated like row 6.
                size_t row = style.rowFill.size() == 1 ? 0 : size_t(std::min(gy, 6)) * style.rowFill.size() / 7;
                layer.FillRect(px + gx * s, pad + gy * s, s, s, style.rowFill[row]);
            }
        px += Advance(c) * s;
    }
    if (style.outline) layer.Outline(style.outline);
    if (style.shadow) layer.DropShadow(1, 1, style.shadow);
    // Offsets by the padding so that the first glyph's top-left lands on (x, y).
    canvas.Blit(layer, x - pad, y - pad);
}

// For "PLAY" at scale 1 the width is 8+7+8+7 = 30 and the inked width is 29, so the text starts at
// cx - 14.
void TArcadeLettering::DrawCentred(TCanvas& canvas, const std::string& text, int cx, int y,
                                   const TLetteringStyle& style) const {
    // The last glyph's advance includes a blank column: centre on the inked width.
    Draw(canvas, text, cx - (Width(text) * style.scale - style.scale) / 2, y, style);
}

const TArcadeLettering& Lettering(const TAssetContext& ctx) {
    static std::unique_ptr<TArcadeLettering> one;
    // The ctx of later calls is ignored once the instance exists.
    if (!one) one = std::make_unique<TArcadeLettering>(ctx);
    return *one;
}
