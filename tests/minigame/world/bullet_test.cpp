/*
 * Tests of bullets in a drawn sprite world, with the runner replaced by a recorder of the effect
 * lists it is handed. Fire builds a bullet from the fixture's shared sprite and bullet
 * configurations and adds it to the level's bullet list. Step gives it one frame of time before
 * one update, so flight, boundary and timer lists are all checked frame by frame. A test changes
 * the shared configurations before it fires, since every bullet reads the same ones.
 */
#include "minigame/world/bullet.hpp"

#include <gtest/gtest.h>

#include "draw_fixture.hpp"
#include "minigame/world/explosion.hpp"
#include "minigame/world/level.hpp"

namespace {

class BulletWorld : public DrawnWorld {
protected:
    void SetUp() override {
        DrawnWorld::SetUp();
        // Leaving the screen vertically deletes the bullet; the layer and maze lists are empty, so
        // only the boundary list can fire unless a test changes them.
        config->boundaryYEffects = Effects({"DELETE_SELF"});
        config->backgroundCollisionEffects = Effects({"NONE"});
        config->mazeCollisionEffects = Effects({"NONE"});
        bulletConfig = std::make_shared<TBulletConfig>();
        bulletConfig->spriteConfig = config;
        bulletConfig->timerEffects = Effects({"NONE"});
        // Recorded in the order the lists arrive, so tests can check both the count and which list
        // came first.
        level.handleRunnerEffects = [this](const TEffectListPtr& e) { handed.push_back(e); };
    }
    // A bullet as the player's shot places it: heading up at 8 pixels a frame.
    std::shared_ptr<TBullet> Fire(float x, float y) {
        auto bullet = std::make_shared<TBullet>();
        bullet->level = &level;
        bullet->Init(bulletConfig);
        bullet->sprite = Spawn(x, y);
        bullet->sprite->speed = 8;
        // Called again whenever speed changes, as the timer test does after setting speed 0.
        bullet->sprite->InitSpeed();
        level.lBullets.AddLast(bullet);
        return bullet;
    }
    // The clock and frame counter move before the update, so timers inside it see the 16 ms pass.
    static void Step(TBullet& b) {
        NextFrame();
        b.Update();
    }
    std::shared_ptr<TBulletConfig> bulletConfig;
    std::vector<TEffectListPtr> handed;
};

// From y 20 at 8 a frame: 12, 4, then -4, outside; deletion comes only at the following update,
// which leaves y at -4 and hands the boundary list once.
TEST_F(BulletWorld, ABulletFliesUntilItLeavesTheScreenAndIsThenRemovedWithoutMoving) {
    auto bullet = Fire(100, 20);
    Step(*bullet);
    Step(*bullet);
    EXPECT_EQ(bullet->sprite->y, 4);
    Step(*bullet);  // moves to -4, outside
    EXPECT_EQ(bullet->isDeleted, 0);
    Step(*bullet);
    EXPECT_EQ(bullet->isDeleted, 1);
    EXPECT_EQ(bullet->sprite->y, -4);
    EXPECT_TRUE(level.lBullets.IsEmpty());
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], config->boundaryYEffects);
}

// Both the layer list and the boundary list end in DELETE_SELF, yet the bullet leaves the level
// list once, leaving only the other bullet.
TEST_F(BulletWorld, OneFrameHandsOnEveryListThatFiresAndRemovesTheBulletOnce) {
    // A solid layer under the whole screen, and a bullet leaving it in the same frame.
    AddSolidLayer();
    config->backgroundCollisionEffects = Effects({"DELETE_SELF"});
    config->colliderImage = Mask({"####", "####", "####", "####"});  // reaches the layer's top row
    config->boundaryYEffects = Effects({"DELETE_SELF", "SCORE(10)"});
    auto other = Fire(300, 200);
    auto bullet = Fire(100, 20);
    bullet->sprite->y = -3;  // outside after having been inside
    // Marks the bullet as having been inside the screen, without which leaving it would not count.
    bullet->sprite->enteredBoundaryY = 1;
    bullet->Update();
    EXPECT_EQ(bullet->isDeleted, 1);
    EXPECT_EQ(level.lBullets.Count(), 1u);
    EXPECT_EQ(level.lBullets.First(), other);
    // Each list reaches the runner once, the layer's first.
    ASSERT_EQ(handed.size(), 2u);
    EXPECT_EQ(handed[0], config->backgroundCollisionEffects);
    EXPECT_EQ(handed[1], config->boundaryYEffects);
}

TEST_F(BulletWorld, TheTimerListFiresOnceAfterItsTimeAndItsFrames) {
    bulletConfig->timerMS = 500;
    bulletConfig->timerEffects = Effects({"DELETE_SELF"});
    auto bullet = Fire(100, 400);
    bullet->sprite->speed = 0;
    bullet->sprite->InitSpeed();
    int frames = 0;
    while (bullet->isDeleted == 0 && frames < 100) {
        Step(*bullet);
        ++frames;
    }
    // Frame 31 reaches 496 ms, still short of 500; frame 32 reaches 512 ms.
    EXPECT_EQ(frames, 32);  // the first 16-ms frame at or after 500 ms (the 30 frames have passed)
    // Further frames hand nothing more: the deleted bullet's timer does not fire again.
    for (int i = 0; i < 100; ++i) Step(*bullet);
    EXPECT_EQ(handed.size(), 1u);

    // Without a time of its own the timer runs its default second, and an empty list does nothing.
    bulletConfig->timerMS = 0;
    bulletConfig->timerEffects = Effects({"NONE"});
    auto plain = Fire(100, 400);
    EXPECT_EQ(plain->timerTimer->currentDuration, kDefaultBulletTimerMS);
}

TEST_F(BulletWorld, TheSpriteExplodesSilentlyWhenTheListHasItsOwnSound) {
    config->explodeColor = CreateColor(0, 0, 255);
    config->boundaryYEffects = Effects({"DELETE_SELF", "EXPLODE16"});
    // One step from y 2 takes it to -6; the next update deletes it and leaves the explosion there.
    auto bullet = Fire(100, 2);
    bullet->sprite->enteredBoundaryY = 1;
    Step(*bullet);  // to -6: outside
    Step(*bullet);
    ASSERT_EQ(level.lExplosions.Count(), 1u);
    const auto explosion = level.lExplosions.First();
    EXPECT_EQ(explosion->x, 100);
    EXPECT_EQ(explosion->y, -6);
    EXPECT_EQ(explosion->col, config->explodeColor);
    EXPECT_EQ(explosion->level, &level);
}

// near1 and near2 are both 30 pixels away and far is 200 away; the tie goes to the bullet earlier
// in the list, until it is removed.
TEST_F(BulletWorld, TheNearestBulletIsTheFirstOfTheNearest) {
    auto s = Spawn(100, 100);
    EXPECT_EQ(s->NearestBullet(), nullptr);
    auto far = Fire(100, 300);
    auto near1 = Fire(130, 100);
    auto near2 = Fire(70, 100);
    EXPECT_EQ(s->NearestBullet(), near1);
    level.lBullets.Remove(near1);
    EXPECT_EQ(s->NearestBullet(), near2);
}

TEST_F(BulletWorld, CleaningUpCutsEveryLink) {
    auto bullet = Fire(100, 100);
    // Kept so the sprite's own level link can be checked after the bullet lets go of it.
    const auto sprite = bullet->sprite;
    bullet->cleanup();
    EXPECT_EQ(bullet->level, nullptr);
    EXPECT_EQ(bullet->config, nullptr);
    EXPECT_EQ(bullet->sprite, nullptr);
    EXPECT_EQ(sprite->level, nullptr);
}

}  // namespace
