// Menu and grid cursors under held directions, and the volume slider's knob.
#include "arcade/frontend/menu.hpp"

#include <gtest/gtest.h>

#include "core/profile.hpp"
#include "foundation/game_clock.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"
#include "test_support.hpp"

namespace {

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        // Clears throttles left by earlier tests so the first key goes through.
        throttleMap.clear();
        InputClearKeys();
    }
    void TearDown() override { InputClearKeys(); }
    // Holds the key for one update, then lets the throttle run out.
    template <typename T>
    int Push(T& cursor, int key) {
        InjectKeyDown(key);
        // Pumped so that Update sees the key as held.
        PumpEvents();
        int result = cursor.Update();
        InjectKeyUp(key);
        PumpEvents();
        // 200 ms is more than the 130 ms repeat, so the next Push moves at once.
        AdvanceVirtualClock(200);
        return result;
    }
};

TEST_F(MenuTest, MenusStopAtTheirEndsAndHeldKeysRepeatEvery130Ms) {
    auto menu = CreateMenu(7, 0);
    menu->option = 6;
    // At the last item, down returns 0 and the cursor stays.
    EXPECT_EQ(Push(*menu, vk::DOWN), 0);
    EXPECT_EQ(menu->option, 6);
    EXPECT_EQ(Push(*menu, vk::UP), 1);
    EXPECT_EQ(menu->option, 5);
    auto across = CreateMenu(3, 1);
    // A horizontal menu starting at 0 cannot move left either.
    EXPECT_EQ(Push(*across, vk::DOWN), 0);  // a horizontal menu ignores up and down
    EXPECT_EQ(Push(*across, vk::LEFT), 0);
    EXPECT_EQ(Push(*across, vk::RIGHT), 1);
    EXPECT_EQ(across->option, 1);

    menu->option = 0;
    InjectKeyDown(vk::DOWN);
    PumpEvents();
    int moves = 0;
    for (int ms = 0; ms < 400; ms += 16) {
        moves += menu->Update();
        AdvanceVirtualClock(16);
    }
    InjectKeyUp(vk::DOWN);
    // 25 updates span 0 to 384 ms.
    EXPECT_EQ(moves, 3);  // at 0, past 130 and past 260 ms
}

TEST_F(MenuTest, GridMovesKeepRowsAndColumnsAndReportLeavingAtTheTopOrBottom) {
    struct Case {
        int from, key, to, result;
    } cases[] = {
        {3, vk::RIGHT, 3, 0}, {22, vk::DOWN, 26, 0}, {23, vk::DOWN, 23, 1}, {2, vk::UP, 2, -1},
        {4, vk::LEFT, 4, 0},  {5, vk::UP, 1, 0},     {25, vk::RIGHT, 26, 0}, {26, vk::RIGHT, 26, 0},
    };
    for (const Case& c : cases) {
        // 27 items in rows of 4. The last row holds 24 to 26, so 22 goes down to 26, 23 has
        // nothing below it and reports leaving (1), and 2 going up reports -1.
        auto grid = CreateGrid(27, 4);
        grid->option = c.from;
        EXPECT_EQ(Push(*grid, c.key), c.result) << "from " << c.from << " key " << c.key;
        EXPECT_EQ(grid->option, c.to) << "from " << c.from << " key " << c.key;
    }
}

TEST_F(MenuTest, SliderKnobSitsAtItsValueOnTheBar) {
    for (float value : {0.0f, 0.5f, 1.0f}) {
        GfxSetClsColor(0, 0, 0);
        GfxClear();
        DrawSliderBar(100, 200, value, 1);
        // A bar at x 100 puts the knob's centre at 340 + value × 100, e.g. 390 for 0.5.
        const int knob = 340 + int(value * 100);
        EXPECT_EQ(ReadBackPixel(knob - 3, 214) & 0xFFFFFF, 0xFFFFFFu) << value;  // the knob's white edge
        EXPECT_EQ(ReadBackPixel(knob - 6, 206) & 0xFFFFFF, 0u) << value;         // beside it, above the bar
    }
    GfxClear();
    DrawSliderBar(100, 200, 0.5f, 0);
    // Pixel 387 is the knob's edge at 0.5; the last argument 0 draws the bar dimmed.
    EXPECT_EQ(ReadBackPixel(387, 214) & 0xFFFFFF, 0x595959u);  // dimmed: 255 x 0.35
}

}  // namespace
