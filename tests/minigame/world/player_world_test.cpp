// The player among backgrounds, bullets and respawn points, and how it is drawn.
#include <cmath>
#include <string>

#include "draw_fixture.hpp"
#include "minigame/world/bullet.hpp"
#include "player_fixture.hpp"

namespace {

// A 60 x 60 art-pixel layer with a wall at art column 20 (x 60 to 62) and a floor at art row 40
// (y 120 to 122); the player is 2 x 2 art pixels, 6 x 6 on the screen, about its centre.
class PlayerAmongLayers : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        auto layerConfig = std::make_shared<TBackgroundConfig>();
        layerConfig->isActive = 1;
        layer = std::make_shared<TBackground>();
        layer->config = layerConfig;
        std::vector<std::string> rows(60, std::string(60, '.'));
        for (auto& r : rows) r[20] = '#';
        rows[40] = std::string(60, '#');
        layer->image = Mask(rows);
        // Mask centres the handle; moving it to the top left puts art column 20 at screen x 60 to
        // 62 and art row 40 at y 120 to 122.
        ImgSetHandle(layer->image, 0, 0);
        level.lBackgrounds.AddLast(layer);
        config->rect = Mask({"##", "##"});
        // Acceleration equal to the top of the speed range reaches full speed in one frame. A free
        // move is therefore start plus 5 on each pressed axis, e.g. (30, 60) to (35, 65).
        pc->acceleration = 5;
        pc->speedRange = CreateRange(0, 5);
    }
    TBackgroundPtr layer;
};

// One row of the one-frame table: the collision effect, the ghost flag, the start point, the keys
// held, and the position and speeds expected after the frame.
struct LayerCase {
    const char* name;
    const char* effect;
    int ghost;
    float startX, startY;
    unsigned keys;
    float x, y, speedX, speedY;
    size_t handed;  // effect lists handed to the runner
};
// gtest prints a parameter through PrintTo; printing only the name keeps failure messages short.
void PrintTo(const LayerCase& k, std::ostream* os) { *os << k.name; }

class PlayerLayerCases : public PlayerAmongLayers, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(PlayerLayerCases, OneFrame) {
    const LayerCase& k = GetParam();
    config->backgroundCollisionEffects = Effects({k.effect});
    game.isGhost = k.ghost;
    pc->startX = k.startX;
    pc->startY = k.startY;
    // The start fields are set before Start, which places the player there; one Frame then runs a
    // single step with the keys given.
    Start();
    Frame(k.keys);
    EXPECT_NEAR(S().x, k.x, 1e-3) << k.name;
    EXPECT_NEAR(S().y, k.y, 1e-3) << k.name;
    EXPECT_NEAR(S().speedX, k.speedX, 1e-3) << k.name;
    EXPECT_NEAR(S().speedY, k.speedY, 1e-3) << k.name;
    // However many probes the slide takes, the layer's effects count once per frame.
    EXPECT_EQ(game.handed.size(), k.handed) << k.name;
}

// The player's box spans 3 either side of its position. From x 55 a step of 5 puts its right edge
// at 63, inside the wall at 60 to 62. From (40, 115) the step down to 120 meets the floor while
// the step right stays clear, so only x moves. A SLOW layer moves the player a third of its step,
// 57 + 5 × 0.33 = 58.65, and keeps its speed. A ghost is neither blocked nor slowed and hands
// nothing up.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerLayerCases,
    ::testing::Values(
        LayerCase{"free ground moves in full", "HALT", 0, 30, 60, kRight | kDown, 35, 65, 5, 5, 0},
        LayerCase{"a wall ahead slides the player down it", "HALT", 0, 55, 100, kRight | kDown, 55, 105, 0, 5, 1},
        LayerCase{"a floor ahead slides the player along it", "HALT", 0, 40, 115, kRight | kDown, 45, 115, 5, 0, 1},
        LayerCase{"a corner blocks the move and keeps the speeds", "HALT", 0, 55, 115, kRight | kDown, 55, 115, 5, 5, 1},
        LayerCase{"a wall straight ahead stops the player", "HALT", 0, 55, 100, kRight, 55, 100, 0, 0, 1},
        LayerCase{"a ghost passes through", "HALT", 1, 55, 115, kRight | kDown, 60, 120, 5, 5, 0},
        LayerCase{"a slowing layer ahead moves a third", "SLOW", 0, 57, 100, kRight, 57 + 5 * 0.33f, 100, 5, 0, 1},
        LayerCase{"a ghost is not slowed", "SLOW", 1, 57, 100, kRight, 62, 100, 5, 0, 0}),
    [](const auto& info) { return TestName(info.param.name); });

// A driven hero (its speeds taken from its heading every frame) against the halting wall: a slide
// along it is kept, a turn toward it is tested before the move, and a wall met head on is left
// by turning away. It never ends inside the wall, where every later test would block it for good.
struct DriveCase {
    const char* name;
    float startAngle;
    std::vector<TScriptStep> script;
    float x, y;  // where it ends
};
void PrintTo(const DriveCase& k, std::ostream* os) { *os << k.name; }

class PlayerDrivingAmongLayers : public PlayerAmongLayers, public ::testing::WithParamInterface<DriveCase> {};

// Every frame of the script is checked, so a single frame at x 60 or more fails even if a later
// frame ends outside the wall.
TEST_P(PlayerDrivingAmongLayers, KeepsOutOfTheWall) {
    const DriveCase& k = GetParam();
    config->backgroundCollisionEffects = Effects({"HALT"});
    // Headings come in eight 45 degree steps around the full 0 to 360 range.
    config->rotationType = ROTATION_TYPE_FACING;
    config->rotationRange = CreateRange(0, 360);
    config->rotationFrames = 8;
    config->rotationIncrement = 45;
    config->rotationSpeedMS = 40;
    pc->controlType = CONTROL_TYPE_DRIVE;
    // The hero starts at the top speed of 4, so it covers 4 along its heading from the first
    // frame, and the worked numbers in the table rest on that.
    pc->acceleration = 1;
    pc->speedRange = CreateRange(0, 4);
    pc->startSpeed = 4;
    pc->startAngle = k.startAngle;
    // (52, 60) puts the box's right edge at 55, five short of the wall's left side at x 60.
    pc->startX = 52;
    pc->startY = 60;
    Start();
    for (const TScriptStep& step : k.script)
        for (int i = 0; i < step.frames; ++i) {
            Frame(step.keys);
            ASSERT_LT(S().x, 60.0f) << k.name << ": the hero went into the wall";
        }
    EXPECT_NEAR(S().x, k.x, 0.5f) << k.name;
    EXPECT_NEAR(S().y, k.y, 0.5f) << k.name;
}

// In the first case x gains 2.83 twice, from 52 to 57.66, then stays there, while the slide adds
// 2.83 to y in each of the five frames: 60 + 5 × 2.83 = 74.14.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerDrivingAmongLayers,
    ::testing::Values(
        // (4 a frame at 135 degrees is 2.83 on each axis; the wall's left side is at x 60)
        DriveCase{"heading into the wall slides down it", 135, {{kUp, 5}}, 57.66f, 74.14f},
        DriveCase{"a turn toward the wall slides down it", 180, {{kNone, 1}, {kLeft, 3}, {kUp, 4}}, 57.66f, 84.97f},
        DriveCase{"met head on it stops, then drives off when turned", 90, {{kUp, 4}, {kRight, 7}, {kUp, 5}}, 58.83f, 100.49f}),
    [](const auto& info) { return TestName(info.param.name); });

// A 2 x 2 bullet moving 5 a frame and started 4 beyond the player's edge. At most two bullets may
// be on screen, and each shot plays the test sound that game.sounds records.
class PlayerShots : public PlayerWorld {
protected:
    void SetUp() override {
        PlayerWorld::SetUp();
        bulletConfig = std::make_shared<TBulletConfig>();
        bulletConfig->spriteConfig = NewConfig(Mask({"##", "##"}));
        bulletConfig->spriteConfig->id = "0-BULLET-0";
        bulletConfig->speed = 5;
        bulletConfig->spawnRadiusOffset = 4;
        bulletConfig->timerEffects = Effects({"NONE"});
        level.config->bulletConfig = bulletConfig;
        pc->maxBulletsOnScreen = 2;
        pc->shootSound = TestSound();
    }
    std::shared_ptr<TBulletConfig> bulletConfig;
};

TEST_F(PlayerShots, TheLimitCountsBulletsOnScreenYetEveryPressShowsTheButtonImage) {
    pc->buttonImage = Mask({"##", "##"});
    Start();
    Frame(kFire);
    Frame(kFire);
    ASSERT_EQ(level.lBullets.Count(), 2u);
    EXPECT_EQ(game.sounds.size(), 2u);
    // The timer is stopped before the third press so the check below shows that the press itself
    // restarts the button image.
    player->buttonImageTimer->Stop();
    Frame(kFire);
    EXPECT_EQ(level.lBullets.Count(), 2u) << "the third press fires nothing";
    EXPECT_EQ(game.sounds.size(), 2u) << "and plays nothing";
    EXPECT_EQ(player->buttonImageTimer->isOn(), 1) << "but the button image shows";
    // The image lasts kButtonImageMS on the virtual clock and then turns off by itself.
    AdvanceVirtualClock(kButtonImageMS);
    EXPECT_EQ(player->buttonImageTimer->isOn(), 0);

    // The limit counts the list as it stands, so removing one bullet lets the very next press
    // fire.
    level.lBullets.RemoveFirst();
    Frame(kFire);
    EXPECT_EQ(level.lBullets.Count(), 2u) << "a bullet gone frees its place at once";
}

TEST_F(PlayerShots, TheButtonDelayAndALostGameHoldFireBack) {
    pc->buttonDelayMS = 40;
    // A limit too large to reach, so only the 40 ms delay holds the second press back.
    pc->maxBulletsOnScreen = 989898;
    Start();
    Frame(kFire);
    Frame(kFire);  // 16 ms later
    EXPECT_EQ(level.lBullets.Count(), 1u);
    Frame(kNone);
    Frame(kFire);  // 48 ms after the first
    EXPECT_EQ(level.lBullets.Count(), 2u);
    // The empty frames put this press 48 ms after the last shot, past the delay, so only the lost
    // game can be holding fire.
    game.doLoseGame = 1;
    Frame(kNone);
    Frame(kNone);
    Frame(kFire);
    EXPECT_EQ(level.lBullets.Count(), 2u);
    // A limit of zero also fires nothing; the lost-game flag is cleared so the limit alone
    // decides.
    pc->maxBulletsOnScreen = 0;
    game.doLoseGame = 0;
    Frame(kNone);
    Frame(kNone);
    Frame(kFire);
    EXPECT_EQ(level.lBullets.Count(), 2u);
}

TEST_F(PlayerShots, JumpingAndFlappingTypesNeverShoot) {
    // Start runs again for each type, and the fire key yields no bullet under any of the three.
    for (int type : {CONTROL_TYPE_BUTTON_JUMP, CONTROL_TYPE_FLAP, CONTROL_TYPE_PLATFORM_JUMP}) {
        pc->controlType = type;
        Start();
        Frame(kFire);
        EXPECT_EQ(level.lBullets.Count(), 0u) << type;
    }
}

// Where a bullet starts and where it heads: outside the player by the spawn radius plus both half
// widths (4 + 3 + 3 at scale 3), along the heading its angle type gives.
TEST_F(PlayerShots, BulletHeadingAndStart) {
    struct Case {
        int angleType, flipType, rotationType;
        float bulletAngle, playerAngle, lastDirX;
        float wantAngle;
    };
    // An absolute angle ignores the player, giving 90 while it faces 180, and a facing angle
    // follows the player's 180. With the left-right shoot flip, lastDirX picks the side: -1 gives
    // 270, and 1 with angle 10 gives 90 + 10 = 100. A point rotation keeps the player angle of 45
    // whatever lastDirX says.
    const Case cases[] = {
        {ANGLE_ABSOLUTE, FLIP_TYPE_NONE, ROTATION_TYPE_NONE, 90, 180, 1, 90},
        {ANGLE_FACING, FLIP_TYPE_NONE, ROTATION_TYPE_NONE, 0, 180, 1, 180},
        {ANGLE_FACING, FLIP_TYPE_LEFT_RIGHT_SHOOT, ROTATION_TYPE_NONE, 0, 0, -1, 270},
        {ANGLE_FACING, FLIP_TYPE_LEFT_RIGHT_SHOOT, ROTATION_TYPE_NONE, 10, 0, 1, 100},
        {ANGLE_FACING, FLIP_TYPE_LEFT_RIGHT_SHOOT, ROTATION_TYPE_POINT, 0, 45, -1, 45},
    };
    for (const Case& k : cases) {
        config->flipType = k.flipType;
        config->rotationType = k.rotationType;
        bulletConfig->angleType = k.angleType;
        bulletConfig->angle = k.bulletAngle;
        // The list is cleared before each Start so the single Shoot below leaves exactly one
        // bullet to inspect.
        level.lBullets.Clear();
        Start();
        // These are set after Start, so they are the values Shoot reads.
        S().angle = k.playerAngle;
        S().lastDirX = k.lastDirX;
        player->Shoot();
        ASSERT_EQ(level.lBullets.Count(), 1u);
        const TSprite1& b = *level.lBullets.First()->sprite;
        EXPECT_NEAR(b.angle, k.wantAngle, 1e-3) << k.wantAngle;
        // Angle 0 points up (y falls) and 90 points right, so at 90 the bullet starts at (110,
        // 100) with speedX 5.
        EXPECT_NEAR(b.x, 100 + 10 * std::sin(k.wantAngle * 3.14159265f / 180), 1e-3) << k.wantAngle;
        EXPECT_NEAR(b.y, 100 - 10 * std::cos(k.wantAngle * 3.14159265f / 180), 1e-3) << k.wantAngle;
        EXPECT_NEAR(b.speedX, 5 * std::sin(k.wantAngle * 3.14159265f / 180), 1e-3) << k.wantAngle;
    }
    // This reuses the last case's player; at speed 0 the spawn offset no longer applies.
    bulletConfig->speed = 0;
    level.lBullets.Clear();
    player->Shoot();
    EXPECT_EQ(level.lBullets.First()->sprite->x, 100) << "a bullet that stands starts on the player";
}

TEST_F(PlayerShots, ButtonEffectsGoToTheRunnerWithEveryShot) {
    level.config->buttonEffects = Effects({"SCORE(-10)"});
    Start();
    Frame(kFire);
    ASSERT_EQ(game.handed.size(), 1u);
    // The shared pointers are compared, so the runner must receive the level's own list object.
    EXPECT_EQ(game.handed[0], level.config->buttonEffects);
}

// One respawn case: the respawn type, the level's last player position, the respawn points, and
// the expected position after the reset.
struct RespawnCase {
    const char* name;
    int type;
    float lastX, lastY;
    std::vector<std::pair<float, float>> points;
    float x, y;
};
void PrintTo(const RespawnCase& k, std::ostream* os) { *os << k.name; }

class PlayerRespawn : public PlayerWorld, public ::testing::WithParamInterface<RespawnCase> {};

// The runner's reset: back to the start point, on to the best respawn point, start speed again.
TEST_P(PlayerRespawn, ResetPutsThePlayerBack) {
    const RespawnCase& k = GetParam();
    pc->startX = 100;
    pc->startY = 300;
    pc->startSpeed = 2;
    pc->startAngle = 90;
    pc->respawnType = k.type;
    for (const auto& [px, py] : k.points) {
        auto p = std::make_shared<TPoint1>();
        p->x = px;
        p->y = py;
        pc->respawnPoints.AddLast(p);
    }
    Start();
    level.lastPlayerX = k.lastX;
    level.lastPLayerY = k.lastY;
    // The player is put back on its start point with no speed, so the position and speed that
    // follow come from MoveToRespawn and InitSpeed alone.
    S().speedX = 0;
    S().x = S().startX;
    S().y = S().startY;
    player->MoveToRespawn();
    // With start speed 2 at angle 90, InitSpeed gives speedX 2.
    player->InitSpeed();
    EXPECT_EQ(S().x, k.x) << k.name;
    EXPECT_EQ(S().y, k.y) << k.name;
    EXPECT_NEAR(S().speedX, 2, 1e-4) << k.name;
}

// Start (100, 300) and last x 200: 120 and 170 lie between them and 170 is nearer the last
// position, so it wins. 230 lies past the last position, and 50 is farther from it than the start
// (150 against 100), so both leave the start. Of two points 50 away, the later in the list wins.
// The vertical type compares y the same way, and a last position of (0, 0) or an empty list leaves
// the start.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerRespawn,
    ::testing::Values(
        RespawnCase{"the nearer point on the start's side", RESPAWN_POINTS_HORIZONTAL, 200, 300,
                    {{120, 300}, {170, 300}, {230, 300}}, 170, 300},
        RespawnCase{"of two at equal distance the later", RESPAWN_POINTS_HORIZONTAL, 200, 300,
                    {{150, 340}, {150, 260}}, 150, 260},
        RespawnCase{"none beyond the start's distance", RESPAWN_POINTS_HORIZONTAL, 200, 300, {{50, 300}}, 100, 300},
        RespawnCase{"none on the other side", RESPAWN_POINTS_HORIZONTAL, 200, 300, {{210, 300}}, 100, 300},
        RespawnCase{"vertical sides", RESPAWN_POINTS_VERTICAL, 100, 100, {{100, 50}, {120, 150}}, 120, 150},
        RespawnCase{"no last position", RESPAWN_POINTS_HORIZONTAL, 0, 0, {{100, 310}}, 100, 300},
        RespawnCase{"no points", RESPAWN_POINTS_HORIZONTAL, 200, 300, {}, 100, 300}),
    [](const auto& info) { return TestName(info.param.name); });

// Drawn onto the cleared render target; the player is white, 6 x 6 about (100, 100).
class PlayerDrawing : public PlayerWorld {
protected:
    void SetUp() override {
        OpenTestDisplay();
        PlayerWorld::SetUp();
        Start();
    }
    // Each sample starts from a full draw-state reset and a cleared target, then reads the pixel
    // at the player's centre: 0xFFFFFF where the white player is drawn, 0 where nothing is.
    unsigned Drawn() {
        ResetDrawStateFull();
        GfxClear();
        player->Render();
        return PixelAt(100, 100);
    }
};

TEST_F(PlayerDrawing, GhostHalfSeenBlinkingAndTransitionPictures) {
    EXPECT_EQ(Drawn(), 0xFFFFFFu);
    game.isGhost = 1;
    // A ghost is drawn about half seen, so its lowest channel falls between 0x60 and 0xA0, and the
    // global alpha is back at 1 after drawing.
    const unsigned ghost = Drawn() & 0xFF;
    EXPECT_GT(ghost, 0x60u);
    EXPECT_LT(ghost, 0xA0u);
    EXPECT_EQ(GfxGetAlpha(), 1.0f);
    game.isGhost = 0;

    game.doBlinkTreasure = 1;
    EXPECT_EQ(Drawn(), 0u);
    game.doBlinkTreasure = 0;
    game.doBlinkPlayer = 1;
    // Moves the clock to the next multiple of 300 game milliseconds, where the hidden half of the
    // blink starts; 150 ms later the player shows again.
    SetVirtualTime(SysTimeMs() + (300 - GameMillisecs() % 300));  // the hidden half of the blink
    EXPECT_EQ(Drawn(), 0u);
    AdvanceVirtualClock(150);
    EXPECT_EQ(Drawn(), 0xFFFFFFu);
    game.doBlinkPlayer = 0;

    game.isTransition = 1;
    EXPECT_EQ(Drawn(), 0u) << "no pre-player picture";
    // A 4 x 2 picture with its handle at the top left covers (100..112, 100..106) at scale 3, so
    // (111, 105) is lit only when the level's scale and the handle are both applied.
    level.config->prePlayerImage = Mask({"####", "####"});
    ImgSetHandle(level.config->prePlayerImage, 0, 0);
    EXPECT_EQ(Drawn(), 0xFFFFFFu);
    EXPECT_EQ(PixelAt(111, 105), 0xFFFFFFu) << "at the level's scale from its handle";
}

TEST_F(PlayerDrawing, ThrustButtonAndJumpPicturesInThatOrder) {
    // Each picture is white at a different place, so the one drawn shows where it lights.
    auto at = [](int column) {
        // Each picture is an 8 x 4 strip of two frames lit in one column. Centred on the player at
        // scale 3 it spans x 88 to 111, column c covering 88 + 3c to 90 + 3c, and litColumn
        // samples the middle of each.
        std::vector<std::string> rows(4, std::string(8, '.'));
        for (auto& r : rows) r[size_t(column)] = '#';
        return Mask(rows, 2);
    };
    pc->thrustImage = at(0);
    pc->thrustImageAnimSpeedMS = 0;  // no animation time: the first frame, never a fault
    pc->buttonImage = at(3);
    pc->jumpImage = at(7);
    auto litColumn = [&]() {
        Drawn();
        for (int column = 0; column < 8; ++column)
            if (PixelAt(100 - 12 + column * 3 + 1, 100) & 0xFF) return column;
        return -1;
    };
    // The jump picture alone lights column 7. Starting the button timer draws the button picture
    // over it, and holding Up draws the thrust picture over both.
    S().isJumping = 1;
    EXPECT_EQ(litColumn(), 7);
    player->buttonImageTimer->Start(0);
    EXPECT_EQ(litColumn(), 3);
    InjectKeyDown(vk::UP);
    EXPECT_EQ(litColumn(), 0);
}

}  // namespace
