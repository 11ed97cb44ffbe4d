/*
 * Fills one level's bullet settings from the template's BULLET section, and on cleanup releases
 * the bullet's sprite configuration.
 */
#include "minigame/config/bullet_config.hpp"

#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/vid_reader.hpp"

void TBulletConfig::Cleanup() {
    if (spriteConfig) spriteConfig->Cleanup();
    spriteConfig = nullptr;
}

void TBulletConfig::Init(TMinigameTemplate& vid) {
    Bench("bulletconfig.init");
    vid.SetContext("BULLET");
    angleType = vid.GetConst(0, "ANGLE", 0);
    angle = vid.GetNum(0, "ANGLE", 1);
    speed = vid.GetNum(0, "MOVEMENT_SPEED", 0);
    // The key's first field is the timer period, truncated to whole milliseconds. Its second field
    // holds the effects that the timer fires.
    timerMS = TruncateToInt(vid.GetNum(0, "@TIMER_EFFECT", 0));
    timerEffects = vid.GetEffects(0, "@TIMER_EFFECT", 1);
    // The default applies only when the key is absent. A radius written as 0 stays 0.
    spawnRadiusOffset = vid.HasFields(0, "@SPAWN_RADIUS") ? vid.GetNum(0, "@SPAWN_RADIUS", 0) : kDefaultSpawnRadius;
    renderLayer = vid.GetConst(0, "@RENDER_LAYER", 0);
    spriteConfig = InitSpriteConfig(vid, 0, 0);
    Bench("bulletconfig.init");
}
