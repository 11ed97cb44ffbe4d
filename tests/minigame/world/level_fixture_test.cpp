// A level of the fixture minigame built from its configuration, updated and drawn as the runner
// does it, with a runner that records the effect lists the world hands up.
#include <gtest/gtest.h>

#include "core/profile.hpp"
#include "draw_fixture.hpp"
#include "minigame/config/minigame_config.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "platform/screen_grab.hpp"
#include "recording_runner.hpp"
#include "minigame/tiny_minigame.hpp"

namespace {

class FixtureLevel : public DrawnWorld {
protected:
    void SetUp() override {
        DrawnWorld::SetUp();
        profile = std::make_shared<TProfile>();
        MakeTinyMinigame();
        minigameConfig = std::make_shared<TMinigameConfig>();
        minigameConfig->Init("tiny", nullptr);
        runner.config = minigameConfig;
        runner.minigameID = "tiny";
        runner.hasTreasure = 1;
    }
    void TearDown() override {
        for (auto& l : levels) l->Cleanup();
        minigameConfig->Cleanup();
        DrawnWorld::TearDown();
    }
    // A level start as the runner makes it: built, populated and updated once with the player held.
    std::shared_ptr<TLevel> Start(int index) {
        auto l = std::make_shared<TLevel>();
        l->minigame = &runner;
        l->Init(minigameConfig->Level(index));
        l->SpawnInitialActors();
        l->SetTransitionSprite();
        l->freezePlayer = 1;
        l->Update();
        l->freezePlayer = 0;
        levels.push_back(l);
        return l;
    }
    static unsigned Shade(int k) { return (0x102030u + 0x101010u * unsigned(k)) & 0xFFFFFFu; }

    TScopedWorkDir work;
    std::shared_ptr<TMinigameConfig> minigameConfig;
    RecordingRunner runner;
    std::vector<std::shared_ptr<TLevel>> levels;
};

TEST_F(FixtureLevel, ALevelBuildsItsWorldFromItsConfiguration) {
    auto l = Start(0);
    EXPECT_EQ(l->scale, 3.0f);
    EXPECT_EQ(l->lBackgrounds.Count(), 1u);
    EXPECT_EQ(l->lBackgrounds.First()->level, l.get());
    ASSERT_NE(l->player, nullptr);
    EXPECT_EQ(l->transitionSprite, l->player->sprite);
    EXPECT_EQ(l->lActorClasses.Count(), 2u);
    EXPECT_EQ(ImgWidth(l->canvas), 540);
    EXPECT_EQ(ImgHeight(l->canvas), 420);
    EXPECT_TRUE(l->lBullets.IsEmpty());
    EXPECT_EQ(l->lastPlayerX, l->player->sprite->x);
    EXPECT_EQ(l->lastPLayerY, l->player->sprite->y);
}

}  // namespace
