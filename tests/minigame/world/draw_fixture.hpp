#pragma once
// Sprite worlds drawn on the headless display: pictures of solid art pixels, whole frames stepped on
// the virtual clock and the frame counter, and the colour of a drawn pixel.
#include <string>
#include <vector>

#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "sprite_fixture.hpp"
#include "test_support.hpp"

constexpr unsigned kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF;

// One frame per string of one row each: 'r', 'g', 'b', 'w' opaque colours, 'h' and 'f' translucent
// ones (about half and a fifth strength), '.' clear; handle (0, 0).
inline TImagePtr Strip(const std::vector<std::string>& frames) {
    std::vector<TPixmap> pixmaps;
    for (const auto& row : frames) {
        TPixmap p{int(row.size()), 1, {}};
        for (char ch : row)
            p.argb.push_back(ch == 'r' ? 0xFFFF0000u : ch == 'g' ? 0xFF00FF00u : ch == 'b' ? 0xFF0000FFu
                             : ch == 'w' ? 0xFFFFFFFFu : ch == 'h' ? 0x80C04020u : ch == 'f' ? 0x3320A0E0u : 0u);
        pixmaps.push_back(p);
    }
    return ImgFromPixmaps(std::move(pixmaps), 0);
}

// The drawn colour at (x, y) as 0xRRGGBB.
inline unsigned PixelAt(int x, int y) { return ReadBackPixel(x, y) & 0xFFFFFFu; }

class DrawnWorld : public SpriteWorld {
protected:
    void SetUp() override {
        OpenTestDisplay();
        SpriteWorld::SetUp();
        ClearScreen();
    }
    static void ClearScreen() {
        ResetDrawStateFull();
        GfxClear();
    }
    // One 60 Hz frame of time: the clock and the frame counter that timers wait for.
    static void NextFrame() {
        AdvanceVirtualClock(16);
        ++frameCount;
    }
};
