/*
 * Checks that the frame's own blending code gives exactly the pixels SDL's software renderer gives
 * for the same drawing. Each test paints the same pattern into the frame surface and into a
 * reference surface. It then draws the same fills both ways and compares every pixel. The tests
 * cover direct rectangle blends across modes, colours and alphas; fills through the graphics state
 * with viewport, origin and blend; a prebuilt plane of many fills; and presenting the frame to the
 * window, also with bars when the window is wider.
 */
#include "platform/frame_blend.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "foundation/drawing.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "test_support.hpp"

namespace {

// Steps by pitch, not by width, because a row's bytes can run past w * 4; the pixels are read as
// 32-bit words, which the ARGB8888 surfaces here use.
Uint32* Row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<char*>(s->pixels) + size_t(y) * size_t(s->pitch));
}

// Every value of every channel, in mixed combinations, so that a channel's result depending on
// another channel shows.
Uint32 Pattern(int x, int y) {
    // Example: (3, 2) gives alpha 3, red 2, green 3 * 7 + 2 * 3 = 27 and blue 3 ^ 10 = 9; over 256
    // columns and rows each channel takes all 256 values.
    const Uint32 a = Uint32(x) & 0xFF, r = Uint32(y) & 0xFF, g = Uint32(x * 7 + y * 3) & 0xFF, b = Uint32(x ^ (y * 5)) & 0xFF;
    return a << 24 | r << 16 | g << 8 | b;
}

// Both surfaces get this before each draw, so any difference between them comes from the drawing
// alone.
void FillPattern(SDL_Surface* s) {
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) Row(s, y)[x] = Pattern(x, y);
}

// SDL's own software renderer over a surface of the frame's size and format, as the reference.
struct TReference {
    // Same size and pixel format as the frame, so the two surfaces can be compared word for word.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kRenderTargetWidth, kRenderTargetHeight, 32,
                                                          SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    // The renderer is destroyed before the surface it draws into.
    ~TReference() {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
};

::testing::AssertionResult SameFrames(SDL_Surface* got, SDL_Surface* want) {
    // Walks the size of want, so got must be at least as large; the first differing pixel is
    // reported with both values in hex.
    for (int y = 0; y < want->h; ++y)
        for (int x = 0; x < want->w; ++x)
            if (Row(got, y)[x] != Row(want, y)[x])
                return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") " << std::hex << Row(got, y)[x]
                                                     << " instead of " << Row(want, y)[x];
    return ::testing::AssertionSuccess();
}

class FrameBlendTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        ResetDrawStateFull();
        // Every test draws into this surface, so without it nothing below means anything.
        ASSERT_NE(GfxFrameSurface(), nullptr);
        ASSERT_TRUE(reference.renderer);
    }
    // Resets again after the test so the viewport, origin and blend set here do not reach later
    // tests.
    void TearDown() override { ResetDrawStateFull(); }
    TReference reference;
};

TEST_F(FrameBlendTest, FillsGiveSdlsOwnPixelsForEveryModeColourAlphaAndValueUnder) {
    // Each mode is tried with 5 colours and 9 alphas, 135 combinations, each from a fresh pattern.
    const SDL_BlendMode modes[] = {SDL_BLENDMODE_BLEND, SDL_BLENDMODE_ADD, SDL_BLENDMODE_MUL};
    const SDL_Color colours[] = {{0, 0, 0, 0}, {255, 255, 255, 0}, {255, 0, 128, 0}, {17, 200, 99, 0}, {1, 254, 127, 0}};
    const Uint8 alphas[] = {0, 1, 38, 64, 127, 128, 191, 254, 255};
    // The second rectangle starts and ends off a four-pixel step, where the loops finish pixel by pixel.
    const SDL_Rect square[] = {{0, 0, 256, 200}, {1, 200, 254, 56}};
    SDL_Surface* frame = GfxFrameSurface();
    // A full-frame viewport, so nothing is clipped and only the blend arithmetic is compared.
    GfxSetViewport(0, 0, kRenderTargetWidth, kRenderTargetHeight);
    for (SDL_BlendMode mode : modes)
        for (SDL_Color colour : colours)
            for (Uint8 alpha : alphas) {
                // colour is a copy made by the loop, so setting its alpha leaves the array as it
                // was.
                colour.a = alpha;
                FillPattern(frame);
                FillPattern(reference.surface);
                ASSERT_TRUE(BlendRectsOnFrame(square, 2, colour, mode));
                SDL_SetRenderDrawColor(reference.renderer, colour.r, colour.g, colour.b, colour.a);
                SDL_SetRenderDrawBlendMode(reference.renderer, mode);
                SDL_RenderFillRects(reference.renderer, square, 2);
                // The reference renderer may hold the fill until flushed; without this the
                // reference surface could still show the bare pattern.
                SDL_RenderFlush(reference.renderer);
                // ASSERT stops at the first failing combination rather than reporting all 135.
                ASSERT_TRUE(SameFrames(frame, reference.surface))
                    << "mode " << mode << ", colour " << int(colour.r) << " " << int(colour.g) << " " << int(colour.b)
                    << ", alpha " << int(alpha);
            }
}

TEST_F(FrameBlendTest, FilledRectsAreClippedAndPlacedAsTheRendererDoesIt) {
    // Partly off the top left, running past the right edge, zero width, two that overlap, and one
    // that runs off the bottom right.
    const std::vector<TFillRect> rects{{-30, -10, 60, 40},  {90, 40, 400, 30}, {0, 0, 0, 9},
                                       {200, 100, 20, 20},  {210, 110, 20, 20}, {780, 590, 90, 90}};
    struct TCase {
        SDL_Rect viewport;
        float originX, originY;
        int blend;
    } cases[] = {
        {{0, 0, 800, 600}, 0, 0, BLEND_ALPHA},       {{100, 50, 300, 200}, 30, 20, BLEND_ALPHA},
        {{100, 50, 300, 200}, 30.5f, 20.25f, BLEND_ALPHA},  // a fraction goes through the renderer
        {{0, 0, 800, 600}, -5, 595, BLEND_LIGHT},    {{300, 300, 0, 50}, 0, 0, BLEND_ALPHA},
    };
    SDL_Surface* frame = GfxFrameSurface();
    for (const TCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "viewport " << c.viewport.x << " " << c.viewport.y << " " << c.viewport.w
                                          << " " << c.viewport.h << ", origin " << c.originX << " " << c.originY);
        FillPattern(frame);
        FillPattern(reference.surface);
        GfxSetViewport(c.viewport.x, c.viewport.y, c.viewport.w, c.viewport.h);
        GfxSetOrigin(c.originX, c.originY);
        GfxSetBlend(c.blend);
        GfxSetColor(40, 180, 250);
        GfxSetAlpha(0.3f);
        // The placement below adds 7 and 3 to the origin and each rectangle's position, matching
        // what this call is checked against.
        GfxFillRects(rects, 7, 3);
        SDL_RenderFlush(GfxSdlRenderer());
        std::vector<SDL_FRect> placed;
        for (const TFillRect& r : rects)
            placed.push_back(SDL_FRect{c.originX + 7 + float(r.x), c.originY + 3 + float(r.y), float(r.w), float(r.h)});
        // The colour is read back from the graphics state, so the reference uses whatever 0.3
        // alpha became there.
        const SDL_Color colour = GfxDrawColor();
        // A viewport with no width is given to the reference as a one-pixel clip off the surface,
        // so the reference draws nothing and the frame must be left unchanged.
        const SDL_Rect clip = c.viewport.w > 0 ? c.viewport : SDL_Rect{-2, -2, 1, 1};
        SDL_RenderSetClipRect(reference.renderer, &clip);
        SDL_SetRenderDrawColor(reference.renderer, colour.r, colour.g, colour.b, colour.a);
        SDL_SetRenderDrawBlendMode(reference.renderer, GfxSdlBlendMode());
        SDL_RenderFillRectsF(reference.renderer, placed.data(), int(placed.size()));
        SDL_RenderFlush(reference.renderer);
        // EXPECT, not ASSERT, so every case is reported.
        EXPECT_TRUE(SameFrames(frame, reference.surface));
    }
}

// Runs of many alphas with gaps short and long between them, as a soft glow's are, placed with
// parts outside the viewport.
TEST_F(FrameBlendTest, APlaneOfFillsGivesThePixelsOfTheFillsItHolds) {
    // Each row's short runs are dealt out over five lists by (i + y) % 5, so every list holds
    // fills from many rows.
    std::vector<std::vector<TFillRect>> runs(5);
    for (int y = 0; y < 60; ++y)  // steps of at least 3, runs of at most 3: none overlap
        for (int x = 0, i = 0; x < 300; x += 3 + (i * 7 + y) % 13, ++i)
            runs[size_t(i + y) % runs.size()].push_back(TFillRect{x, y, 1 + (i + y) % 3, 1});
    // Columns at x = 310, 317, ..., with width 2 + i of at most 6, so they never touch each other
    // or the runs, which end before x = 303.
    for (int i = 0; i < 5; ++i) runs[size_t(i)].push_back(TFillRect{310 + 7 * i, 0, 2 + i, 60});
    const SDL_Color colours[] = {{255, 255, 255, 3}, {255, 255, 255, 38}, {0, 40, 200, 102}, {90, 0, 0, 255}, {7, 7, 7, 0}};
    std::vector<TColouredRects> fills;
    // Each fill points into runs, which is not changed after this, so the pointers stay valid
    // while fills and the plane are used.
    for (size_t i = 0; i < runs.size(); ++i) fills.push_back(TColouredRects{colours[i], &runs[i]});
    const auto plane = MakeBlendPlane(fills, SDL_BLENDMODE_BLEND);
    ASSERT_NE(plane, nullptr);
    SDL_Surface* frame = GfxFrameSurface();
    FillPattern(frame);
    FillPattern(reference.surface);
    const SDL_Rect viewport{100, 50, 250, 40};
    GfxSetViewport(viewport.x, viewport.y, viewport.w, viewport.h);
    // The plane is placed at (80, 45), so its rows lie at y 45 to 104 and the viewport keeps only
    // rows 50 to 89 and columns 100 to 349.
    ASSERT_TRUE(BlendPlaneOnFrame(*plane, 80, 45));
    SDL_RenderSetClipRect(reference.renderer, &viewport);
    SDL_SetRenderDrawBlendMode(reference.renderer, SDL_BLENDMODE_BLEND);
    for (const TColouredRects& f : fills) {
        SDL_SetRenderDrawColor(reference.renderer, f.colour.r, f.colour.g, f.colour.b, f.colour.a);
        // The reference draws each rectangle one by one with its fill's colour and the same
        // offset.
        for (const TFillRect& r : *f.rects) {
            const SDL_Rect at{80 + r.x, 45 + r.y, r.w, r.h};
            SDL_RenderFillRect(reference.renderer, &at);
        }
    }
    SDL_RenderFlush(reference.renderer);
    EXPECT_TRUE(SameFrames(frame, reference.surface));

    // Overlapping fills would blend twice; most added colours are not of the plane's form.
    const std::vector<TFillRect> a{{0, 0, 4, 4}}, b{{3, 3, 4, 4}};
    EXPECT_EQ(MakeBlendPlane({{colours[1], &a}, {colours[2], &b}}, SDL_BLENDMODE_BLEND), nullptr);
    EXPECT_EQ(MakeBlendPlane({{colours[2], &a}}, SDL_BLENDMODE_ADD), nullptr);
}

// The window's surface takes the display's part of the frame as it stands, and scaled into the
// middle of a larger window with black bars beside it.
TEST_F(FrameBlendTest, PresentShowsTheFrameInTheWindow) {
    SDL_Surface* frame = GfxFrameSurface();
    FillPattern(frame);
    // The window's surface is read only after this presents the frame.
    GfxFlip(0);
    SDL_Surface* shown = SDL_GetWindowSurface(GfxSdlWindow());
    ASSERT_NE(shown, nullptr);
    ASSERT_EQ(shown->w, 800);
    SDL_Color want, got;
    // Only red, green and blue are compared, each decoded through its own surface's format, since
    // the pattern's alpha need not survive in the window.
    for (int y = 0; y < 600; y += 7)
        for (int x = 0; x < 800; x += 3) {
            Uint32 p = Row(shown, y)[x];
            SDL_GetRGB(p, shown->format, &got.r, &got.g, &got.b);
            SDL_GetRGB(Pattern(x, y), frame->format, &want.r, &want.g, &want.b);
            ASSERT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << x << ", " << y;
        }
    // The height stays 600, so the frame keeps its scale and sits 100 pixels in: column 50 is in
    // the left bar and column 501 shows frame column 401.
    SDL_SetWindowSize(GfxSdlWindow(), 1000, 600);
    GfxFlip(0);
    shown = SDL_GetWindowSurface(GfxSdlWindow());
    ASSERT_EQ(shown->w, 1000);
    for (int y = 0; y < 600; y += 7) {
        SDL_GetRGB(Row(shown, y)[50], shown->format, &got.r, &got.g, &got.b);
        EXPECT_EQ(got.r + got.g + got.b, 0);
        SDL_GetRGB(Row(shown, y)[100 + 401], shown->format, &got.r, &got.g, &got.b);
        SDL_GetRGB(Pattern(401, y), frame->format, &want.r, &want.g, &want.b);
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b) << y;
    }
    // Restores the window size for later tests.
    SDL_SetWindowSize(GfxSdlWindow(), 800, 600);
}

}  // namespace
