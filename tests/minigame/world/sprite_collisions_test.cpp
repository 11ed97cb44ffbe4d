/*
 * Tests collisions of sprites with each other, with a maze image and with background layers, all
 * counted in art pixels, which are screen positions divided by the level scale of 3. The sprite
 * tests vary position, rotation, mirroring, scale, a collision delay and a separate collider
 * image. The maze and layer fixtures build hand-drawn masks with their handles at the top left,
 * then probe positions through CollidesWithMaze or CollidesWithBackground, where (0, 0) stands for
 * the sprite's own position. The layer tests record what reaches the level's runner callback and
 * expect it to stay empty.
 */
#include <stdexcept>

#include "minigame/config/const_map.hpp"
#include "sprite_fixture.hpp"

namespace {

// Positions are art pixels times the level scale of 3.
TEST_F(SpriteWorld, SpriteMasksTouchByOnePixelOrNot) {
    auto bar = Mask({"####"});  // 4 x 1, handle at (2, 0)
    config->images = std::make_shared<TImageList>(TImageList{bar});
    // Sprite a stands at art (10, 10) and covers art columns 8 to 11 of row 10.
    auto a = Spawn(30, 30);
    // At 39, b sits at art 13 and covers 11 to 14, sharing column 11 with a; at 42 it covers 12 to
    // 15 and misses. Rotated 90 degrees at art (11, 8), the bar stands upright and reaches a's
    // row. Scale 1.5 halves its length so it no longer reaches 11. The bar is symmetric about its
    // handle, so mirroring keeps the overlap.
    struct Case {
        const char* name;
        float bx, by, rotation, flip, scale;
        int want;
    } cases[] = {
        {"one pixel overlap", 30 + 3 * 3, 30, 0, 1, 3, 1},
        {"just apart", 30 + 3 * 4, 30, 0, 1, 3, 0},
        {"rotated upright reaches up", 30 + 3 * 1, 30 - 3 * 2, 90, 1, 3, 1},
        {"not rotated stays flat", 30 + 3 * 1, 30 - 3 * 2, 0, 1, 3, 0},
        {"half size falls short", 30 + 3 * 3, 30, 0, 1, 1.5f, 0},
        {"mirrored stays in place", 30 + 3 * 3, 30, 0, -1, 3, 1},
        {"far apart never tested", 30 + 70, 30, 0, 1, 3, 0},
    };
    for (const auto& c : cases) {
        auto b = Spawn(c.bx, c.by);
        b->rotationAngle = c.rotation;
        b->flipScaleX = c.flip;
        b->scale = c.scale;
        // Each case is checked both ways, so the answer must not depend on which sprite asks.
        EXPECT_EQ(a->CollidesWithSprite(*b), c.want) << c.name;
        EXPECT_EQ(b->CollidesWithSprite(*a), c.want) << c.name;
    }
}

TEST_F(SpriteWorld, MirroringMovesAnOffCentreMask) {
    // The single opaque pixel is at (0, 0) of a 4 x 2 mask whose centred handle is (2, 1), so for
    // a at art (10, 10) it lies at (8, 9). Mirroring moves it to the other side of the handle,
    // away from the probe.
    config->images = std::make_shared<TImageList>(TImageList{Mask({"#...", "...."})});
    auto a = Spawn(30, 30);
    auto probe = NewConfig(Mask({"##", "##"}));
    auto left = Spawn(3 * 8, 3 * 9, probe.get());  // covers art (7..8, 8..9), the mask's pixel is (8, 9)
    EXPECT_EQ(a->CollidesWithSprite(*left), 1);
    a->flipScaleX = -1;
    EXPECT_EQ(a->CollidesWithSprite(*left), 0);
}

TEST_F(SpriteWorld, CollisionDelayAndColliderImages) {
    config->collisionAfterMS = 500;
    auto late = Spawn(30, 30);
    auto plainConfig = NewConfig(Mask({"##", "##"}));
    auto other = Spawn(30, 30, plainConfig.get());
    // Until collisionAfterMS has passed and the late sprite has been updated, it collides with
    // nothing.
    EXPECT_EQ(other->CollidesWithSprite(*late), 0);
    AdvanceVirtualClock(500);
    late->Update(-1);
    EXPECT_EQ(other->CollidesWithSprite(*late), 1);

    // A collider image off to the side is used against ordinary sprites, the drawn one against flat ones.
    auto shielded = NewConfig(Mask({"##", "##"}));
    // The collider's opaque columns 6 and 7 lie right of the centred handle at 4, so they cover
    // art 12 to 13, clear of the other sprite's 9 to 10.
    shielded->colliderImage = Mask({"......##", "......##"});
    auto s = Spawn(30, 30, shielded.get());
    EXPECT_EQ(s->CollidesWithSprite(*other), 0);
    plainConfig->doFlatCollision = 1;
    EXPECT_EQ(s->CollidesWithSprite(*other), 1);
}

class MazeWorld : public SpriteWorld {
protected:
    void SetUp() override {
        SpriteWorld::SetUp();
        // 18 x 14 art pixels: a wall column at art x 10 and one peg-sized post at (4, 4).
        std::vector<std::string> rows(14, std::string(18, '.'));
        for (auto& r : rows) r[10] = '#';
        rows[4][4] = '#';
        maze = std::make_shared<TMaze>();
        maze->image = Mask(rows);
        ImgSetHandle(maze->image, 0, 0);
        maze->numCellsX = 3;
        maze->numCellsY = 2;
        maze->Init(3);
        ImgSetHandle(maze->image, 0, 0);
        maze->x = maze->y = 0;
        maze->cellCollideImage = Mask({"##", "##"});  // covers art (p - 1 .. p)
        level.config = std::make_shared<TLevelConfig>();
        level.config->maze = maze;
        level.config->mazeExists = 1;
        config->doMazeMovement = 1;
    }
    std::shared_ptr<TMaze> maze;
};

TEST_F(MazeWorld, WallsAndPostsInArtPixels) {
    auto s = Spawn(0, 0);
    s->x = 30;
    s->y = 30;  // on the wall
    // 18 / 3 = 6 puts the 2 x 2 mask at art 5..6, which is clear. 30 is art 10, the wall, and (12,
    // 12) is art (4, 4), the post.
    EXPECT_EQ(s->CollidesWithMaze(18, 30), 0);
    EXPECT_EQ(s->CollidesWithMaze(30, 30), 1) << "the wall";
    EXPECT_EQ(s->CollidesWithMaze(12, 12), 1) << "the post";
    EXPECT_EQ(s->collidedWithMaze, 1);
    // 28.5 / 3 = 9.5: rounding up gives 10, covering 9..10 and the wall, while 27 gives 9,
    // covering only 8..9.
    EXPECT_EQ(s->CollidesWithMaze(28.5f, 30), 1) << "ceil finds the wall that floor misses";
    EXPECT_EQ(s->CollidesWithMaze(27, 30), 0);
    EXPECT_EQ(s->CollidesWithMaze(0, 5), 0) << "(0, 5) is a position, not the sprite's own";
    s->x = 12;
    s->y = 12;
    EXPECT_EQ(s->CollidesWithMaze(0, 0), 1) << "(0, 0) stands for the own position";
}

TEST_F(MazeWorld, AFreePositionIsRememberedAndNoMazeOrNoMazeUseNeverCollides) {
    auto s = Spawn(0, 0);
    EXPECT_EQ(s->CollidesWithMaze(18, 30), 0);
    maze->cellCollideImage = Mask({"############"});  // now reaches the wall from there
    // A clear answer is stored for the position, so the wider mask changes nothing there. The new
    // position (18, 31) is worked out afresh, and the 12-wide mask reaches the wall.
    EXPECT_EQ(s->CollidesWithMaze(18, 30), 0) << "answered from the cache";
    EXPECT_EQ(s->CollidesWithMaze(18, 31), 1);
    // Without maze movement and with a NONE effect list, the maze is not consulted. With no maze
    // at all the result is 0 and collidedWithMaze is not touched.
    config->doMazeMovement = 0;
    config->mazeCollisionEffects = Effects({"NONE"});
    EXPECT_EQ(s->CollidesWithMaze(30, 33), 0);
    level.config->mazeExists = 0;
    s->collidedWithMaze = 1;
    EXPECT_EQ(s->CollidesWithMaze(30, 36), 0);
    EXPECT_EQ(s->collidedWithMaze, 1) << "left as it was";
}

class LayerWorld : public SpriteWorld {
protected:
    void SetUp() override {
        SpriteWorld::SetUp();
        layerConfig = std::make_shared<TBackgroundConfig>();
        layerConfig->isActive = 1;
        layer = std::make_shared<TBackground>();
        layer->config = layerConfig;
        // 20 x 10 art pixels, one solid column at art x 15; handle at the top left.
        std::vector<std::string> rows(10, std::string(20, '.'));
        // At scale 3 the solid column lies at screen x 45 to 47.
        for (auto& r : rows) r[15] = '#';
        layer->image = Mask(rows);
        ImgSetHandle(layer->image, 0, 0);
        level.lBackgrounds.AddLast(layer);
        config->backgroundCollisionEffects = Effects({"HALT"});
        config->rect = Mask({"##", "##"});
        // Records every list the level hands to the runner, so the tests can show that layer
        // effects are not passed up.
        level.handleRunnerEffects = [this](const TEffectListPtr& e) { handed.push_back(e); };
    }
    std::shared_ptr<TBackgroundConfig> layerConfig;
    TBackgroundPtr layer;
    std::vector<TEffectListPtr> handed;
};

TEST_F(LayerWorld, HaltingLayerStopsTheSpriteAndLeavesItsEffectsToTheCaller) {
    auto s = Spawn(45, 15);
    s->speed = 3;
    s->speedX = 3;
    // At 42 the box covers art 13 and 14, left of the column. At the sprite's own 45 it covers the
    // column, and HALT zeroes both speed and speedX.
    EXPECT_EQ(s->CollidesWithBackground(42, 15), 0);
    EXPECT_EQ(s->speed, 3);
    EXPECT_EQ(s->CollidesWithBackground(0, 0), 1);
    EXPECT_EQ(s->speed, 0);
    EXPECT_EQ(s->speedX, 0);
    EXPECT_TRUE(handed.empty());
}

TEST_F(LayerWorld, ScrollingPhaseAndTileCopies) {
    auto s = Spawn(9, 15);  // art x 3: clear in the layer as placed
    EXPECT_EQ(s->CollidesWithBackground(0, 0), 0);
    layerConfig->scrollSpeedX = -1;
    layer->x = -36;  // phase -12: the column now sits at art x 3
    EXPECT_EQ(s->CollidesWithBackground(0, 0), 1);
    layerConfig->scrollSpeedX = 0;
    layer->x = 0;
    auto beyond = Spawn(105, 15);  // art x 35: the copy one tile to the right
    EXPECT_EQ(beyond->CollidesWithBackground(0, 0), 0);
    level.config = std::make_shared<TLevelConfig>();
    // The copy at art 35 is missed with no camera offset but met once cameraOffsetX is 100.
    level.config->cameraOffsetX = 100;
    EXPECT_EQ(beyond->CollidesWithBackground(0, 0), 1);
}

TEST_F(LayerWorld, InactiveOrPicturelessLayersNeverCollideAndABadNumberIsAnError) {
    auto s = Spawn(45, 15);
    layerConfig->isActive = 0;
    EXPECT_EQ(s->CollidesWithBackground(0, 0), 0);
    layerConfig->isActive = 1;
    layer->image = nullptr;
    EXPECT_EQ(s->CollidesWithBackground(0, 0), 0);
    // A collision layer number of 1 with one layer in the list throws instead of returning 0, and
    // still hands nothing to the runner.
    config->backgroundCollisionNum = 1;
    try {
        s->CollidesWithBackground(0, 0);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "List index out of range");
    }
    EXPECT_TRUE(handed.empty());
}

}  // namespace
