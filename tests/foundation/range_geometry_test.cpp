/*
 * Tests the range, wrap, clamp and angle helpers. A range from CreateRange keeps its bounds in the
 * order given, even when they are reversed, while IsInRange, GetBound and Random treat the two
 * bounds as an interval. WrapBetween and AngleBetween are checked on tables of values. The angle
 * table shows angles counted clockwise on a y-down screen, with straight up giving 360 rather than
 * 0 and a zero offset giving 180.
 */
#include <gtest/gtest.h>

#include "foundation/geometry.hpp"
#include "foundation/range.hpp"
#include "platform/random.hpp"

namespace {

TEST(RangeTest, EmptyRangeAnswersItsBound) {
    auto r = CreateRange(5, 5);
    EXPECT_EQ(r->Random(), 5);
    EXPECT_EQ(r->IsInRange(5), 1);
    EXPECT_EQ(r->GetBound(9), 5);
    EXPECT_EQ(r->GetWrap(9), 5);
    TRange blank;
    EXPECT_EQ(blank.Random(), 0);
    EXPECT_EQ(blank.GetSize(), 0);
}

TEST(RangeTest, ReversedBoundsKeepTheirOrder) {
    // Seeding first makes the 200 draws below the same on every run.
    SeedRandom(7);
    auto r = CreateRange(10, 0);
    EXPECT_EQ(r->GetMin(), 10);
    EXPECT_EQ(r->GetMax(), 0);
    // The size is the gap between the bounds, 10 here, even though min is the larger bound.
    EXPECT_EQ(r->GetSize(), 10);
    EXPECT_EQ(r->IsInRange(5), 0);
    EXPECT_EQ(r->GetBound(20), 10);
    // Out-of-range values go to the nearer bound: 20 gives 10 and -3 gives 0, whichever of the two
    // is stored as min.
    EXPECT_EQ(r->GetBound(-3), 0);
    for (int i = 0; i < 200; ++i) {
        float v = r->Random();
        EXPECT_GE(v, 0);
        EXPECT_LT(v, 10);
    }
    // Where floats are 2 apart, a double just below the larger bound must not round onto it.
    auto coarse = CreateRange(16777216.0f, 16777218.0f);
    for (int i = 0; i < 100; ++i) EXPECT_LT(coarse->Random(), 16777218.0f);
    auto forward = CreateRange(-1, 1);
    EXPECT_EQ(forward->IsInRange(-1), 1);
    EXPECT_EQ(forward->IsInRange(1), 1);
    // Both ends count as inside, but 1.01 lies past the upper end.
    EXPECT_EQ(forward->IsInRange(1.01f), 0);
}

TEST(RangeTest, WrapTakesOneStepOnly) {
    // Each case corrects the value by a single span at most: 800 in 0..360 gives 440, not 80.
    // Reversed bounds 360..0 still map 370 to 10, and a zero-width span returns its bound.
    const struct { float v, a, b, want; } cases[] = {
        {370, 0, 360, 10}, {-10, 0, 360, 350}, {800, 0, 360, 440}, {180, 0, 360, 180},
        {370, 360, 0, 10}, {5, 7, 7, 7},
    };
    for (const auto& c : cases) EXPECT_EQ(WrapBetween(c.v, c.a, c.b), c.want) << c.v << " in " << c.a << ".." << c.b;
    // Clamping accepts reversed bounds as well: -5 in 10..0 gives 0.
    EXPECT_EQ(ClampBetween(-5, 10, 0), 0);
    EXPECT_EQ(ClampBetween(50, 3, 3), 3);
}

TEST(GeometryTest, AngleQuadrants) {
    const struct { float x, y, want; } cases[] = {
        {0, -10, 360}, {10, 0, 90}, {0, 10, 180}, {-10, 0, 270}, {10, -10, 45},
        {10, 10, 135}, {-10, 10, 225}, {-10, -10, 315}, {0, 0, 180},
    };
    for (const auto& c : cases) EXPECT_NEAR(AngleBetween(0, 0, c.x, c.y), c.want, 1e-4) << c.x << "," << c.y;
    EXPECT_NEAR(AngleBetween(100, 100, 110, 90), 45, 1e-4);  // only the difference counts
}

TEST(GeometryTest, MirrorsAndDistance) {
    // Mirroring across the vertical axis: 90 gives 270, and -90 comes back as 90 inside 0..360.
    EXPECT_EQ(MirrorAngleX(90), 270);
    EXPECT_EQ(MirrorAngleX(-90), 90);
    // The expected values equal 180 minus the angle, wrapped into 0..360: 45 gives 135, and 270
    // gives -90, read as 270.
    EXPECT_EQ(MirrorAngleY(90), 90);
    EXPECT_EQ(MirrorAngleY(0), 180);
    EXPECT_EQ(MirrorAngleY(270), 270);
    EXPECT_EQ(MirrorAngleY(45), 135);
    // A 3-4-5 triangle, so the distance is exactly 5.
    EXPECT_EQ(DistanceBetween(0, 0, 3, 4), 5);
    TPoint1 p;
    p.x = 1;
    p.y = 1;
    EXPECT_EQ(p.DistanceTo(4, 5), 5);
}

}  // namespace
