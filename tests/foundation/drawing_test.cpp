#include "foundation/drawing.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/screen_grab.hpp"
#include "test_support.hpp"

namespace {

unsigned Rgb(unsigned argb) { return argb & 0xFFFFFF; }

// A strip of solid 8x8 glyphs whose blue channel tells the frame: frame i is 0x0040(i + 1).
TImagePtr GlyphStrip(int frames) {
    std::vector<TPixmap> cells;
    for (int i = 0; i < frames; ++i) cells.push_back(TPixmap{8, 8, std::vector<unsigned>(64, 0xFF004000u + unsigned(i + 1))});
    return ImgFromPixmaps(std::move(cells), 0);
}
// The frame drawn at (x, y), or -1 for the black background.
int FrameAt(int x, int y) {
    unsigned rgb = Rgb(ReadBackPixel(x, y));
    return rgb == 0 ? -1 : int(rgb & 0xFF) - 1;
}

class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        ResetDrawStateFull();
        GfxSetLineWidth(1);
        GfxClear();
    }
    void TearDown() override { ResetDrawStateFull(); }
};

TEST_F(DrawingTest, BitmapTextPlacesEachGlyphByItsOwnWidth) {
    auto font = CreateBmpFont(GlyphStrip(50), 1, 0);
    EXPECT_EQ(font->StringWidth("LIFE"), 29);
    font->Draw("LIFE", 100, 50, 0, 1);
    const std::pair<int, int> columns[] = {{100, 21}, {106, 21}, {107, 18}, {114, 18}, {115, 15},
                                           {121, 15}, {122, 14}, {129, 14}, {130, -1}, {99, -1}};
    for (const auto& [x, frame] : columns) EXPECT_EQ(FrameAt(x, 54), frame) << "x " << x;
    // Centred: A left of x, B right of it.
    font->Draw("AB", 300, 50, 1, 1);
    EXPECT_EQ(FrameAt(296, 50), 10);
    EXPECT_EQ(FrameAt(303, 50), 10);
    EXPECT_EQ(FrameAt(304, 50), 11);
    EXPECT_EQ(FrameAt(295, 50), -1);
    // Half of SCORE is SC.
    font->Draw("SCORE", 100, 100, 0, 0.5f);
    EXPECT_EQ(FrameAt(100, 100), 28);
    EXPECT_EQ(FrameAt(108, 100), 12);
    EXPECT_EQ(FrameAt(116, 100), -1);
    font->Draw("SCORE", 100, 120, 0, 3);  // more than the whole text draws the whole text
    EXPECT_EQ(FrameAt(138, 120), 14);
    EXPECT_EQ(FrameAt(139, 120), -1);
}

TEST_F(DrawingTest, BitmapCharactersWithoutAGlyphDrawTheFallbackFrame) {
    auto font = CreateBmpFont(GlyphStrip(50), 1, 0);
    // '#', a lower-case letter, and codes 128..255 (negative as char) have no glyph of their own.
    font->Draw(std::string("#q\xC8\xFF\x80") + "c:", 100, 200, 0, 1);
    const int want[] = {38, 38, 38, 38, 38, 41, 48};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(FrameAt(100 + 8 * i + 4, 204), want[i]) << "character " << i;
    EXPECT_EQ(font->FrameOf('\xE9'), kBmpFontFallbackFrame);
    EXPECT_EQ(font->StringWidth("\xE9\xE9"), 16);
    // A glyph the strip lacks is skipped without moving on: '?' is frame 49 of a 40-frame strip.
    auto shortFont = CreateBmpFont(GlyphStrip(40), 1, 2);
    shortFont->Draw("A?B", 100, 300, 0, 1);
    EXPECT_EQ(FrameAt(100, 300), 10);
    EXPECT_EQ(FrameAt(110, 300), 11);  // B advances by its own 8 + 2 letter space from A
    EXPECT_EQ(FrameAt(109, 300), -1);
}

TEST_F(DrawingTest, FontScaleMultipliesTheCallersScaleAndLeavesOne) {
    auto font = CreateBmpFont(GlyphStrip(50), 2, 0);
    font->Draw("A", 100, 100, 0, 1);
    EXPECT_EQ(FrameAt(115, 115), 10);
    EXPECT_EQ(FrameAt(116, 100), -1);
    float sx, sy;
    GfxGetScale(sx, sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
    GfxSetScale(2, 2);
    font->Draw("A", 200, 100, 0, 1);
    EXPECT_EQ(FrameAt(231, 131), 10);
    EXPECT_EQ(FrameAt(232, 100), -1);
    GfxGetScale(sx, sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
}

TEST_F(DrawingTest, TilingCoversTheViewportFromTheAnchor) {
    // 64x64 cells whose first column is red: the grid anchored at x = 10 has columns at 10 + 64k.
    std::vector<unsigned> pixels(64 * 64, 0xFF00FF00u);
    for (int y = 0; y < 64; ++y) pixels[size_t(y * 64)] = 0xFFFF0000u;
    auto cell = ImgFromPixmaps(std::vector<TPixmap>{TPixmap{64, 64, pixels}}, 0);
    TileImageScaled(cell, 10, 0, 0);
    for (int x = 10; x < 800; x += 64) EXPECT_EQ(Rgb(ReadBackPixel(x, 300)), 0xFF0000u) << x;
    EXPECT_EQ(Rgb(ReadBackPixel(9, 599)), 0x00FF00u);   // the copy at -54 reaches into the left edge
    EXPECT_EQ(Rgb(ReadBackPixel(799, 0)), 0x00FF00u);   // and the copy at 778 to the right edge
    // Inside a viewport, with an origin: only the viewport is drawn, the origin comes back whole.
    GfxClear();
    GfxSetViewport(100, 100, 200, 100);
    GfxSetOrigin(5.5f, 0);
    TileImageScaled(cell, 0, 0, 0);
    float ox, oy;
    GfxGetOrigin(ox, oy);
    EXPECT_EQ(ox, 5);
    EXPECT_EQ(oy, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(99, 150)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(100, 100)), 0x00FF00u);
    EXPECT_EQ(Rgb(ReadBackPixel(133, 150)), 0xFF0000u);  // the grid moves by the truncated origin: 5 + 64k
    EXPECT_EQ(Rgb(ReadBackPixel(300, 150)), 0u);
    // A row: one band at height y, across the viewport.
    ResetViewport();
    GfxClear();
    TileImageRow(cell, 10, 200, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(10, 230)), 0xFF0000u);
    EXPECT_EQ(Rgb(ReadBackPixel(778, 263)), 0xFF0000u);
    EXPECT_EQ(Rgb(ReadBackPixel(0, 230)), 0x00FF00u);
    EXPECT_EQ(Rgb(ReadBackPixel(10, 199)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(10, 264)), 0u);
}

// The viewport's first row and column are covered and the copies sit on the anchor's grid wherever
// the anchor lies: whole cells before the view, on its start, just past it, or between pixels.
TEST_F(DrawingTest, TilingCoversTheViewportsFirstRowAndColumnForEveryAnchor) {
    std::vector<unsigned> pixels(16 * 16, 0xFF00FF00u);  // 16x16 cells whose first column is red
    for (int y = 0; y < 16; ++y) pixels[size_t(y * 16)] = 0xFFFF0000u;
    auto cell = ImgFromPixmaps(std::vector<TPixmap>{TPixmap{16, 16, pixels}}, 0);
    const int vx = 100, vy = 60, vw = 40, vh = 40;
    auto colourAt = [](int x, float anchor) {
        const int a = int(std::floor(anchor));
        return ((x - a) % 16 + 16) % 16 == 0 ? 0xFF0000u : 0x00FF00u;
    };
    for (float anchor : {-1000.f, -75.f, -60.f, -1.f, 0.f, 1.f, 16.f, 53.f, 69.f, 84.f, 85.f, 100.f, 101.f,
                         116.f, 700.f, -75.5f, 0.25f, 68.75f, 99.75f, 100.5f}) {
        const bool whole = anchor == std::floor(anchor);  // between pixels only the coverage is certain
        for (bool row : {false, true}) {
            ResetViewport();
            GfxClear();
            GfxSetViewport(vx, vy, vw, vh);
            if (row) TileImageRow(cell, anchor, float(vy), 0);
            else TileImageScaled(cell, anchor, anchor, 0);
            const char* what = row ? " row, x " : " grid, x ";
            for (int x = vx; x < vx + vw; ++x) {
                unsigned got = Rgb(ReadBackPixel(x, vy));
                if (whole) EXPECT_EQ(got, colourAt(x, anchor)) << anchor << what << x;
                else EXPECT_NE(got, 0u) << anchor << what << x;
            }
            for (int y = vy; !row && y < vy + vh; ++y) {
                unsigned got = Rgb(ReadBackPixel(vx, y));
                if (whole) EXPECT_EQ(got, colourAt(vx, anchor)) << anchor << " grid, y " << y;
                else EXPECT_NE(got, 0u) << anchor << " grid, y " << y;
            }
        }
    }
}

TEST_F(DrawingTest, TilingWithNoCellOrAMirroredRowEnds) {
    auto cell = ImgFromPixmaps(std::vector<TPixmap>{TPixmap{8, 8, std::vector<unsigned>(64, 0xFFFFFFFFu)}}, 0);
    GfxSetScale(0, 1);
    TileImageScaled(cell, 0, 0, 0);
    TileImageRow(cell, 0, 0, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(0, 0)), 0u);
    GfxSetScale(-1, 1);
    TileImageRow(cell, 0, 10, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(0, 12)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(ReadBackPixel(799, 12)), 0xFFFFFFu);
}

TEST_F(DrawingTest, MirroredQuadMeetsAtTheSharedEdges) {
    // A 4x4 picture, red at its top-left pixel, handle at its centre.
    std::vector<unsigned> pixels(16, 0xFF00FF00u);
    pixels[0] = 0xFFFF0000u;
    auto quad = ImgFromPixmaps(std::vector<TPixmap>{TPixmap{4, 4, pixels}}, 0);
    ImgSetHandle(quad, 2, 2);
    DrawMirroredQuad(quad, 100.7f, 100.2f, 0);
    for (int x : {98, 105})
        for (int y : {98, 105}) EXPECT_EQ(Rgb(ReadBackPixel(x, y)), 0xFF0000u) << x << "," << y;
    for (int x = 99; x < 105; ++x) EXPECT_EQ(Rgb(ReadBackPixel(x, 98)), 0x00FF00u) << x;
    EXPECT_EQ(Rgb(ReadBackPixel(97, 98)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(106, 106)), 0u);
    float sx, sy;
    GfxGetScale(sx, sy);
    EXPECT_EQ(sx, 1);
    EXPECT_EQ(sy, 1);
}

// Translucent cells with clear pixels, over a background of many colours.
TImagePtr PatternCell(int w, int h) {
    std::vector<unsigned> pixels(size_t(w * h));
    for (int i = 0; i < w * h; ++i) pixels[size_t(i)] = i % 3 == 0 ? 0u : (unsigned(40 + 50 * (i % 5)) << 24) | unsigned(i * 2654435761u & 0xFFFFFF);
    return ImgFromPixmaps(std::vector<TPixmap>{TPixmap{w, h, pixels}}, 0);
}
std::vector<unsigned> Frame() {
    auto grab = ImgGrabPixmap(0, 0, 800, 600);
    return grab ? grab->argb : std::vector<unsigned>{};
}
void NoisyBackground() {
    for (int i = 0; i < 40; ++i) {
        GfxSetColor(i * 37 % 256, i * 91 % 256, i * 53 % 256);
        GfxFillRect(float(i * 19 % 700), float(i * 29 % 500), 90, 70);
    }
    SetColorWhite();
}

// The cached sheet of a tiled layer and the composed mirrored quad blend exactly as the copies drawn
// one by one did, at the scales and alphas the monitor and the levels use.
TEST_F(DrawingTest, CachedTilesAndComposedQuadsMatchCopyByCopyDraws) {
    auto cell = PatternCell(5, 3);
    for (int scale : {1, 3}) {
        GfxSetAlpha(0.6f);
        GfxSetScale(float(scale), float(scale));
        NoisyBackground();
        GfxSetViewport(130, 78, 540, 442);
        TileImageScaled(cell, 7, 0, 0);
        const auto cached = Frame();
        ResetViewport();
        GfxClear();
        NoisyBackground();
        GfxSetViewport(130, 78, 540, 442);
        const float cw = float(5 * scale), ch = float(3 * scale);
        for (float y = -60 * ch; y < 600; y += ch)
            for (float x = 7 - 60 * cw; x < 800; x += cw) GfxDrawImage(cell, x, y, 0);
        EXPECT_TRUE(Frame() == cached) << "scale " << scale;
        ResetDrawStateFull();
        GfxClear();
    }
    auto quad = PatternCell(40, 30);
    ImgSetHandle(quad, 20, 15);
    NoisyBackground();
    GfxSetAlpha(0.3f);
    DrawMirroredQuad(quad, 300, 200, 1);
    const auto composed = Frame();
    GfxSetAlpha(1);
    GfxClear();
    NoisyBackground();
    GfxSetAlpha(0.3f);
    const std::pair<float, float> scales[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (auto [sx, sy] : scales) {
        GfxSetScale(sx, sy);
        GfxDrawImage(quad, sx > 0 ? 280 : 320, sy > 0 ? 185 : 215, 0);
    }
    EXPECT_TRUE(Frame() == composed);
}

TEST_F(DrawingTest, CentredShapesAndOutlines) {
    auto block = ImgFromPixmaps(std::vector<TPixmap>{TPixmap{4, 2, std::vector<unsigned>(8, 0xFFFFFFFFu)}}, 0);
    ImgSetHandle(block, 1.7f, 1.2f);
    DrawImageCentered(block, 50, 50, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(48, 49)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(ReadBackPixel(51, 50)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(ReadBackPixel(47, 49)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(52, 50)), 0u);
    float hx, hy;
    ImgGetHandle(block, hx, hy);
    EXPECT_EQ(hx, 1);
    EXPECT_EQ(hy, 1);
    DrawRectCentered(200.5f, 200, 5, 3);  // (198, 198) to (202, 200)
    EXPECT_EQ(Rgb(ReadBackPixel(198, 198)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(ReadBackPixel(202, 200)), 0xFFFFFFu);
    EXPECT_EQ(Rgb(ReadBackPixel(203, 200)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(197, 198)), 0u);
    DrawRectOutline(300, 300, 5, 4);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{300, 300}, {305, 300}, {300, 304}, {305, 304}, {303, 300}, {305, 302}})
        EXPECT_EQ(Rgb(ReadBackPixel(x, y)), 0xFFFFFFu) << x << "," << y;
    EXPECT_EQ(Rgb(ReadBackPixel(302, 302)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(306, 304)), 0u);
}

TEST_F(DrawingTest, FrameCounterClosesEachSecond) {
    AdvanceVirtualClock(5000);
    CountFPS();  // closes whatever second was open
    for (int i = 0; i < 5; ++i) {
        AdvanceVirtualClock(100);
        CountFPS();
    }
    AdvanceVirtualClock(500);
    EXPECT_EQ(CountFPS(), 6);
    AdvanceVirtualClock(10);
    EXPECT_EQ(CountFPS(), 6);
}

}  // namespace
