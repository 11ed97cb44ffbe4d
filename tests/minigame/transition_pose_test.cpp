/*
 * Checks two pieces of screen geometry. TransitionPose gives a sprite's position, scale and
 * rotation at progress p of a transition in or out. TVirusFrag::Update moves a fragment by its
 * speed along its heading.
 */
#include "minigame/runner/transition_pose.hpp"

#include <gtest/gtest.h>

#include "minigame/runner/virus_frag.hpp"

namespace {

TEST(TransitionPoseTest, RunsFromThePlayScreenPlaceToTheFloorCorner) {
    struct Case {
        float p;
        int isIn;
        float x, y, scale, rotation;
    };
    // Sprite (300, 200) with the camera at (40, 20): its screen place is (390, 280); offsets (5, -7).
    const Case cases[] = {
        {0.0f, 1, 395, 273, 0.6f, 360},
        {0.0f, 0, 395, 273, 0.6f, 0},
        {0.5f, 1, 400, 383, 0.6f + 0.25f * 7.7f, 180},
        {0.25f, 0, 397.5f, 328, 0.6f + 0.0625f * 7.7f, 90},
        {1.0f, 0, 405, 493, 8.3f, 360},
    };
    // At p = 0 the pose sits at the screen place plus the offsets, (395, 273), with scale 0.6.
    // Scale grows with p squared toward 8.3: p = 0.5 adds 0.25 * 7.7. At p = 0 rotation is 360
    // going in and 0 going out.
    for (const auto& c : cases) {
        TTransitionPose pose = TransitionPose(c.p, c.isIn, 300, 200, 40, 20, 5, -7, 2);
        EXPECT_FLOAT_EQ(pose.x, c.x) << c.p;
        EXPECT_FLOAT_EQ(pose.y, c.y) << c.p;
        EXPECT_NEAR(pose.scale, c.scale, 1e-5) << c.p;
        EXPECT_FLOAT_EQ(pose.rotation, c.rotation) << c.p << " in " << c.isIn;
    }
}

TEST(VirusFragTest, FliesAlongItsHeadingInScreenCoordinates) {
    struct Case {
        float angle, dx, dy;
    };
    // Angle 0 moves up (y falls) and 90 moves right, so y points down the screen. Two updates at
    // speed 4 move the fragment 8 pixels.
    const Case cases[] = {{0, 0, -4}, {90, 4, 0}, {180, 0, 4}, {270, -4, 0}};
    for (const auto& c : cases) {
        TVirusFrag frag;
        frag.x = 100, frag.y = 50, frag.speed = 4, frag.angle = c.angle;
        frag.Update();
        frag.Update();
        EXPECT_NEAR(frag.x, 100 + 2 * c.dx, 1e-4) << c.angle;
        EXPECT_NEAR(frag.y, 50 + 2 * c.dy, 1e-4) << c.angle;
    }
}

}  // namespace
