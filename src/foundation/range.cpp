/*
 * Float range operations. TRange's methods hand clamping and wrapping to free helpers that accept
 * the bounds in either order, and draw random values from the platform generator.
 */
#include "foundation/range.hpp"

#include <algorithm>
#include <cmath>

#include "platform/random.hpp"

float TRange::Random() const {
    if (size == 0) return rmin;
    // Narrowing to float may round up onto the larger bound, which stays excluded.
    float hi = std::max(rmin, rmax), v = float(RandDouble(rmin, rmax));
    // A draw rounded onto hi is replaced by the next float below it, toward the other bound.
    return v < hi ? v : std::nextafter(hi, std::min(rmin, rmax));
}

int TRange::IsInRange(float v) const { return rmin <= v && v <= rmax ? 1 : 0; }

float TRange::GetBound(float v) const { return ClampBetween(v, rmin, rmax); }

float TRange::GetWrap(float v) const { return WrapBetween(v, rmin, rmax); }

std::shared_ptr<TRange> CreateRange(float a, float b) {
    auto range = std::make_shared<TRange>();
    range->rmin = a;
    range->rmax = b;
    range->size = std::fabs(b - a);
    return range;
}

float ClampBetween(float v, float a, float b) {
    if (a == b) return a;
    return std::clamp(v, std::min(a, b), std::max(a, b));
}

float WrapBetween(float v, float a, float b) {
    if (a == b) return a;
    float lo = std::min(a, b), hi = std::max(a, b);
    // Wrapping moves by one span only: bounds 0 and 10 map 12 to 2 but 25 to 15.
    if (v < lo) return hi - (lo - v);
    if (v > hi) return lo + (v - hi);
    return v;
}
