#pragma once
// Where the hero stands in the zoom between the arcade floor and a minigame.

// The play screen's top-left corner on the screen.
constexpr int kPlayScreenLeft = 130, kPlayScreenTop = 100;

struct TTransitionPose {
    float x = 0, y = 0;  // screen coordinates
    float scale = 0;     // both axes
    float rotation = 0;  // degrees
};

// At p 0 the hero stands on its place in the play screen (sprite at (spriteX, spriteY) with the
// camera at (cameraX, cameraY)) at its transition scale; towards p 1 it grows, turns once and moves
// to (400, 500) of the screen. Zooming in turns it the other way. The offsets shift the whole path.
TTransitionPose TransitionPose(float p, int isIn, float spriteX, float spriteY, float cameraX, float cameraY,
                               float offsetX, float offsetY, float transitionScale);
