/*
 * Reads one sprite's keys from the template into a TSpriteConfig. Init reads each key of the
 * instance and checks class and background numbers as it goes. It then centres its pictures'
 * handles and derives the blue rectangle, the rotation step and chunk movement. InitSpriteConfig
 * wraps Init for callers, and Cleanup drops the pictures again.
 */
#include "minigame/config/sprite_config.hpp"

#include <cmath>

#include "foundation/number_text.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/config/minigame_config.hpp"
#include "minigame/config/vid_reader.hpp"

namespace {
constexpr uint32_t kRectColor = 0xFF0000FFu;  // opaque blue

int32_t Int(float value) { return TruncateToInt(value); }

// The display type comes from the configuration being built; a template without a TMinigameConfig
// behind it counts as the normal display.
int DisplayTypeOf(const TMinigameTemplate& vid) {
    auto* config = dynamic_cast<const TMinigameConfig*>(vid.config);
    return config ? config->displayType : DISPLAY_TYPE_NORMAL;
}
}  // namespace

void TSpriteConfig::Cleanup() {
    rect = nullptr;
    images = nullptr;
}

void TSpriteConfig::Init(TMinigameTemplate& vid, int instance, int isActor) {
    const int i = instance;
    boundaryXType = vid.GetConst(i, "BOUNDARY_RANGE_X", 0);
    // Slot 0 is the boundary type and slots 1 and 2 are the range ends, given as screen fractions
    // and scaled to pixels, so the effects start at slot 3.
    boundaryRangeX = vid.GetRangeX(i, "BOUNDARY_RANGE_X", 1);
    boundaryXEffects = vid.GetEffects(i, "BOUNDARY_RANGE_X", 3);
    boundaryYType = vid.GetConst(i, "BOUNDARY_RANGE_Y", 0);
    boundaryRangeY = vid.GetRangeY(i, "BOUNDARY_RANGE_Y", 1);
    boundaryYEffects = vid.GetEffects(i, "BOUNDARY_RANGE_Y", 3);
    doBoundSpawnX = vid.GetBool(i, "@BOUND_SPAWN", 0);
    doBoundSpawnY = vid.GetBool(i, "@BOUND_SPAWN", 1);
    noMountTreasure = vid.GetBool(i, "@NO_MOUNT_TREASURE", 0);
    animType = vid.GetConst(i, "ANIMATION_TYPE", 0);
    animSpeedMS = Int(vid.GetNum(i, "ANIMATION_SPEED_MS", 0));
    flipType = vid.GetConst(i, "FLIP_TYPE", 0);
    rotationType = vid.GetConst(i, "ROTATION_TYPE", 0);
    rotationRange = vid.GetRange(i, "ROTATION_RANGE", 0);
    // The frame count is the third ROTATION_RANGE value, after the two ends of the range.
    rotationFrames = Int(vid.GetNum(i, "ROTATION_RANGE", 2));
    rotationSpeedMS = Int(vid.GetNum(i, "ROTATION_SPEED_MS", 0));
    // Any rotation needs a positive speed; with ROTATION_TYPE_NONE the speed is not checked.
    if (rotationType != ROTATION_TYPE_NONE && rotationSpeedMS <= 0)
        vid.Error("ROTATION_SPEED_MS must be a positive number, greater than zero", i, "ROTATION_SPEED_MS", 0);
    // A point rotation takes its centre from slots 1 and 2 of ROTATION_TYPE, as screen fractions.
    if (rotationType == ROTATION_TYPE_POINT) {
        rotationPointX = vid.GetPosX(i, "ROTATION_TYPE", 1);
        rotationPointY = vid.GetPosY(i, "ROTATION_TYPE", 2);
    }
    gravity = vid.GetNum(i, "@GRAVITY", 0);
    depthOrder = vid.GetBool(i, "@DEPTH_ORDER", 0);
    // The zero-based level index, context and instance are joined, e.g. level index 0, ACTOR,
    // instance 2 gives 0-ACTOR-2.
    id = std::to_string(vid.currentLevel) + "-" + vid.currentContext + "-" + std::to_string(instance);
    // IMAGE is required; NULL reads as an empty list, which later leaves rect null.
    images = vid.GetImages(i, "IMAGE", 0);
    colliderImage = vid.GetImage(i, "@COLLISION_IMAGE", 0);
    if (colliderImage) ImgCenterHandle(colliderImage);
    doFlatCollision = vid.GetBool(i, "@FLAT_COLLISION", 0);
    doFlicker = vid.GetBool(i, "@FLICKER", 0);
    isHidden = vid.GetBool(i, "@IS_HIDDEN", 0);
    doFlipRotation = vid.GetBool(i, "@FLIP_ROTATION", 0);
    backgroundCollisionNum = Int(vid.GetNum(i, "@BACKGROUND_COLLISION_EFFECT", 0));
    // The number is checked only when the key is written; an absent key reads 0 and goes
    // unchecked.
    if (vid.HasFields(i, "@BACKGROUND_COLLISION_EFFECT"))
        vid.CheckBackgroundNumber(backgroundCollisionNum, i, "@BACKGROUND_COLLISION_EFFECT", 0);
    backgroundCollisionEffects = vid.GetEffects(i, "@BACKGROUND_COLLISION_EFFECT", 1);
    mazeCollisionEffects = vid.GetEffects(i, "@MAZE_COLLISION_EFFECT", 0);
    mazePegEffects = vid.GetEffects(i, "@MAZE_PEG_EFFECT", 0);
    mazeBehavior = vid.GetConst(i, "@MAZE_BEHAVIOR", 0);
    bkgCollisionImage = vid.GetImage(i, "@BACKGROUND_COLLISION_IMAGE", 0);
    driftX = vid.GetNum(i, "@DRIFT_X", 0);
    driftMSX = vid.GetNum(i, "@DRIFT_X", 1);
    driftY = vid.GetNum(i, "@DRIFT_Y", 0);
    driftMSY = vid.GetNum(i, "@DRIFT_Y", 1);
    if (isActor) {
        wobbleX = vid.GetNum(i, "@WOBBLE", 0);
        wobbleY = vid.GetNum(i, "@WOBBLE", 1);
        wobbleMS = Int(vid.GetNum(i, "@WOBBLE", 2));
    }
    startScale = vid.GetNum(i, "@SCALE", 0);
    endScale = vid.GetNum(i, "@SCALE", 1);
    scaleTimerMS = Int(vid.GetNum(i, "@SCALE", 2));
    collisionAfterMS = Int(vid.GetNum(i, "@COLLISION_DELAY_MS", 0));
    vanishingPointX = vid.GetPosX(i, "@VANISHING_POINT", 0);
    vanishingPointY = vid.GetPosY(i, "@VANISHING_POINT", 1);
    focalPointX = vid.GetPosX(i, "@FOCAL_POINT", 0);
    focalPointY = vid.GetPosY(i, "@FOCAL_POINT", 1);
    doMazeMovement = vid.GetBool(i, "@MAZE_MOVEMENT", 0);
    spawnToMaze = vid.GetBool(i, "@SPAWN_TO_MAZE", 0);
    finePosition = vid.GetBool(i, "@FINE_POSITION", 0);
    // -1 marks no background to animate with; only a written key replaces it, and its number must
    // name a background of the level.
    animWithBkg = -1;
    if (vid.HasFields(i, "@ANIMATE_WITH_BACKGROUND")) {
        animWithBkg = Int(vid.GetNum(i, "@ANIMATE_WITH_BACKGROUND", 0));
        vid.CheckBackgroundNumber(animWithBkg, i, "@ANIMATE_WITH_BACKGROUND", 0, "ANIMATE_WITH_BACKGROUND too high");
    }
    // Without the key the explosion colour is red 216, 0, 0.
    explodeColor = vid.HasFields(i, "@EXPLODE_COLOR") ? vid.GetColor(i, "@EXPLODE_COLOR", 0) : CreateColor(216, 0, 0);
    treasureImage = vid.GetImage(i, "@TREASURE", 0);
    treasureActorRange = vid.GetRange(i, "@TREASURE", 1);
    // -1 means no mount; only a number of 0 or more is checked against the level's classes.
    mountActorNum = vid.HasFields(i, "@MOUNT_ACTOR") ? Int(vid.GetNum(i, "@MOUNT_ACTOR", 0)) : -1;
    if (mountActorNum >= 0) vid.CheckClassNumber(mountActorNum, i, "@MOUNT_ACTOR", 0);
    canvasCollisionEffects = vid.GetEffects(i, "@CANVAS_COLLISION_EFFECT", 0);
    canvasBrush = vid.GetImage(i, "@CANVAS_BRUSH", 0);
    climbSpeed = vid.GetNum(i, "@CLIMB_SPEED", 0);

    // Every frame gets a centred handle, and the rectangle takes the first frame's size, e.g. a
    // 16x16 first image gives a 16x16 blue rectangle.
    if (!images->empty()) {
        for (const TImagePtr& image : *images) ImgCenterHandle(image);
        const TImagePtr& first = images->front();
        rect = CreateRectImage(ImgWidth(first), ImgHeight(first), kRectColor);
        ImgCenterHandle(rect);
    }
    // Any rotation needs at least two frames, so a step can be derived.
    if (rotationFrames < 2 && rotationType != ROTATION_TYPE_NONE) rotationFrames = 2;
    // The range is split evenly and floored, e.g. 360 over 8 frames gives 45, and 100 over 3
    // frames gives floor(33.3) = 33.
    if (rotationFrames > 1) rotationIncrement = std::floor(rotationRange->GetSize() / float(rotationFrames));
    // Chunk movement is on for the normal display type only.
    chunkMove = DisplayTypeOf(vid) == DISPLAY_TYPE_NORMAL ? 1 : 0;
}

std::shared_ptr<TSpriteConfig> InitSpriteConfig(TMinigameTemplate& vid, int instance, int isActor) {
    auto config = std::make_shared<TSpriteConfig>();
    config->Init(vid, instance, isActor);
    return config;
}
