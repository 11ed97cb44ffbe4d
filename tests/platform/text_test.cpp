/*
 * Tests font loading, text measurement and text drawing on the headless display, and reads pixels
 * back to find where the glyphs landed. Each test starts from white ink on black, at scale 1, with
 * no rotation and the origin at 0. LitBox scans a window for pixels with any colour bit set and
 * returns their bounding box, which the tests compare with TextWidth and TextHeight. Every test is
 * skipped when the DejaVu face is not installed.
 */
#include "platform/text.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/display.hpp"
#include "platform/font.hpp"
#include "platform/graphics_state.hpp"
#include "test_support.hpp"

namespace {

const char* kFace = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct TBox {
    // Starts inverted so that the first lit pixel sets all four edges; right = -1 means no pixel
    // was lit.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
    bool Empty() const { return right < 0; }
};

// The bounding box of the lit pixels in the area.
TBox LitBox(int x0, int y0, int w, int h) {
    TBox box;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            if (ReadBackPixel(x, y) & 0xFFFFFF) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                box.top = std::min(box.top, y);
                box.bottom = std::max(box.bottom, y);
            }
    return box;
}

class TextTest : public ::testing::Test {
protected:
    void SetUp() override {
        // GTEST_SKIP in SetUp skips the test body, so no display is opened without the face.
        if (!std::filesystem::exists(kFace)) GTEST_SKIP() << "no DejaVu face installed";
        OpenTestDisplay();
        GfxSetBlend(BLEND_ALPHA);
        GfxSetColor(255, 255, 255);
        GfxSetScale(1, 1);
        GfxSetRotation(0);
        GfxSetOrigin(0, 0);
        GfxSetViewport(0, 0, 800, 600);
        GfxSetClsColor(0, 0, 0);
        GfxClear();
    }
    void TearDown() override {
        // Selects the built-in font so that a font loaded by one test is not left selected for the
        // next.
        FontSelect(nullptr);
        GfxSetScale(1, 1);
        GfxSetRotation(0);
        GfxSetColor(255, 255, 255);
    }
};

TEST_F(TextTest, BadFontFilesAndSizesGiveNull) {
    TScopedWorkDir work;
    std::ofstream("garbage.ttf") << "not a font";
    std::ofstream("empty.ttf");
    EXPECT_FALSE(FontLoad("missing.ttf", 12, 0));
    EXPECT_FALSE(FontLoad("garbage.ttf", 12, 0));
    EXPECT_FALSE(FontLoad("empty.ttf", 12, 0));
    // A valid face still gives null at size 0.
    EXPECT_FALSE(FontLoad(kFace, 0, 0));
    EXPECT_TRUE(FontLoad(kFace, 12, 0));
}

TEST_F(TextTest, WidthAndHeightFollowTheFaceSizeAndBold) {
    auto regular = FontLoad(kFace, 20, 0);
    auto bold = FontLoad(kFace, 20, FONT_BOLD);
    auto big = FontLoad(kFace, 160, FONT_BOLD);
    ASSERT_TRUE(regular && bold && big);
    FontSelect(regular);
    EXPECT_EQ(TextWidth(""), 0);
    // Widths add up with no kerning between the letters.
    EXPECT_EQ(TextWidth("AB"), TextWidth("A") + TextWidth("B"));
    int regularWidth = TextWidth("WWWW");
    EXPECT_GE(TextHeight("x"), 20);
    EXPECT_LE(TextHeight("x"), 28);
    FontSelect(bold);
    EXPECT_GT(TextWidth("WWWW"), regularWidth);
    FontSelect(big);
    EXPECT_GE(TextHeight("x"), 160);
    // Bytes above 127 are Latin-1 and have widths of their own.
    EXPECT_GT(TextWidth("\xE9"), 0);
    FontSelect(nullptr);
    // The built-in font has 8x13 cells, so three characters measure 3 * 8 = 24 wide and 13 high.
    EXPECT_EQ(TextWidth("abc"), 24);
    EXPECT_EQ(TextHeight("abc"), 13);
}

TEST_F(TextTest, TextIsDrawnFromItsTopLeftUnderColourScaleAndRotation) {
    auto font = FontLoad(kFace, 24, 0);
    ASSERT_TRUE(font);
    FontSelect(font);
    int w = TextWidth("HI"), h = TextHeight("HI");
    GfxSetColor(255, 0, 0);
    GfxDrawText("HI", 100, 100);
    // The search window reaches 10 pixels before the drawing point and 30 past the measured box,
    // to catch ink that spills outside it.
    TBox plain = LitBox(90, 90, w + 40, h + 40);
    ASSERT_FALSE(plain.Empty());
    EXPECT_GE(plain.left, 100);
    EXPECT_LE(plain.right, 100 + w);
    EXPECT_GE(plain.top, 100);
    EXPECT_LE(plain.bottom, 100 + h);
    // Masking keeps green and blue, so a red-only pixel reads as 0.
    EXPECT_EQ(ReadBackPixel(plain.left, (plain.top + plain.bottom) / 2) & 0x00FFFF, 0u) << "red only";

    GfxClear();
    GfxSetScale(2, 2);
    GfxDrawText("HI", 100, 100);
    TBox doubled = LitBox(90, 90, 2 * w + 40, 2 * h + 40);
    EXPECT_NEAR(doubled.right - doubled.left, 2 * (plain.right - plain.left), 3);
    // The gap between the drawing point and the top of the ink doubles as well, so scaling is
    // about the point (100, 100).
    EXPECT_NEAR(doubled.top - 100, 2 * (plain.top - 100), 3);

    // Turned 90 degrees clockwise about the top-left, the line runs downwards, left of x = 100.
    GfxClear();
    GfxSetScale(1, 1);
    GfxSetRotation(90);
    GfxDrawText("HI", 100, 100);
    // After rotation, the window spans x from 100 - h - 20 across h + 40 and y from 90 down w +
    // 40, since the text's height now lies along x.
    TBox turned = LitBox(100 - h - 20, 90, h + 40, w + 40);
    ASSERT_FALSE(turned.Empty());
    EXPECT_LE(turned.right, 100);
    // The turned text's vertical extent matches the plain text's width.
    EXPECT_NEAR(turned.bottom - turned.top, plain.right - plain.left, 2);
}

TEST_F(TextTest, BuiltInFontDrawsEightByThirteenCells) {
    FontSelect(nullptr);
    // The origin offset moves the drawing point to (105, 105).
    GfxSetOrigin(5, 5);
    GfxDrawText("II", 100, 100);
    TBox box = LitBox(100, 100, 40, 40);
    ASSERT_FALSE(box.Empty());
    EXPECT_GE(box.left, 105);
    // Two 8-pixel cells cover columns 105 to 120, so the rightmost lit column is at most 105 + 15.
    EXPECT_LE(box.right, 105 + 15);
    EXPECT_GE(box.top, 105);
    EXPECT_LE(box.bottom, 105 + 12);
    EXPECT_GE(box.right - box.left, 8) << "two glyphs side by side";
}

}  // namespace
