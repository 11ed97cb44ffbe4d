// Actors: collisions with bullets, the player and other classes, removal during the walk, hit
// points, morphing, carriers with their riders, the class-wide centipede bounce and maze turns.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <set>

#include "actor_world.hpp"
#include "core/profile.hpp"
#include "minigame/config/maze.hpp"
#include "minigame/config/minigame_config.hpp"
#include "minigame/tiny_minigame.hpp"
#include "platform/input.hpp"
#include "recording_runner.hpp"
#include "test_support.hpp"

namespace {

// Returns the first actor in the list. The tests use it on classes that hold a single actor.
TActorPtr Only(const tActorClass& c) { return c.lActors.First(); }

// Both bullets overlap the actor, and each one applies the whole list. DELETE_OTHER removes each
// of them, while the far bullet stays.
TEST_F(ActorWorld, BulletsHittingAnActorEachApplyItsList) {
    auto c = NewClass({{100, 100}});
    c->bulletCollisionEffects = Effects({"DELETE_SELF", "DELETE_OTHER", "SCORE(10)"});
    tActorClass& ac = AddClass(c);
    ac.Spawn(0, 0, nullptr, nullptr, 0);
    const TActorPtr target = Only(ac);
    AddBullet(100, 100);
    AddBullet(101, 100);
    // This bullet touches nothing, so it must be the only one left.
    const auto missing = AddBullet(300, 300);
    Step();
    EXPECT_EQ(RunnerGot(EFFECT_SCORE), 2) << "the second bullet scores although the first removed the actor";
    EXPECT_EQ(level.lBullets.ToVector(), std::vector<TBulletPtr>{missing});
    EXPECT_TRUE(ac.lActors.IsEmpty());
    EXPECT_EQ(target->isDeleted, 1);
}

// The actor overlaps the solid layer, and one Step applies the background list a single time: one
// SCORE and the actor deleted.
TEST_F(ActorWorld, AnActorOnItsLayerHandsTheLayersListOnOnce) {
    AddSolidLayer();
    auto c = NewClass({{100, 100}});
    c->spriteConfig->backgroundCollisionEffects = Effects({"DELETE_SELF", "SCORE(10)"});
    tActorClass& ac = AddClass(c);
    ac.Spawn(0, 0, nullptr, nullptr, 0);
    Step();
    EXPECT_TRUE(ac.lActors.IsEmpty());
    EXPECT_EQ(RunnerGot(EFFECT_SCORE), 1);
}

TEST_F(ActorWorld, PlayerCollisionsHaltThePlayerExceptDuringScenes) {
    auto c = NewClass({{100, 100}});
    c->playerCollisionEffects = Effects({"HALT", "LOSE_LIFE"});
    tActorClass& ac = AddClass(c);
    ac.Spawn(0, 0, nullptr, nullptr, 0);
    // The player overlaps the actor and came from x 90, so HALT puts him back there.
    player->x = player->y = 100;
    player->prevX = 90;
    player->prevY = 100;
    Step();
    EXPECT_EQ(RunnerGot(EFFECT_LOSE_LIFE), 1);
    EXPECT_FLOAT_EQ(player->x, 90) << "the actor is solid";
    player->x = 100;
    // During a scene no player collision is handled: no second LOSE_LIFE, and x stays 100.
    level.isScene = 1;
    Step();
    EXPECT_EQ(RunnerGot(EFFECT_LOSE_LIFE), 1);
    EXPECT_FLOAT_EQ(player->x, 100);
}

// The level's scale is 3: an art pixel is three screen pixels. Both pictures are 2x2 art pixels
// centred on their positions, so the hero at x 99 covers the actor at 100 whole, at 96 by half.
TEST_F(ActorWorld, APlayerAlreadyInsideASolidActorMayLeaveButNotGoDeeper) {
    auto c = NewClass({{100, 100}});
    c->playerCollisionEffects = Effects({"HALT"});
    AddClass(c).Spawn(0, 0, nullptr, nullptr, 0);
    const struct {
        float fromX, toX, expectX;
        const char* why;
    } cases[] = {{99, 96, 96, "a move that overlaps the actor less walks out"},
                 {96, 99, 96, "a move that overlaps it more is put back"},
                 {99, 100.5f, 100.5f, "a move within one art pixel changes nothing, so a slow hero can still get out"}};
    // Only x changes between the previous and current position. HALT compares how much each one
    // overlaps the actor.
    for (const auto& k : cases) {
        player->prevX = k.fromX, player->x = k.toX;
        player->prevY = player->y = 100;
        Step();
        EXPECT_FLOAT_EQ(player->x, k.expectX) << k.why;
    }
}

// A hero 4 art pixels tall inside a wall 60 wide and 2 tall, walking down and along it (2 art pixels
// across, 1 down a frame): he may only come out on the side he is mostly on.
TEST_F(ActorWorld, APlayerInsideAThinSolidCannotWalkThroughItDiagonally) {
    auto c = NewClass({{271, 199}});  // art pixel (90, 66): the wall covers rows 65 and 66
    c->spriteConfig = NewConfig(Mask(std::vector<std::string>(2, std::string(60, '#'))));
    // The mount, treasure and effect lists are set below so the wall carries nothing but the
    // player collision.
    c->spriteConfig->mountActorNum = -1;
    c->spriteConfig->treasureActorRange = CreateRange(0, 0);
    // The background, maze and peg lists are all set to NONE.
    for (TEffectListPtr* list : {&c->spriteConfig->backgroundCollisionEffects, &c->spriteConfig->mazeCollisionEffects,
                                 &c->spriteConfig->mazePegEffects})
        *list = Effects({"NONE"});
    c->playerCollisionEffects = Effects({"HALT"});
    AddClass(c).Spawn(0, 0, nullptr, nullptr, 0);
    const auto heroConfig = NewConfig(Mask(std::vector<std::string>(4, "####")));
    const struct {
        float startY;
        int framesMoved;
        const char* why;
    } cases[] = {{199, 0, "the wall across his middle rows: every step keeps the overlap, so none is taken"},
                 {202, 7, "the wall across his top rows: each step overlaps it less, so he walks out below"}};
    for (const auto& k : cases) {
        // The hero is 4 x 4 art pixels and starts where the case says.
        const TSprite1Ptr hero = Spawn(271, k.startY, heroConfig.get());
        // The level's player sprite points at the hero, so the collisions are tested against him.
        level.playerSprite = hero.get();
        for (int frame = 0; frame < 7; ++frame) {
            hero->prevX = hero->x, hero->prevY = hero->y;
            // Each frame moves 6 screen pixels left and 3 down, which at scale 3 is 2 art pixels
            // across and 1 down.
            hero->x -= 6, hero->y += 3;
            Step();
        }
        // With 7 frames moved he ends at x 271 − 42 = 229 and y 202 + 21 = 223. With 0 he stays
        // where he started.
        EXPECT_FLOAT_EQ(hero->x, 271.0f - 6.0f * float(k.framesMoved)) << k.why;
        EXPECT_FLOAT_EQ(hero->y, k.startY + 3.0f * float(k.framesMoved)) << k.why;
    }
    // The fixture's player is put back for the tests that follow.
    level.playerSprite = player.get();
}

TEST_F(ActorWorld, ActorToActorCollisionsActOnBothSidesInUpdateOrder) {
    // A hunter removes the prey it touches; the prey's own list only runs when the prey's class
    // updates first, since a removed actor is skipped when its turn comes.
    struct Case {
        bool hunterFirst;
        int preyReacted;
    } cases[] = {{true, 0}, {false, 1}};
    for (const Case& k : cases) {
        // Each case starts from a fresh level, so class numbers begin at 0 again.
        TearDown();
        SetUp();
        auto hunters = NewClass({{100, 100}});
        hunters->actorCollisionEffects = Effects({"DELETE_OTHER", "SCORE(5)"});
        auto prey = NewClass({{102, 100}});
        prey->actorCollisionEffects = Effects({"COUNTER"});
        // Each class's collision number is the index of the other class. The hunters' index
        // depends on which class is added first.
        hunters->actorCollisionNum = k.hunterFirst ? 1 : 0;
        prey->actorCollisionNum = k.hunterFirst ? 0 : 1;
        tActorClass& first = AddClass(k.hunterFirst ? hunters : prey);
        tActorClass& second = AddClass(k.hunterFirst ? prey : hunters);
        first.Spawn(0, 0, nullptr, nullptr, 0);
        second.Spawn(0, 0, nullptr, nullptr, 0);
        tActorClass& preyClass = k.hunterFirst ? second : first;
        Step();
        // Whichever order the classes update in, the hunter's list runs once.
        EXPECT_EQ(RunnerGot(EFFECT_SCORE), 1) << k.hunterFirst;
        EXPECT_EQ(RunnerGot(EFFECT_COUNTER), k.preyReacted) << k.hunterFirst;
        EXPECT_TRUE(preyClass.lActors.IsEmpty());
    }

    // Within one class the first of two touching actors removes the second before its turn.
    auto pack = NewClass({{200, 100}, {201, 100}});
    pack->numSpawnActors = 2;
    pack->actorCollisionNum = 2;
    pack->actorCollisionEffects = Effects({"DELETE_OTHER"});
    tActorClass& p = AddClass(pack);
    p.Spawn(0, 0, nullptr, nullptr, 0);
    const TActorPtr first = p.lActors.First();
    Step();
    // Only the actor earlier in the list survives.
    EXPECT_EQ(p.lActors.ToVector(), std::vector<TActorPtr>{first});
}

TEST_F(ActorWorld, AWorldEndedFromInsideAnActorsListFinishesTheFrameSafely) {
    // Two touching actors at (100, 100) with one list that ends the minigame; the runner cleans the
    // level up at once, from inside the update.
    struct Case {
        // name labels the case. arm adds a LOSE_GAME list to one collision or timer path, and most
        // cases follow it with another effect that runs after the cleanup.
        const char* name;
        std::function<void(TActorClassConfig&)> arm;
    } cases[] = {
        {"heartbeat", [](TActorClassConfig& c) { c.heartbeatFirstMS = 1, c.heartbeatChance = 1, c.heartbeatEffects = Effects({"LOSE_GAME"}); }},
        {"timer", [](TActorClassConfig& c) { c.timerMS = 1, c.timerEffects = Effects({"LOSE_GAME", "HIT"}), c.hitPoints = 1; }},
        {"boundary", [](TActorClassConfig& c) { c.spriteConfig->boundaryRangeX = CreateRange(0, 100.5f), c.speedRange = CreateRange(1, 1), c.spriteConfig->boundaryXEffects = Effects({"LOSE_GAME"}); }},
        {"bullet", [this](TActorClassConfig& c) { AddBullet(100, 100), c.bulletCollisionEffects = Effects({"LOSE_GAME", "DELETE_OTHER"}); }},
        {"player", [this](TActorClassConfig& c) { player->x = player->y = 100, c.playerCollisionEffects = Effects({"LOSE_GAME", "SPAWN_RELATIVE(0)"}); }},
        {"other actor", [](TActorClassConfig& c) { c.actorCollisionEffects = Effects({"LOSE_GAME", "DELETE_OTHER"}); }},
        {"one left", [](TActorClassConfig& c) { c.numSpawnActors = 1, c.oneLeftEffects = Effects({"LOSE_GAME"}); }},
    };
    for (const Case& k : cases) {
        TearDown();
        SetUp();
        // Both actors sit at the same point, so they touch each other and anything placed at (100,
        // 100).
        auto c = NewClass({{100, 100}, {100, 100}});
        c->numSpawnActors = 2;
        k.arm(*c);
        AddClass(c).Spawn(0, 0, nullptr, nullptr, 0);
        int ended = 0;
        // The handler is set after the spawn. It counts LOSE_GAME and cleans up the level at once,
        // inside the update that raised it.
        level.handleRunnerEffects = [&](const TEffectListPtr& effects) {
            if (!effects->HasEffect(EFFECT_LOSE_GAME)) return;
            ++ended;
            level.Cleanup();
        };
        Step(3);
        // One LOSE_GAME and an empty class list: the second actor's turn does not raise LOSE_GAME
        // again after Cleanup.
        EXPECT_EQ(ended, 1) << k.name;
        EXPECT_TRUE(level.lActorClasses.IsEmpty()) << k.name;
    }
}

// With 3 hit points, three HITs bring the count to 0. The hit-point list then follows the third
// list in the log, and the fourth HIT takes the count to −1 without raising it again.
TEST_F(ActorWorld, TheLastHitPointAppliesItsEffectsAfterTheList) {
    auto c = NewClass();
    c->hitPoints = 3;
    c->hitPointEffects = Effects({"SCORE(100)"});
    tActorClass& ac = AddClass(c);
    ac.Spawn(0, 0, nullptr, nullptr, 0);
    const TActorPtr a = Only(ac);
    for (int hit = 0; hit < 4; ++hit) a->HandleEffects(Effects({"HIT", "SCORE(1)"}));
    ASSERT_EQ(runnerLog.size(), 5u) << "three hits, the hit point effects, the fourth hit";
    EXPECT_FLOAT_EQ(runnerLog[3]->GetEffect(EFFECT_SCORE)->val, 100);
    EXPECT_FLOAT_EQ(runnerLog[4]->GetEffect(EFFECT_SCORE)->val, 1);
    EXPECT_EQ(a->hitPoints, -1);
}

TEST_F(ActorWorld, MorphReplacesTheActorEvenAtTheTargetsTotal) {
    auto from = NewClass({{100, 100}});
    from->speedRange = CreateRange(2, 2);
    from->spriteConfig->images->push_back(Mask({"#.", ".#"}));
    auto into = NewClass();
    into->maxSpawnActors = 1;
    into->spawnMorphIsRelative = 1;
    into->spriteConfig->images->push_back(Mask({".#", "#."}));
    tActorClass& f = AddClass(from);
    tActorClass& t = AddClass(into);
    // The target class is already at its total of 1, yet the morph must still place an actor in
    // it.
    t.numActorsSpawned = 1;  // at its total
    f.Spawn(0, 0, nullptr, nullptr, 0);
    const TActorPtr old = Only(f);
    // The position and the image variant are set by hand, so the test can see that both carry over
    // to the new actor.
    old->sprite->x = 123;
    old->sprite->imageNum = 1;
    // The morph turns the actor into class 1, the class named into.
    old->HandleEffects(Effects({"MORPH_SELF(1)"}));
    EXPECT_TRUE(f.lActors.IsEmpty());
    EXPECT_EQ(old->isDeleted, 1);
    ASSERT_EQ(t.lActors.Count(), 1u);
    const TSprite1& s = *Only(t)->sprite;
    EXPECT_FLOAT_EQ(s.x, 123);
    EXPECT_FLOAT_EQ(s.speed, 2) << "a relative morph keeps the movement";
    EXPECT_EQ(s.imageNum, 1) << "the variant carries over";
    EXPECT_EQ(s.image, (*into->spriteConfig->images)[1]);
}

// The carrier's mount number 1 makes the rider class spawn one rider at each deck offset, ±12 on
// x.
TEST_F(ActorWorld, RidersMoveWithTheirCarrierAndLeaveWithIt) {
    auto carriers = NewClass({{100, 100}});
    carriers->speedRange = CreateRange(3, 3);
    carriers->spriteConfig->mountActorNum = 1;
    auto riders = NewClass({{12, 0}, {-12, 0}});
    riders->numSpawnActors = 2;
    riders->playerCollisionEffects = Effects({"MORPH_PARENT(2)"});
    tActorClass& c = AddClass(carriers);
    tActorClass& r = AddClass(riders);
    AddClass(NewClass());  // what a carrier morphs into
    c.Spawn(0, 0, nullptr, nullptr, 0);
    const TActorPtr carrier = Only(c);
    ASSERT_EQ(r.lActors.Count(), 2u);
    EXPECT_EQ(carrier->mountedActors.Count(), 2u);
    EXPECT_EQ(r.lActors.First()->mountOnActor.lock(), carrier);
    // Five frames at speed 3 move the carrier from 100 to 115, and the riders move to 115 ± 12.
    Step(5);
    EXPECT_FLOAT_EQ(carrier->sprite->x, 115);
    std::vector<std::pair<float, float>> around{{127, 100}, {103, 100}};
    // Both lists are sorted, since the test makes no claim about the order of the riders.
    std::sort(around.begin(), around.end());
    auto at = Positions(r);
    std::sort(at.begin(), at.end());
    EXPECT_EQ(at, around);

    // Removing the carrier removes its riders with it.
    c.RemoveActor(carrier);
    EXPECT_TRUE(r.lActors.IsEmpty()) << "removing the carrier removes its riders";

    // A rider touching the player turns its carrier into class 2, which removes the riders too.
    c.Spawn(0, 0, nullptr, nullptr, 0);
    const TActorPtr second = Only(c);
    // The player is placed 12 to the right of the carrier, where one rider sits. Its
    // MORPH_PARENT(2) then turns the carrier into class 2.
    player->x = second->sprite->x + 12;
    player->y = 100;
    Step();
    EXPECT_TRUE(c.lActors.IsEmpty());
    EXPECT_TRUE(r.lActors.IsEmpty());
    ASSERT_EQ(level.GetActorClass(2)->lActors.Count(), 1u);
}

TEST_F(ActorWorld, AMountCycleIsADataErrorNamingTheClass) {
    TScopedWorkDir work;
    auto selfMounted = NewClass();
    selfMounted->spriteConfig->mountActorNum = 0;
    tActorClass& c = AddClass(selfMounted);
    // A class that mounts itself makes Spawn end with this fatal message.
    EXPECT_EQ(FatalMessageOf([&] { c.Spawn(0, 0, nullptr, nullptr, 0); }), "MOUNT_ACTOR cycle at class 0");
}

// The level has only class 0. Negative numbers give the list's range error, and numbers that are
// too high name the highest index, 0.
TEST_F(ActorWorld, EveryClassNumberIsCheckedNegativesIncluded) {
    TScopedWorkDir work;
    tActorClass& only = AddClass(NewClass({{100, 100}}));
    only.Spawn(0, 0, nullptr, nullptr, 0);
    const TActorPtr a = Only(only);
    struct Case {
        const char* name;
        std::function<void()> run;
        const char* message;
    } cases[] = {
        {"morph", [&] { a->HandleEffects(Effects({"MORPH_SELF(-1)"})); }, "List index out of range"},
        {"relative spawn", [&] { a->HandleEffects(Effects({"SPAWN_RELATIVE(3)"})); }, "classNum too high: 3 > 0"},
        {"other class", [&] { a->HandleActorToActorCollisions(-2, Effects({"SCORE(1)"})); }, "List index out of range"},
        {"spawn host",
         [&] {
             only.config->spawnOrigin = SPAWN_ORIGIN_ACTOR;
             only.config->spawnHostClass = 4;
             only.SpawnByOrigin();
         },
         "classNum too high: 4 > 0"},
        {"centipede chain",
         [&] {
             // Moving the sprite to x 600 sends it past its boundary. Its list then applies the
             // bounce to class −1.
             a->sprite->x = 600;
             a->sprite->config->boundaryXEffects = Effects({"BOUNCE_CENTIPEDE(20)", "APPLY_TO_CLASS(-1)"});
             a->sprite->CheckBoundaries();
         },
         "List index out of range"},
    };
    for (const Case& k : cases) EXPECT_EQ(FatalMessageOf(k.run), k.message) << k.name;
}

TEST_F(ActorWorld, CentipedeBounceDropsAndTurnsTheWholeClass) {
    // The three actors are 20 apart, moving at 4 toward an edge at 510. The leader goes 500, 504,
    // 508, 512, so it crosses on the third frame.
    auto chain = NewClass({{500, 100}, {480, 100}, {460, 100}});
    chain->numSpawnActors = 3;
    chain->speedRange = CreateRange(4, 4);
    chain->spriteConfig->boundaryRangeX = CreateRange(0, 510);
    chain->spriteConfig->boundaryXEffects = Effects({"BOUNCE_CENTIPEDE(20)", "APPLY_TO_CLASS(0)"});
    tActorClass& c = AddClass(chain);
    c.Spawn(0, 0, nullptr, nullptr, 0);
    // Spawned in deck order at random; the leader reaches the edge on the third frame.
    Step(3);
    c.lActors.ForEach([](const TActorPtr& a) {
        // Every actor in the class dropped the bounce's 20 (100 to 120) and now moves left.
        EXPECT_FLOAT_EQ(a->sprite->y, 120);
        EXPECT_LT(a->sprite->speedX, 0);
    });
    const auto at = Positions(c);
    EXPECT_FLOAT_EQ(std::max_element(at.begin(), at.end())->first, 510) << "the leader back on the edge";
}

// A camera-activated actor outside the view neither moves nor runs its timer.
TEST_F(ActorWorld, ACameraActivatedActorSleepsUntilTheViewReachesIt) {
    auto c = NewClass({{900, 100}});
    c->isActivatedByCamera = 1;
    c->speedRange = CreateRange(2, 2);
    c->timerMS = 50;
    c->timerEffects = Effects({"SCORE(1)"});
    tActorClass& ac = AddClass(c);
    ac.Spawn(0, 0, nullptr, nullptr, 0);
    const TActorPtr a = Only(ac);
    Step(10);
    EXPECT_FLOAT_EQ(a->sprite->x, 900);
    EXPECT_EQ(RunnerGot(EFFECT_SCORE), 0);
    level.cameraX = 900 - kPlayWidth - 5;  // the sprite's image width, 6, overlaps the view
    Step();
    // Once the view reaches it, the actor wakes, its timer fires, and it moves 2 in the same
    // frame: 900 to 902.
    EXPECT_EQ(a->isActive, 1);
    EXPECT_EQ(RunnerGot(EFFECT_SCORE), 1) << "the timer that ran out while asleep fires at once";
    EXPECT_FLOAT_EQ(a->sprite->x, 902);
}

// In these cases 90 points toward +x and 180 points down, toward the player at (270, 400). The
// point (370, 100) lies straight right of the actor, so its heading is 90, and the range of 90
// added on makes 180.
TEST_F(ActorWorld, HeadingsByRangeIncrementTypeMirrorAndFleeing) {
    struct Case {
        const char* name;
        float min, max, increment;
        int32_t type, mirrorX;
        std::vector<float> headings;  // the possible results
    } cases[] = {
        {"both ends of the range", 90, 180, 45, ANGLE_RANGE_ABSOLUTE, 0, {90, 135, 180}},
        {"mirrored on x", 90, 90, 1, ANGLE_RANGE_ABSOLUTE, 1, {270}},
        {"toward the player below", 0, 0, 1, ANGLE_RANGE_RELATIVE, 1, {180}},
        {"to a point, then 90 on", 90, 90, 1, ANGLE_RANGE_TO_POINT, 0, {180}},
    };
    for (const Case& k : cases) {
        auto c = NewClass({{270, 100}});
        c->angleRange = CreateRange(k.min, k.max);
        c->angleIncrement = k.increment;
        c->angleRangeType = k.type;
        c->angleRangePointX = 370;
        c->angleRangePointY = 100;
        tActorClass& ac = AddClass(c);
        const TActorPtr a = ac.SpawnActor(270, 100, k.mirrorX, 0, nullptr);
        std::set<float> seen;
        // Forty draws are meant to show every possible heading. The set comparison fails if one is
        // missing or another appears.
        for (int i = 0; i < 40; ++i) {
            a->SetAngle();
            // Rounding keeps small float differences from counting as separate headings.
            seen.insert(std::round(a->sprite->angle));
        }
        EXPECT_EQ(seen, std::set<float>(k.headings.begin(), k.headings.end())) << k.name;
    }
    auto flee = NewClass();
    flee->avoidBullet = 1;
    AddBullet(300, 100);
    const TActorPtr a = AddClass(flee).SpawnActor(200, 100, 0, 0, nullptr);
    // The bullet is to the right, so the actor flees at 270.
    EXPECT_FLOAT_EQ(std::round(a->sprite->angle), 270) << "away from the bullet on its right";

    // A bounce just turned it: the next turn only clears the flag.
    a->sprite->skipNextUpdateAngle = 1;
    a->HandleEffects(Effects({"REVERSE_ANGLE"}));
    EXPECT_FLOAT_EQ(std::round(a->sprite->angle), 270);
    // With the flag cleared, the second REVERSE_ANGLE turns 270 to 90.
    a->HandleEffects(Effects({"REVERSE_ANGLE"}));
    EXPECT_FLOAT_EQ(std::round(a->sprite->angle), 90);
}

// A runner that also records the scenes the actors ask for.
struct SceneRecordingRunner : RecordingRunner {
    int SceneBlinkTreasure() override { return Scene("blink treasure"); }
    int SceneTreasure() override { return Scene("treasure"); }
    int SceneBlinkPlayer(int) override { return Scene("blink player"); }
    // Records the name of the scene, and returns 0 for every scene.
    int Scene(const std::string& name) {
        scenes.push_back(name);
        return 0;
    }
    std::vector<std::string> scenes;
};

TEST_F(ActorWorld, TheTreasureGoesToTheNthActorAndIsCollectedWithItsScenes) {
    SceneRecordingRunner runner;
    level.minigame = &runner;
    level.hasTreasure = 1;
    auto c = NewClass({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
    c->numSpawnActors = 4;
    c->maxSpawnActors = 8;
    // The treasure goes to the third actor the class ever spawns.
    c->spriteConfig->treasureActorRange = CreateRange(3, 3);
    c->spriteConfig->treasureImage = Mask({"#"});
    tActorClass& ac = AddClass(c);
    ac.numActorsSpawned = 1;  // a restart preset the count: the treasure is the next-but-one
    ac.Spawn(0, 0, nullptr, nullptr, 0);
    std::vector<int> treasure;
    ac.lActors.ForEach([&](const TActorPtr& a) { treasure.push_back(a->sprite->isTreasure); });
    // Counting from the preset 1, the four spawns are numbers 2 to 5, so the second in the list is
    // number 3.
    EXPECT_EQ(treasure, (std::vector<int>{0, 1, 0, 0}));
    EXPECT_EQ(level.hasTreasure, 0) << "one treasure per level";
    const TActorPtr carrier = ac.lActors.ValueAtIndex(1);
    // The treasure actor shows the treasure image in place of its own.
    EXPECT_EQ(carrier->sprite->image, c->spriteConfig->treasureImage);

    carrier->HandleEffects(Effects({"TREASURE", "LOSE_LIFE"}));
    // The three scenes play in this order for one TREASURE with LOSE_LIFE.
    EXPECT_EQ(runner.scenes, (std::vector<std::string>{"blink treasure", "treasure", "blink player"}));
    EXPECT_EQ(runner.foundTreasure, 1);
    EXPECT_TRUE(runner.handed.empty()) << "a treasure with a lost life costs no life";
    EXPECT_EQ(carrier->isDeleted, 1);
    // The count drops from 1 + 4 = 5 to 4 because the treasure actor is recycled.
    EXPECT_EQ(ac.numActorsSpawned, 4) << "recycled, so the class may spawn it again";
    // A TREASURE on an actor that is not the treasure carrier still hands its list on once, to the
    // runner.
    ac.lActors.First()->HandleEffects(Effects({"TREASURE", "SCORE(5)"}));
    EXPECT_EQ(runner.handed.size(), 1u) << "only the treasure actor collects";
    // The runner lives on this test's stack, so the level must stop pointing at it.
    level.minigame = nullptr;
}

TEST_F(ActorWorld, RecycledActorsCountAgainAndABonusActorsRemovalAdvancesTheLevel) {
    SceneRecordingRunner runner;
    level.minigame = &runner;
    auto c = NewClass({{100, 100}, {200, 100}});
    c->maxSpawnActors = 2;
    c->numSpawnActors = 2;
    tActorClass& ac = AddClass(c);
    ac.Spawn(0, 0, nullptr, nullptr, 0);
    // Recycling takes one off the count of 2, so the total lets Spawn place another actor.
    Only(ac)->HandleEffects(Effects({"RECYCLE_SELF"}));
    EXPECT_EQ(ac.numActorsSpawned, 1);
    EXPECT_EQ(ac.Spawn(0, 0, nullptr, nullptr, 0), 1) << "the recycled one comes back";
    EXPECT_EQ(runner.doAdvanceLevel, 0);
    // The flag makes the removal that follows set the runner's doAdvanceLevel.
    Only(ac)->doTriggerAdvance = 1;
    Only(ac)->HandleEffects(Effects({"DELETE_SELF"}));
    EXPECT_EQ(runner.doAdvanceLevel, 1);
    level.minigame = nullptr;
}

class MazeActors : public ActorWorld {
protected:
    // A 30 x 30 art maze of 3 x 3 cells centred on (45, 45): a peg at (45, 45). The probes five
    // pixels below and above that peg meet art rows 15 to 17 and 12 to 14 of column 15.
    void UseMaze(bool belowBlocked, bool aboveBlocked) {
        // All cells are open except the blocks the case asks for.
        std::vector<std::string> rows(30, std::string(30, '.'));
        // Row 17 falls in the probe below the peg, rows 15 to 17.
        if (belowBlocked) rows[17][15] = '#';
        // Row 12 falls in the probe above the peg, rows 12 to 14.
        if (aboveBlocked) rows[12][15] = '#';
        auto maze = std::make_shared<TMaze>();
        maze->image = Mask(rows);
        maze->numCellsX = maze->numCellsY = 3;
        maze->x = maze->y = 45;
        maze->Init(2);
        // The maze only takes part once it is in the level config and marked as existing.
        level.config->maze = maze;
        level.config->mazeExists = 1;
    }
    // A player-seeking maze walker heading right on the peg; the player is below it.
    TActorPtr Seeker() {
        auto c = NewClass({{45, 45}});
        c->spriteConfig->doMazeMovement = 1;
        c->spriteConfig->mazeBehavior = MAZE_BEHAVIOR_SEEK_PLAYER;
        c->spriteConfig->mazeCollisionEffects = Effects({"SCORE(1)"});
        c->spriteConfig->mazePegEffects = Effects({"COUNTER"});
        tActorClass& ac = AddClass(c);
        ac.Spawn(0, 0, nullptr, nullptr, 0);
        return Only(ac);
    }
};

TEST_F(MazeActors, ASeekerAtAWallTurnsTowardThePlayerThenAwayThenBack) {
    struct Case {
        bool below, above;
        float heading;
    } cases[] = {{false, false, 180}, {true, false, 0}, {true, true, 270}};
    for (const Case& k : cases) {
        UseMaze(k.below, k.above);
        const TActorPtr a = Seeker();
        // The wall hit is set by hand, so the next Step runs the seeker's turn at once.
        a->sprite->collidedWithMaze = 1;
        Step();
        // Heading right, the seeker turns down toward the player (180) if it can. If that is
        // blocked it turns up, away (0). If both are blocked it turns back (270).
        EXPECT_FLOAT_EQ(a->sprite->angle, k.heading) << k.below << k.above;
        // The actor is removed so the next case's seeker is alone.
        a->actorClass->RemoveActors();
    }
    EXPECT_EQ(RunnerGot(EFFECT_SCORE), 3) << "the maze collision effects each time";
}

TEST_F(MazeActors, AtAJunctionASeekerTakesOnlyTheSideTowardThePlayer) {
    UseMaze(true, false);
    const TActorPtr blocked = Seeker();
    // Thirty frames at the junction with the side toward the player blocked: the seeker never
    // takes the upward side and keeps 90.
    Step(30);
    EXPECT_FLOAT_EQ(blocked->sprite->angle, 90) << "the far side is for wanderers";
    EXPECT_GT(RunnerGot(EFFECT_COUNTER), 0) << "the peg effects";
    blocked->actorClass->RemoveActors();

    UseMaze(false, false);
    const TActorPtr open = Seeker();
    // The loop stops as soon as the heading changes, at most 60 frames, and then expects the turn
    // toward the player.
    for (int i = 0; i < 60 && open->sprite->angle == 90; ++i) Step();
    EXPECT_FLOAT_EQ(open->sprite->angle, 180);
}

}  // namespace

namespace {

TEST(ActorFiles, AMountCycleInAMinigameFileEndsOnTheFatalScreen) {
    TScopedWorkDir work;
    OpenTestDisplay();
    RegisterNamedConstants();
    profile = std::make_shared<TProfile>();
    // The fixture minigame contains a class that mounts itself. SpawnInitialActors reports class
    // 1.
    MakeTinyMinigame("tests/fixtures/broken/mount_cycle.vid");
    auto minigame = std::make_shared<TMinigameConfig>();
    minigame->Init("tiny", nullptr);
    auto level = std::make_shared<TLevel>();
    level->minigameID = "tiny";
    level->Init(minigame->Level(0));
    const std::string message = FatalMessageOf([&] { level->SpawnInitialActors(); });
    EXPECT_EQ(message, "MOUNT_ACTOR cycle at class 1");
    // The level, the minigame, the timers under TMINIGAME and the decks are all released.
    level->Cleanup();
    minigame->Cleanup();
    RemoveTimersByContext("TMINIGAME");
    ResetDecks();
}

}  // namespace

// A spawn of a whole fine grid runs long without a frame; a quit request (the window's close,
// Ctrl+C, SIGTERM) still ends the game normally from inside it, as a frame would.
using ActorWorldDeathTest = ActorWorld;
TEST_F(ActorWorldDeathTest, AQuitRequestEndsALongSpawn) {
    // The threadsafe style runs the death test in a freshly started child process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            auto c = NewClass({});
            AddSpawnGridPoints(60, 60, *CreateRange(0, 540), *CreateRange(0, 420), *c->spawnDeck);
            c->numSpawnActors = kUnlimitedActors;
            tActorClass& grid = AddClass(c);
            InjectCloseRequest();
            grid.Spawn(0, 0, nullptr, nullptr, 0);
            std::fprintf(stderr, "the spawn went on to %zu actors\n", grid.lActors.Count());
            std::exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}
