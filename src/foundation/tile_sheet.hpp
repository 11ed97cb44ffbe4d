#pragma once
// A grid of copies of one image frame, enlarged by a whole factor, made once and kept: tiling the
// viewport with it is one draw instead of one per cell.
#include "platform/image.hpp"

// columns x rows copies of the frame, each pixel made scale x scale; the same picture while the
// frame's pixels are not written. Null for a missing frame.
TImagePtr TileSheet(const TImagePtr& image, int frame, int scale, int columns, int rows);
// Lets the sheets of images that are gone go (run once a frame).
void DropTileSheetsOfGoneImages();
