#pragma once
// A whole minigame folder read into its configuration: the minigame-wide keys, the treasure picture
// and the four levels, built at once while the arcade floor keeps moving.
#include <cstdint>
#include <memory>
#include <string>

#include "core/loading_tick.hpp"
#include "foundation/list.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/config/minigame_media.hpp"

struct TMinigameTemplate;

constexpr const char* kMinigamesDir = "game/arcades/minigames/";

struct TMinigameConfig : TMinigameMedia {
    int32_t displayType = 0;  // DISPLAY_TYPE_NORMAL: art drawn at three times its size
    TImagePtr imgCollect;      // the treasure picture, handle centred
    std::string winMessage1, winMessage2;  // the treasure's name in one or two lines
    std::shared_ptr<TList<TLevelConfig>> lLevelConfigs;  // levels 1 to 4

    // Empties the image caches and cleans up every level.
    void Cleanup();
    // Reads game/arcades/minigames/<id>, ticking the game's floor between the steps (none: no ticks).
    void Init(const std::string& id, TLoadingFloor* game);
    void InitLevelConfigs(TMinigameTemplate& vid, TLoadingFloor* game);
    // The level configuration of level index 0 to 3.
    std::shared_ptr<TLevelConfig> Level(int index) const { return lLevelConfigs->ValueAtIndex(size_t(index)); }
};
