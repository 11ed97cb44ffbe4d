#pragma once
// Copies of the back buffer (the render target, which still holds the frame after it was presented).
#include "platform/image.hpp"

// Copies the back-buffer rectangle of the frame's size at (x, y) into the frame, then applies the
// image's mask. Parts outside the back buffer become transparent.
void ImgGrabFrame(const TImagePtr& image, int frame, int x, int y);
// The back-buffer rectangle as an opaque pixmap; null for an empty rectangle or without a display.
std::shared_ptr<TPixmap> ImgGrabPixmap(int x, int y, int w, int h);
