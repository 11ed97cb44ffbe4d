#pragma once
// Angles and distances of the sprite world: 0 degrees up, 90 right, screen y pointing down.
#include "foundation/object.hpp"

struct TPoint1 : TObject {
    float x = 0;
    float y = 0;

    float DistanceTo(float px, float py) const;
};

// Sine and cosine of an angle in degrees.
float MathSinDeg(float degrees);
float MathCosDeg(float degrees);

// Heading from point 1 toward point 2: 90 right, 180 down, 270 left, 360 (never 0) straight up.
float AngleBetween(float x1, float y1, float x2, float y2);
float DistanceBetween(float x1, float y1, float x2, float y2);
// The heading of a sprite mirrored left to right, and top to bottom.
float MirrorAngleX(float a);
float MirrorAngleY(float a);
