/*
 * Tests two placed image frames for shared opaque pixels by sampling a world-space grid over the
 * overlap of their bounding boxes. TPlacedFrame turns a frame's handle, position, rotation and
 * scale into an axis-aligned world box, and answers whether the pixel under any world point is
 * opaque by running the placement backwards. SharedSolidArea intersects the two boxes, picks a
 * sample step from the smallest scale and counts the points where both frames are solid.
 * ImgCollide stops at the first such point; ImgOverlapArea counts them all.
 */
#include "platform/image_collide.hpp"

#include <algorithm>
#include <cmath>

namespace {

// A frame placed in the world: maps world points back to its pixels.
class TPlacedFrame {
public:
    TPlacedFrame(const TImage& image, const TPixelsView& pixels, int x, int y, float rotation, float sx, float sy)
        : pixels(pixels), hx(image.handleX), hy(image.handleY), px(float(x)), py(float(y)), sx(sx), sy(sy) {
        // Degrees to radians; cs and sn serve both the forward corner transform here and the
        // inverse one in Solid.
        float rad = rotation * float(M_PI) / 180.0f;
        cs = std::cos(rad);
        sn = std::sin(rad);
        minX = minY = 1e30f;
        maxX = maxY = -1e30f;
        // The box spans the four transformed corners, so a rotated or mirrored frame gets the
        // axis-aligned box around its turned outline.
        for (float u : {0.0f, float(pixels.width)})
            for (float v : {0.0f, float(pixels.height)}) {
                float lx = (u - hx) * sx, ly = (v - hy) * sy;
                float wx = px + lx * cs - ly * sn, wy = py + lx * sn + ly * cs;
                minX = std::min(minX, wx);
                maxX = std::max(maxX, wx);
                minY = std::min(minY, wy);
                maxY = std::max(maxY, wy);
            }
    }
    // True when the pixel under the world point is not transparent.
    bool Solid(float wx, float wy) const {
        float dx = wx - px, dy = wy - py;
        // Rotating by minus the angle (the transpose of the constructor's matrix), dividing out
        // the scale and adding the handle back gives pixel coordinates; a negative scale mirrors
        // them.
        float lx = dx * cs + dy * sn, ly = -dx * sn + dy * cs;
        float u = std::floor(lx / sx + hx), v = std::floor(ly / sy + hy);
        // Points outside the frame are never solid, which also keeps the index below in range.
        if (u < 0 || v < 0 || u >= float(pixels.width) || v >= float(pixels.height)) return false;
        return (pixels.argb[size_t(v) * size_t(pixels.width) + size_t(u)] >> 24) != 0;
    }
    float minX, minY, maxX, maxY;

private:
    const TPixelsView pixels;
    float hx, hy, px, py, sx, sy, cs, sn;
};

const TImageFrame* FrameOf(const TImagePtr& image, int frame) {
    if (!image || frame < 0 || frame >= int(image->frames.size())) return nullptr;
    return &image->frames[size_t(frame)];
}

}  // namespace

namespace {
// The area where both frames are solid, sampled at pixel centres (frames shrunk below one pixel a
// texel are sampled finer); with firstOnly it stops at the first shared sample.
float SharedSolidArea(const TImagePtr& image1, int x1, int y1, int frame1, float rotation1, float scaleX1,
                      float scaleY1, const TImagePtr& image2, int x2, int y2, int frame2, float rotation2,
                      float scaleX2, float scaleY2, bool firstOnly) {
    const TImageFrame* f1 = FrameOf(image1, frame1);
    const TImageFrame* f2 = FrameOf(image2, frame2);
    // A zero scale would divide by zero in Solid, so such frames share no area, like missing ones.
    if (!f1 || !f2 || scaleX1 == 0 || scaleY1 == 0 || scaleX2 == 0 || scaleY2 == 0) return 0;
    TPlacedFrame a(*image1, ImgFramePixels(*f1), x1, y1, rotation1, scaleX1, scaleY1);
    TPlacedFrame b(*image2, ImgFramePixels(*f2), x2, y2, rotation2, scaleX2, scaleY2);
    float left = std::max(a.minX, b.minX), right = std::min(a.maxX, b.maxX);
    float top = std::max(a.minY, b.minY), bottom = std::min(a.maxY, b.maxY);
    if (left >= right || top >= bottom) return 0;
    // Scales above 1 still sample once per world pixel, and the step never drops below 1/16. For
    // example, scales 0.25 and 2 give a step of 0.25, one sample per texel of the shrunken frame.
    float smallest = std::min({std::fabs(scaleX1), std::fabs(scaleY1), std::fabs(scaleX2), std::fabs(scaleY2)});
    float step = std::clamp(smallest, 1.0f / 16.0f, 1.0f);
    // Samples sit at cell centres of a grid aligned to multiples of step: with step 1 and left at
    // 3.2, the first sample is at 3.5.
    float startX = (std::floor(left / step) + 0.5f) * step, startY = (std::floor(top / step) + 0.5f) * step;
    long shared = 0;
    for (float wy = startY; wy < bottom; wy += step)
        for (float wx = startX; wx < right; wx += step)
            if (a.Solid(wx, wy) && b.Solid(wx, wy)) {
                // Each sample stands for a step-by-step cell, so one hit already means a positive
                // area.
                if (firstOnly) return step * step;
                ++shared;
            }
    return float(shared) * step * step;
}
}  // namespace

int ImgCollide(const TImagePtr& image1, int x1, int y1, int frame1, float rotation1, float scaleX1, float scaleY1,
               const TImagePtr& image2, int x2, int y2, int frame2, float rotation2, float scaleX2, float scaleY2) {
    // The first shared cell's area is positive, so the comparison yields 1; no shared sample
    // yields 0.
    return SharedSolidArea(image1, x1, y1, frame1, rotation1, scaleX1, scaleY1, image2, x2, y2, frame2, rotation2,
                           scaleX2, scaleY2, true) > 0;
}

float ImgOverlapArea(const TImagePtr& image1, int x1, int y1, int frame1, float rotation1, float scaleX1,
                     float scaleY1, const TImagePtr& image2, int x2, int y2, int frame2, float rotation2,
                     float scaleX2, float scaleY2) {
    return SharedSolidArea(image1, x1, y1, frame1, rotation1, scaleX1, scaleY1, image2, x2, y2, frame2, rotation2,
                           scaleX2, scaleY2, false);
}
