#pragma once
// Drawing into the render target under the current state (graphics_state.hpp): colour, alpha,
// blend, scale, rotation, origin and viewport.
#include <vector>

#include "platform/image.hpp"

// A frame with its handle at (x, y) + origin. The scale sizes the frame about its handle (negative
// mirrors); the rotation turns it clockwise about the handle. The position itself is not scaled.
void GfxDrawImage(const TImagePtr& image, float x, float y, int frame);
// Part of a frame (src rectangle in frame pixels) drawn as if (handleX, handleY) of that part were
// its handle; text draws its glyphs through this.
void GfxDrawImageRegion(const TImagePtr& image, int frame, int srcX, int srcY, int srcW, int srcH, float x, float y,
                        float handleX, float handleY);

// A filled rectangle with its top-left at (x, y) + origin, scaled and rotated about that corner.
void GfxFillRect(float x, float y, float w, float h);
struct TFillRect {
    int x, y, w, h;
};
// Rectangles with their top-left corners at (x, y) + origin, neither scaled nor rotated, in the
// current colour, alpha and blend: one batch for the renderer.
void GfxFillRects(const std::vector<TFillRect>& rects, float x, float y);
// The oval filling the rectangle (x, y, w, h), placed like GfxFillRect.
void GfxDrawOval(float x, float y, float w, float h);
// A line from (x1, y1) to (x2, y2), both pixels plotted, in the current line width (centred on it,
// with square ends). The second point is scaled and rotated about the first.
void GfxDrawLine(float x1, float y1, float x2, float y2);
// A filled triangle with its corners at the points + origin.
void GfxDrawTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
