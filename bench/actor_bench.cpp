// One frame of a crowded level: two classes of 150 actors each move, bounce, test the other class
// pixel-exactly and hand their contacts on, while a third class spawns and loses an actor a frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench_world.hpp"
#include "foundation/game_clock.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"

namespace {
// Builds a one-entry effect list: the parsed token, or a default-constructed TEffect when token is
// null, so the list is never empty.
TEffectListPtr List(const char* token) {
    auto list = std::make_shared<TEffectList>();
    list->AddLast(token ? ParseEffect(token) : std::make_shared<TEffect>());
    return list;
}

// Configures a class of `actors` actors that start at random deck points, move at speed 1 to 3 in
// any direction, bounce off the 540x420 field and run `contact` when they touch an actor of class
// `otherClass`.
std::shared_ptr<TActorClassConfig> Crowd(int actors, int otherClass, const char* contact) {
    auto c = std::make_shared<TActorClassConfig>();
    c->isActive = 1;
    c->spawnDeck = std::make_shared<TSpawnDeck>();
    // The points come from RandInt after StartBenchLevel has seeded the stream, so every run deals
    // the same places inside the field.
    for (int i = 0; i < actors; ++i) c->spawnDeck->AddPoint(float(RandInt(0, 539)), float(RandInt(0, 419)));
    c->numSpawnActors = actors;
    c->maxSpawnActors = kUnlimitedActors;
    c->speedRange = CreateRange(1, 3);
    c->angleRange = CreateRange(0, 359);
    c->angleIncrement = 1;
    // Each effect list this benchmark does not exercise still gets its own one-entry list, so none
    // is left null.
    for (TEffectListPtr* l : {&c->heartbeatEffects, &c->timerEffects, &c->allDeadEffects, &c->oneLeftEffects,
                              &c->playerCollisionEffects, &c->bulletCollisionEffects, &c->hitPointEffects})
        *l = List(nullptr);
    c->actorCollisionNum = otherClass;
    c->actorCollisionEffects = List(contact);
    auto sc = std::make_shared<TSpriteConfig>();
    sc->images = std::make_shared<TImageList>(TImageList{SolidImage(6, 6)});
    sc->id = "0-ACTOR-" + std::to_string(otherClass);
    sc->boundaryRangeX = CreateRange(0, 540);
    sc->boundaryRangeY = CreateRange(0, 420);
    sc->rotationRange = CreateRange(0, 360);
    sc->animWithBkg = -1;
    sc->mountActorNum = -1;
    sc->boundaryXEffects = sc->boundaryYEffects = List("BOUNCE");
    sc->backgroundCollisionEffects = sc->mazeCollisionEffects = sc->mazePegEffects = List(nullptr);
    c->spriteConfig = sc;
    return c;
}
}  // namespace

static void BM_ActorFrame300(benchmark::State& state) {
    TLevel level;
    StartBenchLevel(level, 11);
    int contacts = 0;
    level.handleRunnerEffects = [&](const TEffectListPtr&) { ++contacts; };
    // Classes 0 and 1 name each other as their collision class and score on contact. Class 2 has
    // one actor, names itself and gets a default contact effect.
    for (auto config : {Crowd(150, 1, "SCORE(1)"), Crowd(150, 0, "SCORE(1)"), Crowd(1, 2, nullptr)}) {
        auto ac = std::make_shared<tActorClass>();
        ac->level = &level;
        ac->Init(config);
        ac->Spawn(0, 0, nullptr, nullptr, 0);
        level.lActorClasses.AddLast(ac);
    }
    // The last class added is the single-actor one. Each iteration removes its first actor and
    // spawns another, so a removal and a spawn are timed with every frame.
    const auto churn = level.lActorClasses.Last();
    for (auto _ : state) {
        level.lActorClasses.ForEach([](const tActorClassPtr& c) { c->Update(); });
        churn->RemoveActor(churn->lActors.First());
        churn->Spawn(0, 0, nullptr, nullptr, 1);
        benchmark::DoNotOptimize(contacts);
    }
    level.lActorClasses.ForEach([](const tActorClassPtr& c) { c->Cleanup(); });
    RemoveTimersByContext("TMINIGAME");
}
BENCHMARK(BM_ActorFrame300)->Unit(benchmark::kMillisecond);
