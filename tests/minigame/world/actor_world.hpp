#pragma once
// A level of actor classes built by hand on the sprite test world: classes made from small
// configurations, a player sprite, the runner's effect lists recorded, frames stepped one at a time.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "foundation/deck.hpp"
#include "foundation/frame.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/bullet.hpp"
#include "sprite_fixture.hpp"

class ActorWorld : public SpriteWorld {
protected:
    void SetUp() override {
        SpriteWorld::SetUp();
        level.config = std::make_shared<TLevelConfig>();
        runnerLog.clear();
        level.handleRunnerEffects = [this](const TEffectListPtr& effects) { runnerLog.push_back(effects); };
        player = Spawn(270, 400);
        level.playerSprite = player.get();
    }
    void TearDown() override {
        level.lActorClasses.ForEach([](const tActorClassPtr& c) { c->Cleanup(); });
        level.lActorClasses.Clear();
        level.lBullets.Clear();
        RemoveTimersByContext("TMINIGAME");
        ResetDecks();  // as every level start does
        SpriteWorld::TearDown();
    }

    // An active class spawning one actor at a time from the points, standing still, without limits.
    std::shared_ptr<TActorClassConfig> NewClass(const std::vector<std::pair<float, float>>& points = {{100, 100}}) {
        auto c = std::make_shared<TActorClassConfig>();
        c->isActive = 1;
        c->id = std::to_string(level.lActorClasses.Count());
        c->spawnDeck = std::make_shared<TSpawnDeck>();
        for (const auto& [x, y] : points) c->spawnDeck->AddPoint(x, y);
        c->numSpawnActors = 1;
        c->maxSpawnActors = kUnlimitedActors;
        c->speedRange = CreateRange(0, 0);
        c->angleRange = CreateRange(90, 90);
        c->angleIncrement = 1;
        for (TEffectListPtr* list : {&c->heartbeatEffects, &c->timerEffects, &c->allDeadEffects, &c->oneLeftEffects,
                                     &c->playerCollisionEffects, &c->bulletCollisionEffects, &c->actorCollisionEffects,
                                     &c->spawnCollisionEffects, &c->hitPointEffects})
            *list = Effects({"NONE"});
        auto sc = NewConfig(Mask({"##", "##"}));
        sc->mountActorNum = -1;
        sc->treasureActorRange = CreateRange(0, 0);
        sc->backgroundCollisionEffects = Effects({"NONE"});
        sc->mazeCollisionEffects = Effects({"NONE"});
        sc->mazePegEffects = Effects({"NONE"});
        c->spriteConfig = sc;
        return c;
    }
    tActorClass& AddClass(const std::shared_ptr<TActorClassConfig>& c) {
        auto actorClass = std::make_shared<tActorClass>();
        actorClass->level = &level;
        actorClass->Init(c);
        level.lActorClasses.AddLast(actorClass);
        return *actorClass;
    }
    TBulletPtr AddBullet(float x, float y) {
        auto bullet = std::make_shared<TBullet>();
        bullet->level = &level;
        bullet->sprite = Spawn(x, y);
        level.lBullets.AddLast(bullet);
        return bullet;
    }
    // Frames of the world: the clock and the frame counter move on, then every class updates.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            ++frameCount;
            AdvanceVirtualClock(16);
            level.lActorClasses.ForEach([](const tActorClassPtr& c) { c->Update(); });
        }
    }
    // How many recorded runner lists hold the effect.
    int RunnerGot(int32_t code) const {
        return int(std::count_if(runnerLog.begin(), runnerLog.end(),
                                 [code](const TEffectListPtr& e) { return e->HasEffect(code) != 0; }));
    }
    static std::vector<std::pair<float, float>> Positions(const tActorClass& c) {
        std::vector<std::pair<float, float>> out;
        c.lActors.ForEach([&](const TActorPtr& a) { out.emplace_back(a->sprite->x, a->sprite->y); });
        return out;
    }

    std::vector<TEffectListPtr> runnerLog;
    TSprite1Ptr player;
};
