#include "platform/draw.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/display.hpp"
#include "platform/draw_parts.hpp"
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
    if (!r || points.size() < 3) return;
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
    if (!r) return;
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

}  // namespace

void GfxDrawImageRegion(const TImagePtr& image, int frame, int srcX, int srcY, int srcW, int srcH, float x, float y,
                        float handleX, float handleY) {
    SDL_Renderer* r = GfxSdlRenderer();
    const TGfxState& s = GfxState();
    if (!r || srcW <= 0 || srcH <= 0 || s.scaleX == 0 || s.scaleY == 0) return;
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
        if (SDL_Texture* resampled = ResampledAtEdge(image, frame, src, dst)) {
            SDL_SetTextureColorMod(resampled, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(resampled, c.a);
            SDL_SetTextureBlendMode(resampled, GfxSdlBlendMode());
            const SDL_FRect at{dst.x, dst.y, float(int(dst.w)), float(int(dst.h))};
            SDL_RenderCopyF(r, resampled, nullptr, &at);
        } else {
            SDL_RenderCopyF(r, texture, &src, &dst);  // the plain copy is the fast path
        }
    } else
        SDL_RenderCopyExF(r, texture, &src, &dst, double(s.rotation), &pivot, SDL_RendererFlip(flip));
}

void GfxDrawImage(const TImagePtr& image, float x, float y, int frame) {
    if (!image) return;
    GfxDrawImageRegion(image, frame, 0, 0, image->width, image->height, x, y, image->handleX, image->handleY);
}

void GfxFillRect(float x, float y, float w, float h) {
    const TGfxState& s = GfxState();
    SDL_Renderer* r = GfxSdlRenderer();
    if (!r) return;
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
    if (!r || rects.empty()) return;
    std::vector<SDL_FRect> placed;
    placed.reserve(rects.size());
    const float left = x + s.originX, top = y + s.originY;
    for (const TFillRect& f : rects)
        placed.push_back(SDL_FRect{left + float(f.x), top + float(f.y), float(f.w), float(f.h)});
    SDL_Color c = GfxDrawColor();
    SDL_SetRenderDrawBlendMode(r, GfxSdlBlendMode());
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
