/*
 * Draws big image frames on the software renderer as non-overlapping rectangles instead of one
 * blended copy. Cut splits a frame into 8×8 tiles, drops the clear ones and merges the rest into
 * rectangles of opaque tiles and of partly transparent tiles. CutOf keeps that result for each
 * pixmap until the frame's buffer or version changes. GfxDrawImageParts blends the partly
 * transparent rectangles and copies the opaque ones unblended, either from the frame texture or
 * from a tinted copy kept in the drawing-copy cache. GfxFrameParts and GfxCopyEnlargedParts reuse
 * the same cut.
 */
#include "platform/draw_parts.hpp"

#include <SDL.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/texture_cache.hpp"

namespace {

// Frames are judged in square tiles of this many pixels; TileAt and Cut clamp the last row and
// column of tiles to the frame's edges.
constexpr int kTile = 8;
constexpr int kMinPixels = 64 * 64;                // below this the calls for the parts cost more than they save

// A frame's parts, valid while its pixels live unchanged.
struct TFrameCut {
    // Weak, so a pixmap that was freed no longer locks, even when a new pixmap takes its address;
    // CutOf then cuts the frame afresh.
    std::weak_ptr<TPixmap> pixels;
    unsigned version = 0;
    std::vector<TFramePart> parts;
    SDL_Rect opaqueBounds{0, 0, 0, 0};
};

enum class TTile { clear, opaque, mixed };

// Sorts one tile by the alpha of its pixels, the top byte of each ARGB value: clear when every
// alpha is 0, opaque when every one is 0xFF, mixed otherwise.
TTile TileAt(const TPixelsView& p, int tx, int ty) {
    bool clear = true, opaque = true;
    const int x1 = std::min(p.width, tx + kTile), y1 = std::min(p.height, ty + kTile);
    for (int y = ty; y < y1; ++y)
        for (int x = tx; x < x1; ++x) {
            const unsigned a = p.argb[size_t(y) * size_t(p.width) + size_t(x)] >> 24;
            clear = clear && a == 0;
            opaque = opaque && a == 0xFF;
        }
    return clear ? TTile::clear : opaque ? TTile::opaque : TTile::mixed;
}

// Runs of opaque tiles and of other tiles that are not clear along each row of tiles, each run
// growing downwards while the row below has a run of the same extent and kind.
std::vector<TFramePart> Cut(const TPixelsView& p) {
    std::vector<TFramePart> done, open;
    for (int ty = 0; ty < p.height; ty += kTile) {
        const int th = std::min(kTile, p.height - ty);
        std::vector<TFramePart> row;
        for (int tx = 0; tx < p.width; tx += kTile) {
            const TTile tile = TileAt(p, tx, ty);
            if (tile == TTile::clear) continue;
            const int tw = std::min(kTile, p.width - tx);
            const bool opaque = tile == TTile::opaque;
            // A tile joins the run on its left only when the two touch and are of the same kind,
            // so a clear tile between them starts a new run.
            if (!row.empty() && row.back().opaque == opaque && row.back().rect.x + row.back().rect.w == tx)
                row.back().rect.w += tw;
            else
                row.push_back(TFramePart{SDL_Rect{tx, ty, tw, th}, opaque});
        }
        // Each run of this row carries on an open part from the row above that has the same kind,
        // x and width, and grows it by this row's height. Example: a 16x16 frame that is all
        // opaque gives the run {0,0,16,8} in the first row; the second row's {0,8,16,8} carries it
        // on, leaving one part {0,0,16,16}.
        std::vector<TFramePart> next;
        for (const TFramePart& part : row) {
            auto above = std::find_if(open.begin(), open.end(), [&part](const TFramePart& o) {
                return o.opaque == part.opaque && o.rect.x == part.rect.x && o.rect.w == part.rect.w;
            });
            if (above == open.end()) {
                next.push_back(part);
                continue;
            }
            above->rect.h += th;
            next.push_back(*above);
            open.erase(above);
        }
        // Open parts that no run of this row carried on are finished.
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    return done;
}

// Looks up the frame's cut in a table keyed by its pixmap. It cuts again when the entry is new,
// when the entry's pixmap is no longer this one, or when the frame's version has moved on. The
// table is never freed, and references to its entries stay valid as it grows.
const TFrameCut& CutOf(const TImageFrame& frame) {
    static auto* cuts = new std::unordered_map<const TPixmap*, TFrameCut>;
    TFrameCut& cut = (*cuts)[frame.buffer.get()];
    if (cut.pixels.lock() == frame.buffer && cut.version == frame.version) return cut;
    cut = TFrameCut{frame.buffer, frame.version, Cut(ImgFramePixels(frame)), SDL_Rect{0, 0, 0, 0}};
    for (const TFramePart& part : cut.parts)
        if (part.opaque) SDL_UnionRect(&cut.opaqueBounds, &part.rect, &cut.opaqueBounds);
    return cut;
}

// The opaque bounds of a frame in one tint, as the renderer tints them: its own blit makes the copy.
SDL_Texture* MakeTinted(SDL_Renderer* renderer, const TPixelsView& p, const SDL_Rect& bounds, SDL_Color c) {
    // Wraps the frame's pixels without copying them; with blending off and a colour mod set, the
    // blit writes the tinted bounds region into a surface of the bounds' size, starting at its
    // top-left.
    SDL_Surface* from = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned*>(p.argb), p.width, p.height,
                                                           32, p.width * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* to = SDL_CreateRGBSurfaceWithFormat(0, bounds.w, bounds.h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* made = nullptr;
    if (from && to) {
        SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
        SDL_SetSurfaceColorMod(from, c.r, c.g, c.b);
        SDL_Rect part = bounds;
        if (SDL_BlitSurface(from, &part, to, nullptr) == 0)
            made = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bounds.w, bounds.h);
        if (made) {
            SDL_UpdateTexture(made, nullptr, to->pixels, to->pitch);
            SDL_SetTextureBlendMode(made, SDL_BLENDMODE_NONE);
        }
    }
    SDL_FreeSurface(from);
    SDL_FreeSurface(to);
    return made;
}

// Null when the copy does not fit in the budget.
SDL_Texture* TintedCopy(SDL_Renderer* renderer, const TImageFrame& frame, const SDL_Rect& bounds, SDL_Color c) {
    TTextureCache& copies = DrawingCopies();
    // Red, green and blue are packed into the low 24 bits; alpha is left out because the only
    // caller asks for copies at full alpha.
    const Uint32 tint = Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b;
    // A written frame's copies are of its old pixels: its version tells them apart.
    const TTextureCache::TKey key{frame.buffer.get(), static_cast<unsigned long long>(frame.version) << 32 | tint};
    if (SDL_Texture* kept = copies.Find(key)) return kept;
    const size_t bytes = size_t(bounds.w) * size_t(bounds.h) * 4;
    // A 200x100 bounds needs 80000 bytes; when the cache cannot make room for them, the caller
    // blends the opaque parts along with the rest.
    if (!copies.MakeRoom(bytes)) return nullptr;
    SDL_Texture* made = MakeTinted(renderer, ImgFramePixels(frame), bounds, c);
    if (made) copies.Add(key, made, bytes, frame.buffer);
    return made;
}

bool DrawsIntoArgbTarget(SDL_Renderer* renderer) {
    // A non-null frame surface counts as an ARGB target. Otherwise the render target must be an
    // ARGB8888 texture, so drawing straight to the window falls back to a whole draw.
    if (GfxFrameSurface()) return true;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    Uint32 format = 0;
    return target && SDL_QueryTexture(target, &format, nullptr, nullptr, nullptr) == 0 &&
           format == SDL_PIXELFORMAT_ARGB8888;
}

}  // namespace

void GfxDrawImageParts(const TImagePtr& image, float x, float y, int frame) {
    if (GfxDrawingSkipped()) return;
    SDL_Renderer* renderer = GfxSdlRenderer();
    const TGfxState& s = GfxState();
    const bool added = s.blend == BLEND_LIGHT;
    if (!image || !renderer || !GfxSoftwareRenderer() || (s.blend != BLEND_ALPHA && !added) || s.scaleX != 1 || s.scaleY != 1 ||
        s.rotation != 0 || image->width * image->height < kMinPixels || frame < 0 ||
        frame >= int(image->frames.size()) || !DrawsIntoArgbTarget(renderer)) {
        GfxDrawImage(image, x, y, frame);
        return;
    }
    SDL_Texture* texture = ImgFrameTexture(image, frame, false);
    // With no texture the call draws nothing and does not fall back to a whole draw.
    if (!texture) return;
    const TImageFrame& f = image->frames[size_t(frame)];
    const TFrameCut& cut = CutOf(f);
    const SDL_Color c = GfxDrawColor();
    // Where a whole draw puts the frame's corner: the renderer drops the fraction.
    const float px = x + s.originX, py = y + s.originY;
    const float w = float(image->width), h = float(image->height);
    // The scale is 1 here, so the minimum is -handleX and left is int(px - handleX). For example,
    // x 10.7 with origin 0 and handle 4 gives 6.
    const int left = int(px + std::min(-image->handleX * s.scaleX, (w - image->handleX) * s.scaleX));
    const int top = int(py + std::min(-image->handleY * s.scaleY, (h - image->handleY) * s.scaleY));

    SDL_Texture* opaqueSource = nullptr;
    SDL_Point opaqueOrigin{0, 0};
    // Opaque parts are copied unblended only for an alpha-blended draw at full alpha. A white draw
    // copies them from the frame texture itself. Any other tint needs the tinted copy, whose pixel
    // (0, 0) is the corner of the opaque bounds, which is what opaqueOrigin records.
    if (!added && c.a == 255 && !SDL_RectEmpty(&cut.opaqueBounds)) {
        if (c.r == 255 && c.g == 255 && c.b == 255) {
            opaqueSource = texture;
        } else {
            opaqueSource = TintedCopy(renderer, f, cut.opaqueBounds, c);
            opaqueOrigin = SDL_Point{cut.opaqueBounds.x, cut.opaqueBounds.y};
        }
    }
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, added ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND);
    // Without an opaque source this loop draws every part, opaque ones included, with the draw's
    // tint, alpha and blend.
    for (const TFramePart& part : cut.parts) {
        if (part.opaque && opaqueSource) continue;
        const SDL_Rect at{left + part.rect.x, top + part.rect.y, part.rect.w, part.rect.h};
        SDL_RenderCopy(renderer, texture, &part.rect, &at);
    }
    // When the frame texture is also the opaque source, the lines below overwrite the mods and
    // blend set for the first loop, so the two loops must run in this order.
    if (!opaqueSource) return;
    // Blending an opaque pixel replaces what lay under it: a copy does the same.
    SDL_SetTextureColorMod(opaqueSource, 255, 255, 255);
    SDL_SetTextureAlphaMod(opaqueSource, 255);
    SDL_SetTextureBlendMode(opaqueSource, SDL_BLENDMODE_NONE);
    for (const TFramePart& part : cut.parts) {
        if (!part.opaque) continue;
        // Subtracting the copy's origin maps frame coordinates into the tinted copy; for the frame
        // texture the origin is (0, 0).
        const SDL_Rect from{part.rect.x - opaqueOrigin.x, part.rect.y - opaqueOrigin.y, part.rect.w, part.rect.h};
        const SDL_Rect at{left + part.rect.x, top + part.rect.y, part.rect.w, part.rect.h};
        SDL_RenderCopy(renderer, opaqueSource, &from, &at);
    }
}

// The vector lives in the cut table, so its contents are replaced when the frame is cut again
// after its pixels change.
const std::vector<TFramePart>& GfxFrameParts(const TImagePtr& image, int frame) {
    static const std::vector<TFramePart> none;
    if (!image || image->width * image->height < kMinPixels || frame < 0 || frame >= int(image->frames.size()))
        return none;
    return CutOf(image->frames[size_t(frame)]).parts;
}

bool GfxCopyEnlargedParts(const TImagePtr& image, int frame, SDL_Texture* enlarged, int scale, SDL_Point at) {
    SDL_Renderer* renderer = GfxSdlRenderer();
    SDL_BlendMode blend = SDL_BLENDMODE_INVALID;
    // Only blended and added textures are accepted, because under those modes a clear pixel leaves
    // the target as it was.
    if (!renderer || !enlarged || SDL_GetTextureBlendMode(enlarged, &blend) != 0 ||
        (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) || image->width * image->height < kMinPixels ||
        frame < 0 || frame >= int(image->frames.size()))
        return false;
    for (const TFramePart& part : CutOf(image->frames[size_t(frame)]).parts) {
        // Each part is scaled into the enlarged texture. For example, part {8, 16, 24, 8} at scale
        // 3 is read from {24, 48, 72, 24} and drawn at at plus (24, 48).
        const SDL_Rect from{part.rect.x * scale, part.rect.y * scale, part.rect.w * scale, part.rect.h * scale};
        const SDL_Rect to{at.x + from.x, at.y + from.y, from.w, from.h};
        SDL_RenderCopy(renderer, enlarged, &from, &to);
    }
    return true;
}
