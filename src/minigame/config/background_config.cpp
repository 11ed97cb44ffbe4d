/*
 * Fills one background layer's settings from the template's fields for that instance, bracketing
 * the read with Bench. Cleanup lets the image list go.
 */
#include "minigame/config/background_config.hpp"

#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/vid_reader.hpp"

void TBackgroundConfig::Init(TMinigameTemplate& vid, int i) {
    // The same name opens and closes the block; the trace list keeps that name once, at the end.
    Bench("backgroundconfig.init");
    isActive = vid.GetBool(i, "IS_ACTIVE", 0);
    isVisible = vid.GetBool(i, "IS_VISIBLE", 0);
    isOverlay = vid.GetBool(i, "IS_OVERLAY", 0);
    scrollSpeedX = vid.GetNum(i, "SCROLL_SPEED", 0);
    scrollSpeedY = vid.GetNum(i, "SCROLL_SPEED", 1);
    images = vid.GetImages(i, "IMAGE", 0);
    alpha = vid.GetNum(i, "@ALPHA", 0);
    isGel = vid.GetBool(i, "@IS_GEL", 0);
    isFixed = vid.GetBool(i, "@IS_FIXED", 0);
    noTile = vid.GetBool(i, "@NO_TILE", 0);
    animSpeedMS = TruncateToInt(vid.GetNum(i, "@ANIMATION_SPEED", 0));
    alwaysMove = vid.GetBool(i, "@ALWAYS_MOVE", 0);
    startX = vid.GetPosX(i, "@START_POINT", 0);
    startY = vid.GetPosY(i, "@START_POINT", 1);
    isPLatform = vid.GetBool(i, "@IS_PLATFORM", 0);
    isScenery = vid.GetBool(i, "@IS_SCENERY", 0);
    Bench("backgroundconfig.init");
}

// Only the image list is let go; the other fields keep their values until the next Init.
void TBackgroundConfig::Cleanup() { images = nullptr; }
