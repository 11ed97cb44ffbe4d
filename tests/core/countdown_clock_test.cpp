/*
 * Tests TClock on a virtual clock. Init sets the starting seconds from the play mode and the
 * profile's time handicap, and each Update takes off one second for each second that has passed,
 * then rebuilds the "m:ss" text. Over the last seconds the clock plays clicks and then a single
 * warning at zero, through a sound hook the fixture records. TimePenalty lowers the time without
 * going below zero, and the text only catches up at the next Update.
 */
#include "core/countdown_clock.hpp"

#include <gtest/gtest.h>

#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/frame.hpp"
#include "platform/clock.hpp"

namespace {

class CountdownTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Puts the virtual clock at a known time and sets clockLastMS from it, so the clock's
        // first tick is measured from this point.
        UseVirtualClock(true);
        SetVirtualTime(200000);
        clockLastMS = SysTimeMs();
        SetFrameRate(60);
        frameCount = 0;
        // Empties the registry so that Init's own timer is the only one counted.
        timerRegistry.Clear();
        AdvanceVirtualClock(5);
        InitHandicapTables();
        profile = std::make_shared<TProfile>();
        sndCommonLastlife = std::make_shared<TSound>();
        sndCommonClick = std::make_shared<TSound>();
        // Saves each sound by name, with "?" for any sound that is not one of these two, together
        // with its volume, pan and rate, so tests can check both the order and the level of the
        // sounds.
        SetClockSoundPlayerForTests([this](const TSoundPtr& sound, float volume, float pan, float rate) {
            played.push_back(sound == sndCommonLastlife ? "lastlife" : sound == sndCommonClick ? "click" : "?");
            volumes.push_back({volume, pan, rate});
        });
    }
    void TearDown() override { SetClockSoundPlayerForTests(nullptr); }

    // One second of 60 Hz frames, then one Update.
    void Second(TClock& clock) {
        // Moves virtual time and frameCount forward together, keeping them the same second apart
        // at 60 Hz.
        AdvanceVirtualClock(1000);
        frameCount += 60;
        clock.Update();
    }

    std::vector<std::string> played;
    std::vector<std::array<float, 3>> volumes;
};

TEST_F(CountdownTest, StartTimeByPlayModeAndTimeLimit) {
    struct Case { int mode, handicap, secs; const char* text; };
    // Arcade and mystery play start from 720 seconds plus the handicap's extra minutes: level 0
    // gives 840, level 4 gives 600. One-dollar play gives 240 at any level. The unknown level 9
    // also gives 720.
    for (Case c : {Case{PLAYMODE_ARCADE, 0, 840, "14:00"}, Case{PLAYMODE_ARCADE, 2, 720, "12:00"},
                   Case{PLAYMODE_MYSTERY, 3, 660, "11:00"}, Case{PLAYMODE_ARCADE, 4, 600, "10:00"},
                   Case{PLAYMODE_1DOLLAR, 0, 240, "4:00"}, Case{PLAYMODE_1DOLLAR, 4, 240, "4:00"},
                   Case{PLAYMODE_ARCADE, 9, 720, "12:00"}}) {
        profile->timeHandicap = c.handicap;
        TClock clock;
        clock.Init(c.mode);
        EXPECT_EQ(clock.numSecsLeft, c.secs) << c.handicap;
        EXPECT_EQ(clock.text, c.text);
        EXPECT_EQ(clock.playMode, c.mode);
        // Init files its timer under "TGAME", which is what RemoveTimersByContext removes.
        EXPECT_EQ(clock.clockTimer->context, "TGAME");
    }
    EXPECT_TRUE(played.empty());
}

TEST_F(CountdownTest, TextShowsUnpaddedMinutesAndTwoDigitSeconds) {
    TClock clock;
    // Update on a clock without Init just reformats numSecsLeft: 545 seconds gives "9:05".
    for (auto [secs, text] : {std::pair{605, "10:05"}, {59, "0:59"}, {0, "0:00"}, {545, "9:05"}}) {
        clock.numSecsLeft = secs;
        clock.Update();
        EXPECT_EQ(clock.text, text);
    }
}

TEST_F(CountdownTest, TicksOncePerSecondHoweverOftenUpdated) {
    TClock clock;
    clock.Init(PLAYMODE_ARCADE);
    for (int i = 0; i < 3; ++i) Second(clock);
    clock.Update();
    clock.Update();
    // Three seconds take 720 down to 717. The two extra Updates come within the same second and
    // change nothing.
    EXPECT_EQ(clock.numSecsLeft, 717);
    EXPECT_EQ(clock.text, "11:57");
}

TEST_F(CountdownTest, LastSecondsClickAndZeroSoundsOnce) {
    TClock clock;
    clock.Init(PLAYMODE_ARCADE);
    clock.numSecsLeft = 21;
    Second(clock);  // to 20: silent
    EXPECT_TRUE(played.empty());
    // Clicks start at 19 and run down to 1, which makes 19 clicks. The warning at 0 replaces the
    // click, and once the clock is at zero it plays no more sounds.
    Second(clock);  // to 19: the first click
    ASSERT_EQ(played, std::vector<std::string>{"click"});
    EXPECT_EQ(volumes[0], (std::array<float, 3>{0.9f, 0, 1.5f}));
    for (int i = 0; i < 18; ++i) Second(clock);  // down to 1
    EXPECT_EQ(played.size(), 19u);
    Second(clock);  // to 0: the warning, no click
    EXPECT_EQ(played.back(), "lastlife");
    EXPECT_EQ(volumes.back(), (std::array<float, 3>{1.0f, 0, 1.0f}));
    Second(clock);
    Second(clock);
    EXPECT_EQ(played.size(), 20u);
    EXPECT_EQ(clock.numSecsLeft, 0);
    EXPECT_EQ(clock.text, "0:00");
}

TEST_F(CountdownTest, PenaltyNeverGoesBelowZeroAndZeroSoundsAtTheNextTick) {
    TClock clock;
    clock.Init(PLAYMODE_ARCADE);
    clock.numSecsLeft = 3;
    // In the expected values, 3 drops to 0 and 30 drops to 25, and the result is held at zero.
    clock.TimePenalty(1);
    EXPECT_EQ(clock.numSecsLeft, 0);
    EXPECT_EQ(clock.text, "12:00");  // the text follows at the next Update
    clock.TimePenalty(1);
    EXPECT_EQ(clock.numSecsLeft, 0);
    EXPECT_TRUE(played.empty());
    Second(clock);
    // The warning plays at the next tick even though zero was reached by a penalty and not by
    // ticking.
    EXPECT_EQ(played, std::vector<std::string>{"lastlife"});
    clock.numSecsLeft = 30;
    clock.TimePenalty(7);
    EXPECT_EQ(clock.numSecsLeft, 25);
}

TEST_F(CountdownTest, PausedOrStoppedTickStandsStill) {
    TClock clock;
    clock.Init(PLAYMODE_ARCADE);
    PauseAllTimers();
    // While timers are paused, Second changes nothing. After a Stop, it changes nothing either.
    for (int i = 0; i < 5; ++i) Second(clock);
    EXPECT_EQ(clock.numSecsLeft, 720);
    ResumeAllTimers();
    Second(clock);
    EXPECT_EQ(clock.numSecsLeft, 719);
    clock.clockTimer->Stop();
    for (int i = 0; i < 5; ++i) Second(clock);
    EXPECT_EQ(clock.numSecsLeft, 719);
}

TEST_F(CountdownTest, TimersOfTheGameAreDroppedWithTheirContext) {
    TClock clock;
    clock.Init(PLAYMODE_ARCADE);
    // Init registers exactly one timer.
    EXPECT_EQ(timerRegistry.Count(), 1u);
    RemoveTimersByContext("TGAME");
    EXPECT_EQ(timerRegistry.Count(), 0u);
}

TEST(HandicapTables, FiveLevelsFromEasyToHotShot) {
    InitHandicapTables();
    EXPECT_EQ(handicapNames[0], "EASY");
    EXPECT_EQ(handicapNames[4], "HOT-SHOT");
    // Each level shifts the time by one minute and doubles the points per second, from level 0 to
    // level 4.
    EXPECT_EQ(handicapExtraMinutes, (std::array<int, 5>{2, 1, 0, -1, -2}));
    EXPECT_EQ(handicapPointsPerSecond, (std::array<int, 5>{25, 50, 100, 200, 400}));
}

}  // namespace
