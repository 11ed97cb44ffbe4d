/*
 * Caches, for each source image, pictures derived from its first frame: two mirrored compositions
 * and the rectangles that cover its non-clear pixels. Entry finds or creates the record through a
 * weak pointer, so the cache never keeps an image alive. It resets the record when the frame's
 * version changes, so a rewritten frame is recomposed on its next use. MirroredImage and
 * DrawVisibleParts each build their data lazily on the first request.
 */
#include "foundation/composed_image.hpp"

#include <algorithm>
#include <vector>

#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {

struct TPart {
    int x, y, w, h;
};

// What is kept of one source: its first frame's version and the pictures made from it.
struct TComposed {
    std::weak_ptr<TImage> source;
    unsigned version = 0;
    TImagePtr mirrored[2];        // beside; beside and below
    std::vector<TPart> parts;     // the visible rectangles
    bool partsMade = false;
    bool opaque = false;          // no partly clear pixel
};

// The vector is searched linearly; records of destroyed images stay in it until
// DropComposedOfGoneImages runs.
std::vector<TComposed> composed;

TComposed* Entry(const TImagePtr& image) {
    if (!image || image->frames.empty()) return nullptr;
    // Pruning and push_back can move elements, so a returned pointer is valid only until the next
    // Entry or DropComposedOfGoneImages call.
    DropComposedOfGoneImages();
    const unsigned version = image->frames[0].version;
    for (TComposed& c : composed)
        if (c.source.lock() == image) {
            // A changed version replaces the whole record, discarding the mirrors and parts made
            // from the old pixels.
            if (c.version != version) c = TComposed{image, version, {}, {}, false, false};
            return &c;
        }
    composed.push_back(TComposed{image, version, {}, {}, false, false});
    return &composed.back();
}

// Runs of pixels with some alpha, row by row; rows with the same runs as the row above widen its
// rectangles downwards.
std::vector<TPart> VisibleParts(const TPixelsView& p) {
    std::vector<TPart> parts, open;
    for (int y = 0; y < p.height; ++y) {
        std::vector<TPart> runs;
        const unsigned* row = &p.argb[size_t(y) * size_t(p.width)];
        for (int x = 0; x < p.width;) {
            if ((row[x] >> 24) == 0) {
                ++x;
                continue;
            }
            int end = x;
            while (end < p.width && (row[end] >> 24) != 0) ++end;
            runs.push_back({x, y, end - x, 1});
            x = end;
        }
        // Rows merge only when they have the same number of runs at the same x and width; a
        // 4-pixel-wide block at x 2 on rows 0..9 becomes one 4x10 part.
        const bool same = runs.size() == open.size() &&
                          std::equal(runs.begin(), runs.end(), open.begin(), [](const TPart& a, const TPart& b) {
                              return a.x == b.x && a.w == b.w;
                          });
        if (same) {
            for (TPart& o : open) ++o.h;
            continue;
        }
        // A differing row closes the open rectangles; an empty row closes them and opens none.
        parts.insert(parts.end(), open.begin(), open.end());
        open = runs;
    }
    parts.insert(parts.end(), open.begin(), open.end());
    return parts;
}

TImagePtr MakeMirrored(const TPixelsView& p, int flags, bool below) {
    TPixmap out;
    out.width = p.width * 2;
    out.height = below ? p.height * 2 : p.height;
    out.argb.resize(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < out.height; ++y) {
        // Rows past the source height read upwards from the bottom, so output row height reads
        // source row height-1; columns past the width mirror the same way.
        const int from = y < p.height ? y : out.height - 1 - y;
        for (int x = 0; x < out.width; ++x)
            out.argb[size_t(y) * size_t(out.width) + size_t(x)] =
                p.argb[size_t(from) * size_t(p.width) + size_t(x < p.width ? x : out.width - 1 - x)];
    }
    std::vector<TPixmap> frames;
    frames.push_back(std::move(out));
    // The source's mask was applied when it was made; the pixels stay as they are.
    return ImgFromPixmaps(std::move(frames), flags & ~IMG_MASKED);
}

}  // namespace

void DropComposedOfGoneImages() {
    std::erase_if(composed, [](const TComposed& c) { return c.source.expired(); });
}

TImagePtr MirroredImage(const TImagePtr& image, bool below) {
    TComposed* c = Entry(image);
    if (!c) return nullptr;
    TImagePtr& made = c->mirrored[below ? 1 : 0];
    if (!made) made = MakeMirrored(ImgFramePixels(image->frames[0]), image->flags, below);
    return made;
}

void DrawVisibleParts(const TImagePtr& image, float x, float y) {
    TComposed* c = Entry(image);
    if (!c) return;
    const int blend = GfxGetBlend();
    if (blend != BLEND_ALPHA && blend != BLEND_LIGHT) {
        // In other blends a clear pixel may still change what lies under it, so the whole frame is
        // drawn.
        GfxDrawImageRegion(image, 0, 0, 0, image->width, image->height, x, y, 0, 0);
        return;
    }
    if (!c->partsMade) {
        const TPixelsView pixels = ImgFramePixels(image->frames[0]);
        c->parts = VisibleParts(pixels);
        // Opaque means every alpha is 0 or 255; a single partly clear pixel rules out the solid
        // copy.
        c->opaque = std::all_of(pixels.begin(), pixels.end(), [](unsigned p) { return p >> 24 == 0 || p >> 24 == 255; });
        c->partsMade = true;
    }
    // Untinted and unfaded, an opaque pixel blends to itself: the parts are plain copies.
    const TGfxState& s = GfxState();
    const bool copy = c->opaque && blend == BLEND_ALPHA && s.alpha == 1 && s.r == 255 && s.g == 255 && s.b == 255;
    if (copy) GfxSetBlend(BLEND_SOLID);
    for (const TPart& p : c->parts) GfxDrawImageRegion(image, 0, p.x, p.y, p.w, p.h, x + float(p.x), y + float(p.y), 0, 0);
    if (copy) GfxSetBlend(blend);
}
