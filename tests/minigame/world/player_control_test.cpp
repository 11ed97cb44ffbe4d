/*
 * Drives a player through key scripts on the PlayerWorld fixture and checks where its sprite ends
 * and how it moves. In the table test, each case's optional setUp edits the player and sprite
 * configs and Start builds the player from them. Run then plays each script step frame by frame,
 * 16 ms of virtual clock per frame, before position, speeds, angle, jump flag and sound count are
 * compared. The single tests after it follow jump arcs, air movement, the button image timer,
 * boundary hand-off, facing, the drive turn clock and the move loop. Unless a case changes them,
 * the player starts at (100, 100) with acceleration 1, speeds 0 to 4 and inertia 1.
 */
#include <cmath>
#include <functional>
#include <string>

#include "player_fixture.hpp"

namespace {

// One control type driven by a key script: where the sprite ends and how it is moving.
struct ControlCase {
    const char* name;
    std::function<void(TPlayerConfig&, TSpriteConfig&)> setUp;
    std::vector<TScriptStep> script;
    float x, y, speedX, speedY, angle;
    int jumping;
    size_t sounds;  // asked of the runner
};
// gtest prints a parameter through PrintTo, so a failing case shows by its name.
void PrintTo(const ControlCase& k, std::ostream* os) { *os << k.name; }

class PlayerControl : public PlayerWorld, public ::testing::WithParamInterface<ControlCase> {};

TEST_P(PlayerControl, ScriptedKeys) {
    const ControlCase& k = GetParam();
    // setUp runs before Start, because Start reads the configs as they stand.
    if (k.setUp) k.setUp(*pc, *config);
    Start();
    Run(k.script);
    EXPECT_NEAR(S().x, k.x, 1e-3) << k.name;
    EXPECT_NEAR(S().y, k.y, 1e-3) << k.name;
    EXPECT_NEAR(S().speedX, k.speedX, 1e-3) << k.name;
    EXPECT_NEAR(S().speedY, k.speedY, 1e-3) << k.name;
    EXPECT_NEAR(S().angle, k.angle, 1e-3) << k.name;
    EXPECT_EQ(S().isJumping, k.jumping) << k.name;
    EXPECT_EQ(game.sounds.size(), k.sounds) << k.name;
}

void Facing(TSpriteConfig& sc) {
    sc.rotationType = ROTATION_TYPE_FACING;
    sc.rotationFrames = 8;
    sc.rotationIncrement = 45;
    sc.rotationSpeedMS = 0;  // a turn step every frame
}

// Under way at speed 2, heading right.
void DrivingRight(TPlayerConfig& c, TSpriteConfig& sc) {
    c.controlType = CONTROL_TYPE_DRIVE;
    c.startSpeed = 2;
    c.startAngle = 90;
    Facing(sc);
}

// sqrt(0.5) is about 0.7071, the x and y share of one unit of movement at 45 degrees.
const float kSin45 = std::sqrt(0.5f);

// Each frame adds acceleration 1 before moving. Three frames right go at 1, 2 and 3, so x = 106.
// Six diagonal frames cap each axis at 4: 1+2+3+4+4+4 = 18 gives (118, 118) at 135 degrees. With
// inertia 0.5 a released speed halves each frame, 1 to 0.5 to 0.25, ending at x 101.75. Without
// diagonal moves, Up with Right goes only up: 99, 97, 94.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayerControl,
    ::testing::Values(
        ControlCase{"normal accelerates along the held direction", nullptr, {{kRight, 3}}, 106, 100, 3, 0, 90, 0, 0},
        ControlCase{"normal speed is limited per axis", nullptr, {{kRight | kDown, 6}}, 118, 118, 4, 4, 135, 0, 0},
        ControlCase{"normal left and right together head up and cancel", nullptr, {{kLeft | kRight, 3}},
                    100, 100, 0, 0, 0, 0, 0},
        ControlCase{"vertical input wins without diagonal moves",
                    [](TPlayerConfig& c, TSpriteConfig&) { c.diagonalMove = 0; }, {{kUp | kRight, 3}},
                    100, 94, 0, -3, 0, 0, 0},
        ControlCase{"a range of one point ignores its axis",
                    [](TPlayerConfig&, TSpriteConfig& sc) { sc.boundaryRangeX = CreateRange(100, 100); },
                    {{kRight, 3}}, 100, 100, 0, 0, 0, 0, 0},
        ControlCase{"inertia slows a released player",
                    [](TPlayerConfig& c, TSpriteConfig&) { c.inertia = 0.5f; }, {{kRight, 1}, {kNone, 2}},
                    101.75f, 100, 0.25f, 0, 90, 0, 0},
        ControlCase{"peg movement takes one step per press",
                    [](TPlayerConfig& c, TSpriteConfig&) {
                        // A held press steps pegSpeedX once, to 120, and plays one sound. Inertia
                        // 0 leaves no speed afterwards.
                        c.doPegMovement = 1;
                        c.pegSpeedX = 20;
                        c.inertia = 0;
                        c.pegMoveSound = TestSound();
                    },
                    {{kRight, 3}}, 120, 100, 0, 0, 90, 0, 1},
        ControlCase{"platform falls by the sprite's gravity while it walks",
                    [](TPlayerConfig& c, TSpriteConfig& sc) {
                        // Gravity is added before each move: speedY 0.5 then 1 gives y 100.5 then
                        // 101.5, while x goes 101 then 103.
                        c.controlType = CONTROL_TYPE_PLATFORM;
                        sc.gravity = 0.5f;
                    },
                    {{kRight, 2}}, 103, 101.5f, 2, 1, 90, 0, 0},
        ControlCase{"drive turns a step per frame and runs along its heading",
                    [](TPlayerConfig& c, TSpriteConfig& sc) {
                        // Drive turns before it moves. The first frame turns to 45 degrees and
                        // runs 1 along it, adding kSin45 to x and taking it from y. The second
                        // turns to 90 and runs 2 straight right.
                        c.controlType = CONTROL_TYPE_DRIVE;
                        Facing(sc);
                    },
                    {{kRight | kUp, 2}}, 100 + kSin45 + 2, 100 - kSin45, 2, 0, 90, 0, 0},
        ControlCase{"drive brakes by the acceleration",
                    [](TPlayerConfig& c, TSpriteConfig& sc) {
                        // Down brakes by the acceleration, 1 a frame, not by 0.5: speed 2 drops to
                        // 1 (x 101), then to 0. Zero deceleration, as in the next case, leaves
                        // Down unused.
                        DrivingRight(c, sc);
                        c.deceleration = 0.5f;
                    },
                    {{kDown, 2}}, 101, 100, 0, 0, 90, 0, 0},
        ControlCase{"drive without deceleration ignores down", DrivingRight, {{kDown, 2}}, 104, 100, 2, 0, 90, 0, 0},
        ControlCase{"fly keeps its momentum through a turn",
                    [](TPlayerConfig& c, TSpriteConfig& sc) {
                        // Speed builds to 1, then 2, at 90 degrees, reaching x 103. The turn to
                        // 135 keeps that momentum, so the third frame runs 2 more right, to x 105.
                        c.controlType = CONTROL_TYPE_FLY;
                        c.startAngle = 90;
                        Facing(sc);
                    },
                    {{kUp, 2}, {kRight, 1}}, 105, 100, 2, 0, 135, 0, 0},
        // At 351 degrees round the focal point, pulled to the top two degrees a frame: it passes
        // through 360 and stops on arriving within two degrees, at 1.
        ControlCase{"tunnel pulls to the top the short way and stops there",
                    [](TPlayerConfig& c, TSpriteConfig& sc) {
                        // The start lies 100 from the focal point (270, 210) at 351 degrees: x
                        // grows by the sine and y shrinks by the cosine, so 0 degrees is straight
                        // above. The expected end uses the same formula at 1 degree.
                        c.controlType = CONTROL_TYPE_TUNNEL;
                        c.acceleration = 2;
                        c.inertia = 0;
                        c.startX = 270 + 100 * std::sin(351 * 3.14159265f / 180);
                        c.startY = 210 - 100 * std::cos(351 * 3.14159265f / 180);
                        sc.focalPointX = 270;
                        sc.focalPointY = 210;
                    },
                    {{kUp, 6}}, 270 + 100 * std::sin(1 * 3.14159265f / 180),
                    210 - 100 * std::cos(1 * 3.14159265f / 180), 0, 0, 181, 0, 0},
        ControlCase{"up jump ignores down and walks",
                    [](TPlayerConfig& c, TSpriteConfig&) {
                        // Down does nothing and the walk reaches 101, then 103. Up is never held,
                        // so no jump and no sound.
                        c.controlType = CONTROL_TYPE_UP_JUMP;
                        c.jumpSound = TestSound();
                    },
                    {{kDown | kRight, 2}}, 103, 100, 2, 0, 90, 0, 0},
        ControlCase{"button jump jumps on fire without a sound",
                    [](TPlayerConfig& c, TSpriteConfig& sc) {
                        // Gravity comes before the move, so the jump's 5 up becomes -4 (y 96),
                        // then -3 (y 93). No sound is asked for although jumpSound is set.
                        c.controlType = CONTROL_TYPE_BUTTON_JUMP;
                        c.jumpSpeed = -5;  // the sign is ignored: a jump goes up
                        c.jumpInertiaX = 1;
                        c.jumpSound = TestSound();
                        sc.gravity = 1;
                    },
                    {{kFire, 1}, {kDown, 1}}, 100, 93, 0, -3, 0, 1, 0},
        ControlCase{"button jump off the maze ignores down",
                    [](TPlayerConfig& c, TSpriteConfig&) { c.controlType = CONTROL_TYPE_BUTTON_JUMP; },
                    {{kDown, 2}}, 100, 100, 0, 0, 0, 0, 0},
        ControlCase{"button jump in a maze steers down",
                    [](TPlayerConfig& c, TSpriteConfig& sc) {
                        // With maze movement, Down steers like a walk, to 101 then 103 at angle
                        // 180.
                        c.controlType = CONTROL_TYPE_BUTTON_JUMP;
                        sc.doMazeMovement = 1;
                    },
                    {{kDown, 2}}, 100, 103, 0, 2, 180, 0, 0},
        ControlCase{"platform jump steers all four ways",
                    [](TPlayerConfig& c, TSpriteConfig&) { c.controlType = CONTROL_TYPE_PLATFORM_JUMP; },
                    {{kUp, 2}}, 100, 97, 0, -2, 0, 0, 0},
        // Up goes along the flap and never steers; the second press within the delay is no flap.
        ControlCase{"flap lifts once within the button delay",
                    [](TPlayerConfig& c, TSpriteConfig& sc) {
                        // The flap's -3 becomes -2.5 after gravity (y 97.5), then -2 (y 95.5). The
                        // third fire comes 32 ms after the first, inside the 100 ms delay, so
                        // there is no flap and no second sound, and -1.5 ends at y 94.
                        c.controlType = CONTROL_TYPE_FLAP;
                        c.flapSpeedY = -3;
                        c.buttonDelayMS = 100;
                        c.flapSound = TestSound();
                        sc.gravity = 0.5f;
                    },
                    {{kFire | kUp, 1}, {kUp, 1}, {kFire | kUp, 1}}, 100, 94, 0, -1.5f, 0, 0, 1},
        ControlCase{"flap still steers against its push",
                    [](TPlayerConfig& c, TSpriteConfig&) {
                        // Without fire, Down moves the flap type like a walk: speed 1 then 2,
                        // ending at y 103.
                        c.controlType = CONTROL_TYPE_FLAP;
                        c.flapSpeedY = -3;
                    },
                    {{kDown, 2}}, 100, 103, 0, 2, 180, 0, 0}),
    [](const auto& info) { return TestName(info.param.name); });

// The height of an up jump frame by frame: lift 5 against gravity 1, Up held all the way.
TEST_F(PlayerWorld, UpJumpArcLandsOnItsTakeOffHeightAndIgnoresUpInTheAir) {
    pc->controlType = CONTROL_TYPE_UP_JUMP;
    pc->jumpSpeed = 5;
    pc->jumpInertiaX = 0.5f;
    pc->jumpSound = TestSound();
    config->gravity = 1;
    Start();
    // With gravity 1 before each move, the vertical speed runs -4 to 4 and sums back to 0, so the
    // ninth frame lands at the take-off height, 100.
    const float arc[] = {96, 93, 91, 90, 90, 91, 93, 96, 100};
    for (float y : arc) {
        Frame(kUp);
        EXPECT_NEAR(S().y, y, 1e-4);
    }
    EXPECT_EQ(S().isJumping, 0) << "landed";
    EXPECT_EQ(game.sounds.size(), 1u) << "one jump sound";
    // Up still held on the ground starts a new jump and asks for a second sound.
    Frame(kUp);
    EXPECT_EQ(S().isJumping, 1) << "held Up jumps again once on the ground";
    EXPECT_EQ(game.sounds.size(), 2u);
}

TEST_F(PlayerWorld, JumpLandsOnTheBottomOfItsRangeBeforeItsTakeOffHeight) {
    pc->controlType = CONTROL_TYPE_BUTTON_JUMP;
    pc->jumpSpeed = 5;
    pc->jumpInertiaX = 1;
    config->gravity = 1;
    // The range ends at 99, above the start at 100. The ninth frame would reach 100, as in the arc
    // above, so the landing stops at 99.
    config->boundaryRangeY = CreateRange(0, 99);
    Start();
    Frame(kFire);
    for (int i = 0; i < 8; ++i) Frame(kNone);
    EXPECT_EQ(S().isJumping, 0);
    EXPECT_EQ(S().y, 99);
}

// In the air the walk keeps its speed, scaled by the jump's horizontal factor, and cannot steer.
TEST_F(PlayerWorld, JumpKeepsItsSpeedsAndScalesTheWalkInTheAir) {
    pc->controlType = CONTROL_TYPE_BUTTON_JUMP;
    pc->jumpSpeed = 5;
    pc->jumpInertiaX = 0.5f;
    pc->inertia = 0.5f;
    config->gravity = 1;
    Start();
    Frame(kRight);  // speedX 1, x 101
    Frame(kFire);   // inertia, then the jump: speedX 0.5 kept and moved at half
    EXPECT_NEAR(S().x, 101.25f, 1e-4);
    // In the air, Left neither steers nor decays the speed: speedX stays 0.5 and x moves 0.5 × 0.5
    // = 0.25.
    Frame(kLeft);
    EXPECT_NEAR(S().speedX, 0.5f, 1e-4);
    EXPECT_NEAR(S().x, 101.5f, 1e-4);
}

TEST_F(PlayerWorld, AJumpOrAFlapShowsTheButtonImageForItsConfiguredTime) {
    pc->buttonImage = Mask({"##", "##"});
    pc->buttonImageDurationMS = 200;
    // Start builds a new player for each type, so each pass begins with a fresh timer.
    for (int type : {CONTROL_TYPE_BUTTON_JUMP, CONTROL_TYPE_FLAP, CONTROL_TYPE_PLATFORM_JUMP}) {
        pc->controlType = type;
        Start();
        Frame(kFire);
        EXPECT_EQ(player->buttonImageTimer->isOn(), 1) << type;
        AdvanceVirtualClock(150);
        EXPECT_EQ(player->buttonImageTimer->isOn(), 1) << type << ": longer than a shot's";
        // At 210 ms the 200 ms duration has passed.
        AdvanceVirtualClock(60);
        EXPECT_EQ(player->buttonImageTimer->isOn(), 0) << type;
    }
    pc->buttonImageDurationMS = 0;
    Start();
    Frame(kFire);
    EXPECT_EQ(player->buttonImageTimer->isOn(), 0) << "no time, no picture";
}

TEST_F(PlayerWorld, LeavingItsRangeHandsTheBoundaryListToTheRunner) {
    config->boundaryXEffects = Effects({"LOSE_LIFE"});
    pc->startX = 538;
    Start();
    // The first frame reaches 539 and hands nothing. The second, at speed 2, reaches 541, outside
    // the X range, and hands the config's own list once.
    Frame(kRight);
    EXPECT_TRUE(game.handed.empty());
    Frame(kRight);
    EXPECT_EQ(S().x, 541);
    ASSERT_EQ(game.handed.size(), 1u);
    EXPECT_EQ(game.handed[0], config->boundaryXEffects);
}

TEST_F(PlayerWorld, FacingPlayerTurnsTheWayItLastMoved) {
    config->rotationType = ROTATION_TYPE_FACING;
    Start();
    Frame(kRight);
    Frame(kDown);  // the heading comes from the last actual move, still rightwards
    EXPECT_NEAR(S().angle, 90, 1e-3);
    EXPECT_NEAR(S().rotationAngle, 90, 1e-3);
    // The angle lags the move by a frame: the third frame's angle comes from the second frame's
    // move, from (101, 100) to (102, 101).
    Frame(kDown);
    EXPECT_NEAR(S().angle, AngleBetween(101, 100, 102, 101), 1e-3);
}

// Turning runs on its own step clock: a tap shorter than a step can pass without a turn.
TEST_F(PlayerWorld, DriveTurnsOnAFreeRunningStepClock) {
    pc->controlType = CONTROL_TYPE_DRIVE;
    Facing(*config);
    config->rotationSpeedMS = 40;
    Start();
    // With 40 ms steps and 16 ms frames, the step clock runs whatever is held. The 40 ms step
    // passes idle, 64 ms brings none, 80 ms turns to frame 1 (45 degrees), and 96 ms brings none.
    Frame(kNone);
    Frame(kNone);
    Frame(kNone);  // 48 ms: a step passes with nothing held
    Frame(kRight);
    EXPECT_EQ(S().rotationFrame, 0);
    Frame(kRight);
    Frame(kRight);
    EXPECT_EQ(S().rotationFrame, 1);
    EXPECT_NEAR(S().angle, 45, 1e-3);
    // Wrapping: left from frame 0 comes to the last frame.
    S().rotationFrame = 0;
    // The left frames at 112, 128 and 144 ms cross only the 120 ms step, so one turn from frame 0
    // wraps to 7, that is 315 degrees.
    for (int i = 0; i < 3; ++i) Frame(kLeft);
    EXPECT_EQ(S().rotationFrame, 7);
    EXPECT_NEAR(S().angle, 315, 1e-3);
}

TEST_F(PlayerWorld, MoveLoopPlaysWhileMovingOnlyAndPausesWithTheLevel) {
    pc->moveChannel = MakePausedLoopChannel(TestSound());
    pc->controlType = CONTROL_TYPE_DRIVE;
    Facing(*config);
    Start();
    Frame(kRight);
    EXPECT_FALSE(SndChannelPlaying(pc->moveChannel)) << "turning alone is no move";
    Frame(kUp);
    EXPECT_TRUE(SndChannelPlaying(pc->moveChannel));
    Frame(kNone);
    EXPECT_FALSE(SndChannelPlaying(pc->moveChannel)) << "still rolling, but nothing held";

    Frame(kUp);
    player->PauseLoop();
    EXPECT_EQ(player->channelIsPaused, 1);
    EXPECT_FALSE(SndChannelPlaying(pc->moveChannel));
    player->ResumeLoop();
    EXPECT_TRUE(SndChannelPlaying(pc->moveChannel));
    // Cleanup pauses the loop and drops level and sprite, but it keeps channelIsPaused, so a later
    // ResumeLoop plays the channel again. Only StopLoop ends it.
    player->Cleanup();
    EXPECT_FALSE(SndChannelPlaying(pc->moveChannel)) << "paused, kept for the next start";
    EXPECT_EQ(player->level, nullptr);
    EXPECT_EQ(player->sprite, nullptr);
    player->ResumeLoop();
    EXPECT_TRUE(SndChannelPlaying(pc->moveChannel)) << "the pause mark stays";
    player->StopLoop();
    EXPECT_FALSE(SndChannelPlaying(pc->moveChannel));
}

}  // namespace
