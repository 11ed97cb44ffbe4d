#include "platform/draw.hpp"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <functional>

#include "platform/display.hpp"
#include "platform/draw_parts.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image_collide.hpp"
#include "platform/screen_grab.hpp"
#include "test_support.hpp"

namespace {

class DrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        GfxSetBlend(BLEND_ALPHA);
        GfxSetColor(255, 255, 255);
        GfxSetAlpha(1);
        GfxSetScale(1, 1);
        GfxSetRotation(0);
        GfxSetOrigin(0, 0);
        GfxSetViewport(0, 0, 800, 600);
        GfxSetLineWidth(1);
        GfxSetClsColor(0, 0, 0);
        GfxClear();
    }
    void TearDown() override { SetUp(); }

    // A one-frame image of the given pixels, handle at (0,0).
    static TImagePtr Picture(int w, int h, std::vector<unsigned> argb) {
        return ImgFromPixmaps(std::vector<TPixmap>{TPixmap{w, h, std::move(argb)}}, 0);
    }
    static void Fill(int x, int y, int w, int h, int r, int g, int b) {
        GfxSetBlend(BLEND_SOLID);
        GfxSetColor(r, g, b);
        GfxFillRect(float(x), float(y), float(w), float(h));
    }
};

unsigned Rgb(unsigned argb) { return argb & 0xFFFFFF; }

// Opens the display again on a new renderer: the display makes one only when the renderer selected
// is not the one in use.
void ReplaceRenderer() {
    const int generation = GfxRendererGeneration();
    for (int i = 0; i < 2 && GfxRendererGeneration() == generation; ++i) {
        GfxSelectRenderer(1 - GfxSelectedRenderer());
        ASSERT_TRUE(GfxOpenDisplay(800, 600, 0, 60, 0));
    }
    ASSERT_NE(GfxRendererGeneration(), generation);
}

::testing::AssertionResult Near(unsigned got, unsigned want) {
    for (int shift : {16, 8, 0})
        if (std::abs(int((got >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2)
            return ::testing::AssertionFailure() << std::hex << "got " << Rgb(got) << " want " << want;
    return ::testing::AssertionSuccess();
}

// Each mode over a (200,100,50) background, drawn once as a rectangle and once as a tinted white image.
TEST_F(DrawTest, BlendModesColourAndAlpha) {
    struct Case {
        int blend;
        int r, g, b;
        float alpha;
        unsigned want;
    } cases[] = {
        {BLEND_ALPHA, 10, 20, 30, 1.0f, 0x0A141E},
        {BLEND_ALPHA, 0, 0, 0, 0.5f, 0x643219},
        {BLEND_ALPHA, 300, -5, 128, 1.0f, 0xFF0080},  // channels clamped
        {BLEND_LIGHT, 100, 100, 100, 0.5f, 0xFA9664},
        {BLEND_LIGHT, 100, 200, 250, 1.0f, 0xFFFFFF},
        {BLEND_SHADE, 128, 128, 128, 1.0f, 0x643219},
        {BLEND_SHADE, 0, 0, 0, 0.5f, 0x643219},
        {BLEND_SHADE, 255, 255, 255, 0.5f, 0xC86432},  // half-alpha shading never brightens
        {BLEND_SOLID, 10, 20, 30, 0.3f, 0x0A141E},
    };
    TImagePtr white = Picture(4, 4, std::vector<unsigned>(16, 0xFFFFFFFF));
    for (const Case& c : cases) {
        for (bool image : {false, true}) {
            Fill(0, 0, 10, 10, 200, 100, 50);
            GfxSetBlend(c.blend);
            GfxSetColor(c.r, c.g, c.b);
            GfxSetAlpha(c.alpha);
            if (image)
                GfxDrawImage(white, 2, 2, 0);
            else
                GfxFillRect(2, 2, 4, 4);
            GfxSetAlpha(1);
            EXPECT_TRUE(Near(ReadBackPixel(3, 3), c.want)) << "blend " << c.blend << " alpha " << c.alpha
                                                           << (image ? " image" : " rect");
            EXPECT_TRUE(Near(ReadBackPixel(7, 7), 0xC86432)) << "outside the draw";
        }
    }
}

TEST_F(DrawTest, ShadeTakesTheTexelAlphaIntoAccount) {
    // A black texel at half alpha darkens by half; a fully transparent one leaves the pixel alone.
    TImagePtr picture = Picture(2, 1, {0x80000000, 0x00FFFFFF});
    Fill(0, 0, 10, 10, 200, 100, 50);
    GfxSetBlend(BLEND_SHADE);
    GfxDrawImage(picture, 0, 0, 0);
    EXPECT_TRUE(Near(ReadBackPixel(0, 0), 0x643219));
    EXPECT_TRUE(Near(ReadBackPixel(1, 0), 0xC86432));
}

TEST_F(DrawTest, NegativeScaleMirrorsAboutTheHandleAndLeavesThePosition) {
    TImagePtr picture = Picture(2, 1, {0xFFFF0000, 0xFF00FF00});
    struct Case {
        float sx;
        int redFrom, redTo, greenFrom, greenTo;
    } cases[] = {{1, 10, 10, 11, 11}, {-1, 9, 9, 8, 8}, {3, 10, 12, 13, 15}, {-3, 7, 9, 4, 6}};
    for (const Case& c : cases) {
        GfxClear();
        GfxSetScale(c.sx, 1);
        GfxDrawImage(picture, 10, 10, 0);
        for (int x = c.redFrom; x <= c.redTo; ++x) EXPECT_EQ(Rgb(ReadBackPixel(x, 10)), 0xFF0000u) << c.sx << " x " << x;
        for (int x = c.greenFrom; x <= c.greenTo; ++x)
            EXPECT_EQ(Rgb(ReadBackPixel(x, 10)), 0x00FF00u) << c.sx << " x " << x;
        EXPECT_EQ(Rgb(ReadBackPixel(std::min(c.redFrom, c.greenFrom) - 1, 10)), 0u) << c.sx;
        EXPECT_EQ(Rgb(ReadBackPixel(std::max(c.redTo, c.greenTo) + 1, 10)), 0u) << c.sx;
    }
}

TEST_F(DrawTest, RotationTurnsClockwiseAboutTheHandle) {
    // A 4x2 picture whose columns have their own colours.
    const unsigned column[4] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};
    std::vector<unsigned> pixels;
    for (int y = 0; y < 2; ++y)
        for (unsigned c : column) pixels.push_back(c);
    TImagePtr picture = Picture(4, 2, pixels);

    // Handle (0,0), 90 degrees: the top row now runs down the column left of the handle.
    GfxSetRotation(90);
    GfxDrawImage(picture, 20, 20, 0);
    for (int u = 0; u < 4; ++u) EXPECT_EQ(ReadBackPixel(19, 20 + u), column[u]) << u;
    EXPECT_EQ(Rgb(ReadBackPixel(20, 20)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(19, 19)), 0u);

    // Handle at the centre, 180 degrees: the picture turns in place, its first column now on the right.
    GfxClear();
    ImgCenterHandle(picture);
    GfxSetRotation(180);
    GfxDrawImage(picture, 30, 30, 0);
    for (int u = 0; u < 4; ++u) EXPECT_EQ(ReadBackPixel(31 - u, 29), column[u]) << u;
    EXPECT_EQ(Rgb(ReadBackPixel(27, 29)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(32, 29)), 0u);
}

TEST_F(DrawTest, OriginMovesAndViewportClipsEveryDraw) {
    TImagePtr picture = Picture(30, 30, std::vector<unsigned>(900, 0xFF00FF00));
    GfxSetOrigin(100, 50);
    GfxSetViewport(100, 50, 10, 10);
    for (int kind = 0; kind < 3; ++kind) {
        GfxClear();
        if (kind == 0) GfxFillRect(-5, -5, 30, 30);
        if (kind == 1) GfxDrawImage(picture, -5, -5, 0);
        if (kind == 2) GfxDrawOval(-50, -50, 120, 120);
        EXPECT_NE(Rgb(ReadBackPixel(100, 50)), 0u) << kind;
        EXPECT_NE(Rgb(ReadBackPixel(109, 59)), 0u) << kind;
        for (auto [x, y] : {std::pair{99, 55}, {110, 55}, {105, 49}, {105, 60}})
            EXPECT_EQ(Rgb(ReadBackPixel(x, y)), 0u) << kind << " at " << x << "," << y;
    }
    // The clear ignores the viewport; an empty viewport clips everything.
    GfxSetClsColor(9, 9, 9);
    GfxClear();
    EXPECT_EQ(Rgb(ReadBackPixel(0, 0)), 0x090909u);
    GfxSetViewport(0, 0, 0, 0);
    GfxFillRect(-100, -100, 900, 700);
    EXPECT_EQ(Rgb(ReadBackPixel(0, 0)), 0x090909u);
}

TEST_F(DrawTest, LinesPlotBothEndsInTheLineWidth) {
    struct Case {
        float width;
        int firstRow, lastRow, firstColumn, lastColumn;
    } cases[] = {{1, 10, 10, 10, 20}, {3, 9, 11, 9, 21}, {4, 9, 12, 9, 22}, {16, 3, 18, 3, 28}};
    for (const Case& c : cases) {
        GfxClear();
        GfxSetLineWidth(c.width);
        GfxDrawLine(10, 10, 20, 10);
        for (int y = c.firstRow - 1; y <= c.lastRow + 1; ++y)
            for (int x = c.firstColumn - 1; x <= c.lastColumn + 1; ++x) {
                bool inside = y >= c.firstRow && y <= c.lastRow && x >= c.firstColumn && x <= c.lastColumn;
                EXPECT_EQ(Rgb(ReadBackPixel(x, y)) != 0, inside) << "width " << c.width << " at " << x << "," << y;
            }
    }
    // A vertical line, drawn from the bottom up.
    GfxClear();
    GfxSetLineWidth(1);
    GfxDrawLine(5, 40, 5, 30);
    for (int y = 29; y <= 41; ++y) EXPECT_EQ(Rgb(ReadBackPixel(5, y)) != 0, y >= 30 && y <= 40) << y;
    // A diagonal: both ends and the middle.
    GfxClear();
    GfxDrawLine(50, 50, 60, 60);
    for (int i : {0, 5, 10}) EXPECT_NE(Rgb(ReadBackPixel(50 + i, 50 + i)), 0u) << i;
    EXPECT_EQ(Rgb(ReadBackPixel(60, 50)), 0u);
}

TEST_F(DrawTest, OvalsTrianglesAndScaledRectangles) {
    GfxDrawOval(50, 50, 10, 10);
    EXPECT_NE(Rgb(ReadBackPixel(55, 55)), 0u);
    EXPECT_NE(Rgb(ReadBackPixel(50, 55)), 0u);
    EXPECT_NE(Rgb(ReadBackPixel(59, 55)), 0u);
    for (auto [x, y] : {std::pair{50, 50}, {59, 59}, {49, 55}, {60, 55}}) EXPECT_EQ(Rgb(ReadBackPixel(x, y)), 0u);

    GfxClear();
    GfxDrawTriangle(0, 0, 10, 0, 0, 10);
    EXPECT_NE(Rgb(ReadBackPixel(2, 2)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(8, 8)), 0u);

    // Scale sizes a rectangle about its top-left; a negative scale grows it the other way.
    GfxClear();
    GfxSetScale(2, -1);
    GfxFillRect(100, 100, 5, 5);
    EXPECT_NE(Rgb(ReadBackPixel(109, 95)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(110, 95)), 0u);
    EXPECT_EQ(Rgb(ReadBackPixel(105, 100)), 0u);
}

TEST_F(DrawTest, TranslucentShapesBlendEachPixelOnce) {
    // Shapes made of several triangles must not blend twice where the triangles meet.
    std::function<void()> shapes[] = {
        [] { GfxDrawOval(100, 100, 60, 40); },
        [] { GfxDrawOval(100, 100, 5, 5); },
        [] {
            GfxSetRotation(30);
            GfxFillRect(120, 110, 60, 40);
        },
        [] {
            GfxSetLineWidth(6);
            GfxDrawLine(100, 100, 190, 150);
        },
        [] { GfxDrawTriangle(100, 100, 180, 120, 110, 170); },
    };
    int index = 0;
    for (const auto& draw : shapes) {
        Fill(60, 60, 180, 160, 255, 255, 255);
        GfxSetBlend(BLEND_ALPHA);
        GfxSetColor(0, 0, 0);
        GfxSetAlpha(0.5f);
        draw();
        GfxSetAlpha(1);
        GfxSetRotation(0);
        GfxSetLineWidth(1);
        int covered = 0;
        for (int y = 60; y < 220; ++y)
            for (int x = 60; x < 240; ++x) {
                unsigned c = Rgb(ReadBackPixel(x, y));
                if (c == 0xFFFFFF) continue;
                ++covered;
                ASSERT_TRUE(Near(c, 0x7F7F7F)) << "shape " << index << " at " << x << "," << y;
            }
        EXPECT_GT(covered, 0) << "shape " << index;
        ++index;
    }
}

TEST_F(DrawTest, TextureOfAnImageSurvivesARendererChangeAndFollowsPixelWrites) {
    TImagePtr picture = Picture(2, 2, std::vector<unsigned>(4, 0xFF0000FF));
    GfxDrawImage(picture, 0, 0, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(1, 1)), 0x0000FFu);

    ImgWritePixel(ImgLock(picture, 0), 1, 1, 0xFFFF0000);
    ImgUnlock(picture, 0);
    GfxDrawImage(picture, 0, 0, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(1, 1)), 0xFF0000u);

    int generation = GfxRendererGeneration();
    GfxSelectRenderer(1 - GfxSelectedRenderer());
    ASSERT_TRUE(GfxOpenDisplay(800, 600, 0, 60, 0));
    GfxSelectRenderer(1 - GfxSelectedRenderer());
    ASSERT_NE(GfxRendererGeneration(), generation);
    GfxClear();
    GfxDrawImage(picture, 0, 0, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(0, 0)), 0x0000FFu);
    EXPECT_EQ(Rgb(ReadBackPixel(1, 1)), 0xFF0000u);
}

// On the software renderer a drawn frame's pixels are kept once, in its texture: every read, write
// and redraw still sees them, and they come back to the frame before its texture can go.
TEST_F(DrawTest, DrawnPixelsAreKeptOnceAndComeBackBeforeTheTextureGoes) {
    ASSERT_TRUE(GfxSoftwareRenderer());
    std::vector<unsigned> argb(64 * 48);
    for (size_t i = 0; i < argb.size(); ++i) argb[i] = i % 5 == 0 ? 0u : 0xFF000000u | unsigned(i * 2654435761u & 0xFFFFFF);
    TImagePtr picture = Picture(64, 48, argb);
    const auto pixelsAre = [&](const std::vector<unsigned>& want) {
        const TPixelsView view = ImgFramePixels(picture->frames[0]);
        return std::vector<unsigned>(view.begin(), view.end()) == want;
    };
    GfxDrawImage(picture, 0, 0, 0);
    EXPECT_TRUE(picture->frames[0].buffer->argb.empty());
    EXPECT_TRUE(pixelsAre(argb));
    EXPECT_EQ(ImgFrameAlphaKind(picture, 0), TAlphaKind::binary);
    TImagePtr dot = Picture(1, 1, {0xFFFFFFFF});
    EXPECT_EQ(ImgCollide(picture, 0, 0, 0, 0, 1, 1, dot, 1, 0, 0, 0, 1, 1), 1);
    EXPECT_EQ(ImgCollide(picture, 0, 0, 0, 0, 1, 1, dot, 0, 0, 0, 0, 1, 1), 0);

    // A renderer change takes the textures: the frame has its own buffer again.
    ReplaceRenderer();
    EXPECT_TRUE(picture->frames[0].buffer->argb == argb);
    GfxClear();
    GfxDrawImage(picture, 0, 0, 0);
    EXPECT_TRUE(picture->frames[0].buffer->argb.empty()) << "kept once again with the new renderer";
    EXPECT_EQ(Rgb(ReadBackPixel(1, 0)), Rgb(argb[1]));

    // A lock brings the buffer back for writing; a frame written after it was drawn keeps it.
    auto pixels = ImgLock(picture, 0);
    EXPECT_EQ(ImgReadPixel(pixels, 1, 0), argb[1]);
    ImgWritePixel(pixels, 1, 0, 0xFF123456);
    ImgUnlock(picture, 0);
    argb[1] = 0xFF123456;
    GfxDrawImage(picture, 0, 0, 0);
    EXPECT_EQ(Rgb(ReadBackPixel(1, 0)), 0x123456u);
    EXPECT_TRUE(picture->frames[0].buffer->argb == argb);
}

// Scaled draws of a frame go through copies kept resampled or enlarged; every pixel must be what the
// renderer's own scaled copy of the texture gives.
struct TScaledCase {
    int flags, blend;
    float alpha, scale, x, y;
    SDL_Rect part;
    unsigned tint = 0xE6B478;
};

std::vector<unsigned> GrabTarget() { return ImgGrabPixmap(0, 0, kRenderTargetWidth, kRenderTargetHeight)->argb; }

void PaintBackground() {
    GfxSetViewport(0, 0, kRenderTargetWidth, kRenderTargetHeight);
    GfxClear();
    GfxSetScale(1, 1);
    GfxSetBlend(BLEND_SOLID);
    for (int i = 0; i < 30; ++i) {
        GfxSetColor(i * 37 % 256, i * 91 % 256, i * 53 % 256);
        GfxFillRect(float(i * 53 % 760 - 20), float(i * 31 % 560 - 20), 120, 90);
    }
}

void SetCaseState(const TScaledCase& c, const SDL_Rect& view) {
    GfxSetViewport(view.x, view.y, view.w, view.h);
    GfxSetBlend(c.blend);
    GfxSetColor(int(c.tint >> 16), int((c.tint >> 8) & 0xFF), int(c.tint & 0xFF));
    GfxSetAlpha(c.alpha);
}

// Draws the case through GfxDrawImageRegion and through the renderer's plain scaled copy, each over
// the same background: twice (the second from the kept copy), then once more after a pixel is written.
void ExpectScaledDrawLikeTheRenderer(const TImagePtr& picture, const TScaledCase& c, const SDL_Rect& view) {
    for (int pass = 0; pass < 3; ++pass) {
        if (pass == 2) {
            ImgWritePixel(ImgLock(picture, 0), c.part.x + 1, c.part.y + 1, 0xFF10E020);
            ImgUnlock(picture, 0);
        }
        PaintBackground();
        SetCaseState(c, view);
        GfxSetScale(c.scale, c.scale);
        GfxDrawImageRegion(picture, 0, c.part.x, c.part.y, c.part.w, c.part.h, c.x, c.y, 0, 0);
        const std::vector<unsigned> drawn = GrabTarget();

        PaintBackground();
        SetCaseState(c, view);
        SDL_Texture* texture = ImgFrameTexture(picture, 0, GfxBlendPremultiplied());
        SDL_Color tint = GfxDrawColor();
        SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
        SDL_SetTextureAlphaMod(texture, tint.a);
        SDL_SetTextureBlendMode(texture, GfxSdlBlendMode());
        const SDL_FRect dst{c.x, c.y, float(c.part.w) * c.scale, float(c.part.h) * c.scale};
        SDL_RenderCopyF(GfxSdlRenderer(), texture, &c.part, &dst);
        EXPECT_TRUE(GrabTarget() == drawn) << "pass " << pass;
        GfxSetAlpha(1);
    }
}

// 37x23 pixels: clear, translucent of every strength, or only opaque and clear.
std::vector<unsigned> Pattern(bool translucent, bool clear) {
    std::vector<unsigned> pattern(37 * 23);
    for (size_t i = 0; i < pattern.size(); ++i) {
        const unsigned rgb = unsigned(i * 2654435761u & 0xFFFFFF);
        const unsigned alpha = translucent ? unsigned(30 + 45 * (i % 6)) : 0xFF;
        pattern[i] = clear && i % 7 == 0 ? 0u : (alpha << 24) | rgb;
    }
    return pattern;
}

TEST_F(DrawTest, ScaledCopiesAtTheEdgeDrawTheRenderersOwnPixels) {
    const TScaledCase cases[] = {
        {0, BLEND_ALPHA, 0.6f, 3, -10.5f, 100, {0, 0, 37, 23}},
        {0, BLEND_ALPHA, 1, 2.5f, 100, -7.25f, {0, 0, 37, 23}},
        {0, BLEND_LIGHT, 0.8f, 3, 790, 590, {0, 0, 37, 23}},
        {0, BLEND_SHADE, 0.7f, 2, 770, 300, {0, 0, 37, 23}},
        {0, BLEND_SOLID, 1, 4, 300, 580, {0, 0, 37, 23}},
        {0, BLEND_ALPHA, 1, 0.5f, -3.5f, -2, {0, 0, 37, 23}},
        {0, BLEND_ALPHA, 0.9f, 30, -40, -30, {0, 0, 37, 23}},
        {0, BLEND_ALPHA, 1, 3, -20, 50, {5, 3, 20, 15}},
        {IMG_FILTERED, BLEND_ALPHA, 0.6f, 3, -10.5f, 100, {0, 0, 37, 23}},
        {IMG_FILTERED, BLEND_SHADE, 1, 2.5f, 780, -9, {2, 1, 30, 20}},
    };
    int index = 0;
    for (const TScaledCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        TImagePtr picture = ImgFromPixmaps(std::vector<TPixmap>{TPixmap{37, 23, Pattern(true, true)}}, c.flags);
        ExpectScaledDrawLikeTheRenderer(picture, c, SDL_Rect{5, 4, 790, 590});
    }
}

// A zoom asks for a new size every frame: its copies go once neither of the last two frames drew them,
// while a copy drawn every frame is kept, and a plain draw of any picture is enough to sweep them.
// A picture that goes leaves no holder behind for the sweep to walk.
TEST_F(DrawTest, ResampledCopiesGoOnceNoLongerDrawn) {
    TImagePtr steady = Picture(40, 30, std::vector<unsigned>(40 * 30, 0xFF8040C0));
    TImagePtr zoomed = Picture(40, 30, std::vector<unsigned>(40 * 30, 0xFF20C040));
    const SDL_Rect part{0, 0, 40, 30};
    const auto sweep = [&] {
        GfxFlip(0);
        GfxFlip(0);
        GfxDrawImage(steady, 0, 0, 0);  // asks for no copy
    };
    sweep();
    ASSERT_EQ(TFrameTexture::ResampledKept(), 0u);
    SDL_Texture* first = ImgFrameResampled(steady, 0, false, part, 120, 90);
    ASSERT_NE(first, nullptr);
    for (int frame = 0; frame < 12; ++frame) {
        EXPECT_EQ(ImgFrameResampled(steady, 0, false, part, 120, 90), first) << "frame " << frame;
        ASSERT_NE(ImgFrameResampled(zoomed, 0, false, part, 120 + 10 * frame, 90 + 8 * frame), nullptr);
        GfxFlip(0);
        EXPECT_LE(TFrameTexture::ResampledKept(), 3u) << "frame " << frame;  // the steady and two sizes
    }
    sweep();
    EXPECT_EQ(TFrameTexture::ResampledKept(), 0u);

    ASSERT_NE(ImgFrameResampled(zoomed, 0, false, part, 60, 45), nullptr);
    zoomed.reset();
    EXPECT_EQ(TFrameTexture::ResampledKept(), 0u);
    ASSERT_NE(ImgFrameResampled(steady, 0, false, part, 60, 45), nullptr);
    sweep();
    EXPECT_EQ(TFrameTexture::ResampledKept(), 0u);
}

// A whole frame at a whole scale, inside the viewport, cut by it at whole and part source pixels, at
// the render target's edge and wholly outside, for translucent, opaque-or-clear and opaque pixels.
TEST_F(DrawTest, EnlargedCopiesDrawTheRenderersOwnPixels) {
    const SDL_Rect view{131, 79, 540, 421};
    const SDL_Rect whole{0, 0, 37, 23};
    const TScaledCase cases[] = {
        {0, BLEND_ALPHA, 1, 3, 200, 150, whole, 0xFFFFFF},
        {0, BLEND_ALPHA, 1, 3, 131 - 9, 79 - 30, whole, 0xFFFFFF},     // cut at whole source pixels
        {0, BLEND_ALPHA, 1, 3, 131 - 10, 79 - 31, whole, 0xFFFFFF},    // and at part of one
        {0, BLEND_ALPHA, 1, 2, 671 - 41, 500 - 45, whole, 0xFFFFFF},   // cut at the far edges
        {0, BLEND_ALPHA, 0.3f, 3, 671 - 50, 500 - 20, whole, 0xFFFFFF},
        {0, BLEND_ALPHA, 1, 3, 300, -40, whole, 0xFFFFFF},            // the target's edge
        {0, BLEND_ALPHA, 1, 4, 700, 590, whole},
        {0, BLEND_SHADE, 0.7f, 2, 400, 300, whole},
        {0, BLEND_LIGHT, 1, 3, 133, 81, whole, 0xFFFFFF},
        {0, BLEND_SOLID, 1, 5, 250, 200, whole},
        {0, BLEND_ALPHA, 1, 3, 10, 10, whole, 0xFFFFFF},              // outside the viewport
        {0, BLEND_ALPHA, 1, 3, 200.5f, 150, whole, 0xFFFFFF},
    };
    const std::pair<bool, bool> kinds[] = {{true, true}, {false, true}, {false, false}};
    for (auto [translucent, clear] : kinds) {
        int index = 0;
        for (const TScaledCase& c : cases) {
            SCOPED_TRACE("case " + std::to_string(index++) + (translucent ? " translucent" : clear ? " clear" : " opaque"));
            TImagePtr picture = ImgFromPixmaps(std::vector<TPixmap>{TPixmap{37, 23, Pattern(translucent, clear)}}, 0);
            ExpectScaledDrawLikeTheRenderer(picture, c, view);
        }
    }
}

// A bigger frame whose clear tiles are left out of its enlarged draws: clear in its top-left corner
// (where the third pass writes a pixel), in a band across it and in scattered pixels, translucent
// elsewhere; drawn blended, tinted, added, clipped and across the target's edge.
TEST_F(DrawTest, EnlargedCopiesLeaveOutOnlyClearParts) {
    std::vector<unsigned> pattern(96 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const size_t i = size_t(y * 96 + x);
            const bool clear = (x < 16 && y < 16) || (y >= 24 && y < 40) || i % 11 == 0;
            pattern[i] = clear ? 0u : (unsigned(30 + 45 * (i % 6)) << 24) | unsigned(i * 2654435761u & 0xFFFFFF);
        }
    const SDL_Rect view{131, 79, 540, 421};
    const SDL_Rect whole{0, 0, 96, 64};
    const TScaledCase cases[] = {
        {0, BLEND_ALPHA, 1, 3, 300, -40, whole, 0xFFFFFF},  // translucent across the target's edge
        {0, BLEND_ALPHA, 0.35f, 3, 131 - 9, 79 - 30, whole, 0xFFFFFF},
        {0, BLEND_ALPHA, 0.8f, 2, 600, 450, whole},
        {0, BLEND_LIGHT, 1, 3, 133, 81, whole, 0xFFFFFF},
    };
    int index = 0;
    for (const TScaledCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        ExpectScaledDrawLikeTheRenderer(ImgFromPixmaps(std::vector<TPixmap>{TPixmap{96, 64, pattern}}, 0), c, view);
    }
}

// A big frame of clear, opaque and translucent tiles scaled inside the render target is drawn in
// parts; cut by the viewport at every offset within two source pixels of each edge (where the
// renderer's rounding stretches or shifts the source) and drawn tinted, added and opaque, every pixel
// must be the renderer's own.
TEST_F(DrawTest, ScaledCopiesInPartsDrawTheRenderersOwnPixels) {
    std::vector<unsigned> pattern(96 * 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 96; ++x) {
            const size_t i = size_t(y * 96 + x);
            const unsigned rgb = unsigned(i * 2654435761u & 0xFFFFFF);
            const int band = (x / 8 + y / 8) % 3;  // clear, opaque and translucent tiles
            pattern[i] = band == 0 && i % 13 != 0 ? 0u : band == 1 ? 0xFF000000u | rgb : (unsigned(20 + 47 * (i % 5)) << 24) | rgb;
        }
    const SDL_Rect view{131, 79, 540, 421};
    const SDL_Rect whole{0, 0, 96, 64};
    std::vector<TScaledCase> cases;
    for (int scale : {2, 3, 4})
        for (int cut = 0; cut <= 2 * scale; ++cut) {
            const float w = float(96 * scale), h = float(64 * scale);
            cases.push_back({0, BLEND_ALPHA, 1, float(scale), float(view.x - cut), float(view.y + view.h) - h + float(cut), whole, 0xFFFFFF});
            cases.push_back({0, BLEND_ALPHA, 1, float(scale), float(view.x + view.w) - w + float(cut), float(view.y - cut), whole, 0xFFFFFF});
        }
    cases.push_back({0, BLEND_ALPHA, 1, 3, 126, 116, whole, 0xFFFFFF});  // cut on three sides
    cases.push_back({0, BLEND_ALPHA, 1, 3, 200, 150, whole, 0xFFFFFF});  // inside the viewport
    cases.push_back({0, BLEND_ALPHA, 0.35f, 3, 131 - 10, 79 - 4, whole, 0xFFFFFF});
    cases.push_back({0, BLEND_ALPHA, 1, 3, 131 - 7, 400.5f, whole});
    cases.push_back({0, BLEND_LIGHT, 0.8f, 2, 671 - 191, 79 - 3, whole, 0xFFFFFF});
    cases.push_back({0, BLEND_LIGHT, 1, 3, 131 - 5, 79 - 4, whole, 0xFFFFFF});
    cases.push_back({0, BLEND_ALPHA, 1, 3, 131 - 4, 79 + 2, whole});
    cases.push_back({0, BLEND_ALPHA, 1, 5, 131 - 11, 79 - 2, {10, 6, 70, 50}, 0xFFFFFF});
    cases.push_back({0, BLEND_ALPHA, 1, 3, 10, 10, whole, 0xFFFFFF});  // outside the viewport
    int index = 0;
    for (const TScaledCase& c : cases) {
        SCOPED_TRACE("case " + std::to_string(index++));
        ExpectScaledDrawLikeTheRenderer(ImgFromPixmaps(std::vector<TPixmap>{TPixmap{96, 64, pattern}}, 0), c, view);
    }
}

// An opaque colour in plain blending is filled without blending: the same pixels.
TEST_F(DrawTest, OpaqueFillsMatchTheBlendedFill) {
    std::vector<unsigned> drawn[2];
    for (int pass = 0; pass < 2; ++pass) {
        PaintBackground();
        GfxSetViewport(131, 79, 540, 421);
        GfxSetBlend(BLEND_ALPHA);
        GfxSetColor(0, 50, 90);
        if (pass == 0) {
            GfxFillRect(100.5f, 60, 540, 420);
        } else {
            SDL_SetRenderDrawBlendMode(GfxSdlRenderer(), SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(GfxSdlRenderer(), 0, 50, 90, 255);
            const SDL_FRect rect{100.5f, 60, 540, 420};
            SDL_RenderFillRectF(GfxSdlRenderer(), &rect);
        }
        drawn[pass] = GrabTarget();
    }
    EXPECT_TRUE(drawn[0] == drawn[1]);
}

// A tool playing whole games headless skips the drawing: no kind of draw, clear or present touches
// the frame, while the frames are still counted; drawing on again draws.
TEST_F(DrawTest, SkippedDrawingLeavesTheFrameAndCountsItsPresents) {
    Fill(0, 0, 40, 40, 10, 20, 30);
    const TImagePtr picture = Picture(30, 30, std::vector<unsigned>(900, 0xFF00FF00));
    const long presents = GfxPresentCount();
    GfxSkipDrawing(true);
    GfxSetClsColor(200, 0, 0);
    GfxClear();
    Fill(0, 0, 20, 20, 255, 255, 255);
    GfxSetBlend(BLEND_ALPHA);
    GfxFillRects({{0, 0, 20, 20}}, 0, 0);
    GfxDrawImage(picture, 0, 0, 0);
    GfxDrawImageParts(picture, 0, 0, 0);
    GfxDrawOval(0, 0, 20, 20);
    GfxDrawLine(0, 5, 30, 5);
    GfxDrawTriangle(0, 0, 30, 0, 0, 30);
    GfxFlip(0);
    GfxSkipDrawing(false);
    EXPECT_EQ(GfxPresentCount(), presents + 1);
    for (auto [x, y] : {std::pair{0, 0}, {5, 5}, {10, 5}, {25, 2}}) EXPECT_EQ(Rgb(ReadBackPixel(x, y)), 0x0A141Eu) << x << "," << y;
    Fill(0, 0, 20, 20, 255, 255, 255);
    EXPECT_EQ(Rgb(ReadBackPixel(5, 5)), 0xFFFFFFu);
}

}  // namespace
