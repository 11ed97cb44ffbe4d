/*
 * Builds a maze's peg grid from its picture and cell counts, snaps positions onto that grid, and
 * draws the picture at three times its size. Init must run after image, the cell counts, x and y
 * are set.
 */
#include "minigame/config/maze.hpp"

#include <cmath>
#include <string>

#include "foundation/crash_screen.hpp"
#include "foundation/number_text.hpp"
#include "minigame/config/minigame_media.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {

constexpr uint32_t kOpaqueRed = 0xFFFF0000u;

}  // namespace

void TMaze::Init(int spriteSize) {
    if (numCellsX < 1 || numCellsY < 1)
        FatalError("Maze needs at least one column and one row, not " + std::to_string(numCellsX) + "x" +
                   std::to_string(numCellsY));
    const float w = float(ImgWidth(image)), h = float(ImgHeight(image));
    // For a 180-pixel-wide picture with 12 columns: 3 * 180 / 12 = 45-pixel cells.
    cellSizeX = TruncateToInt(kMazeScale * w / float(numCellsX));
    cellSizeY = TruncateToInt(kMazeScale * h / float(numCellsY));
    if (cellSizeX < 1 || cellSizeY < 1)
        FatalError("Maze cells are smaller than one pixel: " + std::to_string(numCellsX) + "x" +
                   std::to_string(numCellsY) + " cells");
    // Adds half a cell to the scaled picture's left edge; the half is integer-halved, so 45 / 2 =
    // 22. The result is the first peg's centre. topY is found the same way.
    leftX = (x - kMazeScale * w / 2.0f) + float(cellSizeX / 2);
    topY = (y - kMazeScale * h / 2.0f) + float(cellSizeY / 2);
    cellCollideImage = CreateRectImage(spriteSize, spriteSize, kOpaqueRed);
    ImgCenterHandle(cellCollideImage);
}

float TMaze::GridOffset(float start, int32_t cellSize, float pos) {
    // With start 0 and cell 10: pos 13 gives e = 3 and returns -3 (back to 10). Pos 15 gives e = 5
    // and returns +5 (on to 20), so a tie goes forward.
    const float e = std::fmod(pos - start, float(cellSize));
    if (e == 0) return 0;
    if (e >= float(cellSize) / 2) return float(cellSize) - e;
    return -e;
}

void TMaze::Render(float cameraX, float cameraY) const {
    // The scale is reset to 1 afterwards, so later drawing is not enlarged.
    GfxSetScale(kMazeScale, kMazeScale);
    GfxDrawImage(image, std::floor(x) - cameraX, std::floor(y) - cameraY, 0);
    GfxSetScale(1, 1);
}
