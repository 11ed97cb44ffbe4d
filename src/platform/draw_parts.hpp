#pragma once
// Big images drawn part by part on the software renderer. A frame is cut once into rectangles of
// tiles: clear tiles are left out, opaque ones copied without blending (from a tinted copy made once
// when the draw is tinted), the rest blended as a whole draw would. The parts do not overlap, so the
// frame gets the same pixels as from one blended draw, for a fraction of the work where much of the
// image is clear or opaque.
#include "platform/image.hpp"

// Like GfxDrawImage. Added draws only leave out the clear parts. Draws that are scaled, rotated,
// neither alpha blended nor added, of small images, or not into an ARGB render target of the software
// renderer are drawn whole.
void GfxDrawImageParts(const TImagePtr& image, float x, float y, int frame);
