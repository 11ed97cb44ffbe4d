// Actor classes: how many actors a spawn places, where they appear, when the triggers spawn, and the
// all-dead and one-left effects.
#include "actor_world.hpp"
#include "foundation/trace.hpp"

namespace {

// Each case builds one class and checks two things: the value Spawn returns and how many actors it
// adds. Take "alive limit lowers the count": it asks for 5 with an alive limit of 3 while 2 are
// already alive, so one is placed. Take "one left of the total": the total is 10 and 9 are already
// spawned, so one of the 3 asked for is placed.
TEST_F(ActorWorld, SpawnCountsFollowTheLimits) {
    struct Case {
        const char* name;
        // numSpawn, maxAlive and total set the class's limits, and points is the deck size. alive
        // actors are placed before the spawn, spawnedBefore is added to the spawned counter, and
        // count is passed to Spawn. placed and result are the expected new actors and return
        // value.
        int32_t numSpawn, maxAlive, total, points, alive, spawnedBefore, count;
        int placed, result;
    } cases[] = {
        {"alive limit lowers the count", 5, 3, kUnlimitedActors, 10, 2, 0, 0, 1, 1},
        {"alive limit reached", 1, 2, kUnlimitedActors, 10, 2, 0, 0, 0, 0},
        {"no alive limit", 3, 0, kUnlimitedActors, 10, 0, 0, 0, 3, 1},
        {"deck size", 6, 0, kUnlimitedActors, 4, 0, 0, 0, 4, 1},
        {"one left of the total", 3, 0, 10, 10, 0, 9, 0, 1, 1},
        {"total reached", 3, 0, 10, 10, 0, 10, 0, 0, 0},
        {"count given", 5, 0, kUnlimitedActors, 10, 0, 0, 2, 2, 1},
    };
    for (const Case& k : cases) {
        std::vector<std::pair<float, float>> points;
        // The deck points sit on y 100 at x = 20 + 40i, so a deck of 4 has points at 20, 60, 100
        // and 140.
        for (int i = 0; i < k.points; ++i) points.emplace_back(20.0f + 40.0f * float(i), 100.0f);
        auto c = NewClass(points);
        c->numSpawnActors = k.numSpawn;
        c->maxAliveActors = k.maxAlive;
        c->maxSpawnActors = k.total;
        tActorClass& ac = AddClass(c);
        // These actors go straight through SpawnActor, so they are alive before Spawn runs and
        // count against the alive limit.
        for (int i = 0; i < k.alive; ++i) ac.SpawnActor(0, 0, 0, 0, nullptr);
        // The value is added on top of whatever the direct spawns counted, so the total limit sees
        // spawnedBefore more than before.
        ac.numActorsSpawned += k.spawnedBefore;
        EXPECT_EQ(ac.Spawn(0, 0, nullptr, nullptr, k.count), k.result) << k.name;
        // The actors alive before the spawn are subtracted, leaving only the ones this Spawn
        // placed.
        EXPECT_EQ(int(ac.lActors.Count()) - k.alive, k.placed) << k.name;
    }
    // An inactive class returns 0 whatever its limits are.
    auto off = NewClass();
    off->isActive = 0;
    EXPECT_EQ(AddClass(off).Spawn(0, 0, nullptr, nullptr, 0), 0) << "an inactive class places nothing";
}

// One point mirrored on both axes gives four actors. The x mirror is 540 − 100 = 440 and the y
// mirror is 420 − 50 = 370.
TEST_F(ActorWorld, DuplicateMirroringPlacesFourPerPoint) {
    auto c = NewClass({{100, 50}});
    c->spawnMirrorType = SPAWN_MIRROR_DUPLICATE;
    c->spawnMirrorX = c->spawnMirrorY = 1;
    tActorClass& ac = AddClass(c);
    EXPECT_EQ(ac.Spawn(0, 0, nullptr, nullptr, 0), 1);
    using P = std::pair<float, float>;
    EXPECT_EQ(Positions(ac), (std::vector<P>{{100, 50}, {440, 50}, {100, 370}, {440, 370}}));
    // numActorsSpawned counts all four placed actors, although this one Spawn returns 1.
    EXPECT_EQ(ac.numActorsSpawned, 4);
    std::vector<std::pair<int, int>> mirrors;
    // The mirror flags are collected in list order, so they show which copy is which: original, x,
    // y, then both.
    ac.lActors.ForEach([&](const TActorPtr& a) { mirrors.emplace_back(a->sprite->mirrorX, a->sprite->mirrorY); });
    EXPECT_EQ(mirrors, (std::vector<std::pair<int, int>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

// Each case sets a different boundary type, and the table holds the x a flipped actor must land
// on. On the screen type the point is reflected inside the boundary range 20..500: 500 − (100 −
// 20) = 420. On the spawn type it is reflected across 540: 540 − 100 = 440.
TEST_F(ActorWorld, RandomMirroringFlipsTwoSpawnsInFourInsideTheBoundary) {
    struct Case {
        int32_t boundaryType;
        float mirrored;
    } cases[] = {{BOUNDARY_RANGE_SCREEN, 500 - (100 - 20)}, {BOUNDARY_RANGE_SPAWN, 540 - 100}};
    for (const Case& k : cases) {
        auto c = NewClass({{100, 50}});
        c->spawnMirrorType = SPAWN_MIRROR_RANDOM;
        c->spawnMirrorX = 1;
        c->spriteConfig->boundaryXType = k.boundaryType;
        c->spriteConfig->boundaryRangeX = CreateRange(20, 500);
        tActorClass& ac = AddClass(c);
        // Four separate spawns place one actor each, and the test expects exactly two of them
        // flipped.
        for (int i = 0; i < 4; ++i) ac.Spawn(0, 0, nullptr, nullptr, 0);
        int flipped = 0;
        ac.lActors.ForEach([&](const TActorPtr& a) {
            // Unflipped actors keep x 100 and are not checked.
            if (a->sprite->mirrorX == 0) return;
            ++flipped;
            EXPECT_FLOAT_EQ(a->sprite->x, k.mirrored);
        });
        EXPECT_EQ(flipped, 2) << k.boundaryType;
    }
}

// The margins on both axes must hold for a point to be rejected. The blocked class has both points
// within 40 of the player on x and y, so nothing is placed.
TEST_F(ActorWorld, MarginsKeepSpawnsAwayFromPlayerBulletsAndActors) {
    // The player stands at (270, 400).
    auto blocked = NewClass({{260, 390}, {280, 410}});
    blocked->spawnMarginPlayerX = blocked->spawnMarginPlayerY = 40;
    tActorClass& b = AddClass(blocked);
    EXPECT_EQ(b.Spawn(0, 0, nullptr, nullptr, 0), 0) << "every point inside the player margin";
    EXPECT_TRUE(b.lActors.IsEmpty());

    // The first point is inside the margin and the second is far away, so Spawn moves on to (100,
    // 100) rather than failing.
    auto retried = NewClass({{260, 390}, {100, 100}});
    retried->spawnMarginPlayerX = retried->spawnMarginPlayerY = 40;
    tActorClass& r = AddClass(retried);
    EXPECT_EQ(r.Spawn(0, 0, nullptr, nullptr, 0), 1);
    EXPECT_EQ(Positions(r), (std::vector<std::pair<float, float>>{{100, 100}})) << "the point inside is retried";

    // The point sits on the player, yet with no y margin it is still placed.
    auto oneAxis = NewClass({{270, 400}});
    oneAxis->spawnMarginPlayerX = 40;
    EXPECT_EQ(AddClass(oneAxis).Spawn(0, 0, nullptr, nullptr, 0), 1) << "a margin of 0 on y never blocks";

    // The bullet at (300, 200) is within 20 of the point (310, 205) on both axes, 10 and 5, so the
    // spawn fails.
    AddBullet(300, 200);
    auto nearBullet = NewClass({{310, 205}});
    nearBullet->spawnMarginBulletX = nearBullet->spawnMarginBulletY = 20;
    EXPECT_EQ(AddClass(nearBullet).Spawn(0, 0, nullptr, nullptr, 0), 0);

    // Four classes were added before this one, so it is class 4, which the margin class below
    // names.
    tActorClass& others = AddClass(NewClass({{50, 50}}));
    others.Spawn(0, 0, nullptr, nullptr, 0);
    auto nearActor = NewClass({{60, 60}});
    nearActor->spawnMarginActorNum = 4;  // the class just added
    nearActor->spawnMarginActorX = nearActor->spawnMarginActorY = 20;
    EXPECT_EQ(AddClass(nearActor).Spawn(0, 0, nullptr, nullptr, 0), 0);
}

// The first spawn adds the player's x to the point and the offset: 270 + 10 + 4 = 284. Its y is
// not tied to the player: 50 − 6 = 44.
TEST_F(ActorWorld, OriginsPlaceActorsAtDeckPlayerHostAndSprite) {
    auto toPlayer = NewClass({{10, 50}});
    toPlayer->spawnToPlayerX = 1;
    toPlayer->spawnOffsetX = 4;
    toPlayer->spawnOffsetY = -6;
    tActorClass& p = AddClass(toPlayer);
    p.Spawn(0, 0, nullptr, nullptr, 0);
    EXPECT_EQ(Positions(p), (std::vector<std::pair<float, float>>{{284, 44}})) << "player x + point + offset";

    // Class 1 gets two host actors. Of these, (400, 300) lies nearer the player at (270, 400) than
    // (200, 150) does.
    tActorClass& host = AddClass(NewClass({{200, 150}, {400, 300}}));  // class 1
    host.Spawn(0, 0, nullptr, nullptr, 2);
    auto atHost = NewClass({{0, 0}});
    atHost->spawnOrigin = SPAWN_ORIGIN_ACTOR;
    atHost->spawnHostClass = 1;
    atHost->spawnNearPlayer = 1;
    tActorClass& a = AddClass(atHost);
    a.SpawnByOrigin();
    EXPECT_EQ(Positions(a), (std::vector<std::pair<float, float>>{{400, 300}})) << "the host actor nearest the player";
    // Spawning at a host actor leaves the host list untouched.
    EXPECT_EQ(host.lActors.Count(), 2u);

    auto morph = NewClass({{0, 0}});
    morph->spawnOrigin = SPAWN_ORIGIN_MORPH;
    morph->spawnHostClass = 1;
    morph->spawnNearPlayer = 1;
    tActorClass& m = AddClass(morph);
    // The source is taken before SpawnByOrigin so the test can check it afterwards.
    const TActorPtr source = host.ActorNearestPlayer();
    m.SpawnByOrigin();
    EXPECT_EQ(Positions(m), (std::vector<std::pair<float, float>>{{400, 300}}));
    EXPECT_EQ(Positions(host), (std::vector<std::pair<float, float>>{{200, 150}})) << "the source is replaced";
    EXPECT_EQ(source->isDeleted, 0) << "only taken out of its list";

    // Margins of 1000 reject every position, so the morph places nothing.
    auto rejected = NewClass({{0, 0}});
    rejected->spawnOrigin = SPAWN_ORIGIN_MORPH;
    rejected->spawnHostClass = 1;
    rejected->spawnMarginPlayerX = rejected->spawnMarginPlayerY = 1000;
    AddClass(rejected).SpawnByOrigin();
    EXPECT_EQ(host.lActors.Count(), 1u) << "a morph the margins reject leaves the source in place";

    // A relative spawn places the class's deck offsets around the sprite.
    tActorClass& around = AddClass(NewClass({{-8, 8}}));  // class 5
    // The shooter is at (120, 60). The deck offset (−8, 8) of class 5 puts the new actor at (112,
    // 68).
    auto shooter = Spawn(120, 60);
    // The trace list is cleared so the search below can only find the trace this effect writes.
    traceList.clear();
    shooter->HandleEffects(Effects({"SPAWN_RELATIVE(5)"}));
    EXPECT_EQ(Positions(around), (std::vector<std::pair<float, float>>{{112, 68}}));
    EXPECT_NE(std::find(traceList.begin(), traceList.end(), "effect spawn relative"), traceList.end());
}

// Each beat draws one value from the deck. The table gives the number of spawns expected over 11
// beats for each chance.
TEST_F(ActorWorld, TriggersSpawnOnTheirOwnClock) {
    // Beats every frame; the spawn deck deals 0, 1, 2 ... 10 in order.
    auto beat = [&](int32_t trigger, float chance) -> tActorClass& {
        std::vector<std::pair<float, float>> points;
        for (int i = 0; i < 30; ++i) points.emplace_back(10.0f * float(i), 50.0f);
        auto c = NewClass(points);
        c->spawnTrigger = trigger;
        c->spawnHeartbeatFirstMS = c->spawnHeartbeatMS = 1;
        c->spawnHeartbeatChance = chance;
        tActorClass& ac = AddClass(c);
        // The deck stored under this class's spawn key is replaced by one that deals 0 to 10 in
        // steps of 1.
        deckMap[level.minigameID + "-SPAWN-" + c->id] = CreateDeck(0, 10, 1);
        return ac;
    };
    struct Case {
        const char* name;
        int32_t trigger;
        float chance;
        int32_t spawnedIn11Beats;
    } cases[] = {
        {"chance 0: the first beat, then a drawn 0", SPAWN_TRIGGER_HEARTBEAT, 0.0f, 1},
        {"chance 0.5: 0 to 4 tenths pass, 5 does not", SPAWN_TRIGGER_HEARTBEAT, 0.5f, 5},
        {"chance 1: ten tenths are just over 1", SPAWN_TRIGGER_HEARTBEAT, 1.0f, 10},
        {"none", SPAWN_TRIGGER_NONE, 1.0f, 0},
        {"level start only", SPAWN_TRIGGER_LEVEL, 1.0f, 0},
        {"through effects only", SPAWN_TRIGGER_ACTOR, 1.0f, 0},
    };
    for (const Case& k : cases) {
        tActorClass& ac = beat(k.trigger, k.chance);
        // 11 frames of 16 ms each. With a 1 ms heartbeat, every Update is a beat.
        for (int i = 0; i < 11; ++i) {
            ++frameCount;
            AdvanceVirtualClock(16);
            ac.Update();
        }
        EXPECT_EQ(ac.numActorsSpawned, k.spawnedIn11Beats) << k.name;
        // The other triggers spawned nothing from Update, so they get no extra frame.
        if (k.trigger != SPAWN_TRIGGER_HEARTBEAT) continue;
        ++frameCount;
        AdvanceVirtualClock(16);
        ac.Update();
        // The twelfth beat starts a fresh pass through the deck, which adds exactly one spawn in
        // every heartbeat case.
        EXPECT_EQ(ac.numActorsSpawned, k.spawnedIn11Beats + 1) << k.name << ": the next pass starts with 0";
    }
}

// A buffer class keeps spawnBufferNumActors alive. Each 100 ms delay makes up at most one missing
// actor.
TEST_F(ActorWorld, BufferTriggerMakesUpOneShortfallPerDelay) {
    auto c = NewClass({{100, 100}, {200, 100}, {300, 100}, {400, 100}});
    c->spawnTrigger = SPAWN_TRIGGER_BUFFER;
    c->spawnBufferNumActors = 3;
    c->spawnBufferMS = 100;
    tActorClass& ac = AddClass(c);
    // One actor is placed by hand, so the buffer begins two short of 3.
    ac.SpawnActor(50, 50, 0, 0, nullptr);
    std::vector<size_t> alive;
    for (int i = 0; i < 40; ++i) {
        Step();
        alive.push_back(ac.lActors.Count());
    }
    // 100 ms are seven frames of 16 ms; the second delay starts on the frame after the first spawn.
    EXPECT_EQ(alive[5], 1u);
    EXPECT_EQ(alive[6], 2u) << "one spawn after the first delay";
    EXPECT_EQ(alive[13], 2u);
    EXPECT_EQ(alive[14], 3u) << "another after the next delay";
    // The count stays at 3 to the last frame, so the buffer never goes over its target.
    EXPECT_EQ(alive[39], 3u);
}

// All three actors are placed at once because numSpawnActors equals the total. Two Steps with
// three alive give no one-left effect.
TEST_F(ActorWorld, AllDeadOnceAndOneLeftEveryFrame) {
    auto c = NewClass({{100, 100}, {150, 100}, {200, 100}});
    c->numSpawnActors = 3;
    c->maxSpawnActors = 3;
    c->allDeadEffects = Effects({"ADVANCE_LEVEL"});
    c->oneLeftEffects = Effects({"SCORE(7)"});
    tActorClass& ac = AddClass(c);
    ac.Spawn(0, 0, nullptr, nullptr, 0);
    Step(2);
    EXPECT_EQ(RunnerGot(EFFECT_SCORE), 0);
    // Removing two actors leaves one, so each of the next 3 frames applies SCORE, 3 in all.
    ac.RemoveActor(ac.lActors.First());
    ac.RemoveActor(ac.lActors.First());
    Step(3);
    EXPECT_EQ(RunnerGot(EFFECT_SCORE), 3) << "one-left effects on the last actor, every frame";
    // Once the list is empty and the total is spent, ADVANCE_LEVEL is raised once over 3 frames.
    ac.RemoveActors();
    Step(3);
    EXPECT_EQ(RunnerGot(EFFECT_ADVANCE_LEVEL), 1);

    // An unlimited class raises them as soon as its list first empties.
    auto open = NewClass();
    open->allDeadEffects = Effects({"LOSE_GAME"});
    tActorClass& o = AddClass(open);
    // An empty class that has never spawned does not count as all dead.
    Step(2);
    EXPECT_EQ(RunnerGot(EFFECT_LOSE_GAME), 0) << "nothing spawned yet";
    o.Spawn(0, 0, nullptr, nullptr, 0);
    o.RemoveActors();
    Step(2);
    EXPECT_EQ(RunnerGot(EFFECT_LOSE_GAME), 1);
}

}  // namespace
