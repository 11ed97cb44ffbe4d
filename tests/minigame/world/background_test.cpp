#include "minigame/world/background.hpp"

#include <gtest/gtest.h>

#include <SDL_rect.h>

#include "draw_fixture.hpp"
#include "minigame/world/level.hpp"
#include "platform/draw.hpp"
#include "platform/screen_grab.hpp"

namespace {

class LayerTest : public DrawnWorld {
protected:
    void SetUp() override {
        DrawnWorld::SetUp();
        layerConfig = std::make_shared<TBackgroundConfig>();
        layerConfig->isActive = 1;
        layerConfig->isVisible = 1;
        layerConfig->images = std::make_shared<TImageList>(TImageList{Strip({"r"})});
    }
    std::shared_ptr<TBackground> NewLayer() {
        auto layer = std::make_shared<TBackground>();
        layer->level = &level;
        layer->Init(layerConfig);
        level.lBackgrounds.AddLast(layer);
        return layer;
    }
    // The first column from the left edge at row y that shows the colour; -1 when none does.
    static int FirstColumnOf(unsigned colour, int y) {
        for (int x = 0; x < 200; ++x)
            if (PixelAt(x, y) == colour) return x;
        return -1;
    }
    std::shared_ptr<TBackgroundConfig> layerConfig;
};

TEST_F(LayerTest, AScrollingLayerIsDrawnOnItsSnappingGrid) {
    struct Case {
        float scale, speed;
        int drawnAt[3];  // after frames 1, 2 and 3 from x 20
    } cases[] = {
        {3.0f, -1.5f, {18, 16, 14}},  // 18.5, 17, 15.5 snap down to even pixels
        {3.0f, 1.5f, {20, 22, 24}},   // 21.5, 23, 24.5
        {1.0f, -1.5f, {18, 17, 15}},  // the vector display snaps to whole pixels
    };
    layerConfig->noTile = 1;
    layerConfig->startX = 20;
    layerConfig->startY = 10;
    for (const Case& c : cases) {
        level.scale = c.scale;
        layerConfig->scrollSpeedX = c.speed;
        auto layer = NewLayer();
        for (int frame = 0; frame < 3; ++frame) {
            layer->Update();
            ClearScreen();
            layer->Render(0, 0);
            EXPECT_EQ(FirstColumnOf(kRed, 10), c.drawnAt[frame]) << "scale " << c.scale << " speed " << c.speed;
        }
        EXPECT_EQ(GfxGetBlend(), BLEND_ALPHA);
        EXPECT_EQ(GfxGetAlpha(), 1.0f);
    }
}

TEST_F(LayerTest, TilesWrapAroundWhileTheLayerScrollsAndAFixedLayerIgnoresTheCamera) {
    // Two art pixels, red then green: 6-pixel tiles of 3 red and 3 green columns.
    layerConfig->images = std::make_shared<TImageList>(TImageList{Strip({"rg"})});
    layerConfig->scrollSpeedX = -2;
    auto layer = NewLayer();
    const auto expectTiles = [](int anchor, const std::string& what) {
        for (int x = 0; x < 24; ++x) {
            const int phase = ((x - anchor) % 6 + 6) % 6;
            ASSERT_EQ(PixelAt(x, 50), phase < 3 ? kRed : kGreen) << what << " column " << x;
        }
    };
    for (int frame = 1; frame <= 8; ++frame) {  // past more than two tile widths
        layer->Update();
        ClearScreen();
        layer->Render(0, 0);
        expectTiles(-2 * frame, "frame " + std::to_string(frame));
    }
    ClearScreen();
    layer->Render(4, 0);  // the camera moves the grid
    expectTiles(-16 - 4, "camera 4");

    layerConfig->isFixed = 1;
    ClearScreen();
    layer->Render(200, 0);
    expectTiles(-16, "fixed with the camera at 200");
}

TEST_F(LayerTest, AFlashShowsTheLayerForItsTimeThenHidesItForTheRestOfTheVisit) {
    auto layer = NewLayer();  // configured visible
    layer->Flash();
    EXPECT_EQ(layerConfig->isVisible, 1);
    int frames = 0;
    while (layerConfig->isVisible == 1 && frames < 100) {
        NextFrame();
        layer->Update();
        ++frames;
    }
    // 150 ms at 16 ms a frame, and at least the frames 150 ms take at 60 Hz.
    EXPECT_EQ(frames, 10);
    ClearScreen();
    layer->Render(0, 0);
    EXPECT_EQ(PixelAt(1, 1), 0u);

    auto restarted = NewLayer();  // a restart of the level shares the configuration
    restarted->Update();
    EXPECT_EQ(layerConfig->isVisible, 0);

    // An inactive layer neither flashes nor moves.
    layerConfig->isActive = 0;
    restarted->Flash();
    restarted->Update();
    EXPECT_EQ(layerConfig->isVisible, 0);
    EXPECT_EQ(restarted->x, 0);
}

TEST_F(LayerTest, ALayerWithoutAPictureDrawsNothingButStillScrollsAndFlashes) {
    layerConfig->images = std::make_shared<TImageList>();
    layerConfig->scrollSpeedX = 1.5f;
    auto layer = NewLayer();
    EXPECT_EQ(layer->image, nullptr);
    layer->Update();
    EXPECT_EQ(layer->x, 1.5f);
    layerConfig->isVisible = 0;
    layer->Flash();
    EXPECT_EQ(layerConfig->isVisible, 1);
    layer->Render(0, 0);
    EXPECT_EQ(PixelAt(1, 1), 0u);
    for (int i = 0; i < 12; ++i) {
        NextFrame();
        layer->Update();
    }
    EXPECT_EQ(layerConfig->isVisible, 0);
}

TEST_F(LayerTest, FramesStepOnlyAfterTheirTimeAndNeverForASingleFrameOrNoSpeed) {
    struct Case {
        const char* what;
        std::vector<std::string> frames;
        int animSpeedMS;
        std::vector<int> want;  // the frame after each of six 48-ms steps
    } cases[] = {
        {"three frames at 100 ms", {"r", "g", "b"}, 100, {0, 0, 1, 1, 1, 2}},  // 144 > 100, 288 > 244
        {"one frame", {"r"}, 100, {0, 0, 0, 0, 0, 0}},
        {"speed 0", {"r", "g"}, 0, {0, 0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        layerConfig->images = std::make_shared<TImageList>(TImageList{Strip(c.frames)});
        layerConfig->animSpeedMS = c.animSpeedMS;
        auto layer = NewLayer();
        std::vector<int> seen;
        for (int i = 0; i < 6; ++i) {
            AdvanceVirtualClock(48);
            layer->Update();
            seen.push_back(layer->frame);
        }
        EXPECT_EQ(seen, c.want) << c.what;
    }
}

TEST_F(LayerTest, AGelMultipliesWhatLiesBelow) {
    layerConfig->images = std::make_shared<TImageList>(TImageList{Strip({"g"})});
    layerConfig->isGel = 1;
    layerConfig->alpha = 0.5f;
    auto layer = NewLayer();
    GfxSetColor(255, 0, 255);
    GfxFillRect(0, 0, 30, 30);
    layer->Render(0, 0);
    // Green multiplied onto magenta leaves no green and dims the rest.
    EXPECT_EQ(PixelAt(5, 5) & 0x00FF00u, 0u);
    EXPECT_LT(PixelAt(5, 5) >> 16, 0xFFu);
    EXPECT_EQ(GfxGetBlend(), BLEND_ALPHA);
    EXPECT_EQ(GfxGetAlpha(), 1.0f);
}

// The level's colour is left out under a first layer that hides it, and drawn by a first layer tiled
// over the whole viewport composed with its picture where that gives the same pixels; wherever it
// would show, through clear or translucent pixels, beside an untiled picture, under a hidden layer or
// in a viewport wider than the play area, it is drawn: the frame is the same as with the colour
// always drawn, also after the picture's pixels change.
TEST_F(LayerTest, TheColourUnderALayerIsDrawnWhereverItWouldShow) {
    struct Case {
        const char* name;
        std::string pixels;
        int noTile, isVisible, isOverlay, isGel;
        float alpha, scale;
    } cases[] = {
        {"opaque", "rg", 0, 1, 0, 0, 0, 3},          {"clear pixel", "r.", 0, 1, 0, 0, 0, 3},
        {"untiled", "rg", 1, 1, 0, 0, 0, 3},         {"translucent", "rg", 0, 1, 0, 0, 0.5f, 3},
        {"hidden", "rg", 0, 0, 0, 0, 0, 3},          {"overlay", "rg", 0, 1, 1, 0, 0, 3},
        {"gel", "rg", 0, 1, 0, 1, 1, 3},             {"part scale", "rg", 0, 1, 0, 0, 1, 2.5f},
        {"faint pixels, faint", "hf.r", 0, 1, 0, 0, 0.35f, 3}, {"faint pixels", "hf.r", 0, 1, 0, 0, 0, 3},
        {"faint pixels, unscaled", "hf.r", 0, 1, 0, 0, 0.6f, 1}, {"faint pixels, unscaled at full", "hf", 0, 1, 0, 0, 1, 1},
    };
    level.config = std::make_shared<TLevelConfig>();
    level.config->backgroundColorG = 50;
    level.config->backgroundColorB = 90;
    const auto grab = [] { return ImgGrabPixmap(0, 0, kRenderTargetWidth, kRenderTargetHeight)->argb; };
    const SDL_Rect views[] = {{131, 80, 540, 420}, {131, 79, 540, 421}};  // the play area, and wider
    const auto drawBothWays = [&](const std::shared_ptr<TBackground>& layer, const SDL_Rect& view) {
        std::vector<unsigned> frames[2];
        for (int pass = 0; pass < 2; ++pass) {
            ClearScreen();
            GfxSetViewport(view.x, view.y, view.w, view.h);
            GfxSetOrigin(131, 80);
            if (pass == 0) {
                GfxSetColor(0, 50, 90);
                GfxFillRect(0, 0, kPlayWidth, kPlayHeight);
                GfxSetColor(255, 255, 255);
            } else {
                level.DrawBackgroundColor();
            }
            layer->Render(0, 0);
            frames[pass] = grab();
        }
        return frames[0] == frames[1];
    };
    for (const Case& c : cases)
        for (const SDL_Rect& view : views) {
            SCOPED_TRACE(std::string(c.name) + (view.y == 80 ? "" : ", wider view"));
            level.lBackgrounds.Clear();
            level.scale = c.scale;
            layerConfig->images = std::make_shared<TImageList>(TImageList{Strip({c.pixels})});
            layerConfig->noTile = c.noTile;
            layerConfig->isVisible = c.isVisible;
            layerConfig->isOverlay = c.isOverlay;
            layerConfig->isGel = c.isGel;
            layerConfig->alpha = c.alpha;
            auto layer = NewLayer();
            EXPECT_TRUE(drawBothWays(layer, view));
            if (view.y != 80) continue;
            ImgWritePixel(ImgLock(layer->image, 0), 0, 0, 0x60FFFF00u);
            ImgUnlock(layer->image, 0);
            EXPECT_TRUE(drawBothWays(layer, view)) << "after a pixel changed";
        }
}

}  // namespace
