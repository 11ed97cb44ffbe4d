// The first-time help boxes on the floor: each line of text stays inside its box's border.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "arcade/play/row_deal.hpp"
#include "floor_fixture.hpp"
#include "platform/input.hpp"

namespace {

constexpr unsigned kBorder = 0x303070;  // the box's outline colour
constexpr int kBorderWidth = 4;

bool IsText(unsigned p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; }

class HelpBoxTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        MakeMinigames(ArcadeList());
        // The last frame shown with the box open is kept; fire closes the box.
        SetPumpHook([this] {
            if (!game || !game->isRenderingHelp) return;
            grab = std::make_unique<TFrameGrab>();
            InjectKeyPress(vk::SPACE);
        });
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        InputClearKeys();
        FloorTest::TearDown();
    }
    std::unique_ptr<TFrameGrab> grab;
};

// The box is found by its outline: its top and bottom edges are the rows with long runs of the
// outline colour, its sides the outermost outline pixels between them.
struct TBoxFound {
    int left = 800, right = -1, top = -1, bottom = -1;
};

TBoxFound FindBox(const TFrameGrab& grab) {
    TBoxFound box;
    for (int y = 0; y < 600; ++y) {
        int run = 0;
        for (int x = 0; x < 800; ++x) run += grab.At(x, y) == kBorder ? 1 : 0;
        if (run < 100) continue;
        if (box.top < 0) box.top = y;
        box.bottom = y;
    }
    for (int y = box.top + kBorderWidth; y < box.bottom - kBorderWidth; ++y)
        for (int x = 0; x < 800; ++x)
            if (grab.At(x, y) == kBorder) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
            }
    return box;
}

TEST_F(HelpBoxTest, EveryLineStaysInsideItsBox) {
    const std::vector<std::pair<const char*, std::function<void(TGame1&)>>> popups = {
        {"first minigame", [](TGame1& g) { g.RenderHelpFirstMinigame(); }},
        {"force virus", [](TGame1& g) { g.RenderHelpForceVirus(); }},
        {"force reserve", [](TGame1& g) { g.RenderHelpForceReserve(); }},
        {"first reserve", [](TGame1& g) { g.RenderHelpFirstReserve(); }},
        {"first multiplier", [](TGame1& g) { g.RenderHelpFirstMultiplier(); }},
    };
    game = std::make_shared<TGame1>();
    DealArcade(*game, "ARCADE1", ArcadeList());
    game->SetRow(0);
    game->selected = game->currentRow->cabinets->ValueAtIndex(2);
    game->reserveCabinet = game->selected;
    game->playerX = game->selected->x;
    game->UpdateCamera();
    for (const auto& [name, open] : popups) {
        SCOPED_TRACE(name);
        grab.reset();
        open(*game);
        ASSERT_TRUE(grab);
        const TBoxFound box = FindBox(*grab);
        ASSERT_GE(box.top, 0);
        ASSERT_GT(box.right, box.left);
        const int inside = box.bottom - box.top - 2 * kBorderWidth;
        const int rows = box.top + kBorderWidth;
        // A margin of text-free pixels inside each side of the outline.
        constexpr int kMargin = 10;
        EXPECT_GT(grab->Count(box.left, rows, box.right - box.left + 1, inside, IsText), 100);
        EXPECT_EQ(grab->Count(box.left, rows, kBorderWidth + kMargin, inside, IsText), 0);
        EXPECT_EQ(grab->Count(box.right + 1 - kBorderWidth - kMargin, rows, kBorderWidth + kMargin, inside, IsText), 0);
        EXPECT_LT(box.right, 800);
    }
}

}  // namespace
