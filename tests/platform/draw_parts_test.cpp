/*
 * Checks that GfxDrawImageParts leaves exactly the same frame as GfxDrawImage across colour,
 * alpha, blend, scale, origin, viewport and screen-edge cases. MixedPicture builds a picture with
 * every kind of alpha region. FrameDrawnBy paints a fixed opaque background under neutral state,
 * restores the caller's state, runs one draw and grabs the whole 800 × 600 frame. SamePixels
 * compares the two grabs pixel by pixel. The fixture resets the full draw state before and after
 * each test.
 */
#include "platform/draw_parts.hpp"

#include <gtest/gtest.h>

#include <string>

#include "foundation/drawing.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/screen_grab.hpp"
#include "test_support.hpp"

namespace {

// A linear congruential step. The top 24 bits are returned, since the low bits of such a generator
// repeat with short periods.
unsigned Noise(unsigned& seed) {
    seed = seed * 1664525u + 1013904223u;
    return seed >> 8;
}

// 100 x 70 (not whole tiles): a clear band, an opaque block with a clear hole, soft edges and
// scattered translucent pixels, so that every kind of tile and every edge of the cut shows.
TImagePtr MixedPicture() {
    // Alpha by region: rows 0–11 and the hole at x 41–59, y 31–49 are clear. Columns 0–4 and rows
    // 65–69 get random alpha. Right of x 80, about one pixel in five is 0x40. Everything else is
    // opaque.
    TPixmap p{100, 70, std::vector<unsigned>(100 * 70)};
    unsigned seed = 7;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            const unsigned rgb = Noise(seed) & 0xFFFFFF;
            unsigned a = 0xFF;
            if (y < 12 || (x > 40 && x < 60 && y > 30 && y < 50)) a = 0;
            else if (x < 5 || y > 64) a = Noise(seed) & 0xFF;
            else if (x > 80 && Noise(seed) % 5 == 0) a = 0x40;
            p.argb[size_t(y * p.width + x)] = a << 24 | rgb;
        }
    return ImgFromPixmaps(std::vector<TPixmap>{std::move(p)}, 0);
}

// The whole frame over a noisy background, drawn by the given call.
std::vector<unsigned> FrameDrawnBy(const std::function<void()>& draw) {
    // Built once and kept across calls; seed 3 gives every test the same background.
    static const TImagePtr background = [] {
        TPixmap p{800, 600, std::vector<unsigned>(800 * 600)};
        unsigned seed = 3;
        for (unsigned& c : p.argb) c = 0xFF000000u | (Noise(seed) & 0xFFFFFF);
        return ImgFromPixmaps(std::vector<TPixmap>{std::move(p)}, 0);
    }();
    // The background is drawn with solid blend, unit scale, zero origin and the full viewport. The
    // saved state is then put back, so `draw` runs under exactly the state the caller set.
    const TGfxState was = GfxState();
    GfxSetViewport(0, 0, 800, 600);
    GfxSetBlend(BLEND_SOLID);
    GfxSetColor(255, 255, 255);
    GfxSetAlpha(1);
    GfxSetOrigin(0, 0);
    GfxSetScale(1, 1);
    GfxDrawImage(background, 0, 0, 0);
    GfxSetScale(was.scaleX, was.scaleY);
    GfxSetBlend(was.blend);
    GfxSetColor(was.r, was.g, was.b);
    GfxSetAlpha(was.alpha);
    GfxSetOrigin(was.originX, was.originY);
    GfxSetViewport(was.viewX, was.viewY, was.viewW, was.viewH);
    draw();
    // The grab uses the full viewport, so pixels outside a case's viewport are compared too.
    GfxSetViewport(0, 0, 800, 600);
    auto pixels = ImgGrabPixmap(0, 0, 800, 600);
    GfxSetViewport(was.viewX, was.viewY, was.viewW, was.viewH);
    return pixels->argb;
}

class DrawPartsTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        ResetDrawStateFull();
    }
    void TearDown() override { ResetDrawStateFull(); }
};

::testing::AssertionResult SamePixels(const std::vector<unsigned>& got, const std::vector<unsigned>& want) {
    // Reports only the first differing pixel, with x = i % 800 and y = i / 800.
    for (size_t i = 0; i < want.size(); ++i)
        if (got[i] != want[i])
            return ::testing::AssertionFailure() << "pixel (" << i % 800 << ", " << i / 800 << ") " << std::hex
                                                 << got[i] << " instead of " << want[i];
    return ::testing::AssertionSuccess();
}

TEST_F(DrawPartsTest, TheFrameGetsThePixelsOfOneWholeDraw) {
    struct Case {
        std::string name;
        int r, g, b;
        float alpha;
        float x, y;
        float originX = 0;
        int view[4] = {0, 0, 800, 600};
        int blend = BLEND_ALPHA;
        float scale = 1;
    };
    const Case cases[] = {
        {"white", 255, 255, 255, 1, 100, 100},
        {"tinted", 90, 200, 30, 1, 100, 100},
        {"translucent tinted", 90, 200, 30, 0.6f, 100, 100},
        {"at fractions", 120, 60, 250, 1, 10.6f, 20.3f},
        {"over the top-left corner", 120, 60, 250, 1, -13.5f, -7.25f},
        {"over the bottom-right corner", 255, 255, 255, 1, 760.5f, 570.75f},
        {"moved by the origin", 64, 64, 96, 1, 200, 300, 33.5f},
        {"cut by the viewport", 64, 64, 96, 1, 300, 200, 0, {320, 230, 50, 25}},
        {"added", 200, 100, 50, 1, 100, 100, 0, {0, 0, 800, 600}, BLEND_LIGHT},
        {"mirrored", 200, 100, 50, 1, 100, 100, 0, {0, 0, 800, 600}, BLEND_ALPHA, -1},
    };
    const TImagePtr picture = MixedPicture();
    // With the handle at (30, 20), each case's position is offset by the handle, so the corner
    // cases push part of the picture off screen.
    ImgSetHandle(picture, 30, 20);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GfxSetColor(c.r, c.g, c.b);
        GfxSetAlpha(c.alpha);
        GfxSetOrigin(c.originX, 0);
        GfxSetBlend(c.blend);
        GfxSetScale(c.scale, 1);
        GfxSetViewport(c.view[0], c.view[1], c.view[2], c.view[3]);
        const auto whole = FrameDrawnBy([&] { GfxDrawImage(picture, c.x, c.y, 0); });
        const auto parts = FrameDrawnBy([&] { GfxDrawImageParts(picture, c.x, c.y, 0); });
        EXPECT_TRUE(SamePixels(parts, whole));
        // Resets state so that one case's origin, scale or viewport cannot leak into the next.
        ResetDrawStateFull();
    }
}

// The tinted copy of the opaque parts follows the frame's pixels and the tint.
TEST_F(DrawPartsTest, ATintedCopyIsMadeAgainAfterTheFrameChanges) {
    // The first parts draw makes a tinted copy. Then the red and blue bits of every opaque pixel
    // are flipped through a lock. Tint 40 repeats the earlier tint and 41 changes it, so both the
    // pixel change alone and a tint change must produce a fresh copy matching the whole draw.
    const TImagePtr picture = MixedPicture();
    GfxSetColor(40, 180, 220);
    GfxDrawImageParts(picture, 50, 50, 0);
    auto pixels = ImgLock(picture, 0);
    for (unsigned& c : pixels->argb)
        if (c >> 24 == 0xFF) c ^= 0x00FF00FF;
    ImgUnlock(picture, 0);
    for (int tint : {40, 41}) {
        GfxSetColor(tint, 180, 220);
        const auto whole = FrameDrawnBy([&] { GfxDrawImage(picture, 50, 50, 0); });
        const auto parts = FrameDrawnBy([&] { GfxDrawImageParts(picture, 50, 50, 0); });
        EXPECT_TRUE(SamePixels(parts, whole)) << "tint " << tint;
    }
}

}  // namespace
