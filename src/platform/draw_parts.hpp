#pragma once
// Big images drawn part by part on the software renderer. A frame is cut once into rectangles of
// tiles: clear tiles are left out, opaque ones copied without blending (from a tinted copy made once
// when the draw is tinted), the rest blended as a whole draw would. The parts do not overlap, so the
// frame gets the same pixels as from one blended draw, for a fraction of the work where much of the
// image is clear or opaque.
#include <SDL.h>

#include <vector>

#include "platform/image.hpp"

struct TFramePart {
    SDL_Rect rect;  // in the frame
    bool opaque;
};

// Like GfxDrawImage. Added draws only leave out the clear parts. Draws that are scaled, rotated,
// neither alpha blended nor added, of small images, or not into an ARGB render target of the software
// renderer are drawn whole.
void GfxDrawImageParts(const TImagePtr& image, float x, float y, int frame);

// Copies `enlarged`, a copy of the frame `scale` times its size, unscaled with its corner at `at`,
// in the texture's own blending and tint, leaving out the frame's clear parts: a blended or added
// clear pixel changes nothing under it. False, having drawn nothing, where that does not hold or
// the frame is too small for the parts to pay.
bool GfxCopyEnlargedParts(const TImagePtr& image, int frame, SDL_Texture* enlarged, int scale, SDL_Point at);

// The frame's parts that are not clear, rectangles of opaque tiles and of the others, kept until its
// pixels change; none for a bad frame or one too small for its parts to pay.
const std::vector<TFramePart>& GfxFrameParts(const TImagePtr& image, int frame);
