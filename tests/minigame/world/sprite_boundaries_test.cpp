/*
 * Exercises sprites spawned from the SpriteWorld configuration, whose boundary ranges are 0 to 540
 * on x and 0 to 420 on y. The tests cover boundary effects at each edge, ranges set relative to
 * the spawn point or the player, animation, stepped rotation and the choice of image. A test sets
 * the configuration, spawns a sprite, moves it with UpdatePosition or Update, and then calls
 * CheckBoundaries. CheckBoundaries returns a list only when the owner must handle the effects.
 * Frame and rotation steps come from moving the virtual clock 16 ms ahead of each update, and a
 * configuration fault surfaces as std::runtime_error with a fixed message.
 */
#include <set>
#include <stdexcept>

#include "foundation/deck.hpp"
#include "minigame/config/const_map.hpp"
#include "sprite_fixture.hpp"

namespace {

struct EdgeCase {
    const char* name;
    bool onX;
    float start, step;  // position on the axis and the step that crosses the edge
    const char* effects;
    float want;         // position after the boundary check
    bool returned;      // the list is handed back to the owner
};

TEST_F(SpriteWorld, BoundaryEffectsAtEachEdge) {
    // Wrap moves the sprite by the width of the range, so 535 + 10 = 545 becomes 5 and 5 - 8 = -3
    // becomes 537. Halt and bounce clamp the sprite to the edge, 540 or 0, and bounce also
    // reverses its speed. DELETE_SELF leaves the sprite where it went (545 or -3) and returns the
    // list.
    const EdgeCase cases[] = {
        {"wrap right", true, 535, 10, "WRAP", 5, false},
        {"wrap left", true, 5, -8, "WRAP", 537, false},
        {"halt right", true, 535, 10, "HALT", 540, false},
        {"halt top", false, 5, -8, "HALT", 0, false},
        {"wrap bottom", false, 415, 10, "WRAP", 5, false},
        {"bounce left", true, 5, -8, "BOUNCE", 0, false},
        {"bounce bottom", false, 415, 10, "BOUNCE", 420, false},
        {"reported right", true, 535, 10, "DELETE_SELF", 545, true},
        {"reported top", false, 5, -8, "DELETE_SELF", -3, true},
    };
    for (const auto& c : cases) {
        // Only the tested axis carries the effect; the other axis gets a NONE list and a position
        // of 200, inside its range, so it does nothing.
        config->boundaryXEffects = Effects({c.onX ? c.effects : "NONE"});
        config->boundaryYEffects = Effects({c.onX ? "NONE" : c.effects});
        auto s = Spawn(c.onX ? c.start : 200, c.onX ? 200 : c.start);
        (c.onX ? s->speedX : s->speedY) = c.step;
        // This is one step of the speed, so before the check the position is start plus step.
        s->UpdatePosition(1, 0);
        TEffectListPtr back = s->CheckBoundaries();
        EXPECT_FLOAT_EQ(c.onX ? s->x : s->y, c.want) << c.name;
        EXPECT_EQ(back != nullptr, c.returned) << c.name;
        if (std::string(c.effects) == "BOUNCE") {
            EXPECT_FLOAT_EQ(c.onX ? s->speedX : s->speedY, -c.step) << c.name;
        }
    }
}

// 538 + 4 = 542 is clamped to 540 and MOVE_Y drops the sprite 20, to 120. The bounce turns the
// angle to 270 and marks the next angle update to be skipped, and the call returns nothing.
TEST_F(SpriteWorld, BounceWithMoveYDropsAndReverses) {
    config->boundaryXEffects = Effects({"BOUNCE", "MOVE_Y(20)"});
    auto s = Spawn(538, 100);
    s->speedX = 4;
    s->UpdatePosition(1, 0);
    EXPECT_EQ(s->CheckBoundaries(), nullptr);
    EXPECT_FLOAT_EQ(s->x, 540);
    EXPECT_FLOAT_EQ(s->y, 120);
    EXPECT_EQ(s->skipNextUpdateAngle, 1);
    EXPECT_NEAR(s->angle, 270, 1e-3);
}

// 2 - 4 = -2 is clamped to 0 on the left edge, the sprite drops by the argument, 100 + 12 = 112,
// and speedX turns from -4 to 4.
TEST_F(SpriteWorld, CentipedeBounceDropsTheSpriteByTheStep) {
    config->boundaryXEffects = Effects({"BOUNCE_CENTIPEDE(12)"});
    auto s = Spawn(2, 100);
    s->speedX = -4;
    s->UpdatePosition(1, 0);
    s->CheckBoundaries();
    EXPECT_FLOAT_EQ(s->x, 0);
    EXPECT_FLOAT_EQ(s->y, 112);
    EXPECT_FLOAT_EQ(s->speedX, 4);
}

// At speed 10 and angle 90 the sprite moves right 10 a frame, from -30 to -20, with no halt. After
// three more frames it stands at 10, inside the range, with enteredBoundaryX set. With
// doBoundSpawnX the check applies at once and clamps -30 to 0.
TEST_F(SpriteWorld, OutsideAtSpawnIsFreeUntilItEntersUnlessBoundSpawn) {
    config->boundaryXEffects = Effects({"HALT"});
    auto s = Spawn(-30, 100);
    s->speed = 10;
    s->angle = 90;
    Frames(*s, 1);
    EXPECT_FLOAT_EQ(s->x, -20) << "not halted before it was inside";
    Frames(*s, 3);
    EXPECT_EQ(s->enteredBoundaryX, 1);
    config->doBoundSpawnX = 1;
    auto forced = Spawn(-30, 100);
    forced->CheckBoundaries();
    EXPECT_FLOAT_EQ(forced->x, 0);
}

// 538 + 5 = 543 and 418 + 5 = 423 both leave their ranges. Only the X list comes back, and the
// halt on Y is not applied in the same call.
TEST_F(SpriteWorld, LeavingBothRangesReturnsXAndLeavesYForTheNextFrame) {
    config->boundaryXEffects = Effects({"DELETE_SELF"});
    config->boundaryYEffects = Effects({"HALT"});
    auto s = Spawn(538, 418);
    s->speedX = 5;
    s->speedY = 5;
    s->UpdatePosition(1, 0);
    EXPECT_EQ(s->CheckBoundaries(), config->boundaryXEffects);
    EXPECT_FLOAT_EQ(s->y, 423) << "Y waits a frame";
}

// A spawn range is offset by the spawn position, so -10..10 about x 100 gives 90..110. A player
// range and the given y are both offset from the player, so 20 from the player's y of 200 gives
// 220 and a range of 200..250.
TEST_F(SpriteWorld, BoundaryOriginsBySpawnAndPlayer) {
    config->boundaryXType = BOUNDARY_RANGE_SPAWN;
    config->boundaryRangeX = CreateRange(-10, 10);
    auto s = Spawn(100, 100);
    EXPECT_FLOAT_EQ(s->boundaryRangeX->GetMin(), 90);
    EXPECT_FLOAT_EQ(s->boundaryRangeX->GetMax(), 110);
    auto player = Spawn(300, 200);
    level.playerSprite = player.get();
    config->boundaryYType = BOUNDARY_RANGE_PLAYER;
    config->boundaryRangeY = CreateRange(0, 50);
    auto p = Spawn(100, 20);
    EXPECT_FLOAT_EQ(p->y, 220) << "the given y is an offset from the player";
    EXPECT_FLOAT_EQ(p->boundaryRangeY->GetMin(), 200);
    EXPECT_FLOAT_EQ(p->boundaryRangeY->GetMax(), 250);
}

// Animation frames on the virtual clock, one update a frame.
std::vector<int> FramesSeen(SpriteWorld&, TSprite1& s, int updates, int control = -1) {
    std::vector<int> seen;
    for (int i = 0; i < updates; ++i) {
        AdvanceVirtualClock(16);
        s.Update(control);
        seen.push_back(s.frame);
    }
    return seen;
}

TEST_F(SpriteWorld, AnimationModes) {
    auto strip = Mask({"##", "##"}, 3);
    config->images = std::make_shared<TImageList>(TImageList{strip});
    config->animSpeedMS = 20;  // strictly later: every second 16 ms frame
    config->animType = ANIMATION_TYPE_CONSTANT;
    auto s = Spawn(100, 100);
    // The strip holds three frames; a frame advances on every second update and wraps from 2 back
    // to 0.
    EXPECT_EQ(FramesSeen(*this, *s, 6), (std::vector<int>{0, 1, 1, 2, 2, 0}));
    // MOVE advances only while the sprite moves. A standing sprite stays on frame 0, while the
    // walker (speed 1, angle 90) steps like CONSTANT.
    config->animType = ANIMATION_TYPE_MOVE;
    auto still = Spawn(100, 100);
    EXPECT_EQ(FramesSeen(*this, *still, 6), (std::vector<int>(6, 0))) << "a standing MOVE sprite keeps its frame";
    auto walker = Spawn(100, 100);
    walker->speed = 1;
    walker->angle = 90;
    EXPECT_EQ(FramesSeen(*this, *walker, 4), (std::vector<int>{0, 1, 1, 2}));
    config->animType = ANIMATION_TYPE_NONE;
    auto none = Spawn(100, 100);
    EXPECT_EQ(FramesSeen(*this, *none, 4), (std::vector<int>(4, 0)));
}

TEST_F(SpriteWorld, AnimationFollowsABackgroundAndATooHighLayerIsFatal) {
    auto strip = Mask({"##", "##"}, 3);
    config->images = std::make_shared<TImageList>(TImageList{strip});
    config->animType = ANIMATION_TYPE_CONSTANT;
    // With animWithBkg 0 the sprite follows the first layer's frame, 7, which lies past the
    // three-frame strip and is held at 2. With 1 it asks for a second layer that the one-layer
    // list lacks, and UpdateAnimation throws.
    config->animWithBkg = 0;
    auto layer = std::make_shared<TBackground>();
    layer->frame = 7;
    level.lBackgrounds.AddLast(layer);
    auto s = Spawn(100, 100);
    s->UpdateAnimation();
    EXPECT_EQ(s->frame, 2) << "limited to the last frame";
    config->animWithBkg = 1;
    EXPECT_THROW(
        {
            try {
                s->UpdateAnimation();
            } catch (const std::runtime_error& e) {
                EXPECT_STREQ(e.what(), "ANIMATE_WITH_BACKGROUND too high");
                throw;
            }
        },
        std::runtime_error);
}

// With 9 rotation frames each step is 360 / 8 = 45 degrees, and frame 8 is the full turn. Each 16
// ms update is longer than the 10 ms speed, so the frame steps once per update. Clockwise wraps
// from 8 to 1, counterclockwise from 0 to 7, and ping-pong holds each end for one extra update
// before it turns.
TEST_F(SpriteWorld, SteppedRotationSequences) {
    struct Case {
        int type;
        std::vector<int> want;
    } cases[] = {
        {ROTATION_TYPE_CLOCKWISE, {1, 2, 3, 4, 5, 6, 7, 8, 1, 2}},
        {ROTATION_TYPE_COUNTERCLOCKWISE, {7, 6, 5, 4, 3, 2, 1, 0, 7, 6}},
        {ROTATION_TYPE_PING_PONG, {1, 2, 3, 4, 5, 6, 7, 8, 8, 7, 6, 5, 4, 3, 2, 1, 0, 0, 1}},
    };
    for (const auto& c : cases) {
        config->rotationType = c.type;
        config->rotationFrames = 9;
        config->rotationSpeedMS = 10;
        auto s = Spawn(100, 100);
        std::vector<int> seen;
        for (size_t i = 0; i < c.want.size(); ++i) {
            AdvanceVirtualClock(16);
            s->UpdateRotation();
            seen.push_back(s->rotationFrame);
        }
        EXPECT_EQ(seen, c.want) << c.type;
        // rotationAngle is the last frame times 45, e.g. frame 2 gives 90.
        EXPECT_FLOAT_EQ(s->rotationAngle, float(c.want.back() * 45));
    }
}

TEST_F(SpriteWorld, ImagesComeFromADeckAndNoImagesIsFatal) {
    auto a = Mask({"#"}), b = Mask({"#"}), c = Mask({"#"});
    config->images = std::make_shared<TImageList>(TImageList{a, b, c});
    std::set<TImage*> seen;
    // Three spawns from three images use all three before any repeats.
    for (int i = 0; i < 3; ++i) seen.insert(Spawn(0, 0)->image.get());
    EXPECT_EQ(seen.size(), 3u) << "no repeat until every image was used";
    // An empty image list makes the spawn throw, and the message names the sprite's id.
    config->images = std::make_shared<TImageList>();
    try {
        Spawn(0, 0);
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Sprite 0-ACTOR-0 has no images");
    }
}

}  // namespace
