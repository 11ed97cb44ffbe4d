#include "foundation/bmp_font.hpp"

#include <cmath>

#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

std::shared_ptr<TBmpFont> CreateBmpFont(const TImagePtr& image, float scale, int letterSpace) {
    auto font = std::make_shared<TBmpFont>();
    font->img = image;
    font->scale = scale;
    font->letterSpace = letterSpace;
    const std::pair<char, int> glyphs[] = {{'{', 36}, {'}', 37}, {'*', 38}, {'\'', 39}, {' ', 40}, {'c', 41}, {'!', 42},
                                           {',', 44}, {'-', 45}, {'.', 46}, {'x', 47}, {':', 48}, {'?', 49}};
    for (const auto& [character, frame] : glyphs) font->asciiToFrame[int(character)] = frame;
    return font;
}

int TBmpFont::FrameOf(char character) const {
    auto code = static_cast<unsigned char>(character);
    if (code >= '0' && code <= '9') return code - '0';
    if (code >= 'A' && code <= 'Z') return code - 'A' + 10;
    if (code < 128 && asciiToFrame[code] >= 1) return asciiToFrame[code];
    return kBmpFontFallbackFrame;
}

float TBmpFont::GetKern(char character) const {
    switch (character) {
        case 'I': case 'L': case 'T': case 'Y': case 'E': return 0.875f;
        default: return 1.0f;
    }
}

int TBmpFont::CharWidth(char character) const {
    float sx, sy;
    GfxGetScale(sx, sy);
    return int(std::trunc(float(ImgWidth(img)) * GetKern(character) * sx + float(letterSpace)));
}

int TBmpFont::StringWidth(const std::string& text) const {
    int width = 0;
    for (char character : text) width += CharWidth(character);
    return width;
}

// Each character after the first advances by its own width (not by the width of the one before),
// then is drawn; a character whose frame the strip lacks is skipped without advancing. A font scale
// other than 1 multiplies the caller's scale while drawing and leaves the scale at (1,1).
void TBmpFont::Draw(const std::string& text, int x, int y, int centred, float fraction) {
    if (scale != 1) {
        float sx, sy;
        GfxGetScale(sx, sy);
        GfxSetScale(scale * sx, scale * sy);
    }
    int px = x;
    if (centred) {
        px = x - StringWidth(text) / 2;
        px = int(std::trunc(float(CharWidth('A')) / 2 + float(px)));
    }
    double wanted = std::trunc(double(text.size()) * double(fraction));
    size_t count = wanted > 0 ? std::min(text.size(), size_t(wanted)) : 0;
    int frames = ImgFrameCount(img);
    for (size_t i = 0; i < count; ++i) {
        int frame = FrameOf(text[i]);
        if (frame >= frames) continue;
        if (i > 0) px += CharWidth(text[i]);
        GfxDrawImage(img, float(px), float(y), frame);
    }
    if (scale != 1) GfxSetScale(1, 1);
}
