#pragma once
// The 8x8 bitmap font of the arcade texts: one image frame per glyph.
#include <memory>
#include <string>

#include "foundation/object.hpp"
#include "platform/image.hpp"

// Frame drawn for every character without a glyph of its own.
constexpr int kBmpFontFallbackFrame = 38;

struct TBmpFont : TObject {
    TImagePtr img;
    float scale = 1;      // applied on top of the caller's scale while drawing
    int letterSpace = 0;  // pixels added to every advance
    int asciiToFrame[128] = {};  // frames of the characters other than digits and capitals; 0: none

    // The first `fraction` of the text from (x, y), or centred on x; see the .cpp for the placement.
    void Draw(const std::string& text, int x, int y, int centred, float fraction);
    int StringWidth(const std::string& text) const;
    // 0.875 for the narrow capitals I, L, T, Y and E, else 1.
    float GetKern(char character) const;
    // The advance of the character under the current scale.
    int CharWidth(char character) const;
    // The glyph frame of a character; any code outside 0..127 has none of its own.
    int FrameOf(char character) const;
};

std::shared_ptr<TBmpFont> CreateBmpFont(const TImagePtr& image, float scale, int letterSpace);
