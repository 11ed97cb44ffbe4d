#pragma once
// Pixel-exact overlap of two image frames, on the CPU.
#include "platform/image.hpp"

// 1 when a non-transparent pixel of frame 1 overlaps a non-transparent pixel of frame 2, else 0.
// Each frame is placed with its handle at its position, scaled about the handle (negative mirrors)
// and rotated clockwise about it (degrees). Missing images or frames never collide.
int ImgCollide(const TImagePtr& image1, int x1, int y1, int frame1, float rotation1, float scaleX1, float scaleY1,
               const TImagePtr& image2, int x2, int y2, int frame2, float rotation2, float scaleX2, float scaleY2);
// The area, in pixels, where both frames are solid (placed as for ImgCollide); 0 when they do not collide.
float ImgOverlapArea(const TImagePtr& image1, int x1, int y1, int frame1, float rotation1, float scaleX1,
                     float scaleY1, const TImagePtr& image2, int x2, int y2, int frame2, float rotation2,
                     float scaleX2, float scaleY2);
