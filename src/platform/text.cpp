#include "platform/text.hpp"

#include <SDL.h>

#include <cmath>
#include <vector>

#include "platform/builtin_font.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"

namespace {

std::shared_ptr<TFont> selectedFont;
SDL_Texture* builtInAtlas = nullptr;
int builtInAtlasGeneration = -1;

// All 95 glyphs side by side, white, with the shape in the alpha channel.
SDL_Texture* BuiltInAtlas() {
    SDL_Renderer* r = GfxSdlRenderer();
    if (!r) return nullptr;
    if (builtInAtlas && builtInAtlasGeneration == GfxRendererGeneration()) return builtInAtlas;
    const int w = 95 * kBuiltInGlyphWidth, h = kBuiltInGlyphHeight;
    std::vector<Uint32> pixels(size_t(w * h), 0x00FFFFFFu);
    for (int g = 0; g < 95; ++g)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < kBuiltInGlyphWidth; ++x)
                if (kBuiltInGlyphs[g][y] & (0x80 >> x)) pixels[size_t(y * w + g * kBuiltInGlyphWidth + x)] = 0xFFFFFFFFu;
    builtInAtlas = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (builtInAtlas) SDL_UpdateTexture(builtInAtlas, nullptr, pixels.data(), w * 4);
    builtInAtlasGeneration = GfxRendererGeneration();
    return builtInAtlas;
}

void DrawBuiltIn(const std::string& text, float x, float y) {
    SDL_Texture* atlas = BuiltInAtlas();
    if (!atlas) return;
    const TGfxState& s = GfxState();
    SDL_SetTextureColorMod(atlas, Uint8(s.r), Uint8(s.g), Uint8(s.b));
    SDL_SetTextureAlphaMod(atlas, Uint8(std::lround(s.alpha * 255.0f)));
    SDL_SetTextureBlendMode(atlas, GfxSdlBlendMode());
    float rad = s.rotation * float(M_PI) / 180.0f;
    float cs = std::cos(rad), sn = std::sin(rad);
    float gw = kBuiltInGlyphWidth * std::fabs(s.scaleX), gh = kBuiltInGlyphHeight * std::fabs(s.scaleY);
    int flip = (s.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    float ox = x + s.originX, oy = y + s.originY;
    for (size_t i = 0; i < text.size(); ++i) {
        int c = (unsigned char)text[i];
        if (c < 32 || c > 126) c = '?';
        SDL_Rect src{(c - 32) * kBuiltInGlyphWidth, 0, kBuiltInGlyphWidth, kBuiltInGlyphHeight};
        // Glyph i's top-left, rotated with the whole line about the text's top-left.
        float dx = float(i) * kBuiltInGlyphWidth * s.scaleX;
        float px = ox + dx * cs, py = oy + dx * sn;
        SDL_FRect dst{px, py, gw, gh};
        SDL_FPoint pivot{0, 0};
        SDL_RenderCopyExF(GfxSdlRenderer(), atlas, &src, &dst, s.rotation, &pivot, SDL_RendererFlip(flip));
    }
}

}  // namespace

void FontSelect(const std::shared_ptr<TFont>& font) { selectedFont = font; }
void FontSelect(std::nullptr_t) { selectedFont = nullptr; }
std::shared_ptr<TFont> FontSelected() { return selectedFont; }

void GfxDrawText(const std::string& text, float x, float y) {
    if (!selectedFont) DrawBuiltIn(text, x, y);
}

int TextWidth(const std::string& text) { return selectedFont ? 0 : int(text.size()) * kBuiltInGlyphWidth; }

int TextHeight(const std::string& /*text*/) { return selectedFont ? 0 : kBuiltInGlyphHeight; }
