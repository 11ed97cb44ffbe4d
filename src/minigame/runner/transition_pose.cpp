/*
 * Maps a zoom progress p onto the hero's screen position, scale and spin, moving it in a straight
 * line from its play-screen spot.
 */
#include "minigame/runner/transition_pose.hpp"

TTransitionPose TransitionPose(float p, int isIn, float spriteX, float spriteY, float cameraX, float cameraY,
                               float offsetX, float offsetY, float transitionScale) {
    const float a = kPlayScreenLeft + spriteX - cameraX;
    const float b = kPlayScreenTop + spriteY - cameraY;
    TTransitionPose pose;
    pose.x = a + (400 - a) * p + offsetX;
    pose.y = b + (500 - b) * p + offsetY;
    // Scale grows with p squared: at p 0.5 it is 0.3 * transitionScale + 1.925.
    pose.scale = transitionScale * 0.3f + p * p * 7.7f;
    pose.rotation = isIn ? 360 * (1 - p) : 360 * p;
    return pose;
}
