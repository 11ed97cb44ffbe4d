#pragma once
// A picture in memory (0xAARRGGBB, row by row) with the integer drawing primitives every recipe uses.
// No anti-aliasing anywhere: the pixel art keeps hard edges.
#include <string>
#include <utility>
#include <vector>

unsigned Rgb(int r, int g, int b, int a = 255);
int Red(unsigned c);
int Green(unsigned c);
int Blue(unsigned c);
int Alpha(unsigned c);
unsigned WithAlpha(unsigned c, int a);
// Linear mix of two colours (alpha too), t in 0..256.
unsigned Mix(unsigned a, unsigned b, int t256);
// The colour with its red, green and blue scaled by num/den.
unsigned Shade(unsigned c, int num, int den);

class TCanvas {
public:
    TCanvas() = default;
    TCanvas(int width, int height, unsigned fill = 0);

    int Width() const { return width; }
    int Height() const { return height; }
    const std::vector<unsigned>& Pixels() const { return pixels; }
    bool Inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    unsigned Get(int x, int y) const { return Inside(x, y) ? pixels[size_t(y * width + x)] : 0; }
    void Set(int x, int y, unsigned c);
    // Source-over blending of c onto the pixel.
    void Blend(int x, int y, unsigned c);

    void Fill(unsigned c);
    void FillRect(int x, int y, int w, int h, unsigned c);
    void Frame(int x, int y, int w, int h, unsigned c);
    void FillEllipse(int cx, int cy, int rx, int ry, unsigned c);
    void Ring(int cx, int cy, int rx, int ry, int thickness, unsigned c);
    void Line(int x0, int y0, int x1, int y1, unsigned c);
    void ThickLine(int x0, int y0, int x1, int y1, int thickness, unsigned c);
    void FillPolygon(const std::vector<std::pair<int, int>>& points, unsigned c);
    // Vertical bands from the first colour to the last, each band the same height.
    void VerticalBands(int x, int y, int w, int h, const std::vector<unsigned>& colours);

    // Draws another canvas with its top-left at (x, y), blended; mirrored when asked.
    void Blit(const TCanvas& src, int x, int y, bool mirrorX = false, bool mirrorY = false);
    // Replaces the pixel when the source is opaque, without blending (stamping art).
    void Stamp(const TCanvas& src, int x, int y, bool mirrorX = false);
    // Adds a 1-pixel 4-connected outline of colour c around every opaque pixel.
    void Outline(unsigned c);
    // Adds a copy of the shape in colour c offset by (dx, dy), under the existing pixels.
    void DropShadow(int dx, int dy, unsigned c);
    // Every opaque pixel takes colour c (keeps its alpha).
    void Silhouette(unsigned c);
    // Each channel multiplied by the given colour.
    void Tint(unsigned c);

    TCanvas Crop(int x, int y, int w, int h) const;
    TCanvas Enlarged(int factor) const;
    TCanvas MirroredX() const;

private:
    int width = 0;
    int height = 0;
    std::vector<unsigned> pixels;
};

// Lays cells of one size out row by row (at most 2048 pixels wide unless columns is given).
TCanvas MakeStrip(const std::vector<TCanvas>& cells, int columns = 0);
