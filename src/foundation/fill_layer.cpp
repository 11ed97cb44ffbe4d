#include "foundation/fill_layer.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <unordered_map>

#include "platform/display.hpp"
#include "platform/frame_blend.hpp"
#include "platform/graphics_state.hpp"

namespace {

struct TKeptLayer {
    std::weak_ptr<TImage> source;
    unsigned version = 0;
    unsigned tint = 0;  // the colour and alpha it was made under, as 0xAARRGGBB
    bool exact = false;
    TFillLayer layer;
    bool planeTried = false;  // made while the software renderer drew into its frame
    std::shared_ptr<const TBlendPlane> plane;
};

// A few pictures in a few states each (the glow's three alphas, the scanlines' two).
constexpr size_t kKeptLayers = 16;
std::vector<TKeptLayer> kept;

unsigned Pack(int a, int r, int g, int b) { return unsigned(a) << 24 | unsigned(r) << 16 | unsigned(g) << 8 | unsigned(b); }

// What the renderer blends a picture's pixel as under the tint: each channel times the tint's / 255.
unsigned Modulated(unsigned argb, const SDL_Color& tint) {
    const auto m = [](unsigned v, unsigned by) { return int(v * by / 255); };
    return Pack(m(argb >> 24, tint.a), m(argb >> 16 & 255, tint.r), m(argb >> 8 & 255, tint.g), m(argb & 255, tint.b));
}

// Runs of equal pixels row by row; a run equal to one in the row above lengthens that rectangle.
TFillLayer MakeLayer(const TPixelsView& p, const SDL_Color& tint) {
    struct TOpen {
        int x, w;
        unsigned colour;
        size_t batch, rect;
    };
    TFillLayer layer;
    std::unordered_map<unsigned, size_t> batchOf;
    std::vector<TOpen> above, here;
    for (int y = 0; y < p.height; ++y) {
        here.clear();
        const unsigned* row = &p.argb[size_t(y) * size_t(p.width)];
        size_t a = 0;
        for (int x = 0; x < p.width;) {
            const unsigned colour = Modulated(row[x], tint);
            int end = x + 1;
            while (end < p.width && Modulated(row[end], tint) == colour) ++end;
            if (colour >> 24 != 0) {
                while (a < above.size() && above[a].x < x) ++a;
                if (a < above.size() && above[a].x == x && above[a].w == end - x && above[a].colour == colour) {
                    TOpen o = above[a];
                    ++layer[o.batch].rects[o.rect].h;
                    here.push_back(o);
                } else {
                    auto [it, added] = batchOf.try_emplace(colour, layer.size());
                    if (added)
                        layer.push_back(TFillBatch{int(colour >> 16 & 255), int(colour >> 8 & 255), int(colour & 255),
                                                   int(colour >> 24), {}});
                    TFillBatch& batch = layer[it->second];
                    batch.rects.push_back(TFillRect{x, y, end - x, 1});
                    here.push_back(TOpen{x, end - x, colour, it->second, batch.rects.size() - 1});
                }
            }
            x = end;
        }
        std::swap(above, here);
    }
    return layer;
}

// Untinted and unfaded, the renderer blends a partly clear pixel with its own rounding; clear and
// opaque pixels it skips or copies as the fills do.
bool FillsAreExact(const TPixelsView& p, const SDL_Color& tint) {
    if (tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255) return true;
    for (unsigned c : p)
        if (c >> 24 != 0 && c >> 24 != 255) return false;
    return true;
}

}  // namespace

void DropFillLayersOfGoneImages() {
    std::erase_if(kept, [](const TKeptLayer& k) { return k.source.expired(); });
}

const TFillLayer* FillLayerOf(const TImagePtr& image) {
    if (!image || image->frames.empty() || GfxGetBlend() != BLEND_ALPHA) return nullptr;
    const SDL_Color tint = GfxDrawColor();
    const unsigned key = Pack(tint.a, tint.r, tint.g, tint.b);
    const unsigned version = image->frames[0].version;
    DropFillLayersOfGoneImages();
    for (TKeptLayer& k : kept)
        if (k.tint == key && k.version == version && k.source.lock() == image) return k.exact ? &k.layer : nullptr;
    if (kept.size() == kKeptLayers) kept.erase(kept.begin());
    const TPixelsView pixels = ImgFramePixels(image->frames[0]);
    TKeptLayer made{image, version, key, FillsAreExact(pixels, tint), {}, false, nullptr};
    if (made.exact) made.layer = MakeLayer(pixels, tint);
    kept.push_back(std::move(made));
    return kept.back().exact ? &kept.back().layer : nullptr;
}

namespace {

// A kept layer of many small runs blends as one plane on the software renderer's frame: whole
// rows instead of one fill per run.
bool DrawAsPlane(const TFillLayer& layer, float x, float y) {
    float ox, oy;
    GfxGetOrigin(ox, oy);
    const float left = x + ox, top = y + oy;
    constexpr float kFar = 1e6f;
    if (GfxGetBlend() != BLEND_ALPHA || !GfxFrameSurface() || left != std::floor(left) || top != std::floor(top) ||
        std::fabs(left) > kFar || std::fabs(top) > kFar)
        return false;
    auto k = std::find_if(kept.begin(), kept.end(), [&](const TKeptLayer& k) { return &k.layer == &layer; });
    if (k == kept.end()) return false;
    if (!k->planeTried) {
        k->planeTried = true;
        int r, g, b;
        GfxGetColor(r, g, b);
        const float alpha = GfxGetAlpha();
        std::vector<TColouredRects> fills;
        for (const TFillBatch& batch : layer) {
            GfxSetColor(batch.r, batch.g, batch.b);
            GfxSetAlpha(float(batch.a) / 255.0f);
            fills.push_back(TColouredRects{GfxDrawColor(), &batch.rects});
        }
        GfxSetColor(r, g, b);
        GfxSetAlpha(alpha);
        k->plane = MakeBlendPlane(fills, SDL_BLENDMODE_BLEND);
    }
    return k->plane && BlendPlaneOnFrame(*k->plane, int(left), int(top));
}

}  // namespace

void DrawFillLayer(const TFillLayer& layer, float x, float y) {
    if (DrawAsPlane(layer, x, y)) return;
    int r, g, b;
    GfxGetColor(r, g, b);
    const float alpha = GfxGetAlpha();
    for (const TFillBatch& batch : layer) {
        GfxSetColor(batch.r, batch.g, batch.b);
        GfxSetAlpha(float(batch.a) / 255.0f);
        GfxFillRects(batch.rects, x, y);
    }
    GfxSetColor(r, g, b);
    GfxSetAlpha(alpha);
}

bool DrawAsFills(const TImagePtr& image, float x, float y) {
    float sx, sy, ox, oy;
    GfxGetScale(sx, sy);
    GfxGetOrigin(ox, oy);
    if (sx != 1 || sy != 1 || GfxGetRotation() != 0 || x + ox != std::floor(x + ox) || y + oy != std::floor(y + oy))
        return false;
    const TFillLayer* layer = FillLayerOf(image);
    if (!layer) return false;
    DrawFillLayer(*layer, x, y);
    return true;
}
