#pragma once
// A rectangle of the frame whose look changes only with a key: drawn once, read back from the frame
// and kept, then copied in whole, unblended, while the key stays the same. On the software renderer
// blended layers cost per pixel, a plain copy very little. The drawing must cover the whole
// rectangle: what lay under it is kept with it.
#include <functional>

#include "platform/image.hpp"

// The rectangle of the back buffer as an opaque picture with its handle at the top-left; null
// without a display.
TImagePtr GrabLayerPicture(int x, int y, int w, int h);
// The picture at (x, y), unblended, whatever the colour, alpha, scale and rotation, which stay as
// they were.
void CopyLayerPicture(const TImagePtr& picture, int x, int y);

template <class Key>
class TFrameLayer {
public:
    // Copies the kept picture to (x, y) while the key is the one it was drawn for; otherwise draws
    // the layer and keeps the rectangle (x, y, w, h) of what it drew.
    void Draw(const Key& key, int x, int y, int w, int h, const std::function<void()>& draw) {
        if (picture && kept == key) {
            CopyLayerPicture(picture, x, y);
            return;
        }
        draw();
        picture = GrabLayerPicture(x, y, w, h);
        kept = key;
        ++redraws;
    }
    // How often the layer was drawn anew: what is kept over it changes with it.
    unsigned Redraws() const { return redraws; }

private:
    unsigned redraws = 0;
    Key kept{};
    TImagePtr picture;
};
