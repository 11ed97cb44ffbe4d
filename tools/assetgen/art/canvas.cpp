/*
 * Packs and unpacks 0xAARRGGBB colours and implements the TCanvas primitives over a row-major
 * pixel vector. Rectangles, frames, ellipses, rings, lines, polygons, bands and Blit all go
 * through Blend, which clips to the canvas and composites source-over. Set, ThickLine and Stamp
 * replace pixels instead. Outline and DropShadow read the current pixels and write into a copy, so
 * pixels they add never feed back into the test. MakeStrip stamps equal-sized cells into a grid.
 */
#include "art/canvas.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

// Each channel saturates instead of wrapping, so arithmetic that overshoots is safe to pass in:
// Rgb(300, -5, 0) is opaque red 255, green 0.
unsigned Rgb(int r, int g, int b, int a) {
    auto clamp = [](int v) { return unsigned(std::clamp(v, 0, 255)); };
    return (clamp(a) << 24) | (clamp(r) << 16) | (clamp(g) << 8) | clamp(b);
}
int Red(unsigned c) { return int((c >> 16) & 0xFF); }
int Green(unsigned c) { return int((c >> 8) & 0xFF); }
int Blue(unsigned c) { return int(c & 0xFF); }
int Alpha(unsigned c) { return int(c >> 24); }
unsigned WithAlpha(unsigned c, int a) { return Rgb(Red(c), Green(c), Blue(c), a); }

// t = 0 gives a and t = 256 gives b. Division truncates toward zero, so results round toward a.
// For red 0 to 255 at t = 128: 0 + 255 * 128 / 256 = 127.
unsigned Mix(unsigned a, unsigned b, int t) {
    auto mix = [t](int x, int y) { return x + ((y - x) * t) / 256; };
    return Rgb(mix(Red(a), Red(b)), mix(Green(a), Green(b)), mix(Blue(a), Blue(b)), mix(Alpha(a), Alpha(b)));
}

// Alpha is kept. num/den may exceed 1 because Rgb clamps. Shade(c, 3, 4) takes red 200 to 150.
unsigned Shade(unsigned c, int num, int den) {
    return Rgb(Red(c) * num / den, Green(c) * num / den, Blue(c) * num / den, Alpha(c));
}

// The default fill 0 is fully transparent, which is what the recipes rely on for empty ground.
TCanvas::TCanvas(int w, int h, unsigned fill) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {
    if (w <= 0 || h <= 0) throw std::runtime_error("canvas of size " + std::to_string(w) + "x" + std::to_string(h));
}

// Coordinates outside the canvas are ignored silently, and the pixel is replaced without blending.
void TCanvas::Set(int x, int y, unsigned c) {
    if (Inside(x, y)) pixels[size_t(y * width + x)] = c;
}

// Non-premultiplied source-over. An opaque source replaces and a fully transparent one is a no-op.
// Otherwise the output alpha is sa + da(255 - sa)/255, and each channel is weighted by its share
// and divided by it. For white at alpha 128 over opaque black: oa = 128 + 127 = 255 and red = 255
// * 128 / 255 = 128.
void TCanvas::Blend(int x, int y, unsigned c) {
    if (!Inside(x, y)) return;
    int sa = Alpha(c);
    if (sa == 255) {
        pixels[size_t(y * width + x)] = c;
        return;
    }
    if (sa == 0) return;
    unsigned d = pixels[size_t(y * width + x)];
    int da = Alpha(d);
    int oa = sa + da * (255 - sa) / 255;
    auto ch = [&](int s, int dd) { return (s * sa + dd * da * (255 - sa) / 255) / std::max(oa, 1); };
    pixels[size_t(y * width + x)] = Rgb(ch(Red(c), Red(d)), ch(Green(c), Green(d)), ch(Blue(c), Blue(d)), oa);
}

void TCanvas::Fill(unsigned c) { std::fill(pixels.begin(), pixels.end(), c); }

// Loop bounds are clipped to the canvas once. A zero or negative w or h draws nothing, and
// translucent colours composite on each pixel.
void TCanvas::FillRect(int x, int y, int w, int h, unsigned c) {
    for (int yy = std::max(y, 0); yy < std::min(y + h, height); ++yy)
        for (int xx = std::max(x, 0); xx < std::min(x + w, width); ++xx) Blend(xx, yy, c);
}

// The side strips skip the top and bottom rows, so corner pixels are not blended twice with a
// translucent colour.
void TCanvas::Frame(int x, int y, int w, int h, unsigned c) {
    FillRect(x, y, w, 1, c);
    FillRect(x, y + h - 1, w, 1, c);
    FillRect(x, y + 1, 1, h - 2, c);
    FillRect(x + w - 1, y + 1, 1, h - 2, c);
}

namespace {
// Doubling the offsets and using 2r+1 axes tests against radius r + 0.5. With rx = ry = 1, the
// corner (1, 1) gives 36 + 36 <= 81, so the shape is a full 3x3 block. With radius 0 it is a
// single pixel. 64-bit products avoid overflow.
bool InEllipse(int dx, int dy, int rx, int ry) {
    // Integer test of (dx/rx)^2 + (dy/ry)^2 <= 1, with half-pixel centres for even-looking edges.
    long long a = 2LL * dx, b = 2LL * dy, rrx = 2LL * rx + 1, rry = 2LL * ry + 1;
    return a * a * rry * rry + b * b * rrx * rrx <= rrx * rrx * rry * rry;
}
}  // namespace

void TCanvas::FillEllipse(int cx, int cy, int rx, int ry, unsigned c) {
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (InEllipse(x, y, rx, ry)) Blend(cx + x, cy + y, c);
}

// Keeps pixels inside the outer ellipse but outside the one shrunk by t. When t exceeds either
// radius, the whole ellipse is filled.
void TCanvas::Ring(int cx, int cy, int rx, int ry, int t, unsigned c) {
    for (int y = -ry; y <= ry; ++y)
        for (int x = -rx; x <= rx; ++x)
            if (InEllipse(x, y, rx, ry) && (rx - t < 0 || ry - t < 0 || !InEllipse(x, y, rx - t, ry - t)))
                Blend(cx + x, cy + y, c);
}

// Integer Bresenham that includes both endpoints and blends each step.
void TCanvas::Line(int x0, int y0, int x1, int y1, unsigned c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        Blend(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// Writes a t x t square with Set at every Bresenham point, offset by t/2. Odd t is centred, and t
// = 2 covers x0-1..x0.
void TCanvas::ThickLine(int x0, int y0, int x1, int y1, int t, unsigned c) {
    int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1, dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        for (int yy = 0; yy < t; ++yy)
            for (int xx = 0; xx < t; ++xx) Set(x0 - t / 2 + xx, y0 - t / 2 + yy, c);
        if (x0 == x1 && y0 == y1) break;
        int e2 = 2 * err;
        if (e2 >= dy) err += dy, x0 += sx;
        if (e2 <= dx) err += dx, y0 += sy;
    }
}

// Even-odd scanline fill, with rows limited to the canvas and the points' y range. Fewer than
// three points draw nothing.
void TCanvas::FillPolygon(const std::vector<std::pair<int, int>>& pts, unsigned c) {
    if (pts.size() < 3) return;
    int minY = height, maxY = -1;
    for (auto& p : pts) minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    for (int y = std::max(minY, 0); y <= std::min(maxY, height - 1); ++y) {
        // Scan at the pixel centre: an edge crosses when the row's centre lies between its ends.
        std::vector<int> xs;
        for (size_t i = 0; i < pts.size(); ++i) {
            auto [ax, ay] = pts[i];
            auto [bx, by] = pts[(i + 1) % pts.size()];
            if (ay == by) continue;
            int y2 = 2 * y + 1;
            // The half-open test at the doubled row centre 2y+1 makes a vertex shared by two edges
            // count once, and horizontal edges were skipped above.
            if ((y2 >= 2 * ay && y2 < 2 * by) || (y2 >= 2 * by && y2 < 2 * ay)) {
                // x at the crossing, times 2, rounded down
                long long num = (long long)(y2 - 2 * ay) * (bx - ax);
                long long den = 2LL * (by - ay);
                long long x2 = 2LL * ax + (2 * num) / den;
                // Floors the halved doubled x for negatives too, since C++ division truncates
                // toward zero: -3 gives -4/2 = -2.
                xs.push_back(int((x2 >= 0 ? x2 : x2 - 1) / 2));
            }
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings pair up into inclusive spans, so both boundary pixels are filled. For
        // the triangle (7,2),(13,15),(7,27), row 2 gets crossings 7 and 7, which fills one pixel.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = xs[i]; x <= xs[i + 1]; ++x) Blend(x, y, c);
    }
}

// Full-width stripes stacked top to bottom, with cuts at h*i/n so sizes differ by at most one.
// With h = 10 and n = 3 the stripes are 3, 3 and 4 rows. Empty colours draws nothing.
void TCanvas::VerticalBands(int x, int y, int w, int h, const std::vector<unsigned>& colours) {
    int n = int(colours.size());
    for (int i = 0; i < n; ++i) {
        int y0 = y + h * i / n, y1 = y + h * (i + 1) / n;
        FillRect(x, y0, w, y1 - y0, colours[size_t(i)]);
    }
}

void TCanvas::Blit(const TCanvas& src, int x, int y, bool mirrorX, bool mirrorY) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            int fx = mirrorX ? src.width - 1 - sx : sx, fy = mirrorY ? src.height - 1 - sy : sy;
            Blend(x + sx, y + sy, src.Get(fx, fy));
        }
}

// Every pixel with non-zero alpha is copied verbatim, translucent ones included. Fully transparent
// pixels leave the destination as it was.
void TCanvas::Stamp(const TCanvas& src, int x, int y, bool mirrorX) {
    for (int sy = 0; sy < src.height; ++sy)
        for (int sx = 0; sx < src.width; ++sx) {
            unsigned c = src.Get(mirrorX ? src.width - 1 - sx : sx, sy);
            if (Alpha(c) > 0) Set(x + sx, y + sy, c);
        }
}

// Only fully transparent pixels can become outline, and any non-zero alpha counts as shape. Get
// returns 0 off-canvas, so the outline never extends past the canvas edge.
void TCanvas::Outline(unsigned c) {
    std::vector<unsigned> out = pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (Alpha(Get(x, y)) > 0) continue;
            bool edge = Alpha(Get(x - 1, y)) > 0 || Alpha(Get(x + 1, y)) > 0 || Alpha(Get(x, y - 1)) > 0 ||
                        Alpha(Get(x, y + 1)) > 0;
            if (edge) out[size_t(y * width + x)] = c;
        }
    pixels = std::move(out);
}

// A transparent pixel takes c when the pixel (dx, dy) behind it is non-transparent. Existing
// pixels are untouched, so the shadow lies under them.
void TCanvas::DropShadow(int dx, int dy, unsigned c) {
    std::vector<unsigned> out = pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (Alpha(Get(x, y)) == 0 && Alpha(Get(x - dx, y - dy)) > 0) out[size_t(y * width + x)] = c;
    pixels = std::move(out);
}

void TCanvas::Silhouette(unsigned c) {
    for (auto& p : pixels)
        if (Alpha(p) > 0) p = WithAlpha(c, Alpha(p));
}

// A white tint leaves the picture unchanged, and alpha is kept.
void TCanvas::Tint(unsigned c) {
    for (auto& p : pixels)
        p = Rgb(Red(p) * Red(c) / 255, Green(p) * Green(c) / 255, Blue(p) * Blue(c) / 255, Alpha(p));
}

// Areas beyond the source come out transparent, because Get returns 0 there.
TCanvas TCanvas::Crop(int x, int y, int w, int h) const {
    TCanvas out(w, h);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) out.Set(xx, yy, Get(x + xx, y + yy));
    return out;
}

// Nearest-neighbour enlargement, so each pixel becomes an f x f block.
TCanvas TCanvas::Enlarged(int f) const {
    TCanvas out(width * f, height * f);
    for (int y = 0; y < out.height; ++y)
        for (int x = 0; x < out.width; ++x) out.pixels[size_t(y * out.width + x)] = Get(x / f, y / f);
    return out;
}

// Blending onto a transparent canvas reproduces each pixel exactly, because oa = sa and each
// channel = s * sa / sa.
TCanvas TCanvas::MirroredX() const {
    TCanvas out(width, height);
    out.Blit(*this, 0, 0, true);
    return out;
}

TCanvas MakeStrip(const std::vector<TCanvas>& cells, int columns) {
    if (cells.empty()) throw std::runtime_error("a strip needs at least one cell");
    int cw = cells[0].Width(), ch = cells[0].Height();
    for (const auto& c : cells)
        if (c.Width() != cw || c.Height() != ch) throw std::runtime_error("strip cells differ in size");
    int n = int(cells.size());
    // By default, as many columns as fit in 2048 pixels, at least one and at most n. Ten 62-px
    // cells fit in one row. Ten 400-px cells give 5 columns and 2 rows.
    if (columns <= 0) columns = std::max(1, std::min(n, 2048 / cw));
    int rows = (n + columns - 1) / columns;
    TCanvas out(cw * columns, ch * rows);
    for (int i = 0; i < n; ++i) out.Stamp(cells[size_t(i)], (i % columns) * cw, (i / columns) * ch);
    return out;
}
