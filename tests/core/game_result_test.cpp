/*
 * Tests that FormatScore5 keeps a value's last five digits and pads them with leading zeros, and
 * that TickArcadeWhileLoading ticks the floor it is given exactly once and does nothing when given
 * null.
 */
#include "core/game_result.hpp"

#include <gtest/gtest.h>

#include "core/loading_tick.hpp"

namespace {

TEST(FormatScore5, AlwaysFiveDigits) {
    for (auto [value, text] : {std::pair{0, "00000"}, {1234, "01234"}, {10000, "10000"}, {99999, "99999"},
                               {100000, "00000"}, {123456, "23456"}, {1000000, "00000"}}) {
        EXPECT_EQ(FormatScore5(value), text) << value;
    }
}

struct CountingFloor : TLoadingFloor {
    int ticks = 0;
    void TickWhileLoading() override { ++ticks; }
};

TEST(TickArcadeWhileLoading, TicksTheGivenGameAndIgnoresNone) {
    CountingFloor floor;
    TickArcadeWhileLoading(&floor);
    TickArcadeWhileLoading(nullptr);
    EXPECT_EQ(floor.ticks, 1);
}

}  // namespace
