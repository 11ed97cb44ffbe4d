/*
 * Grabs a rectangle of the back buffer as a one-frame picture and draws such a picture back
 * unblended, restoring the graphics state it changed.
 */
#include "foundation/frame_layer.hpp"

#include <utility>
#include <vector>

#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/screen_grab.hpp"

TImagePtr GrabLayerPicture(int x, int y, int w, int h) {
    auto pixels = ImgGrabPixmap(x, y, w, h);
    if (!pixels) return nullptr;
    std::vector<TPixmap> frames;
    frames.push_back(std::move(*pixels));
    TImagePtr picture = ImgFromPixmaps(std::move(frames), 0);
    // A top-left handle makes the picture land at the same (x, y) it was grabbed from.
    ImgSetHandle(picture, 0, 0);
    return picture;
}

void CopyLayerPicture(const TImagePtr& picture, int x, int y) {
    const TGfxState was = GfxState();
    GfxSetBlend(BLEND_SOLID);
    GfxSetColor(255, 255, 255);
    GfxSetAlpha(1);
    GfxSetScale(1, 1);
    GfxSetRotation(0);
    // The current origin is taken off so that the picture lands at the rectangle it was grabbed
    // from.
    GfxDrawImage(picture, float(x) - was.originX, float(y) - was.originY, 0);
    GfxSetBlend(was.blend);
    GfxSetColor(was.r, was.g, was.b);
    GfxSetAlpha(was.alpha);
    GfxSetScale(was.scaleX, was.scaleY);
    GfxSetRotation(was.rotation);
}
