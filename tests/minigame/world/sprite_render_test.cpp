// Drawing sprites: the snapping grid, the depth pass, blinking, hiding, frames, and the canvas brush.
#include <gtest/gtest.h>

#include "draw_fixture.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"

namespace {

// Draws one sprite into the fixture's screen and reports where its pixels landed.
class SpriteDrawing : public DrawnWorld {
protected:
    void SetUp() override {
        DrawnWorld::SetUp();
        // The config is replaced here, so every Spawn in these tests uses a two-frame, one-pixel
        // strip.
        config = NewConfig(Strip({"r", "g"}));  // one art pixel, red then green; handle at (0, 0)
    }
    // The top-left pixel of the drawn 3 x 3 block in the area (0..99, 0..99); (-1, -1) when none.
    static std::pair<int, int> DrawnAt() {
        // Scans row by row, so the first lit pixel found is the block's top-left.
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                if (PixelAt(x, y) != 0) return {x, y};
        return {-1, -1};
    }
    // Clears first so that pixels from an earlier draw are not mistaken for this one.
    std::pair<int, int> Drawn(TSprite1& s, int depthPass = 0) {
        ClearScreen();
        s.Render(nullptr, 0, depthPass);
        return DrawnAt();
    }
};

// Each case checks the drawn corner and also that s->x is unchanged, so snapping, wobble and
// camera shift only the drawing.
TEST_F(SpriteDrawing, PositionsSnapToTheGridAfterWobbleAndCamera) {
    struct Case {
        float x, y, wobbleX, cameraX, scale;
        int fine;
        std::pair<int, int> want;
    } cases[] = {
        {11.5f, 21.0f, 0, 0, 3.0f, 0, {10, 20}},
        {11.5f, 21.0f, 0, 0, 3.0f, 1, {11, 21}},  // fine positions
        {11.5f, 21.0f, 0, 0, 1.0f, 0, {11, 21}},  // the vector display
        {11.5f, 21.0f, 3, 0, 3.0f, 0, {14, 20}},  // wobble only moves the drawing
        {31.0f, 21.0f, 0, 6, 3.0f, 0, {24, 20}},  // the camera
    };
    for (const Case& c : cases) {
        level.scale = c.scale;
        config->finePosition = c.fine;
        level.cameraX = c.cameraX;
        auto s = Spawn(c.x, c.y);
        s->wobbleOffsetX = c.wobbleX;
        EXPECT_EQ(Drawn(*s), c.want) << c.x << " fine " << c.fine << " scale " << c.scale;
        EXPECT_EQ(s->x, c.x);
    }
}

// With depth ordering on, a plain Render draws nothing; only RenderByDepth draws the sprite.
TEST_F(SpriteDrawing, DepthOrderedHiddenAndBlinkingSprites) {
    auto s = Spawn(20, 20);
    config->depthOrder = 1;
    EXPECT_EQ(Drawn(*s), std::make_pair(-1, -1));  // waits for the depth pass
    ClearScreen();
    s->RenderByDepth();
    EXPECT_EQ(DrawnAt(), std::make_pair(20, 20));
    config->depthOrder = 0;

    s->rotationAngle = 90;
    config->isHidden = 1;
    GfxSetRotation(45);
    EXPECT_EQ(Drawn(*s), std::make_pair(-1, -1));
    EXPECT_EQ(GfxGetRotation(), 0.0f);  // hidden sprites still reset the rotation
    config->isHidden = 0;
    s->rotationAngle = 0;

    s->isTreasure = 1;
    level.doBlinkTreasure = 1;
    // With the virtual time reset, the blink phase is taken from clockNowMS offsets. A treasure is
    // hidden while the offset modulo 300 is below 150 and drawn from 150 to 299, so 0 and 149 hide
    // it and 150, 299 and 300 show it.
    for (int at : {0, 149, 150, 299, 300}) {
        SetVirtualTime(0);
        clockLastMS = SysTimeMs();
        clockNowMS = 3000 + at;
        EXPECT_EQ(Drawn(*s).first, at % 300 < 150 ? -1 : 20) << at;
    }
}

// Frame 5 of a two-frame strip is brought back to 1, the green one. A picture passed to Render is
// drawn instead of the config's, and the frame is left alone.
TEST_F(SpriteDrawing, TheFrameIsKeptWithinThePictureAndAGivenPictureIsDrawnInstead) {
    auto s = Spawn(20, 20);
    s->frame = 5;
    Drawn(*s);
    EXPECT_EQ(s->frame, 1);
    EXPECT_EQ(PixelAt(20, 20), kGreen);
    ClearScreen();
    s->Render(Strip({"b"}), 0, 0);
    EXPECT_EQ(PixelAt(22, 22), kBlue);
    EXPECT_EQ(s->frame, 1);
}

// Two brush stamps at (30, 60) and (90, 60), each a 3 × 3 block. (33, 60) and (60, 60) stay clear,
// so the stamps are not joined by a stroke between them.
TEST_F(SpriteDrawing, TheBrushPaintsIntoTheCanvasWhichKeepsEveryStroke) {
    config->canvasBrush = Strip({"b"});
    level.canvas = ImgCreate(540, 420, 1, -1);
    auto s = Spawn(30, 60);
    s->DrawOnCanvas();
    s->x = 90;
    s->HandleEffects(Effects({"DRAW_ON_CANVAS"}));
    EXPECT_EQ(level.canvasDrawn, 1);
    ClearScreen();
    GfxDrawImage(level.canvas, 0, 0, 0);
    EXPECT_EQ(PixelAt(30, 60), kBlue);
    EXPECT_EQ(PixelAt(32, 62), kBlue);
    EXPECT_EQ(PixelAt(90, 60), kBlue);
    EXPECT_EQ(PixelAt(33, 60), 0u);
    EXPECT_EQ(PixelAt(60, 60), 0u);

    // Without a brush nothing is painted.
    const auto plainConfig = NewConfig(Strip({"r"}));
    // Spawned from a config without a canvasBrush, so DrawOnCanvas leaves canvasDrawn at 0.
    auto plain = Spawn(200, 200, plainConfig.get());
    level.canvasDrawn = 0;
    plain->DrawOnCanvas();
    EXPECT_EQ(level.canvasDrawn, 0);
}

}  // namespace
