/*
 * Computes headings, distances and mirrored angles in degrees, with 360 up and y growing
 * downwards.
 */
#include "foundation/geometry.hpp"

#include <cmath>
#include <numbers>

#include "foundation/range.hpp"

float TPoint1::DistanceTo(float px, float py) const { return DistanceBetween(x, y, px, py); }

float AngleBetween(float x1, float y1, float x2, float y2) {
    float dx = x1 - x2, dy = y1 - y2;
    float e;
    if (dx != 0) {
        e = float(std::atan(double(dy) / double(dx)) * 180.0 / std::numbers::pi);
    } else {
        e = dy > 0 ? 90.0f : 270.0f;
    }
    if (dx < 0) e += 180;
    if (e < 0) e += 360;
    // Turns the atan angle, where 0 lies along +x, into a sprite heading. A target to the right
    // (dx = -10, dy = 0) gives 180 + 270 = 450, which wraps to 90.
    e += 270;
    if (e > 360) e = std::fmod(e, 360.0f);
    return e;
}

float DistanceBetween(float x1, float y1, float x2, float y2) {
    float dx = x1 - x2, dy = y1 - y2;
    return std::sqrt(dx * dx + dy * dy);
}

float MirrorAngleX(float a) { return 360 - WrapBetween(a, 0, 360); }

float MirrorAngleY(float a) {
    float w = WrapBetween(a, 0, 360);
    // Reflects top to bottom: 30 becomes 150, and 300 becomes 240.
    return w > 180 ? 540 - w : 180 - w;
}

float MathSinDeg(float degrees) { return float(std::sin(double(degrees) * 3.14159265358979323846 / 180.0)); }
float MathCosDeg(float degrees) { return float(std::cos(double(degrees) * 3.14159265358979323846 / 180.0)); }
