#pragma once
// The player's bullet in one level: its firing angle and speed, its timer effects and its sprite.
#include <cstdint>

#include "foundation/object.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/sprite_config.hpp"

// Used where a bullet's spawn radius is not given.
constexpr float kDefaultSpawnRadius = 4.0f;

struct TBulletConfig : TObject {
    float angle = 0;
    int32_t angleType = 0;  // ANGLE_ABSOLUTE or ANGLE_FACING
    float speed = 0;
    TSpriteConfigPtr spriteConfig;
    int32_t timerMS = 0;
    TEffectListPtr timerEffects;
    int32_t renderLayer = 0;
    float spawnRadiusOffset = 0;  // from the player's centre

    void Cleanup();
    // The BULLET section at the template's current level.
    void Init(TMinigameTemplate& vid);
};
