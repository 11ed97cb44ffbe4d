#pragma once
// What the player, its bullet and every actor class share: the sprite's pictures, boundaries,
// animation, rotation, drift, wobble, scaling, collisions, maze, treasure and mount settings.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/color.hpp"
#include "foundation/object.hpp"
#include "foundation/range.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/minigame_media.hpp"

struct TMinigameTemplate;
struct TLevel;
struct TActor;
struct TSprite1;

struct TSpriteConfig : TObject {
    TImageListPtr images;
    TImagePtr rect;  // opaque blue, the size of the first image
    std::shared_ptr<TRange> boundaryRangeX, boundaryRangeY;
    int32_t boundaryXType = 0, boundaryYType = 0;
    TEffectListPtr boundaryXEffects, boundaryYEffects, backgroundCollisionEffects;
    int32_t backgroundCollisionNum = 0;
    int32_t animSpeedMS = 0, flipType = 0, animType = 0, rotationType = 0;
    std::shared_ptr<TRange> rotationRange;
    int32_t rotationFrames = 0, rotationSpeedMS = 0, rotationDir = 0;
    float rotationIncrement = 0, rotationPointX = 0, rotationPointY = 0;
    int32_t chunkMove = 0, isHidden = 0;
    float driftX = 0, driftY = 0, driftMSX = 0, driftMSY = 0;
    float wobbleX = 0, wobbleY = 0;
    int32_t wobbleMS = 0;
    float vanishingPointX = 0, vanishingPointY = 0, focalPointX = 0, focalPointY = 0;
    TImagePtr colliderImage;
    int32_t doFlatCollision = 0;
    float startScale = 0, endScale = 0;
    int32_t scaleTimerMS = 0, collisionAfterMS = 0;
    float gravity = 0;
    int32_t doMazeMovement = 0;
    TEffectListPtr mazeCollisionEffects;
    int32_t spawnToMaze = 0, mazeBehavior = 0;
    TEffectListPtr mazePegEffects;
    std::shared_ptr<TColor> explodeColor;
    TImagePtr treasureImage;
    std::shared_ptr<TRange> treasureActorRange;
    int32_t doBoundSpawnX = 0, doBoundSpawnY = 0, mountActorNum = 0, depthOrder = 0;
    std::string id;  // "<level index>-<context>-<instance>"
    int32_t noMountTreasure = 0, doFlicker = 0, doFlipRotation = 0;
    TImagePtr bkgCollisionImage;
    TEffectListPtr canvasCollisionEffects;
    TImagePtr canvasBrush;
    int32_t finePosition = 0, animWithBkg = 0;
    float climbSpeed = 0;

    void Cleanup();
    // A sprite of this configuration in the level at (x, y), riding on the actor when one is given.
    std::shared_ptr<TSprite1> NewSprite(TLevel* level, float x, float y, TActor* mountOnActor);
    // The sprite keys of the instance of the template's current context and level; @WOBBLE is read
    // for actor classes only.
    void Init(TMinigameTemplate& vid, int instance, int isActor);
};
using TSpriteConfigPtr = std::shared_ptr<TSpriteConfig>;

std::shared_ptr<TSpriteConfig> InitSpriteConfig(TMinigameTemplate& vid, int instance, int isActor);
