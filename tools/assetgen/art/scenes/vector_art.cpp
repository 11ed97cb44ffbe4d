#include "art/scenes/vector_art.hpp"

void Glow(TCanvas& c, unsigned col) {
    TCanvas out(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            if (Alpha(c.Get(x, y)))
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) out.Set(x + dx, y + dy, WithAlpha(col, 80));
    out.Blit(c, 0, 0);
    // Glow draws a low-alpha halo of col around each opaque pixel on a blank canvas, then blits
    // the original strokes over it.
    c = out;
}
