#include <gtest/gtest.h>

#include <vector>

#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "floor_fixture.hpp"
#include "foundation/drawing.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

bool IsArrowRed(unsigned p) { return Red(p) > 180 && Green(p) < 90 && Blue(p) < 90; }
bool IsBright(unsigned p) { return Red(p) + Green(p) + Blue(p) > 450; }

class GameHudTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        game->numTokens = 3;
        game->score = 1234;
        game->clock->Init(PLAYMODE_ARCADE);
    }
    TFrameGrab DrawHud() {
        GfxClear();
        game->RenderHUDStart();
        game->RenderHUDEnd(0);
        return TFrameGrab();
    }
    // Pixels of the token slot k that pass the test.
    int InSlot(const TFrameGrab& grab, int k, bool (*test)(unsigned), int top = 25, int height = 66) {
        return grab.Count(game->GetTokenX(4, k) - 20, top, 40, height, test);
    }
};

TEST_F(GameHudTest, TokensShowWhatIsLeftAndTheNextOneToSpend) {
    EXPECT_EQ(game->GetTokenX(4, 1), 314);
    EXPECT_EQ(game->GetTokenX(4, 4), 488);
    const TFrameGrab grab = DrawHud();
    ImgSavePng(grab.pixels, BuildPath("floor_hud.png"), 6);
    EXPECT_EQ(InSlot(grab, 1, IsBright), 0);  // spent: dark blue
    for (int k = 2; k <= 4; ++k) EXPECT_GT(InSlot(grab, k, IsBright), 50) << k;
    EXPECT_GT(InSlot(grab, 2, IsArrowRed, 5, 20), 5);  // the arrow over the next token
    for (int k : {1, 3, 4}) EXPECT_EQ(InSlot(grab, k, IsArrowRed, 5, 20), 0) << k;
    EXPECT_EQ(grab.At(2, 300), 0u);  // the black border
    EXPECT_EQ(grab.At(797, 10), 0u);

    game->isEnteringGame = 1;  // the token going in: no arrow
    EXPECT_EQ(DrawHud().Count(280, 5, 240, 20, IsArrowRed), 0);
}

// The bars are kept from the first frame; the pixels over them follow the list as it changes. The
// rows above and below the playfield are those of the bars and pixels drawn afresh.
TEST_F(GameHudTest, TheKeptBarsShowTheirPixelsOfTheMoment) {
    const auto outsidePlayfield = [](const TFrameGrab& grab) {
        std::vector<unsigned> rows(grab.pixels->argb.begin(), grab.pixels->argb.begin() + 800 * 94);
        rows.insert(rows.end(), grab.pixels->argb.begin() + 800 * 489, grab.pixels->argb.end());
        return rows;
    };
    DrawHud();
    for (int seed : {1, 2}) {
        SeedRandom(seed);
        game->InitHudPixels();
        // The awards' static is random and moves on with every frame: both frames draw the same.
        const float staticFrame = game->staticFrame;
        SeedRandom(10);
        const auto kept = outsidePlayfield(DrawHud());
        GfxClear();
        GfxSetBlend(BLEND_SOLID);
        GfxDrawImage(imgArcadeBkgBottom, 0, 481, 0);
        GfxSetScale(1, -1);
        GfxDrawImage(imgArcadeBkgBottom, 0, 118, 0);
        ResetDrawStateFull();
        game->RenderHudPixels();
        game->staticFrame = staticFrame;
        SeedRandom(10);
        game->RenderHUDEnd(0);
        EXPECT_TRUE(kept == outsidePlayfield(TFrameGrab())) << "seed " << seed;
    }
}

TEST_F(GameHudTest, TheBossAreaShowsLivesAndTheClockRunsOutToTheLastLife) {
    auto markers = [&](const TFrameGrab& grab) {
        int n = 0;
        for (int x : {557, 593, 629}) n += grab.Count(x - 6, 62, 12, 12, IsBright) > 10;
        return n;
    };
    game->isBossArea = 1;
    game->numLives = 3;
    EXPECT_EQ(markers(DrawHud()), 3);
    game->numLives = 2;
    const TFrameGrab two = DrawHud();
    EXPECT_EQ(markers(two), 2);
    EXPECT_EQ(two.Count(623, 62, 12, 12, IsBright), 0);
    game->isBossArea = 0;
    game->clock->numSecsLeft = 0;
    WaitForPhase(500, 0);  // "LAST LIFE" in its off phase
    const TFrameGrab lastLife = DrawHud();
    EXPECT_GT(lastLife.Count(587, 62, 12, 12, IsBright), 10);
    EXPECT_EQ(lastLife.Count(551, 62, 12, 12, IsBright), 0);
    WaitForPhase(500, 256);
    EXPECT_GT(DrawHud().Count(545, 62, 30, 20, IsBright), 20);  // the text blinks over the marker's row
}

TEST_F(GameHudTest, MoneyBoxHoldsTheNotesLeftAndTheEyesOpenFromTheCentre) {
    auto moneyBox = [&](int row) {
        game->rowIndex = row;
        const TFrameGrab grab = DrawHud();
        std::vector<unsigned> box;
        for (int y = 535; y < 560; ++y)
            for (int x = 290; x < 326; ++x) box.push_back(grab.At(x, y));
        return box;
    };
    const auto two = moneyBox(0), one = moneyBox(1), none = moneyBox(2);
    EXPECT_NE(two, one);
    EXPECT_NE(one, none);

    game->openEyesTimer->Start(0);
    const TFrameGrab shut = DrawHud();
    EXPECT_EQ(shut.Count(0, 0, 800, 600, IsBright), 0);
    for (int i = 0; i < 38; ++i) NextFrame();  // three quarters open: the top bar's edge shows
    const TFrameGrab opening = DrawHud();
    EXPECT_EQ(opening.Count(0, 0, 800, 70, IsBright), 0);
    EXPECT_GT(opening.Count(150, 90, 500, 8, [](unsigned p) { return Blue(p) > 100; }), 100);
    EXPECT_EQ(opening.Count(0, 90, 90, 8, [](unsigned p) { return p != 0; }), 0);
}

}  // namespace
