#pragma once
// The world of one minigame level: its scale and camera, its layers and the sprites it draws by
// depth, and the hooks through which its sprites reach the running minigame.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "minigame/config/effects.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/world/background.hpp"
#include "platform/image.hpp"

struct TSprite1;

struct TLevel : TObject {
    std::shared_ptr<TLevelConfig> config;
    std::string minigameID;
    int32_t displayType = 0;  // DISPLAY_TYPE_NORMAL or DISPLAY_TYPE_VECTOR
    float scale = 3.0f;       // art pixels to play-screen pixels; 1.0 on the vector display
    float cameraX = 0, cameraY = 0;
    std::vector<TBackgroundPtr> lBackgrounds;
    std::vector<TSprite1*> depthOrderSprites;  // drawn in the depth pass, emptied every update
    TSprite1* playerSprite = nullptr;          // the origin of player-relative boundaries
    TImagePtr canvas;                          // 540 x 420, painted by brush sprites
    int32_t canvasDrawn = 0;
    int32_t doBlinkTreasure = 0;               // the runner blinks the treasure carrier
    // The running minigame's own handling of an effect list (background collisions hand theirs on).
    std::function<void(const TEffectListPtr&)> handleRunnerEffects;

    // The layer numbered n; a number outside the layers is the run-time error "List index out of range".
    const TBackgroundPtr& Background(int32_t n) const;
};
