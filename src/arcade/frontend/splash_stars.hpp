#pragma once
// The star field of the front end: stars spawn at the centre of the monitor screen, spiral slowly
// clockwise and speed up outwards. The field lives in `top` and keeps flying on every front-end screen.
#include "foundation/object.hpp"

struct TSplashStar : TObject {
    float rad = 20;  // distance from the field's centre
    float angle = 0;  // degrees, 0 up, 90 right
    float x = 0, y = 0;  // monitor-local
    float speedMult = 1;
    int color = 0;  // 0 blue, 1 red, 2 green
    int isSprite = 0, spriteFrame = 0;
    int isFast = 0;
    int isHidden = 0;  // not drawn (stars near the centre while an arcade opens)
    int isClear = 0;

    virtual int Update();
    // asBall 1: the soft ball image sized by the radius; else a square pixel on even coordinates.
    virtual int Render(float scale, int asBall);
};

// One frame of the field: spawn on the timer, move, draw and drop the stars past the edge. Frozen
// and not drawn while the window is in the background.
void UpdateSplashStars(int setOrigin, float starScale, int asBalls);
// Nine new stars in directions dealt without repetition.
void SpawnSplashStars(int noSprites);
// A full field at once (when the intro was skipped): nothing is drawn and nothing removed.
void PrefillSplashStars();
void ShowAllSplashStars();
