#include "platform/clock.hpp"

#include <gtest/gtest.h>

namespace {

// A seeded run must not depend on how long the process took to get somewhere: switched off and on
// again, the virtual clock goes on from its own time, not from a reading of the real one.
TEST(VirtualClockTest, SwitchedOnAgainItGoesOnFromItsOwnTime) {
    UseVirtualClock(true);
    const int before = SysTimeMs();
    SetVirtualTime(86'400'000);
    UseVirtualClock(false);
    EXPECT_LT(SysTimeMs(), 86'400'000) << "the real clock, counted from the process's start";
    UseVirtualClock(true);
    EXPECT_EQ(SysTimeMs(), 86'400'000);
    SysSleep(40);
    EXPECT_EQ(SysTimeMs(), 86'400'040);
    SetVirtualTime(before);
}

}  // namespace
