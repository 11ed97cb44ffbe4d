// What a rule-based player knows of its own keys: how late they act, learned from what the hero
// does, which of them are still on their way, and that a new run starts with none of it.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <new>

#include "foundation/frame.hpp"
#include "minigame/world/level.hpp"
#include "players/games/own_keys.hpp"

using players::TOwnKeys;

namespace {

// A hero that answers the arrows `lag` + 1 looks after they are pressed (the push pressed on one
// frame shows on the look `lag` + 1 frames on), coming to rest between bursts, and a player that
// presses right, then left, in bursts of ten frames two thirds of a second apart, looking every frame.
class THeroAnswersLate {
public:
    THeroAnswersLate(TOwnKeys& own, int lag) : own(own), lag(lag) {}
    // One frame learned by the pushes seen.
    void PushFrame(const TLevel& level) {
        own.SeePush(level, Seen());
        Press();
    }
    // One frame learned by the start of the hero at rest.
    void StartFrame(const TLevel& level) {
        if (Seen() != 0) moving = true;
        own.See(level, !moving);
        Press();
    }

private:
    int Seen() const { return answered.size() > size_t(lag) ? answered.front() : 0; }
    void Press() {
        if (answered.size() > size_t(lag)) answered.pop_front();
        const int phase = frame++ % 120;
        if (phase == 50 || phase == 110) moving = false;
        TKeys keys;
        keys.right = phase < 10, keys.left = phase >= 60 && phase < 70;
        answered.push_back(keys.right - keys.left);
        own.Press(keys, keys.right || keys.left);
        ++frameCount;
    }
    TOwnKeys& own;
    int lag, frame = 0;
    bool moving = false;
    std::deque<int> answered;
};

struct TFrameCountKept {
    int kept = frameCount;
    ~TFrameCountKept() { frameCount = kept; }
};

TEST(OwnKeys, LearnsTheLagFromThePushesSeenOrFromAStart) {
    const TFrameCountKept kept;
    for (int lag : {0, 6, 15, 22}) {
        const auto level = std::make_shared<TLevel>();
        TOwnKeys byPushes, byStart;
        THeroAnswersLate pushed(byPushes, lag), started(byStart, lag);
        // (one after the other: each looks on every frame)
        for (int f = 0; f < 300; ++f) pushed.PushFrame(*level);
        for (int f = 0; f < 300; ++f) started.StartFrame(*level);
        EXPECT_EQ(byPushes.Lag(), lag) << "pushes";
        EXPECT_EQ(byStart.Lag(), lag) << "start";
        ASSERT_EQ(byPushes.ToAct().size(), size_t(lag));
        // The keys yet to act are the last ones pressed, the oldest first.
        if (lag > 0) {
            EXPECT_EQ(byPushes.ToAct().back().right, byPushes.Last().right);
        }
    }
}

// Each player keeps its record in a function static across the runs of a process: what it learned
// in one run must not steer the next, even when the next run's level is made where the last one was.
TEST(OwnKeys, ANewRunStartsAfresh) {
    const TFrameCountKept kept;
    alignas(TLevel) unsigned char place[sizeof(TLevel)];
    auto levelAt = [&] { return std::shared_ptr<TLevel>(new (place) TLevel, [](TLevel* l) { l->~TLevel(); }); };
    enum TNext { kSameLevel, kFramesGap, kNewLevelSameAddress, kOtherLevel };
    for (TNext next : {kSameLevel, kFramesGap, kNewLevelSameAddress, kOtherLevel}) {
        SCOPED_TRACE(int(next));
        TOwnKeys own;
        std::shared_ptr<TLevel> level = levelAt();
        THeroAnswersLate hero(own, 6);
        for (int f = 0; f < 200; ++f) hero.PushFrame(*level);
        ASSERT_EQ(own.Lag(), 6);
        if (next == kFramesGap) frameCount += 100;
        std::shared_ptr<TLevel> other;
        if (next == kNewLevelSameAddress) level.reset(), level = levelAt();
        if (next == kOtherLevel) other = std::make_shared<TLevel>();
        own.SeePush(next == kOtherLevel ? *other : *level, 0);
        const bool afresh = next != kSameLevel;
        EXPECT_EQ(own.Lag(), afresh ? TOwnKeys::kReaction : 6);
        EXPECT_EQ(own.ToAct().empty(), afresh);
    }
}

// A boss run goes on from one level of its game to the next through a scene, and the keys pressed
// before it land after it: the hero moving on them the frame after the first press of the new level
// must not teach that keys land at once, and the lag learned before still holds. A new run, its
// frames counted from the start again, still times its first press.
TEST(OwnKeys, AHeroMovingOnKeysFromBeforeASceneTeachesNoLag) {
    const TFrameCountKept kept;
    int marker = 0;
    TMiniGame* const game = reinterpret_cast<TMiniGame*>(&marker);  // (only told apart, never used)
    auto levelOf = [&] {
        auto level = std::make_shared<TLevel>();
        level->minigame = game;
        return level;
    };
    auto level = levelOf();
    TOwnKeys own;
    // At rest for `rest` frames, then a start answering the first press `lag` frames late.
    auto start = [&](int rest, int lag) {
        for (int f = 0; f < rest; ++f, ++frameCount) own.See(*level, true), own.Press({}, false);
        TKeys right;
        right.right = true;
        for (int f = 0; f <= lag + 1; ++f, ++frameCount) own.See(*level, f <= lag), own.Press(right, true);
    };
    frameCount = 1000;
    start(40, 8);
    ASSERT_EQ(own.Lag(), 8);
    level = levelOf();
    frameCount += 150;
    start(0, 0);
    EXPECT_EQ(own.Lag(), 8);
    frameCount = 0;
    start(40, 3);
    EXPECT_EQ(own.Lag(), 3);
}

}  // namespace
