/*
 * Tests that pin how sprites move and scale under the world configuration: heading and speed,
 * gravity, drift, the vanishing point, slowing, climb speed, tunnel orbits, riders, flips, maze
 * turns, wobble and the scale timer. Each test sets fields on the fixture's `config` (and
 * `level`), spawns a sprite with `Spawn`, then steps it with `Frames` or calls `Update`,
 * `UpdatePosition` or `UpdateScale` directly, and checks coordinates or scale against a tolerance.
 * `config` stays shared within a test, so a sprite spawned later in the same test sees every
 * setting made before it.
 */
#include <cmath>

#include "minigame/config/const_map.hpp"
#include "minigame/world/actor.hpp"
#include "sprite_fixture.hpp"

namespace {

// One row of the motion table; rows are aggregate-initialised in declaration order, so reordering
// these fields silently shifts every row's values.
struct MotionCase {
    const char* name;
    float speed, angle;          // heading motion of an AI sprite
    float gravity, driftX;       // configuration
    float vanishX, vanishY;
    int isSlow;
    // The climb-speed row sets speed 5 yet expects y to grow by 6 over 4 frames, that is 1.5 per
    // frame.
    float climbSpeed;
    int frames;
    float startX, startY, wantX, wantY;
};

class SpriteMotion : public SpriteWorld, public ::testing::WithParamInterface<MotionCase> {};

// Copies a row into the config and the sprite, runs the frames and compares x and y within 1e-3,
// tagging failures with the row name.
TEST_P(SpriteMotion, PositionAfterFrames) {
    const MotionCase& m = GetParam();
    config->gravity = m.gravity;
    config->driftX = m.driftX;
    config->vanishingPointX = m.vanishX;
    config->vanishingPointY = m.vanishY;
    config->climbSpeed = m.climbSpeed;
    // Wide boundaries so that every expected position lies well inside them.
    config->boundaryRangeX = CreateRange(-10000, 10000);
    config->boundaryRangeY = CreateRange(-10000, 10000);
    auto s = Spawn(m.startX, m.startY);
    s->speed = m.speed;
    s->angle = m.angle;
    s->isSlow = m.isSlow;
    Frames(*s, m.frames);
    EXPECT_NEAR(s->x, m.wantX, 1e-3) << m.name;
    EXPECT_NEAR(s->y, m.wantY, 1e-3) << m.name;
}

// Worked rows: heading 90 at speed 2 for 5 frames gives x 100 → 110, and heading 180 gives y 100 →
// 110 (y grows downward). Gravity 0.5 over 4 frames gives 0.5 + 1 + 1.5 + 2 = 5. Drift 1.5 over 4
// frames gives 6 with no speed at all.
INSTANTIATE_TEST_SUITE_P(
    Table, SpriteMotion,
    ::testing::Values(
        MotionCase{"heading 90 moves right", 2, 90, 0, 0, 0, 0, 0, 0, 5, 100, 100, 110, 100},
        MotionCase{"heading 180 moves down", 2, 180, 0, 0, 0, 0, 0, 0, 5, 100, 100, 100, 110},
        // An AI sprite with gravity keeps its owner's velocity (0 here) and falls faster each frame.
        MotionCase{"gravity accelerates", 2, 90, 0.5f, 0, 0, 0, 0, 0, 4, 100, 100, 100, 105},
        MotionCase{"constant drift moves without speed", 0, 0, 0, 1.5f, 0, 0, 0, 0, 4, 100, 100, 106, 100},
        // Only y set at 20: at y 30 the factor 10/210 is raised to a quarter; x moves in full.
        MotionCase{"vanishing y slows vertical", 2, 135, 0, 0, 0, 20, 0, 0, 1, 100, 30,
                   100 + 2 * std::sin(135 * 3.14159265f / 180) * 1.0f, 30 + 2 * std::sin(45 * 3.14159265f / 180) * 0.25f},
        MotionCase{"slowed to a third", 3, 90, 0, 0, 0, 0, 1, 0, 10, 100, 100, 109.9f, 100},
        MotionCase{"climb speed replaces the vertical step", 5, 180, 0, 0, 0, 0, 0, 1.5f, 4, 100, 100, 100, 106}),
    [](const auto& info) {
        // Parameter names may hold only letters, digits and underscores, so every other character
        // becomes '_'. The cast to unsigned char keeps isalnum defined for negative chars.
        std::string n = info.param.name;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

// Without gravity the preset speedX of 7 is replaced: speed 2 at heading 90 gives x 102. With
// gravity 1 speedX stays 7, so 2 frames give x 114, and y gains 1 + 2 = 3.
TEST_F(SpriteWorld, GravityLeavesAnOwnersVelocityAndAiRecomputesItOtherwise) {
    auto s = Spawn(100, 100);
    s->speed = 2;
    s->angle = 90;
    s->speedX = 7;  // overwritten from speed and heading
    Frames(*s, 1);
    EXPECT_NEAR(s->x, 102, 1e-4);
    config->gravity = 1;
    auto g = Spawn(100, 100);
    g->speedX = 7;
    Frames(*g, 2);
    EXPECT_NEAR(g->x, 114, 1e-4);
    EXPECT_NEAR(g->y, 103, 1e-4);
}

// The start (270, 110) lies 100 above the focal point (270, 210). One 90-degree step lands at
// (370, 210), and the angle of 270 points back at the focal point.
TEST_F(SpriteWorld, TunnelCirclesTheFocalPointAtTheStartRadius) {
    config->focalPointX = 270;
    config->focalPointY = 210;
    auto s = Spawn(270, 110);
    s->startX = 270;
    s->startY = 110;  // radius 100
    s->speedX = 90;   // degrees per frame
    s->Update(CONTROL_TYPE_TUNNEL);
    EXPECT_NEAR(s->x, 370, 1e-3);
    EXPECT_NEAR(s->y, 210, 1e-3);
    EXPECT_NEAR(s->angle, 270, 1e-3);  // faces the focal point
    EXPECT_EQ(s->isMoving, 0);
}

// Reversing adds 180 modulo 360: 350 → 170. ReverseX negates speedX (2 → -2) and sets the heading
// to match, 270 for leftward.
TEST_F(SpriteWorld, ReverseAngleAndReverseAxes) {
    auto s = Spawn(100, 100);
    s->angle = 350;
    s->ReverseAngle();
    EXPECT_FLOAT_EQ(s->angle, 170);
    s->speedX = 2;
    s->speedY = 0;
    s->ReverseX();
    EXPECT_FLOAT_EQ(s->speedX, -2);
    EXPECT_NEAR(s->angle, 270, 1e-3);
}

// The rider is spawned at offset (10, -5) from a carrier at (200, 200). Despite speed 4 for 3
// frames it stays at (210, 195) and takes the carrier's horizontal flip.
TEST_F(SpriteWorld, RiderFollowsItsCarrierAtItsSpawnOffset) {
    auto carrier = Spawn(200, 200);
    carrier->flipScaleX = -1;
    auto carrierActor = std::make_shared<TActor>();
    carrierActor->sprite = carrier;
    auto rider = config->NewSprite(&level, 10, -5, carrierActor.get());
    rider->speed = 4;
    rider->angle = 90;
    Frames(*rider, 3);
    EXPECT_FLOAT_EQ(rider->x, 210);
    EXPECT_FLOAT_EQ(rider->y, 195);
    EXPECT_FLOAT_EQ(rider->flipScaleX, -1);
}

// Left-right flip sets flipScaleX to -1 when moving left (heading 270). Up-down flip sets
// flipScaleY on the way up and keeps it after the sprite turns down.
TEST_F(SpriteWorld, FlipTypesMirrorTheDrawing) {
    config->flipType = FLIP_TYPE_LEFT_RIGHT;
    auto s = Spawn(100, 100);
    s->speed = 2;
    s->angle = 270;
    Frames(*s, 2);
    EXPECT_EQ(s->flipScaleX, -1);
    config->flipType = FLIP_TYPE_CENTER_X;
    auto c = Spawn(300, 100);
    Frames(*c, 1);
    EXPECT_EQ(c->flipScaleX, -1);
    config->flipType = FLIP_TYPE_UP_DOWN;
    auto u = Spawn(100, 100);
    u->speed = 1;
    u->angle = 0;
    Frames(*u, 2);
    u->angle = 180;
    Frames(*u, 2);
    EXPECT_EQ(u->flipScaleY, -1);  // never set back by moving down
}

// The same turn request is tried from 1 px and 5 px short of a column at speed 2. Within one step
// the sprite snaps onto the column and moves up 2. Further off, it ignores the turn and keeps
// moving right by 2.
TEST_F(SpriteWorld, MazeTurnSnapsWithinOneStepAndRefusesFurtherOff) {
    // A 4 x 4 cell maze over the play screen; pegs every 135 x 105 px starting at (67, 52).
    auto maze = std::make_shared<TMaze>();
    maze->image = Mask(std::vector<std::string>(140, std::string(180, '.')));
    maze->numCellsX = 4;
    maze->numCellsY = 4;
    maze->x = 270;
    maze->y = 210;
    maze->Init(14);
    level.config = std::make_shared<TLevelConfig>();
    level.config->maze = maze;
    level.config->mazeExists = 1;
    config->doMazeMovement = 1;
    // colX is one cell right of the maze's left edge. rowY is half a cell below its top, so no row
    // peg is there.
    const float colX = maze->leftX + float(maze->cellSizeX);
    const float rowY = maze->topY + float(maze->cellSizeY) / 2;  // between two rows
    for (float off : {1.0f, 5.0f}) {
        auto s = Spawn(colX, maze->topY);
        s->x = colX - off;
        s->y = rowY;
        s->speed = 2;
        s->speedX = 2;
        s->prevSpeedX = 2;  // moving right
        s->speedY = -2;     // asks to go up
        s->UpdatePosition(CONTROL_TYPE_NORMAL, 0);
        if (off == 1.0f) {
            EXPECT_FLOAT_EQ(s->x, colX) << "snapped onto the column";
            EXPECT_FLOAT_EQ(s->y, rowY - 2);
        } else {
            EXPECT_FLOAT_EQ(s->x, colX - off + 2) << "keeps moving right";
            EXPECT_FLOAT_EQ(s->y, rowY);
        }
    }
}

// A wobble range of -3 still bounds the offset to 3. Over 200 frames some offset must be non-zero,
// while x stays at 100.
TEST_F(SpriteWorld, WobbleMovesOnlyTheDrawingAndANegativeRangeIsAsWide) {
    config->wobbleMS = 10;
    config->wobbleX = -3;
    config->wobbleY = 2;
    auto s = Spawn(100, 100);
    bool sawNonZero = false;
    for (int i = 0; i < 200; ++i) {
        Frames(*s, 1);
        EXPECT_LE(std::fabs(s->wobbleOffsetX), 3);
        EXPECT_LE(std::fabs(s->wobbleOffsetY), 2);
        sawNonZero = sawNonZero || s->wobbleOffsetX != 0;
    }
    EXPECT_TRUE(sawNonZero);
    EXPECT_FLOAT_EQ(s->x, 100);
}

struct ScaleCase {
    const char* name;
    float vanishX, vanishY, x, y, want;
};

// Every case is also checked for finiteness, since several put the sprite on or past the vanishing
// point's edges.
TEST_F(SpriteWorld, VanishingPointScaleTable) {
    const ScaleCase cases[] = {
        {"half way to y 0", 0, 1, 100, 210.5f, 1.5f},  // f = 209.5/419 -> ceil(3)/6 -> 0.5 x 3
        {"at the far edge itself stays normal", 540, 0, 300, 100, 3.0f},
        {"y on 420 stays normal", 0, 420, 100, 100, 3.0f},
        {"never grows beyond normal", 0, 1, 100, 2000, 3.0f},
        {"keeps a drawn width of four", 0, 1, 100, 1, 4.0f / 6.0f},
    };
    for (const auto& c : cases) {
        config->vanishingPointX = c.vanishX;
        config->vanishingPointY = c.vanishY;
        auto s = Spawn(c.x, c.y);
        s->UpdateScale();
        EXPECT_TRUE(std::isfinite(s->scale)) << c.name;
        EXPECT_NEAR(s->scale, c.want, 1e-4) << c.name;
    }
}

// At spawn the scale is the bare start value of 0.5. Half way through the 1000 ms timer it is
// about 0.75 × 3 = 2.25, and past the end it settles at 1.0 × 3 = 3.
TEST_F(SpriteWorld, ScaleTimerStartsUnmultipliedThenRunsToTheEnd) {
    config->scaleTimerMS = 1000;
    config->startScale = 0.5f;
    config->endScale = 1.0f;
    auto s = Spawn(100, 100);
    EXPECT_FLOAT_EQ(s->scale, 0.5f);
    AdvanceVirtualClock(500);
    s->UpdateScale();
    EXPECT_NEAR(s->scale, 2.25f, 0.05f);
    AdvanceVirtualClock(2000);
    s->UpdateScale();
    EXPECT_FLOAT_EQ(s->scale, 3.0f);
}

}  // namespace
