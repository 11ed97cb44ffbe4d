#include "platform/draw.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/display.hpp"
#include "platform/draw_parts.hpp"
#include "platform/frame_blend.hpp"
#include "platform/graphics_state.hpp"

namespace {

struct TPoint {
    float x, y;
};

// Maps a point given relative to the anchor (x, y) through the scale and the rotation, then adds the
// anchor and the origin.
class TPlacement {
public:
    TPlacement(float x, float y) : s(GfxState()) {
        float rad = s.rotation * float(M_PI) / 180.0f;
        cs = std::cos(rad);
        sn = std::sin(rad);
        ax = x + s.originX;
        ay = y + s.originY;
    }
    TPoint Map(float lx, float ly) const {
        float px = lx * s.scaleX, py = ly * s.scaleY;
        return TPoint{ax + px * cs - py * sn, ay + px * sn + py * cs};
    }

private:
    const TGfxState& s;
    float cs, sn, ax, ay;
};

// A convex polygon as a fan of triangles around its first point; `closed` joins the last triangle
// back to the second point (a ring around a centre).
void FillFan(const std::vector<TPoint>& points, bool closed) {
    SDL_Renderer* r = GfxSdlRenderer();
    if (!r || GfxDrawingSkipped() || points.size() < 3) return;
    SDL_Color c = GfxDrawColor();
    std::vector<SDL_Vertex> vertices;
    vertices.reserve(points.size());
    for (const TPoint& p : points) vertices.push_back(SDL_Vertex{SDL_FPoint{p.x, p.y}, c, SDL_FPoint{0, 0}});
    std::vector<int> indices;
    for (int i = 1; i + 1 < int(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    if (closed) indices.insert(indices.end(), {0, int(points.size()) - 1, 1});
    SDL_SetRenderDrawBlendMode(r, GfxSdlBlendMode());
    SDL_RenderGeometry(r, nullptr, vertices.data(), int(vertices.size()), indices.data(), int(indices.size()));
}

void FillPolygon(const std::vector<TPoint>& points) { FillFan(points, false); }

// A one-pixel line as its pixels, both ends included, the same on every renderer.
void PlotThinLine(TPoint a, TPoint b) {
    SDL_Renderer* r = GfxSdlRenderer();
    if (!r || GfxDrawingSkipped()) return;
    int x0 = int(std::floor(a.x)), y0 = int(std::floor(a.y)), x1 = int(std::floor(b.x)), y1 = int(std::floor(b.y));
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0), stepX = x0 < x1 ? 1 : -1, stepY = y0 < y1 ? 1 : -1;
    std::vector<SDL_Point> points;
    for (int err = dx + dy;;) {
        points.push_back(SDL_Point{x0, y0});
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += stepX;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += stepY;
        }
    }
    SDL_Color c = GfxDrawColor();
    SDL_SetRenderDrawBlendMode(r, GfxSdlBlendMode());
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderDrawPoints(r, points.data(), int(points.size()));
}

// The software renderer resamples a scaled copy that crosses the render target's edge into a new
// buffer of the copy's size on every draw, so that clipping keeps the proportions. That buffer, made
// once and kept with the frame, is drawn unscaled instead: the same pixels at the cost of a blit.
SDL_Texture* ResampledAtEdge(const TImagePtr& image, int frame, SDL_Rect src, const SDL_FRect& dst) {
    if (!GfxSoftwareRenderer()) return nullptr;
    const SDL_Rect whole{0, 0, image->width, image->height};
    const SDL_FRect target{0, 0, float(kRenderTargetWidth), float(kRenderTargetHeight)};
    if (!SDL_IntersectRect(&src, &whole, &src) || !SDL_HasIntersectionF(&dst, &target)) return nullptr;
    const int x = int(dst.x), y = int(dst.y), w = int(dst.w), h = int(dst.h);
    if (w == src.w && h == src.h) return nullptr;
    if (x >= 0 && y >= 0 && x + w <= kRenderTargetWidth && y + h <= kRenderTargetHeight) return nullptr;
    return ImgFrameResampled(image, frame, GfxBlendPremultiplied(), src, w, h);
}

// The renderer's clip rectangle, in render target pixels.
SDL_Rect ClipRect() {
    const TGfxState& s = GfxState();
    SDL_Rect clip{s.viewX, s.viewY, s.viewW, s.viewH};
    const SDL_Rect target{0, 0, kRenderTargetWidth, kRenderTargetHeight};
    if (!SDL_IntersectRect(&clip, &target, &clip)) clip = SDL_Rect{0, 0, 0, 0};
    return clip;
}

// A whole frame enlarged by a whole factor with nearest sampling, as the software renderer scales it,
// from a copy kept enlarged and drawn unscaled: the same pixels at the cost of a plain blit. Where
// the renderer's result is not the enlarged copy's, false, and the caller draws it scaled:
// - clipped inside the render target, the renderer moves the source edges by the clipped length over
//   the scale, rounded, which keeps the enlarged copy's pixels only when that length is whole pixels;
// - unscaled and unmodulated it blends by another rounding than scaled, the same only for opaque or
//   clear pixels (across the target's edge it blends a resampled copy unscaled itself).
// An opaque frame in plain blending is copied without blending: the result is its pixels either way.
bool DrawEnlarged(const TImagePtr& image, int frame, const SDL_Rect& src, const SDL_FRect& dst, SDL_Color tint) {
    const TGfxState& s = GfxState();
    if (!GfxSoftwareRenderer() || (image->flags & (IMG_FILTERED | IMG_MIPMAPPED)) != 0) return false;
    if (src.x != 0 || src.y != 0 || src.w != image->width || src.h != image->height) return false;
    constexpr float kMaxScale = 8;
    const float scale = s.scaleX;
    if (s.scaleY != scale || scale < 2 || scale > kMaxScale || scale != std::floor(scale)) return false;
    if (dst.x != std::floor(dst.x) || dst.y != std::floor(dst.y) || std::fabs(dst.x) > 1e6f || std::fabs(dst.y) > 1e6f)
        return false;
    const int k = int(scale);
    const SDL_Rect at{int(dst.x), int(dst.y), src.w * k, src.h * k};
    const SDL_Rect clip = ClipRect();
    SDL_Rect shown;
    if (!SDL_IntersectRect(&at, &clip, &shown)) return true;  // nothing of it is drawn either way
    const bool crossesTarget =
        at.x < 0 || at.y < 0 || at.x + at.w > kRenderTargetWidth || at.y + at.h > kRenderTargetHeight;
    if (!crossesTarget && ((shown.x - at.x) % k != 0 || (shown.y - at.y) % k != 0 ||
                           (at.x + at.w - shown.x - shown.w) % k != 0 || (at.y + at.h - shown.y - shown.h) % k != 0))
        return false;
    SDL_BlendMode blend = GfxSdlBlendMode();
    if (blend == SDL_BLENDMODE_BLEND && tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255) {
        const TAlphaKind kind = ImgFrameAlphaKind(image, frame);
        if (kind == TAlphaKind::partial && !crossesTarget) return false;
        if (kind == TAlphaKind::opaque) blend = SDL_BLENDMODE_NONE;
    }
    SDL_Texture* enlarged = ImgFrameEnlarged(image, frame, GfxBlendPremultiplied(), k);
    if (!enlarged) return false;
    SDL_SetTextureColorMod(enlarged, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(enlarged, tint.a);
    SDL_SetTextureBlendMode(enlarged, blend);
    if (!GfxCopyEnlargedParts(image, frame, enlarged, k, SDL_Point{at.x, at.y}))
        SDL_RenderCopy(GfxSdlRenderer(), enlarged, nullptr, &at);
    return true;
}

// One axis of a scaled copy: `count` destination pixels for each of `length` source pixels.
struct TPiece {
    int source, length, dest, count;
};

// One axis of the renderer's clipping of a scaled copy: the destination [d0, d1), taken from the
// clip's start, is cut to [0, length) and the source edges move by the cut over the scale.
void ClipAxis(double& s0, double& s1, double& d0, double& d1, double scale, int length) {
    if (d0 < 0) {
        s0 -= d0 / scale;
        d0 = 0;
    }
    if (d1 > length) {
        s1 -= (d1 - length) / scale;
        d1 = length;
    }
}

// How the software renderer clips a scaled copy from a texture of `size` to its clip rectangle: each
// axis as above, then the edges rounded. False when nothing is left to draw.
bool ClipScaledLikeTheRenderer(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip, SDL_Point size,
                               SDL_Rect& finalSrc, SDL_Rect& finalDst) {
    double sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w, sy1 = src.y + src.h;
    double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    ClipAxis(sx0, sx1, dx0, dx1, double(dst.w) / src.w, clip.w);
    ClipAxis(sy0, sy1, dy0, dy1, double(dst.h) / src.h, clip.h);
    finalSrc = SDL_Rect{int(std::round(sx0)), int(std::round(sy0)), int(std::round(sx1 - sx0)), int(std::round(sy1 - sy0))};
    finalDst = SDL_Rect{int(std::round(dx0 + clip.x)), int(std::round(dy0 + clip.y)), int(std::round(dx1 - dx0)),
                        int(std::round(dy1 - dy0))};
    const SDL_Rect texture{0, 0, size.x, size.y};
    SDL_IntersectRect(&finalSrc, &texture, &finalSrc);
    SDL_IntersectRect(&clip, &finalDst, &finalDst);
    return finalDst.w > 0 && finalDst.h > 0 && finalSrc.w > 0 && finalSrc.h > 0;
}

// The source pixel the renderer's nearest scaling takes for destination pixel i: 16.16 steps from
// half a step on.
int NearestSource(int i, int step) { return int((int64_t(step / 2) + int64_t(i) * step) >> 16); }

// Cuts one axis of a scaled copy into runs of source pixels that each cover the same number of
// destination pixels, such that a copy of each run alone, unclipped, samples as the whole copy does.
// False when a run would sample otherwise or there are too many runs to pay.
bool CutAxis(int source, int length, int dest, int span, std::vector<TPiece>& pieces) {
    constexpr size_t kMaxPieces = 8;
    const int step = int((int64_t(length) << 16) / span);
    pieces.clear();
    for (int i = 0; i < span;) {
        const int from = NearestSource(i, step);
        int end = i;
        while (end < span && NearestSource(end, step) == from) ++end;
        const int count = end - i;
        if (!pieces.empty() && pieces.back().count == count &&
            pieces.back().source + pieces.back().length == source + from)
            ++pieces.back().length;
        else
            pieces.push_back(TPiece{source + from, 1, dest + i, count});
        if (pieces.size() > kMaxPieces) return false;
        i = end;
    }
    for (const TPiece& p : pieces) {
        const int span1 = p.length * p.count, step1 = int((int64_t(p.length) << 16) / span1);
        for (int i = 0; i < span1; ++i)
            if (NearestSource(i, step1) != i / p.count) return false;
    }
    return true;
}

// A scaled copy of a big frame inside the render target drawn in parts as the renderer would draw it
// whole: its clipping and sampling repeated by copies of runs that need no clipping, the frame's clear
// parts left out and, untinted in plain blending, its opaque parts copied without blending (blending
// an opaque pixel gives that pixel). Runs at the whole scale are copied unscaled from the frame's
// enlarged copy where that blends alike: tinted or added, or copied; untinted plain blending keeps the
// renderer's scaled blending, whose rounding its unscaled blending does not share. False, having
// drawn nothing, where it does not apply.
bool DrawScaledParts(const TImagePtr& image, int frame, SDL_Texture* texture, const SDL_Rect& src,
                     const SDL_FRect& dst, SDL_Color tint) {
    if (!GfxSoftwareRenderer() || (image->flags & (IMG_FILTERED | IMG_MIPMAPPED)) != 0) return false;
    const SDL_BlendMode blend = GfxSdlBlendMode();
    if (blend != SDL_BLENDMODE_BLEND && blend != SDL_BLENDMODE_ADD) return false;
    const std::vector<TFramePart>& parts = GfxFrameParts(image, frame);
    if (parts.empty()) return false;
    // The renderer takes the destination's whole pixels, dropping the fractions.
    const SDL_Rect at{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    if (at.x < 0 || at.y < 0 || at.x + at.w > kRenderTargetWidth || at.y + at.h > kRenderTargetHeight) return false;
    if (at.w <= src.w || at.h <= src.h) return false;
    SDL_Rect from, to;
    if (!ClipScaledLikeTheRenderer(src, at, ClipRect(), SDL_Point{image->width, image->height}, from, to)) return true;
    std::vector<TPiece> columns, rows;
    if (!CutAxis(from.x, from.w, to.x, to.w, columns) || !CutAxis(from.y, from.h, to.y, to.h, rows)) return false;
    const bool untinted = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    const bool copyOpaque = blend == SDL_BLENDMODE_BLEND && untinted;
    const float scale = GfxState().scaleX;
    const int k = int(scale);
    SDL_Texture* enlarged = nullptr;
    if (scale == float(k) && scale == GfxState().scaleY && k >= 2 && k <= 8)
        enlarged = ImgFrameEnlarged(image, frame, GfxBlendPremultiplied(), k);
    if (enlarged) {
        SDL_SetTextureColorMod(enlarged, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(enlarged, tint.a);
    }
    SDL_Renderer* r = GfxSdlRenderer();
    for (const bool opaquePass : {false, true}) {
        const SDL_BlendMode mode = opaquePass ? SDL_BLENDMODE_NONE : blend;
        SDL_SetTextureBlendMode(texture, mode);
        if (enlarged) SDL_SetTextureBlendMode(enlarged, mode);
        for (const TPiece& row : rows)
            for (const TPiece& column : columns) {
                const SDL_Rect piece{column.source, row.source, column.length, row.length};
                const bool fromEnlarged =
                    enlarged && column.count == k && row.count == k && (opaquePass || !copyOpaque);
                for (const TFramePart& part : parts) {
                    if ((part.opaque && copyOpaque) != opaquePass) continue;
                    SDL_Rect shown;
                    if (!SDL_IntersectRect(&part.rect, &piece, &shown)) continue;
                    const SDL_Rect onto{column.dest + (shown.x - piece.x) * column.count,
                                        row.dest + (shown.y - piece.y) * row.count, shown.w * column.count,
                                        shown.h * row.count};
                    if (fromEnlarged) {
                        const SDL_Rect big{shown.x * k, shown.y * k, onto.w, onto.h};
                        SDL_RenderCopy(r, enlarged, &big, &onto);
                    } else {
                        SDL_RenderCopy(r, texture, &shown, &onto);
                    }
                }
            }
    }
    SDL_SetTextureBlendMode(texture, blend);
    return true;
}

// SDL's software renderer turns a rotated or flipped copy in whole numbers, through a scratch
// surface of its size: a copy placed or scaled billions of pixels out (a damaged game.vid can ask
// for that) overflows it and crashes. Such a copy lies far off every target, or is larger than any.
bool TurnedCopyIsDrawable(const SDL_FRect& dst, const SDL_FPoint& pivot) {
    constexpr float kLargest = 8192, kFar = 65536;
    if (!(dst.w <= kLargest && dst.h <= kLargest)) return false;  // NaN too
    const float reach = std::hypot(dst.w, dst.h);
    return std::fabs(dst.x + pivot.x) <= kFar + reach && std::fabs(dst.y + pivot.y) <= kFar + reach;
}

}  // namespace

void GfxDrawImageRegion(const TImagePtr& image, int frame, int srcX, int srcY, int srcW, int srcH, float x, float y,
                        float handleX, float handleY) {
    SDL_Renderer* r = GfxSdlRenderer();
    const TGfxState& s = GfxState();
    if (!r || GfxDrawingSkipped() || srcW <= 0 || srcH <= 0 || s.scaleX == 0 || s.scaleY == 0) return;
    SDL_Texture* texture = ImgFrameTexture(image, frame, GfxBlendPremultiplied());
    if (!texture) return;
    SDL_Color c = GfxDrawColor();
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, GfxSdlBlendMode());
    // Pixel u of the part lands at anchor + (u - handle) * scale before the rotation; with a negative
    // scale the part is flipped and its far edge comes first.
    float px = x + s.originX, py = y + s.originY;
    float w = float(srcW), h = float(srcH);
    float left = px + std::min(-handleX * s.scaleX, (w - handleX) * s.scaleX);
    float top = py + std::min(-handleY * s.scaleY, (h - handleY) * s.scaleY);
    SDL_FRect dst{left, top, w * std::fabs(s.scaleX), h * std::fabs(s.scaleY)};
    SDL_FPoint pivot{px - left, py - top};
    SDL_Rect src{srcX, srcY, srcW, srcH};
    int flip = (s.scaleX < 0 ? SDL_FLIP_HORIZONTAL : 0) | (s.scaleY < 0 ? SDL_FLIP_VERTICAL : 0);
    if (flip == 0 && s.rotation == 0) {
        if (DrawEnlarged(image, frame, src, dst, c)) return;
        if (DrawScaledParts(image, frame, texture, src, dst, c)) return;
        if (SDL_Texture* resampled = ResampledAtEdge(image, frame, src, dst)) {
            SDL_SetTextureColorMod(resampled, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(resampled, c.a);
            SDL_SetTextureBlendMode(resampled, GfxSdlBlendMode());
            const SDL_FRect at{dst.x, dst.y, float(int(dst.w)), float(int(dst.h))};
            SDL_RenderCopyF(r, resampled, nullptr, &at);
        } else {
            SDL_RenderCopyF(r, texture, &src, &dst);  // the plain copy is the fast path
        }
    } else if (TurnedCopyIsDrawable(dst, pivot)) {
        SDL_RenderCopyExF(r, texture, &src, &dst, double(s.rotation), &pivot, SDL_RendererFlip(flip));
    }
}

void GfxDrawImage(const TImagePtr& image, float x, float y, int frame) {
    if (!image) return;
    GfxDrawImageRegion(image, frame, 0, 0, image->width, image->height, x, y, image->handleX, image->handleY);
}

void GfxFillRect(float x, float y, float w, float h) {
    const TGfxState& s = GfxState();
    SDL_Renderer* r = GfxSdlRenderer();
    if (!r || GfxDrawingSkipped()) return;
    if (s.rotation == 0) {
        float sw = w * s.scaleX, sh = h * s.scaleY;
        SDL_FRect rect{x + s.originX + std::min(0.0f, sw), y + s.originY + std::min(0.0f, sh), std::fabs(sw),
                       std::fabs(sh)};
        SDL_Color c = GfxDrawColor();
        // An opaque colour blended gives the colour itself: filled without blending, far cheaper.
        const SDL_BlendMode blend = GfxSdlBlendMode();
        SDL_SetRenderDrawBlendMode(r, blend == SDL_BLENDMODE_BLEND && c.a == 255 ? SDL_BLENDMODE_NONE : blend);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(r, &rect);
        return;
    }
    TPlacement at(x, y);
    FillPolygon({at.Map(0, 0), at.Map(w, 0), at.Map(w, h), at.Map(0, h)});
}

void GfxFillRects(const std::vector<TFillRect>& rects, float x, float y) {
    const TGfxState& s = GfxState();
    SDL_Renderer* r = GfxSdlRenderer();
    if (!r || GfxDrawingSkipped() || rects.empty()) return;
    const float left = x + s.originX, top = y + s.originY;
    const SDL_Color c = GfxDrawColor();
    const SDL_BlendMode blend = GfxSdlBlendMode();
    // At whole pixels the frame takes the blend from our own loops; the renderer would place a
    // fraction by its own rounding.
    constexpr float kFar = 1e6f;
    if (left == std::floor(left) && top == std::floor(top) && std::fabs(left) < kFar && std::fabs(top) < kFar) {
        std::vector<SDL_Rect> at;
        at.reserve(rects.size());
        // The renderer fills at least one pixel across and down, even for an empty rectangle.
        for (const TFillRect& f : rects)
            at.push_back(SDL_Rect{int(left) + f.x, int(top) + f.y, std::max(f.w, 1), std::max(f.h, 1)});
        if (BlendRectsOnFrame(at.data(), int(at.size()), c, blend)) return;
    }
    std::vector<SDL_FRect> placed;
    placed.reserve(rects.size());
    for (const TFillRect& f : rects)
        placed.push_back(SDL_FRect{left + float(f.x), top + float(f.y), float(f.w), float(f.h)});
    SDL_SetRenderDrawBlendMode(r, blend);
    SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
    SDL_RenderFillRectsF(r, placed.data(), int(placed.size()));
}

void GfxDrawOval(float x, float y, float w, float h) {
    const TGfxState& s = GfxState();
    float rx = w / 2, ry = h / 2;
    float size = std::max(std::fabs(w * s.scaleX), std::fabs(h * s.scaleY));
    int segments = std::clamp(int(size * 1.5f), 12, 256);
    TPlacement at(x, y);
    // Fanned from the centre: no sliver triangles, so no pixel is blended twice.
    std::vector<TPoint> points{at.Map(rx, ry)};
    for (int i = 0; i < segments; ++i) {
        float t = 2.0f * float(M_PI) * float(i) / float(segments);
        points.push_back(at.Map(rx + rx * std::cos(t), ry + ry * std::sin(t)));
    }
    FillFan(points, true);
}


void GfxDrawLine(float x1, float y1, float x2, float y2) {
    TPlacement at(x1, y1);
    // The band runs through the pixel centres for odd widths and between two pixels for even ones,
    // so its edges fall between pixels and a width of w covers exactly w rows or columns.
    float width = std::max(GfxGetLineWidth(), 1.0f);
    if (width < 1.5f) {
        PlotThinLine(at.Map(0, 0), at.Map(x2 - x1, y2 - y1));
        return;
    }
    float centre = (int(std::lround(width)) % 2 == 1) ? 0.5f : 1.0f;
    TPoint a = at.Map(0, 0), b = at.Map(x2 - x1, y2 - y1);
    a = TPoint{a.x + centre, a.y + centre};
    b = TPoint{b.x + centre, b.y + centre};
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    if (len > 0) {
        dx /= len;
        dy /= len;
    } else {
        dx = 1;
        dy = 0;
    }
    float half = width / 2;
    float ux = dx * half, uy = dy * half, nx = -dy * half, ny = dx * half;
    FillPolygon({TPoint{a.x - ux + nx, a.y - uy + ny}, TPoint{b.x + ux + nx, b.y + uy + ny},
                 TPoint{b.x + ux - nx, b.y + uy - ny}, TPoint{a.x - ux - nx, a.y - uy - ny}});
}

void GfxDrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3) {
    const TGfxState& s = GfxState();
    FillPolygon({TPoint{x1 + s.originX, y1 + s.originY}, TPoint{x2 + s.originX, y2 + s.originY},
                 TPoint{x3 + s.originX, y3 + s.originY}});
}
