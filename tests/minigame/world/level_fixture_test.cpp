// A level of the fixture minigame built from its configuration, updated and drawn as the runner
// does it, with a runner that records the effect lists the world hands up.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/profile.hpp"
#include "foundation/trace.hpp"
#include "draw_fixture.hpp"
#include "minigame/config/minigame_config.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/explosion.hpp"
#include "minigame/world/float_score.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "platform/screen_grab.hpp"
#include "recording_runner.hpp"
#include "minigame/tiny_minigame.hpp"

namespace {

class FixtureLevel : public DrawnWorld {
protected:
    // Each level started later reads this minigame configuration and uses the recording runner as
    // its minigame.
    void SetUp() override {
        DrawnWorld::SetUp();
        profile = std::make_shared<TProfile>();
        // The tiny minigame is made before its configuration is initialised under the same name.
        MakeTinyMinigame();
        minigameConfig = std::make_shared<TMinigameConfig>();
        minigameConfig->Init("tiny", nullptr);
        runner.config = minigameConfig;
        runner.minigameID = "tiny";
        // The runner starts holding the treasure, which a level start may take over.
        runner.hasTreasure = 1;
    }
    void TearDown() override {
        // Levels are cleaned up before the minigame configuration they were built from.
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
        // The player is held for this one update only, then released for the test's own frames.
        l->freezePlayer = 1;
        l->Update();
        l->freezePlayer = 0;
        levels.push_back(l);
        return l;
    }
    // Shades step by 0x101010 from 0x102030: shade 2 is 0x304050, shade 9 is 0xA0B0C0; the mask
    // keeps 24 bits.
    static unsigned Shade(int k) { return (0x102030u + 0x101010u * unsigned(k)) & 0xFFFFFFu; }

    TScopedWorkDir work;
    std::shared_ptr<TMinigameConfig> minigameConfig;
    RecordingRunner runner;
    std::vector<std::shared_ptr<TLevel>> levels;
};

TEST_F(FixtureLevel, ALevelBuildsItsWorldFromItsConfiguration) {
    // The steps of the build, in order, for the error report of a level that fails in one.
    traceList.clear();
    auto built = std::make_shared<TLevel>();
    built->minigame = &runner;
    built->Init(minigameConfig->Level(0));
    levels.push_back(built);
    const std::vector<std::string> steps = {"init backgrounds", "init background 0", "init classes", "init actors",
                                            "levelinit done"};
    std::vector<std::string> traced;
    // Names outside the listed steps are ignored, so only the order of these steps is compared.
    for (const std::string& name : traceList)
        if (std::find(steps.begin(), steps.end(), name) != steps.end()) traced.push_back(name);
    EXPECT_EQ(traced, steps);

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

TEST_F(FixtureLevel, AFrameShowsTheMazeOverTheLayerAndTheSpritesOverTheMaze) {
    auto l = Start(0);
    for (int i = 0; i < 20; ++i) {
        NextFrame();
        l->Update();
    }
    ClearScreen();
    l->DrawBackgroundColor();
    l->Render();
    // The frame is also written out as a PNG for a person to look at.
    ImgSavePng(ImgGrabPixmap(0, 0, 540, 420), BuildPath("level_frame.png"), 6);
    // The pictures of the fixture are solid: the maze (shade 9) covers the whole play area over the
    // scrolling layer, the walkers (shades 6 and 7 as they walk) and the ship (shade 2) over it.
    EXPECT_EQ(PixelAt(2, 2), Shade(9));
    const TSprite1& ship = *l->player->sprite;
    EXPECT_EQ(PixelAt(int(ship.x), int(ship.y)), Shade(2));
    const auto walkers = l->GetActorClass(1);
    ASSERT_EQ(walkers->lActors.Count(), 2u);
    walkers->lActors.ForEach([&](const std::shared_ptr<TActor>& walker) {
        const unsigned drawn = PixelAt(int(walker->sprite->x), int(walker->sprite->y));
        EXPECT_TRUE(drawn == Shade(6) || drawn == Shade(7)) << std::hex << drawn;
    });

    // The scenes' backdrop: the layer and the maze, without the sprites.
    ClearScreen();
    l->RenderBackgrounds();
    // Without the sprites, the ship's spot shows the maze.
    EXPECT_EQ(PixelAt(int(ship.x), int(ship.y)), Shade(9));
    l->config->hideMazeInScene = 1;
    ClearScreen();
    l->RenderBackgrounds();
    // With the maze hidden in scenes, the scrolling layer (shade 1) shows instead.
    EXPECT_EQ(PixelAt(int(ship.x), int(ship.y)), Shade(1));
    l->config->hideMazeInScene = 0;
}

TEST_F(FixtureLevel, OneClassOfOneLevelStartTakesTheTreasureAndALoneCarrierStaysAwayWithout) {
    auto first = Start(0);
    EXPECT_EQ(first->hasTreasure, 1);
    // The treasure moves from the runner to the first level started.
    EXPECT_EQ(runner.hasTreasure, 0);
    auto rocks = minigameConfig->Level(0)->lActorClassConfigs->First();
    EXPECT_EQ(rocks->isActive, 1);  // twelve rocks come, the treasure or not

    // With one actor at most, the rocks class gets switched off and no treasure is taken on the
    // restart.
    rocks->maxSpawnActors = 1;
    auto restart = Start(0);
    EXPECT_EQ(restart->hasTreasure, 0);
    EXPECT_EQ(rocks->isActive, 0);
    runner.hasTreasure = 1;
    // The rocks class stays inactive even once the runner holds the treasure again.
    auto again = Start(0);  // the switch lasts for the visit
    EXPECT_EQ(again->hasTreasure, 1);
    EXPECT_EQ(rocks->isActive, 0);
}

TEST_F(FixtureLevel, AllEnemiesDeadFiresInEveryFrameWithNothingOutstanding) {
    auto l = Start(0);
    auto rocks = l->GetActorClass(0);
    auto walkers = l->GetActorClass(1);
    // Inactive, the rocks class neither spawns nor counts toward the enemies.
    rocks->config->isActive = 0;  // out of the count (and it spawns nothing)
    walkers->config->isEnemy = 1;
    struct Case {
        const char* what;
        int32_t optional, total, spawned, lose;
        bool clear, fires;
    } cases[] = {
        {"2 alive, 6 to come", 0, 10, 4, 0, false, false},
        {"2 alive, optional", 1, 10, 4, 0, false, false},
        {"2 alive, unlimited", 0, 989898, 4, 0, false, false},
        {"2 alive, twins spawned past the total", 0, 10, 12, 0, false, false},
        {"none alive, 6 to come", 0, 10, 4, 0, true, false},
        {"none alive, optional", 1, 10, 4, 0, true, true},
        {"none alive, all spawned", 0, 10, 10, 0, true, true},
        {"none alive, twins spawned past the total", 0, 10, 12, 0, true, true},
        {"none alive, the game is lost", 0, 10, 10, 1, true, false},
    };
    // Per the table, the list fires only with no walker alive, the game not lost, and the class
    // optional or spawned up to its total; then it fires in both updated frames.
    for (const Case& c : cases) {
        walkers->config->isOptionalEnemy = c.optional;
        walkers->config->maxSpawnActors = c.total;
        walkers->numActorsSpawned = c.spawned;
        runner.doLoseGame = c.lose;
        // Removes the walkers alive, so the class counts none.
        if (c.clear) l->ClearActors();
        runner.handed.clear();
        NextFrame();
        l->Update();
        NextFrame();
        l->Update();
        // Counts the lists handed that are the level's all-enemies-dead list itself.
        const auto fired = std::count(runner.handed.begin(), runner.handed.end(), l->config->allEnemiesDeadEffect);
        EXPECT_EQ(fired, c.fires ? 2 : 0) << c.what;
    }
}

TEST_F(FixtureLevel, CleanupLeavesAnEmptyWorld) {
    auto l = Start(0);
    // Held so the ship's link back to the level can be checked once the level lets go of the
    // player.
    const auto ship = l->player->sprite;
    l->NewExplosion(EFFECT_EXPLODE8, 0, 0, nullptr, 1);
    l->NewFloatScore(0, 0, 5);
    l->Cleanup();
    EXPECT_EQ(l->player, nullptr);
    EXPECT_EQ(l->config, nullptr);
    EXPECT_EQ(l->minigame, nullptr);
    EXPECT_EQ(l->transitionSprite, nullptr);
    EXPECT_TRUE(l->lBackgrounds.IsEmpty() && l->lActorClasses.IsEmpty() && l->lExplosions.IsEmpty() &&
                l->lFloatScores.IsEmpty() && l->depthOrderSprites.empty());
    EXPECT_EQ(ship->level, nullptr);
}

}  // namespace
