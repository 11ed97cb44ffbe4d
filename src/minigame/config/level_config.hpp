#pragma once
// One level of a minigame: its own settings (goal, camera, colours, maze, button effects) and the
// configurations of its backgrounds, player, bullet and actor classes.
#include <cstdint>
#include <memory>

#include "foundation/color.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"
#include "minigame/config/actor_class_config.hpp"
#include "minigame/config/background_config.hpp"
#include "minigame/config/bullet_config.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/maze.hpp"
#include "minigame/config/player_config.hpp"

// The scanline opacity of a level that gives none (or 0).
constexpr float kDefaultScanlineAlpha = 0.2f;
// The maze sprite size of a level that gives none (or 0).
constexpr int kDefaultMazeSpriteSize = 14;

struct TLevelConfig : TObject {
    std::shared_ptr<TPlayerConfig> playerConfig;
    std::shared_ptr<TBulletConfig> bulletConfig;
    std::shared_ptr<TList<TBackgroundConfig>> lBackgroundConfigs;
    std::shared_ptr<TList<TActorClassConfig>> lActorClassConfigs;  // index = class number
    TEffectListPtr allEnemiesDeadEffect;
    int32_t counterGoal = 0;
    int32_t counterGoalActorClass = 0;  // -1: the goal is counterGoal
    int32_t cameraOffsetX = 0, cameraOffsetY = 0;  // 0: no following on that axis
    int32_t doCameraBoundary = 0;
    float scanlineAlpha = 0;
    int32_t backgroundColorR = 0, backgroundColorG = 0, backgroundColorB = 0;
    int32_t textColorR = 0, textColorG = 0, textColorB = 0;
    TImagePtr prePlayerImage;  // none when the folder has no preplayer.png
    std::shared_ptr<TMaze> maze;
    int32_t mazeExists = 0;
    int32_t doHideCounter = 0;
    TEffectListPtr buttonEffects;
    std::shared_ptr<TColor> floatTextColor;
    int32_t hideMazeInScene = 0;
    float multiplierX = 0, multiplierY = 0;

    void Cleanup();
    // The LEVEL keys of the template's current level.
    void Init(TMinigameTemplate& vid);

private:
    void InitMaze(TMinigameTemplate& vid);
};
