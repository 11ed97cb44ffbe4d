#pragma once
// One enemy, item, obstacle or particle of a level: its sprite, its timers and effect lists, its
// reactions to backgrounds, maze walls and junctions, its collisions, hit points, riders and carrier,
// morphing and recycling.
#include <cstdint>
#include <memory>

#include "foundation/game_clock.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"
#include "minigame/config/actor_class_config.hpp"
#include "minigame/world/sprite.hpp"

struct TLevel;
struct tActorClass;

struct TActor : TObject, std::enable_shared_from_this<TActor> {
    std::shared_ptr<TSprite1> sprite;  // its actor field points back here
    std::shared_ptr<TActorClassConfig> config;
    TLevel* level = nullptr;
    tActorClass* actorClass = nullptr;  // the class that spawned it and lists it
    std::shared_ptr<TTimer1> heartbeatTimer = CreateContextTimer("TMINIGAME", 1000, 0, 1);
    std::shared_ptr<TTimer1> timerTimer = CreateContextTimer("TMINIGAME", 1000, 0, 1);
    int32_t isDeleted = 0;         // set on removal; a deleted actor is not drawn
    int32_t isActive = 0;          // a camera-activated actor sleeps until the view reaches it
    int32_t doTriggerAdvance = 0;  // removing it lets a waiting level advance
    TList<TActor> mountedActors;   // the riders it carries
    // The carrier it rides. A carrier can leave the world before its riders (a morph source is only
    // taken out of its list), so the rider does not keep it alive.
    std::weak_ptr<TActor> mountOnActor;
    int32_t hitPoints = 0;

    void Cleanup();
    // Timers, heading, speed, frame and hit points; the class has made the sprite first.
    void Init(std::shared_ptr<TActorClassConfig> classConfig);
    void AddMount(const std::shared_ptr<TActor>& rider);
    // Removes every rider from its class; the list itself stays.
    void ClearMounts();
    // Carries the source's picture variant over when one actor replaces another.
    void InheritImageNum(const TActor& source);
    void SetFrame();
    void SetSpeed();
    void HandleActorToActorCollisions(int32_t classNum, const TEffectListPtr& effects);
    // Gives the target this sprite's speeds, position, heading and boundary ranges (shared).
    void CloneMovement(TActor& target) const;
    void SetAngle();
    void Update();
    void Collisions();
    void HandleEffects(const TEffectListPtr& effects);
    // Replaces this actor by a new one of the class, ignoring the class's limits.
    void Morph(int32_t classNum);
    void NewFloatScore(int32_t points);
    // Removed, and given back to the class's count so it may spawn again.
    void Recycle();
    void Render();

private:
    void TurnInMaze(float distance, bool atWall);
    float SeekDistance() const;
    void CollectTreasure(const TEffectList& effects);
};
using TActorPtr = std::shared_ptr<TActor>;
