#pragma once
// One actor class of a running level: its living actors, when and where new ones appear (triggers,
// origins, mirroring, margins, limits), its all-dead and one-left effects, its loop sound, and the
// one removal path with the bookkeeping the rest of the game relies on.
#include <cstdint>
#include <memory>

#include "foundation/game_clock.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"
#include "minigame/config/actor_class_config.hpp"

struct TLevel;
struct TActor;

// The unlimited value of the configuration's counts.
constexpr int32_t kUnlimitedActors = 989898;

struct tActorClass : TObject {
    std::shared_ptr<TActorClassConfig> config;  // shared with restarts: values written here persist
    TLevel* level = nullptr;                    // set by the level before Init
    TList<TActor> lActors;                      // the living actors, in spawn order
    std::shared_ptr<TTimer1> spawnHeartbeatTimer = CreateContextTimer("TMINIGAME", 100, 0, 1);
    // Spawned in this level so far; a restart presets it so removed actors stay removed.
    int32_t numActorsSpawned = 0;
    std::shared_ptr<TTimer1> spawnBufferTimer = CreateContextTimer("TMINIGAME", 100, 1, 1);
    int32_t firstHeartbeat = 0;     // the first heartbeat always spawns
    int32_t allDeadTriggered = 0;   // the all-dead effects run once per level
    int32_t treasureActorNum = -1;  // the 1-based spawn number that carries the treasure; -1: none
    int32_t channelIsPaused = 0;

    void Init(std::shared_ptr<TActorClassConfig> classConfig);
    void PauseLoop();
    void ResumeLoop();
    void StopLoop();
    void Cleanup();

    // Places up to count actors (0: the configured number per spawn) from the deck (null: the class's
    // own) at offsets from (x, y), each riding on the parent when one is given; 1 when any was placed.
    int Spawn(float x, float y, const TSpawnDeckPtr& deck, TActor* parent, int32_t count);
    // One actor at exactly (x, y), with no limit or margin test.
    std::shared_ptr<TActor> SpawnActor(float x, float y, int32_t mirrorX, int32_t mirrorY, TActor* parent);
    void AddActor(const std::shared_ptr<TActor>& actor);
    int IsInsidePlayerMargin(float x, float y) const;
    int IsInsideBulletMargin(float x, float y) const;
    int IsInsideActorMargin(float x, float y) const;

    // One frame: spawn triggers, every actor's update, the all-dead and one-left effects, loop sound.
    void Update();
    // One spawn as the spawn origin says: from the class's deck, at a host actor, or replacing one.
    void SpawnByOrigin();
    // The first of the nearest actors to the player; null when there is none.
    std::shared_ptr<TActor> ActorNearestPlayer() const;
    // Hands the list to the running minigame; the position is not used.
    void HandleEffects(const TEffectListPtr& effects, float x, float y);
    void Render();
    void RemoveActors();
    // The actor drops out of the world: marked deleted, out of the list, its riders removed, its
    // sprite out of the depth pass, and a level advance waiting for it let go. It is not cleaned up.
    void RemoveActor(const std::shared_ptr<TActor>& actor);

private:
    bool spawningRiders = false;  // while its new actor's riders are being placed
};
using TActorClass = tActorClass;
using tActorClassPtr = std::shared_ptr<tActorClass>;
