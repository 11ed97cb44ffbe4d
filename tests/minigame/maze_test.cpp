/*
 * Tests TMaze, which lays a grid of pegs over its picture drawn at three times its size. It snaps
 * positions to the nearest peg and renders itself around a floored centre. Made builds a maze from
 * a solid red picture with a centred handle and calls Init with a sprite size of 14, which sizes
 * the cell collision image; every grid field checked here is set by Init.
 */
#include "minigame/config/maze.hpp"

#include <gtest/gtest.h>

#include "foundation/drawing.hpp"
#include "minigame/config/minigame_media.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "test_support.hpp"

namespace {

// MoveToNearestPeg needs only x and y.
struct TPoint {
    float x, y;
};

class MazeTest : public ::testing::Test {
protected:
    void SetUp() override { OpenTestDisplay(); }
    // A maze of a w x h picture with the cells, centred at (x, y).
    TMaze Made(int w, int h, int cols, int rows, float x = 270, float y = 210) {
        TMaze maze;
        maze.image = CreateRectImage(w, h, 0xFFFF0000u);
        ImgCenterHandle(maze.image);
        maze.numCellsX = cols;
        maze.numCellsY = rows;
        maze.x = x;
        maze.y = y;
        maze.Init(14);
        return maze;
    }
    TScopedWorkDir work;
};

TEST_F(MazeTest, TheGridComesFromThePictureAtThreeTimesItsSize) {
    // Scaled, 180x140 becomes 540x420, so each cell is 540/15 = 36 by 420/14 = 30. leftX = 270 -
    // 540/2 + 36/2 = 18 and topY = 210 - 420/2 + 30/2 = 15.
    TMaze maze = Made(180, 140, 15, 14);
    EXPECT_EQ(maze.cellSizeX, 36);
    EXPECT_EQ(maze.cellSizeY, 30);
    EXPECT_EQ(maze.leftX, 18);
    EXPECT_EQ(maze.topY, 15);
    EXPECT_EQ(maze.AlignedToPeg(18 + 14 * 36, 15 + 13 * 30), 1);  // the last peg, (522, 405)
    // Init's argument makes the collision image 14 pixels wide, with its handle at 7.
    EXPECT_EQ(ImgWidth(maze.cellCollideImage), 14);
    float hx, hy;
    ImgGetHandle(maze.cellCollideImage, hx, hy);
    EXPECT_EQ(hx, 7);
    EXPECT_EQ(ImgReadPixel(ImgLock(maze.cellCollideImage, 0), 3, 3), 0xFFFF0000u);

    TMaze odd = Made(60, 40, 4, 3);
    // 60x40 scales to 180x120, so each cell is 180/4 = 45 by 120/3 = 40.
    EXPECT_EQ(odd.cellSizeX, 45);
    EXPECT_EQ(odd.cellSizeY, 40);
    EXPECT_EQ(odd.leftX, 270 - 90 + 22);  // odd cells halve toward zero
    EXPECT_EQ(odd.topY, 210 - 60 + 20);
}

TEST_F(MazeTest, PositionsSnapToTheNearestPeg) {
    TMaze maze = Made(180, 140, 15, 14);
    struct Case {
        float pos, offset;
    } cases[] = {{18, 0}, {28, -10}, {36, 18}, {53, 1}, {10, 8}, {-20, 2}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(maze.GridOffsetX(c.pos), c.offset) << c.pos;
    // (54, 45) is the second peg across and the second down; one pixel off it is not aligned.
    EXPECT_EQ(maze.AlignedToPeg(54, 45), 1);
    EXPECT_EQ(maze.AlignedToPeg(54, 46), 0);
    TPoint sprite{30, 20};
    // 30 is 12 from 18 and 20 is 5 from 15, so the sprite moves to the first peg.
    maze.MoveToNearestPeg(sprite);
    EXPECT_FLOAT_EQ(sprite.x, 18);
    EXPECT_FLOAT_EQ(sprite.y, 15);
}

TEST_F(MazeTest, GridsWithoutWholeCellsAreDataErrors) {
    struct Case {
        int cols, rows;
        const char* message;
    } cases[] = {
        {0, 14, "Maze needs at least one column and one row, not 0x14"},
        {15, -1, "Maze needs at least one column and one row, not 15x-1"},
        {541, 14, "Maze cells are smaller than one pixel: 541x14 cells"},
    };
    for (const Case& c : cases) EXPECT_EQ(FatalMessageOf([&] { Made(180, 140, c.cols, c.rows); }), c.message);
}

TEST_F(MazeTest, RendersCentredAtThreeTimesItsSize) {
    // Scaled, 20x10 is 60x30. x 100.7 floors to 100 and the camera's 10 moves it to 90, so the
    // picture covers x 60 to 119 and y 85 to 114.
    TMaze maze = Made(20, 10, 2, 1, 100.7f, 100);
    ResetDrawStateFull();
    GfxSetClsColor(0, 0, 0);
    GfxClear();
    maze.Render(10, 0);
    // Drawn 60x30 around (90, 100), the centre floored and moved by the camera.
    EXPECT_EQ(ReadBackPixel(61, 86) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(ReadBackPixel(118, 114) & 0xFFFFFF, 0xFF0000u);
    // Just outside each side of that span, the pixel stays the black of the clear.
    EXPECT_EQ(ReadBackPixel(58, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadBackPixel(121, 100) & 0xFFFFFF, 0u);
    EXPECT_EQ(ReadBackPixel(90, 83) & 0xFFFFFF, 0u);
}

}  // namespace
