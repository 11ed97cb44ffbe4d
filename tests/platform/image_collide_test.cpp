/*
 * Checks pixel-exact collision between two images, each placed at a point through its handle,
 * turned by a rotation in degrees and stretched by x and y scales. The masks are built from text
 * rows, and every case is also run with the two images swapped, since the answer must not depend
 * on their order. Further checks cover both images transformed at once, and a null image, a frame
 * out of range or a zero scale giving no collision.
 */
#include "platform/image_collide.hpp"

#include <gtest/gtest.h>

namespace {

// A picture from rows of '#' (solid) and '.' (transparent), handle at (hx, hy).
TImagePtr Mask(std::vector<std::string> rows, float hx = 0, float hy = 0) {
    // Width comes from the first row and height from the row count, so all rows must be the same
    // length; solid pixels are opaque grey and the rest have alpha 0.
    TPixmap p{int(rows[0].size()), int(rows.size()), {}};
    for (const std::string& row : rows)
        for (char c : row) p.argb.push_back(c == '#' ? 0xFF808080u : 0x00FFFFFFu);
    TImagePtr image = ImgFromPixmaps({p}, 0);
    ImgSetHandle(image, hx, hy);
    return image;
}

// Example, rotated 90: the solid pixel's cell, x 2 to 3 and y 0 to 1, turns to x -1 to 0 and y 2
// to 3, so a dot at (-1, 2) hits it. Scaled 2: that cell grows to x 4 to 5 and y 0 to 1, so (5, 1)
// hits and (3, 0) is clear.
TEST(ImgCollideTest, TinyMasksPlacedByHandleRotationAndScale) {
    TImagePtr block = Mask({"##", "##"});
    TImagePtr dot = Mask({"#"});
    TImagePtr lastSolid = Mask({"..#"});       // only the third pixel is solid
    TImagePtr lastByHandle = Mask({"..#"}, 2, 0);  // handle on that pixel
    struct Case {
        const char* what;
        TImagePtr a;
        int ax, ay;
        float rotation, sx, sy;
        TImagePtr b;
        int bx, by;
        int want;
    } cases[] = {
        {"overlapping blocks", block, 0, 0, 0, 1, 1, block, 1, 1, 1},
        {"sharing one pixel", block, 0, 0, 0, 1, 1, block, 1, 1, 1},
        {"side by side", block, 0, 0, 0, 1, 1, block, 2, 0, 0},
        {"corners touching", block, 0, 0, 0, 1, 1, block, 2, 2, 0},
        {"far apart", block, 0, 0, 0, 1, 1, block, -40, 9, 0},
        {"on the solid pixel", lastSolid, 0, 0, 0, 1, 1, dot, 2, 0, 1},
        {"inside the box, on a clear pixel", lastSolid, 0, 0, 0, 1, 1, dot, 0, 0, 0},
        {"mirrored: solid pixel left of the handle", lastSolid, 0, 0, 0, -1, 1, dot, -3, 0, 1},
        {"mirrored: nothing right of the handle", lastSolid, 0, 0, 0, -1, 1, dot, 2, 0, 0},
        {"mirrored vertically", Mask({".", "#"}), 0, 0, 0, 1, -1, dot, 0, -2, 1},
        {"rotated 90: the row turns downwards", lastSolid, 0, 0, 90, 1, 1, dot, -1, 2, 1},
        {"rotated 90: not where it was", lastSolid, 0, 0, 90, 1, 1, dot, 2, 0, 0},
        {"rotated 90: not at the clear end", lastSolid, 0, 0, 90, 1, 1, dot, -1, 0, 0},
        {"rotated 180", lastSolid, 0, 0, 180, 1, 1, dot, -3, -1, 1},
        {"scaled 2: solid pixel doubled", lastSolid, 0, 0, 0, 2, 2, dot, 5, 1, 1},
        {"scaled 2: clear pixels doubled", lastSolid, 0, 0, 0, 2, 2, dot, 3, 0, 0},
        {"scaled 0.5: quarter size", block, 0, 0, 0, 0.5f, 0.5f, dot, 0, 0, 1},
        {"scaled 0.5: just past it", block, 0, 0, 0, 0.5f, 0.5f, dot, 1, 0, 0},
        {"handle places the frame", lastByHandle, 10, 10, 0, 1, 1, dot, 10, 10, 1},
        {"handle: the clear pixels lie left", lastByHandle, 10, 10, 0, 1, 1, dot, 11, 10, 0},
        {"rotated about the handle", lastByHandle, 10, 10, 90, 1, 1, dot, 9, 10, 1},
    };
    for (const Case& c : cases) {
        // Arguments per image are position, frame, rotation and the two scales; the result is 1
        // for a hit and 0 for none.
        EXPECT_EQ(ImgCollide(c.a, c.ax, c.ay, 0, c.rotation, c.sx, c.sy, c.b, c.bx, c.by, 0, 0, 1, 1), c.want) << c.what;
        // The test is symmetric.
        EXPECT_EQ(ImgCollide(c.b, c.bx, c.by, 0, 0, 1, 1, c.a, c.ax, c.ay, 0, c.rotation, c.sx, c.sy), c.want)
            << c.what << " (swapped)";
    }
}

TEST(ImgCollideTest, BothFramesTransformed) {
    TImagePtr lastSolid = Mask({"..#"});
    // Both mirrored: solid pixels at x = -3 and x = -3.
    EXPECT_EQ(ImgCollide(lastSolid, 0, 0, 0, 0, -1, 1, lastSolid, 0, 0, 0, 0, -1, 1), 1);
    // One mirrored, one turned 180 about its top-left: both put the pixel at (-3, -1) vs (-3, 0).
    EXPECT_EQ(ImgCollide(lastSolid, 0, 0, 0, 180, 1, 1, lastSolid, 0, 0, 0, 0, -1, 1), 0);
    EXPECT_EQ(ImgCollide(lastSolid, 0, 1, 0, 180, 1, 1, lastSolid, 0, 0, 0, 0, -1, 1), 1);
}

TEST(ImgCollideTest, MissingImagesFramesAndZeroScalesNeverCollide) {
    TImagePtr block = Mask({"##", "##"});
    EXPECT_EQ(ImgCollide(nullptr, 0, 0, 0, 0, 1, 1, block, 0, 0, 0, 0, 1, 1), 0);
    // Each mask has one frame, so frames 1 and -1 are out of range.
    EXPECT_EQ(ImgCollide(block, 0, 0, 1, 0, 1, 1, block, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(ImgCollide(block, 0, 0, -1, 0, 1, 1, block, 0, 0, 0, 0, 1, 1), 0);
    EXPECT_EQ(ImgCollide(block, 0, 0, 0, 0, 0, 1, block, 0, 0, 0, 0, 1, 1), 0);
    // Identical to the cases above except for the bad argument, so only that argument explains
    // each 0.
    EXPECT_EQ(ImgCollide(block, 0, 0, 0, 0, 1, 1, block, 0, 0, 0, 0, 1, 1), 1);
}

}  // namespace
