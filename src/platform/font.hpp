#pragma once
// TrueType faces through FreeType, rendered at a pixel size; glyphs are made on first use and kept
// as image frames, so they survive display reopens like every other image.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/image.hpp"

constexpr int FONT_BOLD = 1;

struct TGlyph {
    TImagePtr image;  // white, the shape in the alpha channel; null for blank glyphs
    int left = 0;     // from the pen to the image's left edge
    int top = 0;      // from the baseline up to the image's top edge
    int advance = 0;
};

class TFont {
public:
    ~TFont();
    // Ascent and line height in pixels.
    int Ascent() const { return ascent; }
    int Height() const { return height; }
    // The glyph of a byte (Latin-1).
    const TGlyph& Glyph(unsigned char c);

private:
    friend std::shared_ptr<TFont> FontLoad(const std::string& path, int size, int style);
    TFont() = default;
    // The face reads from these for its whole life; the sizes of one file share them.
    std::shared_ptr<const std::vector<unsigned char>> bytes;
    void* face = nullptr;
    bool embolden = false;
    int ascent = 0, height = 0;
    std::map<unsigned char, TGlyph> glyphs;
};

// A TrueType file (or "incbin::" name) at a pixel size; style FONT_BOLD synthesises bold when the
// face is not bold itself. Null when the file is missing or not a font, or the size is below 1.
std::shared_ptr<TFont> FontLoad(const std::string& path, int size, int style);
