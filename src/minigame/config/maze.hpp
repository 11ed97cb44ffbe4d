#pragma once
// A level's maze: a picture of walls over the play screen, always drawn three times enlarged, with
// an invisible grid of pegs (the centres of its cells) along which maze-moving sprites travel.
#include <cstdint>

#include "foundation/object.hpp"
#include "platform/image.hpp"

// The maze picture's enlargement, whatever the minigame's display type.
constexpr float kMazeScale = 3.0f;

struct TMaze : TObject {
    TImagePtr image;                      // handle at its centre
    int32_t numCellsX = 0, numCellsY = 0;  // cells across and down
    float x = 0, y = 0;                   // the picture's centre in play-screen pixels
    float leftX = 0, topY = 0;            // the first peg: centre of the top-left cell
    int32_t cellSizeX = 0, cellSizeY = 0;  // in play-screen pixels
    TImagePtr cellCollideImage;           // opaque red square of a maze sprite's size, centred

    // The grid from image, numCellsX, numCellsY, x and y; fatal for fewer than one column or row, or
    // for a cell smaller than one pixel.
    void Init(int spriteSize);
    // The correction that brings pos onto the nearest grid line (a tie goes forward).
    static float GridOffset(float start, int32_t cellSize, float pos);
    float GridOffsetX(float pos) const { return GridOffset(leftX, cellSizeX, pos); }
    float GridOffsetY(float pos) const { return GridOffset(topY, cellSizeY, pos); }
    // 1 when the point is on a peg.
    int AlignedToPeg(float px, float py) const { return GridOffsetX(px) == 0 && GridOffsetY(py) == 0 ? 1 : 0; }
    // Moves anything with x and y (a sprite) onto its nearest peg.
    template <class TPositioned>
    void MoveToNearestPeg(TPositioned& sprite) const {
        sprite.x += GridOffsetX(sprite.x);
        sprite.y += GridOffsetY(sprite.y);
    }
    void Render(float cameraX, float cameraY) const;
};
