#pragma once
// One actor class at one level: what it is, when, where and how many of its actors spawn, how they
// start moving, its sounds and effect lists, and its sprite.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/object.hpp"
#include "foundation/range.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/spawn_deck.hpp"
#include "minigame/config/sprite_config.hpp"
#include "platform/sound.hpp"

struct TActorClassConfig : TObject {
    TImagePtr image;  // not filled by the configuration
    int32_t isActive = 0, isEnemy = 0;
    int32_t spawnOrigin = 0, spawnTrigger = 0;
    std::shared_ptr<TRange> spawnRangeX, spawnRangeY;
    int32_t spawnGrid = 0, spawnGridActorsX = 0, spawnGridActorsY = 0;
    TSpawnDeckPtr spawnDeck, prespawnDeck;
    int32_t preSpawnCount = 0;
    float spawnMarginBulletX = 0, spawnMarginBulletY = 0, spawnMarginPlayerX = 0, spawnMarginPlayerY = 0;
    int32_t spawnMirrorX = 0, spawnMirrorY = 0, spawnMirrorType = 0;
    int32_t spawnHeartbeatMS = 0, spawnHeartbeatFirstMS = 0;
    float spawnHeartbeatChance = 0;
    int32_t numSpawnActors = 0, maxAliveActors = 0, maxSpawnActors = 0;  // 989898: unlimited
    int32_t spawnHostClass = 0, spawnMorphIsRelative = 0;
    std::shared_ptr<TRange> speedRange, angleRange;
    float angleIncrement = 0;
    int32_t angleRangeType = 0, angleRangePointX = 0, angleRangePointY = 0;
    int32_t heartbeatFirstMS = 0, heartbeatMS = 0;
    float heartbeatChance = 0;
    TEffectListPtr heartbeatEffects;
    int32_t timerMS = 0;
    TEffectListPtr timerEffects, allDeadEffects, oneLeftEffects, playerCollisionEffects, bulletCollisionEffects;
    TEffectListPtr actorCollisionEffects;
    int32_t actorCollisionNum = 0;
    TEffectListPtr spawnCollisionEffects;
    int32_t spawnCollisionNum = 0;
    TSpriteConfigPtr spriteConfig;
    int32_t isActivatedByCamera = 0, renderLayer = 0;
    TSoundPtr loopSound;
    TChannelPtr loopChannel;
    int32_t randomizeFrame = 0, isOptionalEnemy = 0, preUpdateMS = 0;
    TImagePtr imgSpawnMap;
    int32_t isBonus = 0, isTreasure = 0, isParticle = 0;
    int32_t spawnBufferNumActors = 0, spawnBufferMS = 0;
    int32_t spawnToPlayerX = 0, spawnToPlayerY = 0, isMockPlayer = 0;
    float spawnOffsetX = 0, spawnOffsetY = 0;
    int32_t spawnNearPlayer = 0, spawnMarginActorNum = 0;
    float spawnMarginActorX = 0, spawnMarginActorY = 0;
    int32_t avoidBullet = 0, isScenery = 0;
    std::string id;  // the class number
    int32_t hitPoints = 0;
    TEffectListPtr hitPointEffects;

    // Stops the loop channel and lets go of the sprite configuration.
    void Cleanup();
    // The ACTOR section numbered instance at the template's current level.
    void Init(TMinigameTemplate& vid, int instance);

private:
    void ReadSpawnOrigin(TMinigameTemplate& vid, int instance);
    void BuildSpawnDecks(TMinigameTemplate& vid, int instance);
    void CheckSpawnMapSize(TMinigameTemplate& vid, int instance);
    TSpawnDeckPtr SpawnMapDeck(TMinigameTemplate& vid, int instance) const;
};
using TActorClassConfigPtr = std::shared_ptr<TActorClassConfig>;

// Every pixel of frame 0 of the map that is not opaque black, spread evenly over the two ranges
// (the corner pixels on their corners), row by row from the top.
void AddSpawnMapPoints(const TImagePtr& map, const TRange& rangeX, const TRange& rangeY, TSpawnDeck& deck);
// The places of frame 0 of the map: its pixels that are not opaque black.
int64_t CountSpawnMapPlaces(const TImagePtr& map);
// A grid of columns x rows over the two ranges, row by row from the top; one column or row stands at
// its range's minimum.
void AddSpawnGridPoints(int32_t columns, int32_t rows, const TRange& rangeX, const TRange& rangeY, TSpawnDeck& deck);
