#pragma once
// Small drawing steps the scenes share, in play-screen coordinates.
#include "platform/image.hpp"

// The frame at (x, y) by its handle at the scale, then scale 1 again.
void DrawScaled(const TImagePtr& image, float scale, float x, float y, int frame = 0);
// The same about the picture's centre, whatever its handle.
void DrawScaledCentred(const TImagePtr& image, float scale, float x, float y, int frame = 0);
// Frame n mod 10 of the TV static over the play screen, mirrored at random on each axis.
void DrawStatic(int n);
// The virus face in green.
void DrawVirusFace(float scale, float x, float y);
