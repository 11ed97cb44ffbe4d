#pragma once
// One background layer of a level: whether and how it is drawn, its scrolling and its pictures.
#include <cstdint>

#include "foundation/object.hpp"
#include "minigame/config/minigame_media.hpp"

struct TMinigameTemplate;

struct TBackgroundConfig : TObject {
    int32_t isVisible = 0;  // switched by the running layer; the change lasts for the visit
    int32_t isActive = 0, isOverlay = 0;
    float scrollSpeedX = 0, scrollSpeedY = 0;
    float alpha = 0;  // 0 leaves the current alpha
    int32_t isGel = 0, isFixed = 0, noTile = 0;
    TImageListPtr images;  // the candidates, one picked at random
    int32_t animSpeedMS = 0;
    int32_t alwaysMove = 0;
    float startX = 0, startY = 0;
    int32_t isPLatform = 0, isScenery = 0;

    // The BACKGROUND instance at the template's current level (the caller selects the context).
    void Init(TMinigameTemplate& vid, int instance);
    void Cleanup();
};
