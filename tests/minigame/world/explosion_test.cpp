#include "minigame/world/explosion.hpp"

#include <gtest/gtest.h>

#include "core/shared_media.hpp"
#include "draw_fixture.hpp"
#include "foundation/bmp_font.hpp"
#include "minigame/world/float_score.hpp"
#include "minigame/world/level.hpp"

namespace {

class DecorationWorld : public DrawnWorld {
protected:
    void SetUp() override {
        DrawnWorld::SetUp();
        saved = {animMinigameExplosion8, animMinigameExplosion12, animMinigameExplosion16};
        savedFont = fontBonusDigits;
        // One art pixel per cell: white in frame 0, the tint shows through in frame 1 as well.
        animMinigameExplosion8 = Strip({"w", "w"});
        animMinigameExplosion12 = Strip({"ww", "ww"});
        animMinigameExplosion16 = Strip({"www", "www"});
        std::vector<std::string> glyphs(40, "w");
        fontBonusDigits = CreateBmpFont(Strip(glyphs), 1, 0);
        level.config = std::make_shared<TLevelConfig>();
        level.config->floatTextColor = CreateColor(0, 255, 0);
    }
    void TearDown() override {
        animMinigameExplosion8 = saved[0];
        animMinigameExplosion12 = saved[1];
        animMinigameExplosion16 = saved[2];
        fontBonusDigits = savedFont;
        DrawnWorld::TearDown();
    }
    // Frames of the level's explosion update until the explosion is gone; the count.
    int FramesUntilGone() {
        int frames = 0;
        while (!level.lExplosions.IsEmpty() && frames < 200) {
            NextFrame();
            level.UpdateExplosions();
            ++frames;
        }
        return frames;
    }
    std::vector<TImagePtr> saved;
    std::shared_ptr<TBmpFont> savedFont;
};

TEST_F(DecorationWorld, ExplosionsPickTheirPictureByCodeAndAreRedWithoutAColour) {
    struct Case {
        int32_t code;
        TImagePtr* image;
    } cases[] = {{EFFECT_EXPLODE8, &animMinigameExplosion8},
                 {EFFECT_EXPLODE12, &animMinigameExplosion12},
                 {EFFECT_EXPLODE16, &animMinigameExplosion16},
                 {EFFECT_SCORE, nullptr}};
    for (const Case& c : cases) {
        auto e = level.NewExplosion(c.code, 30, 40, nullptr, 1);
        EXPECT_EQ(e->img, c.image ? *c.image : nullptr) << c.code;
        EXPECT_EQ(e->col->r, 216);
        EXPECT_EQ(e->col->g, 0);
        EXPECT_EQ(e->col->b, 0);
        EXPECT_EQ(level.lExplosions.Last(), e);
    }
    auto blue = CreateColor(0, 0, 255);
    EXPECT_EQ(level.NewExplosion(EFFECT_EXPLODE8, 0, 0, blue, 1)->col, blue);
}

TEST_F(DecorationWorld, AnExplosionLivesItsTimeAndGoesAtTheNextUpdate) {
    level.NewExplosion(EFFECT_EXPLODE8, 0, 0, nullptr, 1);
    EXPECT_EQ(FramesUntilGone(), 19);  // 300 ms: the first 16-ms frame past it

    auto longer = level.NewExplosion(EFFECT_EXPLODE8, 0, 0, nullptr, 1);
    longer->SetDuration(1000);
    EXPECT_EQ(FramesUntilGone(), 63);

    // Without updates (a scene that holds the world) it stays.
    level.NewExplosion(EFFECT_EXPLODE8, 0, 0, nullptr, 1);
    AdvanceVirtualClock(5000);
    frameCount += 500;
    EXPECT_EQ(level.lExplosions.Count(), 1u);
}

TEST_F(DecorationWorld, AnExplosionFlashesBetweenItsCellsInItsColourAtTheCamera) {
    // Two cells: frame 0 red, frame 1 green, so the cell shows in the drawing under white.
    animMinigameExplosion8 = Strip({"r", "g"});
    auto e = level.NewExplosion(EFFECT_EXPLODE8, 61.5f, 30, CreateColor(255, 255, 255), 1);
    level.cameraX = 20;
    const int start = GameMillisecs() - GameMillisecs() % 500;  // a cycle's start
    struct Case {
        int at;
        unsigned colour;
    } cases[] = {{0, kGreen}, {249, kGreen}, {250, kRed}, {499, kRed}, {500, kGreen}};
    for (const Case& c : cases) {
        SetVirtualTime(0);
        clockLastMS = SysTimeMs();
        clockNowMS = start + c.at;
        ClearScreen();
        e->Render();
        // Drawn at floor(61.5) - 20 = 41, three pixels wide at scale 3.
        EXPECT_EQ(PixelAt(41, 31), c.colour) << c.at;
        EXPECT_EQ(PixelAt(43, 31), c.colour) << c.at;
        EXPECT_EQ(PixelAt(44, 31), 0u) << c.at;
        EXPECT_EQ(PixelAt(40, 31), 0u) << c.at;
    }
    // Tinted: a white cell in a blue explosion draws blue.
    animMinigameExplosion8 = Strip({"w", "w"});
    auto tinted = level.NewExplosion(EFFECT_EXPLODE8, 100, 100, CreateColor(0, 0, 255), 1);
    ClearScreen();
    tinted->Render();
    EXPECT_EQ(PixelAt(81, 101), kBlue);
}

TEST_F(DecorationWorld, AFloatingScoreStaysWhereItAppearedAndIsDrawnOnceMoreAsItGoes) {
    level.cameraX = 60;
    level.NewFloatScore(300, 100, 5);
    const auto score = level.lFloatScores.First();
    EXPECT_EQ(score->x, 240);
    EXPECT_EQ(score->y, 100);
    level.cameraX = 200;  // the camera moves on; the score does not
    int frames = 0;
    while (!level.lFloatScores.IsEmpty() && frames < 100) {
        NextFrame();
        ClearScreen();
        level.RenderFloatScores();
        EXPECT_EQ(PixelAt(240, 100), kGreen) << "frame " << frames;  // drawn, also in its last frame
        ++frames;
    }
    EXPECT_EQ(frames, 47);  // 750 ms
    ClearScreen();
    level.RenderFloatScores();
    EXPECT_EQ(PixelAt(240, 100), 0u);
}

}  // namespace
