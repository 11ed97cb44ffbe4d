/*
 * Checks that RandInt takes its bounds in either order and includes both ends, that RandDouble
 * stays below its upper bound, and that reseeding with the same value replays the same draws.
 */
#include "platform/random.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(RandomTest, BoundsInEitherOrderAndSeededReplay) {
    SeedRandom(11);
    std::set<int> seen;
    for (int i = 0; i < 500; ++i) {
        int v = RandInt(5, 1);
        ASSERT_TRUE(v >= 1 && v <= 5) << v;
        seen.insert(v);
        double d = RandDouble(2.0, -2.0);
        ASSERT_TRUE(d >= -2.0 && d < 2.0) << d;
    }
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(RandInt(3, 3), 3);
    EXPECT_EQ(RandDouble(4, 4), 4);
    SeedRandom(42);
    int first = RandInt(0, 1000000);
    SeedRandom(42);
    EXPECT_EQ(RandInt(0, 1000000), first);
}

}  // namespace
