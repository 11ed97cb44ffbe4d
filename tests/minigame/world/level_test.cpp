// The level's own rules on a world built by hand: camera, counter, class look-ups, the depth pass,
// the drawing order of its layers and decorations, and resets from inside its update.
#include "minigame/world/level.hpp"

#include <gtest/gtest.h>

#include "core/shared_media.hpp"
#include "draw_fixture.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/bullet.hpp"
#include "minigame/world/explosion.hpp"
#include "minigame/world/float_score.hpp"
#include "minigame/world/player.hpp"
#include "minigame/monitor/monitor.hpp"
#include "recording_runner.hpp"

namespace {

// Builds a TLevel piece by piece on top of DrawnWorld, so each test wires only the classes,
// actors, bullets, layers and player it needs. Helpers append to the level's own lists, and the
// tests rely on that order.
class HandBuiltLevel : public DrawnWorld {
protected:
    void SetUp() override {
        DrawnWorld::SetUp();
        world = std::make_shared<TLevel>();
        world->config = std::make_shared<TLevelConfig>();
        // Floating scores are drawn in this colour, so the blink test looks for 0xFFFF00 at the
        // score's pixel.
        world->config->floatTextColor = CreateColor(255, 255, 0);
    }
    std::shared_ptr<TSprite1> SpawnIn(TLevel& l, float x, float y, const std::shared_ptr<TSpriteConfig>& c) {
        // configs holds every spawned config until the test ends, whatever the sprite itself keeps
        // of it.
        configs.push_back(c);
        return c->NewSprite(&l, x, y, nullptr);
    }
    // A player standing at (x, y) with the configured range, drawn nowhere.
    void PlacePlayer(float x, float y, float rangeMin = 0, float rangeMax = 540) {
        auto c = NewConfig(Strip({"w"}));
        c->boundaryRangeX = CreateRange(rangeMin, rangeMax);
        c->boundaryRangeY = CreateRange(rangeMin, rangeMax);
        // Each call replaces the player, so the camera loop stands one new player per case.
        world->player = std::make_shared<TPlayer>();
        world->player->sprite = SpawnIn(*world, x, y, c);
    }
    std::shared_ptr<tActorClass> AddClass(int32_t renderLayer = RENDER_LAYER_NORMAL) {
        auto ac = std::make_shared<tActorClass>();
        // The class points back at the level, and the level's list owns it. Its position in
        // lActorClasses is its class number, so the second AddClass is number 1 for GetActorClass.
        ac->level = world.get();
        ac->config = std::make_shared<TActorClassConfig>();
        ac->config->renderLayer = renderLayer;
        world->lActorClasses.AddLast(ac);
        return ac;
    }
    std::shared_ptr<TActor> AddActor(tActorClass& ac) {
        auto actor = std::make_shared<TActor>();
        // The actor keeps only a raw pointer to its class; the owning reference is the one in the
        // class's lActors.
        actor->actorClass = &ac;
        ac.lActors.AddLast(actor);
        return actor;
    }
    std::shared_ptr<TBullet> AddBullet(float x, float y, const char* picture, int32_t layer) {
        auto bulletConfig = std::make_shared<TBulletConfig>();
        bulletConfig->renderLayer = layer;
        auto c = NewConfig(Strip({picture}));
        // Background, maze and timer effects are all NONE, so the bullet does nothing on those
        // events and only moves and draws.
        c->backgroundCollisionEffects = Effects({"NONE"});
        c->mazeCollisionEffects = Effects({"NONE"});
        bulletConfig->spriteConfig = c;
        bulletConfig->timerEffects = Effects({"NONE"});
        auto bullet = std::make_shared<TBullet>();
        bullet->level = world.get();
        bullet->Init(bulletConfig);
        bullet->sprite = SpawnIn(*world, x, y, c);
        world->lBullets.AddLast(bullet);
        return bullet;
    }
    std::shared_ptr<TBackground> AddLayer(const char* picture, int overlay) {
        auto c = std::make_shared<TBackgroundConfig>();
        c->isActive = c->isVisible = 1;
        // isOverlay decides the layer's place in the drawing order: with 0 it is the lowest step
        // of the drawing-order test, and with 1 it is the topmost.
        c->isOverlay = overlay;
        c->images = std::make_shared<TImageList>(TImageList{Strip({picture})});
        auto layer = std::make_shared<TBackground>();
        layer->level = world.get();
        layer->Init(c);
        world->lBackgrounds.AddLast(layer);
        return layer;
    }
    std::shared_ptr<TLevel> world;
    std::vector<std::shared_ptr<TSpriteConfig>> configs;
};

// Each case starts from cameraX 0 with one update. The camera aims at playerX minus cameraOffsetX
// and lands on an even value at or below that aim: 100 gives 60, 101.5 gives 61.5 and lands on 60,
// 103 gives 63 and lands on 62. With doCameraBoundary set, an aim of -60 is held at -56 and 960 at
// 516, while 460 passes. An offset of 0 leaves the camera where it is.
TEST_F(HandBuiltLevel, TheCameraFollowsInTwoPixelStepsWithinTheMargin) {
    struct Case {
        float playerX;
        int32_t offset, boundary;
        float want;
    } cases[] = {
        {100, 40, 0, 60},   {101.5f, 40, 0, 60},  {103, 40, 0, 62},  {30, 40, 0, -10},
        {-20, 40, 1, -56},  {1000, 40, 1, 516},   {500, 40, 1, 460}, {100, 0, 0, 0},  // no following
    };
    for (const Case& c : cases) {
        PlacePlayer(c.playerX, 200, 0, 1000);
        world->config->cameraOffsetX = c.offset;
        world->config->doCameraBoundary = c.boundary;
        world->cameraX = 0;
        world->UpdateCamera();
        EXPECT_EQ(world->cameraX, c.want) << c.playerX << " offset " << c.offset << " boundary " << c.boundary;
        // cameraOffsetY is still 0 inside the loop, so the camera never follows vertically there.
        EXPECT_EQ(world->cameraY, 0);
    }
    // The last player stands at y 200, so with offset 100 the vertical aim is 200 - 100 = 100.
    world->config->cameraOffsetY = 100;
    world->UpdateCamera();
    EXPECT_EQ(world->cameraY, 100);
}

TEST_F(HandBuiltLevel, TheCounterReachesItsGoalOnceAndWaitsForLivingBonusActors) {
    world->counterGoal = 3;
    // With goal 3 only the third call returns 1 and sets counterTriggered. The fourth call still
    // counts, to 4, but returns 0 because the trigger is already set.
    EXPECT_EQ(world->AddCounter(), 0);
    EXPECT_EQ(world->AddCounter(), 0);
    EXPECT_EQ(world->AddCounter(), 1);
    EXPECT_EQ(world->counterTriggered, 1);
    EXPECT_EQ(world->AddCounter(), 0);
    EXPECT_EQ(world->counter, 4);

    // A fresh level with goal 1 replaces the fixture's world, so the AddClass and AddActor calls
    // below attach to it.
    auto waiting = std::make_shared<TLevel>();
    waiting->counterGoal = 1;
    world = waiting;
    auto bonus = AddClass();
    bonus->config->isBonus = 1;
    auto actor = AddActor(*bonus);
    auto emptyBonus = AddClass();
    emptyBonus->config->isBonus = 1;
    // The goal is reached while a bonus class still holds an actor. The call returns 0, marks that
    // actor's doTriggerAdvance and still sets counterTriggered. The second bonus class holds no
    // actors.
    EXPECT_EQ(world->AddCounter(), 0);
    EXPECT_EQ(actor->doTriggerAdvance, 1);
    EXPECT_EQ(world->counterTriggered, 1);

    auto noGoal = std::make_shared<TLevel>();
    // With counterGoal left at 0 the counter still counts, but nothing triggers.
    EXPECT_EQ(noGoal->AddCounter(), 0);
    EXPECT_EQ(noGoal->counter, 1);
}

TEST_F(HandBuiltLevel, TheRunnerAdvancesAtTheGoalUnlessTheGameIsLost) {
    RecordingRunner runner;
    world->minigame = &runner;
    world->counterGoal = 2;
    // doLoseGame blocks the trigger: on the second call the counter meets goal 2, yet the call
    // returns 0 and counterTriggered stays 0.
    runner.doLoseGame = 1;
    EXPECT_EQ(world->AddCounter(), 0);
    EXPECT_EQ(world->AddCounter(), 0);
    EXPECT_EQ(world->counterTriggered, 0);
    runner.doLoseGame = 0;
    // The third call, with counter 3, is already past goal 2 and still triggers, so the trigger
    // needs only "at least the goal and not yet triggered". It then asks the runner to advance.
    EXPECT_EQ(world->AddCounter(), 1);
    EXPECT_EQ(runner.doAdvanceLevel, 1);
}

TEST_F(HandBuiltLevel, ExplosionsMakeTheMonitorGlowAndScoresBlinkWithTheRunner) {
    RecordingRunner runner;
    runner.monitor = std::make_shared<TMonitor>();
    world->minigame = &runner;
    // EFFECT_EXPLODE8 starts the monitor's glow timer for 250 ms.
    world->NewExplosion(EFFECT_EXPLODE8, 0, 0, nullptr, 1);
    EXPECT_EQ(runner.monitor->glowTimer->currentDuration, 250);
    EXPECT_EQ(runner.monitor->glowTimer->isOn(), 1);

    // While blinking, a score is neither drawn nor removed in the off half of every 400 ms.
    const auto savedFont = fontBonusDigits;
    // The digit font is swapped for one of one-pixel glyphs, so the score lights just (50, 50).
    // The old font is put back at the end.
    fontBonusDigits = CreateBmpFont(Strip(std::vector<std::string>(40, "w")), 1, 0);
    runner.doBlinkScores = 1;
    world->NewFloatScore(50, 50, 7);
    const auto at = [](int ms) {
        SetVirtualTime(0);
        clockLastMS = SysTimeMs();
        clockNowMS = ms;
    };
    const int expired = GameMillisecs() + 750;
    // expired lies 750 ms ahead, and offPhase rounds it up to the next multiple of 400, the start
    // of an off half. An end at 1000 gives 1000 + (400 - 200) % 400 = 1200. The outer % 400 keeps
    // an end already at 1200 at 1200 rather than 1600.
    const int offPhase = expired + (400 - expired % 400) % 400;  // the score's time has run out
    at(offPhase);
    frameCount += 100;
    ClearScreen();
    world->RenderFloatScores();
    // In the off half an expired score is neither drawn nor removed, so the list still holds it.
    EXPECT_EQ(PixelAt(50, 50), 0u);
    EXPECT_EQ(world->lFloatScores.Count(), 1u);
    at(offPhase + 200);  // the next on phase: drawn once more, then gone
    ClearScreen();
    world->RenderFloatScores();
    // 200 ms later is the on half: the score is drawn once in floatTextColor and then removed.
    EXPECT_EQ(PixelAt(50, 50), 0xFFFF00u);
    EXPECT_TRUE(world->lFloatScores.IsEmpty());
    fontBonusDigits = savedFont;
}

TEST_F(HandBuiltLevel, EveryClassNumberOutsideTheClassesIsFatal) {
    TScopedWorkDir dir;
    AddClass();
    auto second = AddClass();
    EXPECT_EQ(world->GetActorClass(1), second);
    // The message compares the number with the last valid index, Count - 1, which is 1 here.
    EXPECT_EQ(FatalMessageOf([&] { world->GetActorClass(2); }), "classNum too high: 2 > 1");
    // A negative number passes the "too high" check and fails in the list's own indexing instead.
    EXPECT_EQ(FatalMessageOf([&] { world->GetActorClass(-1); }), "List index out of range");
    auto none = std::make_shared<TLevel>();
    // With no classes the last index is -1, so even 0 is too high.
    EXPECT_EQ(FatalMessageOf([&] { none->GetActorClass(0); }), "classNum too high: 0 > -1");
}

TEST_F(HandBuiltLevel, TheDepthPassDrawsByTheMiddleOfTheImages) {
    // Key 110 (y 100, 20 high) is drawn after key 108 (y 105, 6 high), whatever the list order.
    auto tall = NewConfig(ImgFromPixmaps({TPixmap{1, 20, std::vector<unsigned>(20, 0xFFFF0000u)}}, 0));
    auto flat = NewConfig(ImgFromPixmaps({TPixmap{1, 6, std::vector<unsigned>(6, 0xFF00FF00u)}}, 0));
    tall->depthOrder = flat->depthOrder = 1;
    auto a = SpawnIn(*world, 30, 100, tall);
    auto b = SpawnIn(*world, 30, 105, flat);
    // ByPosY returns 1 when the first sprite's middle, 110, lies below the second's, 108, so the
    // first is drawn after the second.
    EXPECT_EQ(TLevel::ByPosY(*a, *b), 1);
    EXPECT_EQ(TLevel::ByPosY(*b, *a), 0);
    for (int order = 0; order < 2; ++order) {
        world->depthOrderSprites.clear();
        (order == 0 ? a : b)->RegisterDepthOrder();
        (order == 0 ? b : a)->RegisterDepthOrder();
        // Registering a sprite a second time adds no entry, so the list stays at two.
        a->RegisterDepthOrder();  // once only
        EXPECT_EQ(world->depthOrderSprites.size(), 2u);
        ClearScreen();
        world->Render();
        EXPECT_EQ(PixelAt(31, 110), kRed) << "order " << order;  // both cover it; the tall one is on top
    }
}

TEST_F(HandBuiltLevel, LayersBulletsExplosionsAndScoresAreDrawnInTheirOrder) {
    // Everything covers the pixel (31, 31) (the layers tile the whole screen); each step takes the
    // topmost away.
    const auto savedFont = fontBonusDigits;
    const auto savedExplosion = animMinigameExplosion16;
    // Both the digit font and the 16-frame explosion animation are replaced here and restored at
    // the end.
    fontBonusDigits = CreateBmpFont(Strip(std::vector<std::string>(40, "www")), 1, 0);
    animMinigameExplosion16 = Strip({"ww", "ww"});
    auto under = AddLayer("r", 0);
    auto backBullet = AddBullet(30, 30, "g", RENDER_LAYER_BACKGROUND);
    // A full-screen blue canvas is drawn while canvasDrawn is 1. In the order of steps it lies
    // between the background bullet and the normal one.
    world->canvas = ImgFromPixmaps({TPixmap{540, 420, std::vector<unsigned>(540 * 420, 0xFF0000FFu)}}, 0);
    world->canvasDrawn = 1;
    auto normalBullet = AddBullet(30, 30, "w", RENDER_LAYER_NORMAL);
    auto explosion = world->NewExplosion(EFFECT_EXPLODE16, 30, 30, CreateColor(255, 0, 255), 1);
    auto overBullet = AddBullet(30, 30, "r", RENDER_LAYER_OVERLAY);
    // Layer 7 belongs to none of the background, normal or overlay passes, so its green never
    // shows, not even in the last step.
    auto hidden = AddBullet(30, 30, "g", 7);  // a layer no step draws
    world->NewFloatScore(31, 31, 0);
    auto over = AddLayer("g", 1);

    struct Step {
        const char* what;
        unsigned colour;
        std::function<void()> takeAway;
    } steps[] = {
        {"overlay layer", kGreen, [&] { over->config->isVisible = 0; }},
        {"floating score", 0xFFFF00, [&] { world->lFloatScores.Clear(); }},
        {"overlay bullet", kRed, [&] { world->lBullets.Remove(overBullet); }},
        {"explosion", 0xFF00FF, [&] { world->lExplosions.Clear(); }},
        {"normal bullet", 0xFFFFFF, [&] { world->lBullets.Remove(normalBullet); }},
        {"canvas", kBlue, [&] { world->canvasDrawn = 0; }},
        {"background bullet", kGreen, [&] { world->lBullets.Remove(backBullet); }},
        {"layer", kRed, [&] { under->config->isVisible = 0; }},
        {"nothing", 0, [] {}},
    };
    // Each step renders from a cleared screen, checks the colour of the topmost thing still
    // present, then removes it. After the last removal the pixel stays 0.
    for (const Step& s : steps) {
        ClearScreen();
        world->Render();
        EXPECT_EQ(PixelAt(31, 31), s.colour) << s.what;
        s.takeAway();
    }
    float sx, sy;
    // Render leaves the graphics scale at 1 when it returns.
    GfxGetScale(sx, sy);
    EXPECT_EQ(sx, 1.0f);
    fontBonusDigits = savedFont;
    animMinigameExplosion16 = savedExplosion;
}

TEST_F(HandBuiltLevel, AResetFromInsideTheUpdateLeavesTheOldWorldAliveUntilItHasUnwound) {
    // The runner drops its only reference to the level from inside the first bullet's list.
    auto leaving = AddBullet(100, -10, "w", RENDER_LAYER_NORMAL);
    // DELETE_SELF plus EXPLODE8 on a bullet already past its Y boundary makes Update call
    // handleRunnerEffects, once, as resets shows.
    leaving->sprite->config->boundaryYEffects = Effects({"DELETE_SELF", "EXPLODE8"});
    leaving->sprite->enteredBoundaryY = 1;
    auto flying = AddBullet(200, 200, "w", RENDER_LAYER_NORMAL);
    flying->sprite->speed = 4;
    flying->sprite->InitSpeed();
    // Moving out leaves the fixture's world empty, so current is the only owner of the level.
    std::shared_ptr<TLevel> current = std::move(world);
    TLevel* old = current.get();
    int resets = 0;
    old->handleRunnerEffects = [&](const TEffectListPtr&) {
        ++resets;
        current = std::make_shared<TLevel>();  // the level is replaced; nothing else holds the old one
    };
    // weak_from_this needs TLevel to derive from std::enable_shared_from_this. The weak pointer
    // watches the old level without keeping it alive.
    std::weak_ptr<TLevel> watch = old->weak_from_this();
    old->Update();
    EXPECT_EQ(resets, 1);
    // The second bullet still moved 4 up, from 200 to 196, after the level lost its last outside
    // owner.
    EXPECT_EQ(flying->sprite->y, 196);  // the walk went on after the reset
    EXPECT_TRUE(watch.expired());       // and the old world went when the update ended
}

TEST_F(HandBuiltLevel, ABulletTakenOutDuringTheWalkIsSkippedAndNoLongerDrawn) {
    auto leaving = AddBullet(100, -10, "w", RENDER_LAYER_NORMAL);
    leaving->sprite->config->boundaryYEffects = Effects({"DELETE_SELF"});
    leaving->sprite->enteredBoundaryY = 1;
    auto hit = AddBullet(200, 200, "r", RENDER_LAYER_NORMAL);
    auto flying = AddBullet(300, 200, "w", RENDER_LAYER_NORMAL);
    for (const auto& b : {hit, flying}) {
        b->sprite->speed = 4;
        b->sprite->InitSpeed();
    }
    // As an actor's DELETE_OTHER does: out of the list, without clean-up.
    world->handleRunnerEffects = [&](const TEffectListPtr&) { world->lBullets.Remove(hit); };
    world->Update();
    // hit kept y 200, so the walk skipped it, while flying went on to 196.
    EXPECT_EQ(hit->sprite->y, 200);
    EXPECT_EQ(flying->sprite->y, 196);
    // Only flying is left: leaving deleted itself and hit was removed.
    EXPECT_EQ(world->lBullets.Count(), 1u);
    ClearScreen();
    world->Render();
    // Nothing is drawn where hit stood, and flying is drawn white at its new height.
    EXPECT_EQ(PixelAt(201, 201), 0u);
    EXPECT_EQ(PixelAt(301, 197), 0xFFFFFFu);
}

TEST_F(HandBuiltLevel, ScenesKeepAlwaysMovingLayersGoingAndEndFlashesAtOnce) {
    auto moving = AddLayer("r", 0);
    moving->config->alwaysMove = 1;
    moving->config->scrollSpeedX = 2;
    auto still = AddLayer("g", 0);
    still->config->scrollSpeedX = 2;
    PlacePlayer(100, 100);
    world->player->sprite->config->depthOrder = 1;
    // UpdateParticles scrolls only the alwaysMove layer, by scrollSpeedX: 0 + 2 = 2. It also puts
    // the player's sprite on the depth list, since its config has depthOrder set.
    world->UpdateParticles();
    EXPECT_EQ(moving->x, 2);
    EXPECT_EQ(still->x, 0);
    ASSERT_EQ(world->depthOrderSprites.size(), 1u);
    EXPECT_EQ(world->depthOrderSprites[0], world->player->sprite);

    still->Flash();
    // ResetHideTimers ends a running flash at once: the flashing layer is left hidden with its
    // hide timer off.
    world->ResetHideTimers();
    EXPECT_EQ(still->config->isVisible, 0);
    EXPECT_EQ(still->hideTimer->isOn(), 0);
    EXPECT_EQ(moving->config->isVisible, 1);  // not flashing: left alone
}

TEST_F(HandBuiltLevel, AWorldCleanedUpFromInsideItsUpdateFinishesTheFrameSafely) {
    auto leaving = AddBullet(100, -10, "w", RENDER_LAYER_NORMAL);
    leaving->sprite->config->boundaryYEffects = Effects({"DELETE_SELF", "EXPLODE8"});
    leaving->sprite->enteredBoundaryY = 1;
    auto flying = AddBullet(200, 200, "w", RENDER_LAYER_NORMAL);
    // handed stays at 1 although allEnemiesDeadEffect is set: after Cleanup, no further list
    // reaches the handler.
    world->config->allEnemiesDeadEffect = Effects({"ADVANCE_LEVEL"});
    int handed = 0;
    world->handleRunnerEffects = [&](const TEffectListPtr&) {
        ++handed;
        world->Cleanup();  // the minigame ends from inside the list
    };
    world->Update();
    EXPECT_EQ(handed, 1);
    // Cleanup inside the walk clears flying's sprite before its turn comes, and the update does
    // not touch it afterwards.
    EXPECT_EQ(flying->sprite, nullptr);  // cleaned up with the level, never updated
    EXPECT_TRUE(world->lBullets.IsEmpty());
}

}  // namespace
