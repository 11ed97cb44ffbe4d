#pragma once
// A picture drawn as filled rectangles: one per run of equal pixels, one batch per colour. The
// software renderer blends a filled rectangle with the same arithmetic as a picture drawn tinted or
// faded, so wherever that arithmetic applies the fills give the same pixels for far less work: no
// source pixel is read and the clear ones are never visited.
#include <vector>

#include "platform/draw.hpp"
#include "platform/image.hpp"

struct TFillBatch {
    int r = 0, g = 0, b = 0, a = 0;  // the colour and alpha the pixels blend with
    std::vector<TFillRect> rects;     // relative to the picture's top-left corner
};
using TFillLayer = std::vector<TFillBatch>;

// Frame 0 as fills under the current colour and alpha, kept while the frame is not written. Null
// when they would not give the pixels the picture gives: outside the alpha blend, or for a picture
// with partly clear pixels drawn neither tinted nor faded (that draw rounds its blend differently).
const TFillLayer* FillLayerOf(const TImagePtr& image);
// Lets the layers of images that are gone go (run once a frame).
void DropFillLayersOfGoneImages();
// Draws the layer with its top-left corner at (x, y) + origin in the alpha blend; the colour and
// alpha are left as they were.
void DrawFillLayer(const TFillLayer& layer, float x, float y);
// Frame 0 at (x, y) + origin as fills, unscaled and unrotated; false (nothing drawn) where the fills
// would not give the same pixels.
bool DrawAsFills(const TImagePtr& image, float x, float y);
