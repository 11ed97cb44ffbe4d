/*
 * Tests the game clock, timers and named throttles against a virtual platform clock. SetUp pins
 * the virtual time, lines clockLastMS up with it, sets 60 frames a second, zeroes the frame count
 * and empties the timer registry and throttle map. A timer fires only once both its milliseconds
 * and its end frame are reached. Tests therefore move the clock with Run and set frameCount by
 * hand to grant or hold back the frame condition.
 */
#include "foundation/game_clock.hpp"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/frame.hpp"
#include "platform/clock.hpp"

namespace {

class GameClockTest : public ::testing::Test {
protected:
    void SetUp() override {
        UseVirtualClock(true);
        SetVirtualTime(100000);
        // Lines the last reading up with the platform clock, so the first GameMillisecs call adds
        // no jump.
        clockLastMS = SysTimeMs();
        SetFrameRate(60);
        frameCount = 0;
        timerRegistry.Clear();
        throttleMap.clear();
        AdvanceVirtualClock(5);  // game time 0 would read as "not paused"
    }
    // Moves the clock and the frame count together, as 60 Hz frames would.
    void Run(int ms) { AdvanceVirtualClock(ms); }
};

TEST_F(GameClockTest, ClockNeverRunsBackwards) {
    int start = GameMillisecs();
    Run(10);
    EXPECT_EQ(GameMillisecs(), start + 10);
    // A backward step of the platform clock still moves game time on by 1 ms (start + 11); a
    // second read with no step adds nothing.
    SetVirtualTime(SysTimeMs() - 500);  // the platform clock steps back
    EXPECT_EQ(GameMillisecs(), start + 11);
    EXPECT_EQ(GameMillisecs(), start + 11);  // no step: no change
}

// After about 24.8 days of uptime the Int game time wraps; the sums wrap with it, without overflowing.
TEST_F(GameClockTest, TheClockAndItsTimersWrapAtTheEndOfTheIntRange) {
    const int before = GameMillisecs();
    // clockNowMS is game time: INT32_MAX - 5 plus 10 wraps to INT32_MIN + 4.
    clockNowMS = INT32_MAX - 5;
    Run(10);
    EXPECT_EQ(GameMillisecs(), INT32_MIN + 4);
    clockNowMS = INT32_MAX - 5;
    // A 100 ms timer started at INT32_MAX - 5 expires at INT32_MIN + 94; the throttle's expiry
    // wraps the same way.
    auto timer = CreateTimer1(100, 0, 1);
    timer->Start(0);
    EXPECT_EQ(timer->expireMS, INT32_MIN + 94);
    EXPECT_EQ(Throttle("WRAP", 100), 1);
    EXPECT_EQ(throttleMap["WRAP"]->expireMS, INT32_MIN + 94);
    clockNowMS = before;
}

// 60/1000 as a float lies just below 0.06, and the frame gate depends on this.
TEST_F(GameClockTest, FramesPerMsIsTheFloatJustBelowSixHundredths) {
    EXPECT_EQ(framesPerMS, 60.0f / 1000.0f);
    EXPECT_LT(double(framesPerMS), 0.06);
}

TEST_F(GameClockTest, NewTimerIsOff) {
    auto t = CreateTimer1(500, 0, 1);
    EXPECT_EQ(t->isOn(), 0);
    EXPECT_EQ(t->isTriggered(), 0);
    EXPECT_EQ(t->Progress(), 0.0f);
    EXPECT_EQ(t->ElapsedMS(), 0);
    EXPECT_EQ(t->context, "MAIN");
}

TEST_F(GameClockTest, StartUsesDurationUnlessGivenMore) {
    auto t = CreateTimer1(300, 0, 1);
    for (int ms : {0, -5}) {
        t->Start(ms);
        EXPECT_EQ(t->currentDuration, 300);
    }
    t->Start(700);
    EXPECT_EQ(t->currentDuration, 700);
    EXPECT_EQ(t->duration, 300);
}

// The frame gate: a run of n ms needs one frame fewer than the exact product when that is whole.
TEST_F(GameClockTest, FrameGateNeedsItsShareOfFrames) {
    struct Case {
        int ms, frames;
    };
    // Matches truncating ms times framesPerMS: 1000 gives just under 60, so 59; 300 gives 17; 16
    // gives 0.96, so 0.
    for (Case c : {Case{1000, 59}, Case{500, 29}, Case{300, 17}, Case{100, 5}, Case{16, 0}}) {
        frameCount = 100;
        auto t = CreateTimer1(c.ms, 0, 1);
        t->Start(0);
        EXPECT_EQ(t->endFrame, 100 + c.frames) << c.ms;
    }
}

TEST_F(GameClockTest, OneShotWaitsForTimeAndFrames) {
    frameCount = 100;
    // Started at frame 100, a 1000 ms timer ends at frame 159.
    auto t = CreateStartedTimer(1000, 0, 1);
    Run(1000);
    frameCount = 158;
    EXPECT_EQ(t->isTriggered(), 0);  // time is up, frames are not
    frameCount = 159;
    EXPECT_EQ(t->isTriggered(), 1);
    EXPECT_EQ(t->isOn(), 0);
    EXPECT_EQ(t->Progress(), 0.0f);
    EXPECT_EQ(t->isTriggered(), 0);  // fires once
}

TEST_F(GameClockTest, WaitForTriggerStaysOnPastExpiry) {
    // The second argument set to 1 keeps the timer on past its expiry, with progress held at 1,
    // until isTriggered is read.
    auto t = CreateStartedTimer(200, 1, 1);
    Run(500);
    EXPECT_EQ(t->isOn(), 1);
    EXPECT_EQ(t->Progress(), 1.0f);
    frameCount = 1000;
    EXPECT_EQ(t->isTriggered(), 1);
    EXPECT_EQ(t->isOn(), 0);
}

// A loop read 350 ms into a 100 ms period fires once, and its next expiry stays on the period grid
// at start + 400 rather than 350 + 100.
TEST_F(GameClockTest, LateLoopFiresOnceAndKeepsItsPhase) {
    auto t = CreateTimer1(100, 0, 1);
    t->Loop(0);
    int start = t->startMS;
    Run(350);
    frameCount = 1000;
    EXPECT_EQ(t->isTriggered(), 1);
    EXPECT_EQ(t->isTriggered(), 0);
    EXPECT_EQ(t->expireMS, start + 400);  // 50 ms after the late call
}

// Loop's own length serves for the first period only; later periods use the 200 ms duration.
TEST_F(GameClockTest, LoopGivenALengthRunsItOnceThenTheDuration) {
    auto t = CreateTimer1(200, 0, 1);
    t->Loop(700);
    frameCount = 1000;
    Run(699);
    EXPECT_EQ(t->isTriggered(), 0);
    Run(1);
    EXPECT_EQ(t->isTriggered(), 1);
    EXPECT_EQ(t->currentDuration, 200);
    Run(200);
    frameCount = 2000;
    EXPECT_EQ(t->isTriggered(), 1);
}

// Pausing adds the paused span to expireMS only; startMS and endFrame stay, so 2250 ms elapsed
// over 1000 caps progress at 1.
TEST_F(GameClockTest, PauseMovesOnlyTheExpiry) {
    auto t = CreateStartedTimer(1000, 0, 1);
    int start = t->startMS, expire = t->expireMS, endFrame = t->endFrame;
    Run(250);
    float before = t->Progress();
    PauseAllTimers();
    Run(2000);
    EXPECT_EQ(t->Progress(), before);  // frozen while paused
    frameCount = 5000;
    EXPECT_EQ(t->isTriggered(), 0);  // a paused timer never fires
    ResumeAllTimers();
    EXPECT_EQ(t->expireMS, expire + 2000);
    EXPECT_EQ(t->startMS, start);
    EXPECT_EQ(t->endFrame, endFrame);
    EXPECT_FLOAT_EQ(t->Progress(), 1.0f);  // elapsed counts from the unmoved start, capped at 1
}

// Running timers stay out of the registry, so PauseAllTimers and DelayAllTimers never touch them.
TEST_F(GameClockTest, RunningTimersAreNotRegistered) {
    auto registered = CreateStartedTimer(100, 0, 1);
    auto running = CreateRunningTimer(100, 0, 1);
    EXPECT_EQ(timerRegistry.Count(), 1u);
    int expire = running->expireMS;
    PauseAllTimers();
    DelayAllTimers(50);
    EXPECT_EQ(running->pauseMS, 0);
    EXPECT_EQ(running->expireMS, expire);
    EXPECT_GT(registered->pauseMS, 0);
}

// Removal keeps the remaining timers in their original order.
TEST_F(GameClockTest, RemoveTimersByContextDropsOnlyThatTag) {
    CreateTimer1(1, 0, 1);
    for (int i = 0; i < 3; ++i) CreateContextTimer("TGAME", 1, 0, 1);
    CreateContextTimer("TMINIGAME", 1, 0, 1);
    CreateContextTimer("TGAME", 1, 0, 1);
    RemoveTimersByContext("TGAME");
    std::vector<std::string> left;
    timerRegistry.ForEach([&](const std::shared_ptr<TTimer1>& t) { left.push_back(t->context); });
    EXPECT_EQ(left, (std::vector<std::string>{"MAIN", "TMINIGAME"}));
}

// Four steps over 1000 ms are 250 ms each; at 375 ms one step is done and the second is half run.
// With zero steps both values are 0.
TEST_F(GameClockTest, StepsDivideTheRun) {
    auto t = CreateStartedTimer(1000, 0, 4);
    Run(375);
    EXPECT_EQ(t->Steps(), 1);
    EXPECT_NEAR(t->StepProgress(), 0.5f, 1e-4);
    auto none = CreateStartedTimer(1000, 0, 0);
    EXPECT_EQ(none->StepProgress(), 0.0f);
    EXPECT_EQ(none->Steps(), 0);
}

// Throttle returns 1 on a key's first call and again only when more than the period has passed
// since it last fired; calls in between do not restart the wait.
TEST_F(GameClockTest, ThrottleFiresThenWaitsWithoutRearming) {
    EXPECT_EQ(Throttle("MENU_BUTTON", 300), 1);
    Run(150);
    EXPECT_EQ(Throttle("MENU_BUTTON", 300), 0);
    Run(150);
    EXPECT_EQ(Throttle("MENU_BUTTON", 300), 0);  // exactly 300 ms is not more than 300
    Run(1);
    EXPECT_EQ(Throttle("MENU_BUTTON", 300), 1);
    EXPECT_EQ(Throttle("SKIP", 500), 1);  // keys are independent
}

}  // namespace
