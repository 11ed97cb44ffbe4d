#pragma once
// Pictures the drawing helpers compose once from an image and keep while its first frame is not
// written: the frame with its mirror images beside and below it, and the rectangles that hold its
// visible pixels, so that a blended draw can skip the clear parts.
#include "platform/image.hpp"

// Frame 0 with its left-right mirror to the right of it, and with `below` both of them upside down
// underneath: the picture the four mirrored draws of a quarter make. Null without a frame.
TImagePtr MirroredImage(const TImagePtr& image, bool below);
// Lets what was composed from images that are gone go (run once a frame).
void DropComposedOfGoneImages();
// Draws frame 0 with its top-left corner at (x, y), unscaled and unrotated, in the current blend,
// colour and alpha: only the rectangles with a pixel that is not fully clear. Blends that keep what
// lies under a clear pixel only (alpha, light); in the others the whole frame is drawn.
void DrawVisibleParts(const TImagePtr& image, float x, float y);
