#include "foundation/fill_layer.hpp"

#include <gtest/gtest.h>

#include "foundation/color.hpp"
#include "foundation/composed_image.hpp"
#include "foundation/drawing.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/screen_grab.hpp"
#include "test_support.hpp"

namespace {

std::vector<unsigned> Frame() {
    auto grab = ImgGrabPixmap(0, 0, 800, 600);
    return grab ? grab->argb : std::vector<unsigned>{};
}

// Every blend's input: dark to bright, opaque and half clear destinations.
void NoisyBackground() {
    GfxClear();
    for (int i = 0; i < 60; ++i) {
        GfxSetColor(i * 37 % 256, i * 91 % 256, i * 53 % 256);
        GfxSetAlpha(i % 4 == 0 ? 0.5f : 1.0f);
        GfxFillRect(float(i * 19 % 700), float(i * 29 % 500), 90, 70);
    }
    GfxSetAlpha(1);
    SetColorWhite();
}

// Runs of equal pixels of every alpha, clear pixels and a block repeated down the rows.
TImagePtr Pattern(bool partlyClear) {
    constexpr int w = 61, h = 47;
    std::vector<unsigned> pixels(size_t(w * h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const unsigned run = unsigned(x / 7 + (y / 5) * 3);
            unsigned a = partlyClear ? run * 41 % 256 : (run % 3 == 0 ? 0 : 255);
            pixels[size_t(y * w + x)] = a << 24 | (run * 2654435761u & 0xFFFFFF);
        }
    return ImgFromPixmaps(std::vector<TPixmap>{TPixmap{w, h, pixels}}, 0);
}

class FillLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        ResetDrawStateFull();
    }
    void TearDown() override { ResetDrawStateFull(); }
};

// The fills blend each pixel exactly as the picture's own draw does, tinted or faded or both, and
// as the picture is drawn where untinted and unfaded it has no partly clear pixel.
TEST_F(FillLayerTest, FillsMatchThePictureDrawnPixelForPixel) {
    struct TCase {
        bool partlyClear;
        int r, g, b;
        float alpha;
    };
    const TCase cases[] = {{true, 255, 255, 255, 0.15f}, {true, 255, 255, 255, 0.4f}, {true, 200, 90, 30, 1},
                           {true, 10, 250, 128, 0.62f}, {false, 255, 255, 255, 1},   {false, 255, 255, 255, 0.3f}};
    for (const TCase& c : cases) {
        const auto image = Pattern(c.partlyClear);
        GfxSetViewport(20, 30, 700, 500);
        GfxSetOrigin(9, -4);
        NoisyBackground();
        GfxSetColor(c.r, c.g, c.b);
        GfxSetAlpha(c.alpha);
        for (int i = 0; i < 12; ++i) GfxDrawImage(image, float(i * 61 - 40), float(i * 43 - 20), 0);
        const auto drawn = Frame();
        NoisyBackground();
        GfxSetColor(c.r, c.g, c.b);
        GfxSetAlpha(c.alpha);
        for (int i = 0; i < 12; ++i) ASSERT_TRUE(DrawAsFills(image, float(i * 61 - 40), float(i * 43 - 20)));
        EXPECT_TRUE(Frame() == drawn) << "alpha " << c.alpha << " tint " << c.r;
        int r, g, b;
        GfxGetColor(r, g, b);
        EXPECT_EQ(r, c.r);  // the caller's colour and alpha stay
        EXPECT_EQ(GfxGetAlpha(), c.alpha);
        ResetDrawStateFull();
    }
}

// Where the fills would round differently, or the draw is not a plain unscaled one, nothing is drawn.
TEST_F(FillLayerTest, NoFillsWhereThePixelsWouldDiffer) {
    const auto image = Pattern(true);
    EXPECT_EQ(FillLayerOf(image), nullptr);  // untinted and unfaded with partly clear pixels
    GfxSetAlpha(0.5f);
    EXPECT_NE(FillLayerOf(image), nullptr);
    GfxSetBlend(BLEND_LIGHT);
    EXPECT_EQ(FillLayerOf(image), nullptr);
    GfxSetBlend(BLEND_ALPHA);
    EXPECT_FALSE(DrawAsFills(image, 10.5f, 0));
    GfxSetScale(2, 2);
    EXPECT_FALSE(DrawAsFills(image, 10, 0));
    GfxSetScale(1, 1);
    GfxSetRotation(90);
    EXPECT_FALSE(DrawAsFills(image, 10, 0));
    GfxSetRotation(0);
    EXPECT_EQ(FillLayerOf(nullptr), nullptr);
    // A written frame is made again.
    const TFillLayer* before = FillLayerOf(image);
    ASSERT_NE(before, nullptr);
    const size_t batches = before->size();
    auto pixels = ImgLock(image, 0);
    std::fill(pixels->argb.begin(), pixels->argb.end(), 0xFF102030u);
    ImgUnlock(image, 0);
    const TFillLayer* after = FillLayerOf(image);
    ASSERT_NE(after, nullptr);
    EXPECT_LT(after->size(), batches);
    ASSERT_EQ(after->size(), 1u);
    ASSERT_EQ((*after)[0].rects.size(), 1u);  // one colour: one rectangle
    EXPECT_EQ((*after)[0].rects[0].w, ImgWidth(image));
    EXPECT_EQ((*after)[0].rects[0].h, ImgHeight(image));
}

// An opaque picture with holes, composed and drawn part by part, copies its pixels as the whole
// picture's blended draw does; tinted it still blends.
TEST_F(FillLayerTest, OpaqueVisiblePartsMatchTheWholeDraw) {
    const auto image = Pattern(false);
    for (int tint : {255, 140}) {
        NoisyBackground();
        GfxSetColor(255, tint, 255);
        GfxDrawImage(image, 33, 21, 0);
        const auto whole = Frame();
        NoisyBackground();
        GfxSetColor(255, tint, 255);
        DrawVisibleParts(image, 33, 21);
        EXPECT_TRUE(Frame() == whole) << tint;
        EXPECT_EQ(GfxGetBlend(), BLEND_ALPHA);
    }
}

}  // namespace
