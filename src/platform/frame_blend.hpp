#pragma once
// Filled rectangles blended by our own loops straight into the software renderer's frame surface,
// giving the very pixels SDL's own fill gives at a fraction of its cost. With one colour, alpha and
// blend mode every channel of a result depends only on the same channel of the pixel under it, so a
// fill is four tables of 256 values; each table is read off SDL's own fill of a row holding every
// value, so it holds SDL's arithmetic whatever its version rounds like. Where a table is k + d * m /
// 255 (rounded down) for the value d under it, for every d, the fill is done by that arithmetic on
// many pixels at once instead.
#include <SDL.h>

#include <memory>
#include <vector>

#include "platform/draw.hpp"

// Blends the rectangles (frame pixels) in the colour and mode, clipped as the renderer clips. False,
// having drawn nothing, where the renderer does not draw into the frame surface or the mode is not
// one the tables hold (they hold the alpha blend, the added and the multiplied one).
bool BlendRectsOnFrame(const SDL_Rect* rects, int count, SDL_Color colour, SDL_BlendMode mode);

// Fills that do not overlap, each batch in its own colour, composed once into rows of what each
// pixel adds and keeps, so that a picture of many small runs (a soft glow) blends as long rows.
struct TBlendPlane;
struct TColouredRects {
    SDL_Color colour;
    const std::vector<TFillRect>* rects;  // relative to the plane's corner
};
// Null where some colour's blend in the mode is not of that form, or there is no frame surface.
std::shared_ptr<const TBlendPlane> MakeBlendPlane(const std::vector<TColouredRects>& fills, SDL_BlendMode mode);
// The plane with its corner at (x, y) of the frame, clipped as the renderer clips; false, having
// drawn nothing, where the renderer does not draw into the frame surface. While drawing is skipped
// there is nothing to draw: true.
bool BlendPlaneOnFrame(const TBlendPlane& plane, int x, int y);

// Lets the tables and the renderer that measures them go (with the renderer they were used for).
void DropFrameBlendTables();
