#pragma once
// Float ranges with random values, clamping and wrapping.
#include <memory>

#include "foundation/object.hpp"

// A span between two bounds kept in the order given; size is their distance.
struct TRange : TObject {
    float rmin = 0;
    float rmax = 0;
    float size = 0;

    // Uniform between the smaller and the larger bound (the larger excluded); rmin when size is 0.
    float Random() const;
    float GetMin() const { return rmin; }
    float GetMax() const { return rmax; }
    float GetSize() const { return size; }
    // 1 when rmin <= v <= rmax (never when rmin > rmax).
    int IsInRange(float v) const;
    float GetBound(float v) const;
    float GetWrap(float v) const;
};

std::shared_ptr<TRange> CreateRange(float a, float b);

// a when a equals b; else v limited to the span between a and b.
float ClampBetween(float v, float a, float b);
// a when a equals b; else a value beyond one end comes back in from the other, by one span at most.
float WrapBetween(float v, float a, float b);
