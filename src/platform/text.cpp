/*
 * Draws and measures text in the selected font: a shared TrueType font set through FontSelect or,
 * while none is set, a built-in bitmap font rendered once into an atlas image. GfxDrawText,
 * TextWidth and TextHeight all branch on the same selectedFont, so the measured size matches what
 * is drawn. Each glyph is drawn with a negative handle equal to its offset from the text's
 * top-left, so scale and rotation pivot on the line's origin.
 */
#include "platform/text.hpp"

#include "platform/builtin_font.hpp"
#include "platform/draw.hpp"
#include "platform/font.hpp"

namespace {

// Null means the built-in font. The shared pointer keeps a selected font alive until another is
// selected.
std::shared_ptr<TFont> selectedFont;

// All 95 glyphs side by side, white, with the shape in the alpha channel.
const TImagePtr& BuiltInAtlas() {
    // Built on the first call and kept for the rest of the process.
    static const TImagePtr atlas = [] {
        const int w = 95 * kBuiltInGlyphWidth, h = kBuiltInGlyphHeight;
        // Every pixel starts white with zero alpha; the glyph's set bits make it opaque.
        std::vector<TPixmap> frames(1, TPixmap{w, h, std::vector<unsigned>(size_t(w * h), 0x00FFFFFFu)});
        for (int g = 0; g < 95; ++g)
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < kBuiltInGlyphWidth; ++x)
                    if (kBuiltInGlyphs[g][y] & (0x80 >> x))
                        frames[0].argb[size_t(y * w + g * kBuiltInGlyphWidth + x)] = 0xFFFFFFFFu;
        return ImgFromPixmaps(std::move(frames), 0);
    }();
    return atlas;
}

// Every glyph hangs from the text's top-left (its handle is its offset from there), so the scale
// and the rotation act on the whole line.
void DrawBuiltIn(const std::string& text, float x, float y) {
    const TImagePtr& atlas = BuiltInAtlas();
    for (size_t i = 0; i < text.size(); ++i) {
        int c = (unsigned char)text[i];
        // The atlas holds only codes 32 to 126, so any other byte draws as '?', keeping c - 32
        // within 0..94.
        if (c < 32 || c > 126) c = '?';
        // The i-th glyph gets handle -i × width, e.g. -16 for i = 2 at width 8, which places it 16
        // pixels right of (x, y).
        GfxDrawImageRegion(atlas, 0, (c - 32) * kBuiltInGlyphWidth, 0, kBuiltInGlyphWidth, kBuiltInGlyphHeight, x, y,
                           -float(i) * kBuiltInGlyphWidth, 0);
    }
}

void DrawTrueType(TFont& font, const std::string& text, float x, float y) {
    int pen = 0;
    for (unsigned char c : text) {
        // A glyph without an image, such as a space, still moves the pen by its advance.
        const TGlyph& g = font.Glyph(c);
        // The handle puts the bitmap's left edge at pen + left and its top at Ascent - top below
        // the text's top, so the baseline falls Ascent pixels down.
        if (g.image)
            GfxDrawImageRegion(g.image, 0, 0, 0, g.image->width, g.image->height, x, y, -float(pen + g.left),
                               -float(font.Ascent() - g.top));
        pen += g.advance;
    }
}

}  // namespace

void FontSelect(const std::shared_ptr<TFont>& font) { selectedFont = font; }
void FontSelect(std::nullptr_t) { selectedFont = nullptr; }
std::shared_ptr<TFont> FontSelected() { return selectedFont; }

void GfxDrawText(const std::string& text, float x, float y) {
    if (selectedFont)
        DrawTrueType(*selectedFont, text, x, y);
    else
        DrawBuiltIn(text, x, y);
}

int TextWidth(const std::string& text) {
    // The built-in font is fixed width: five characters at width 8 measure 40.
    if (!selectedFont) return int(text.size()) * kBuiltInGlyphWidth;
    int width = 0;
    // Sums the same advances that move the pen in DrawTrueType.
    for (unsigned char c : text) width += selectedFont->Glyph(c).advance;
    return width;
}

int TextHeight(const std::string& /*text*/) { return selectedFont ? selectedFont->Height() : kBuiltInGlyphHeight; }
