/*
 * Draws one floor mark at a time into a cleared back buffer and checks it by counting pixels of a
 * colour class in screen rectangles: the reserved token's flare and shrink, the blinking exit
 * arrow and the new-row banner. Draw resets the whole draw state both before and after the call,
 * so one render's alpha or scale cannot change the next, and then grabs the frame.
 */
#include <gtest/gtest.h>

#include "arcade/play/game.hpp"
#include "floor_fixture.hpp"
#include "foundation/drawing.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"

namespace {

bool IsYellow(unsigned p) { return Red(p) > 80 && Green(p) > 80 && Blue(p) < 40; }
bool IsCyan(unsigned p) { return Blue(p) > 150 && Green(p) > 120 && Red(p) < 120; }
bool IsWhite(unsigned p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; }
// True for any non-black RGB, since At has already dropped alpha.
bool IsLit(unsigned p) { return p != 0; }

class GameFloorMarksTest : public FloorTest {
protected:
    template <class F>
    TFrameGrab Draw(F&& draw) {
        ResetDrawStateFull();
        GfxClear();
        draw();
        ResetDrawStateFull();
        return TFrameGrab();
    }
};

TEST_F(GameFloorMarksTest, AReservedTokenFlaresOnAndShrinksBackIntoItsCabinet) {
    auto cabinet = std::make_shared<TCabinet>();
    cabinet->x = 405;
    game->reserveCabinet = cabinet;
    game->UpdateCamera();
    // Counts yellow pixels in the 45 by 40 box at 430, 160 around the token.
    auto flash = [&] { return Draw([&] { game->RenderReserveToken(); }).Count(430, 160, 45, 40, IsYellow); };
    EXPECT_EQ(flash(), 0);  // nothing while the timer is off
    game->reserveTimer->Start(0);
    EXPECT_GT(flash(), 0);  // the token and its flare at x 452
    game->gettingToken = 1;
    // Five frames move the shrink on by 80 ms.
    for (int i = 0; i < 5; ++i) NextFrame();
    const int dot = flash();
    EXPECT_GT(dot, 50);  // a dot half the way down to nothing
    EXPECT_LT(dot, 30 * 30);
    // The token's drawing must put alpha back to 1 for what is drawn after it.
    EXPECT_EQ(GfxState().alpha, 1);
}

TEST_F(GameFloorMarksTest, TheWayOutBlinksAtTheRightEnd) {
    // The frames at phase 0 and at phase 208 of the 400 ms cycle must differ, which shows the
    // blink.
    WaitForPhase(400, 0);
    const TFrameGrab on = Draw([&] { game->DrawTransitionArrow(); });
    EXPECT_GT(on.Count(740, 230, 40, 80, IsLit), 50);
    // Nothing may be lit left of x 730.
    EXPECT_EQ(on.Count(0, 0, 730, 600, IsLit), 0);
    WaitForPhase(400, 208);
    EXPECT_NE(Draw([&] { game->DrawTransitionArrow(); }).pixels->argb, on.pixels->argb);
}

TEST_F(GameFloorMarksTest, ANewRowIsAnnouncedWithItsNumberInsideThePlayfield) {
    game->rowIndex = 1;
    const TFrameGrab row = Draw([&] { game->RenderNewRow(); });
    ImgSavePng(row.pixels, BuildPath("floor_new_row.png"), 6);
    EXPECT_GT(row.Count(340, 210, 120, 45, IsCyan), 100);   // "ROW"
    EXPECT_GT(row.Count(340, 270, 130, 140, IsWhite), 500);  // the big 2
    // The bars are rows 0 to 93 and 489 to 599.
    EXPECT_EQ(row.Count(0, 0, 800, 94, IsLit), 0);           // nothing over the bars
    EXPECT_EQ(row.Count(0, 489, 800, 111, IsLit), 0);
    EXPECT_EQ(row.At(400, 100) & 0xFFFF00u, 0u);  // the dark blue fill or the frame, never grey
}

}  // namespace
