/*
 * Reads the renderer's back buffer into image frames or new pixmaps through one clipping reader,
 * which copies only the part inside the render target.
 */
#include "platform/screen_grab.hpp"

#include <SDL.h>

#include <algorithm>

#include "platform/display.hpp"

namespace {

// Reads the rectangle into the pixmap (same size) as opaque pixels; the part outside the target
// stays as it was.
bool ReadBackBuffer(int x, int y, TPixmap& out) {
    SDL_Renderer* r = GfxSdlRenderer();
    if (!r || !GfxHasFrame()) return false;
    // The rectangle is clipped to the target. For example, x=-10 with a width of 50 gives columns
    // 0..40, which are written starting at pixmap column 10.
    int left = std::max(x, 0), top = std::max(y, 0);
    int right = std::min(x + out.width, kRenderTargetWidth), bottom = std::min(y + out.height, kRenderTargetHeight);
    // A rectangle that lies entirely outside the target is a success that changes nothing.
    if (right <= left || bottom <= top) return true;
    SDL_Rect rect{left, top, right - left, bottom - top};
    std::vector<unsigned> pixels(size_t(rect.w) * size_t(rect.h));
    if (SDL_RenderReadPixels(r, &rect, SDL_PIXELFORMAT_ARGB8888, pixels.data(), rect.w * 4) != 0) return false;
    for (int row = 0; row < rect.h; ++row)
        for (int col = 0; col < rect.w; ++col)
            out.argb[size_t(top - y + row) * size_t(out.width) + size_t(left - x + col)] =
                pixels[size_t(row) * size_t(rect.w) + size_t(col)] | 0xFF000000u;
    return true;
}

}  // namespace

void ImgGrabFrame(const TImagePtr& image, int frame, int x, int y) {
    std::shared_ptr<TPixmap> pixels = ImgLock(image, frame);
    if (!pixels) return;
    // Clearing to 0 first is what makes the parts outside the back buffer transparent.
    std::fill(pixels->argb.begin(), pixels->argb.end(), 0u);
    ReadBackBuffer(x, y, *pixels);
    // The mask is applied after the read, so it also acts on the grabbed pixels.
    if (image->flags & IMG_MASKED) ApplyMaskColor(*pixels);
    ImgUnlock(image, frame);
}

std::shared_ptr<TPixmap> ImgGrabPixmap(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || !GfxSdlRenderer()) return nullptr;
    auto pixmap = std::make_shared<TPixmap>(TPixmap{w, h, std::vector<unsigned>(size_t(w) * size_t(h), 0)});
    if (!ReadBackBuffer(x, y, *pixmap)) return nullptr;
    return pixmap;
}
