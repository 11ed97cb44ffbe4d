#include "minigame/world/bullet.hpp"

#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"

void TBullet::cleanup() {
    Trace("cleanup bullet");
    level = nullptr;
    config = nullptr;
    if (sprite) sprite->Cleanup();
    sprite = nullptr;
}

void TBullet::Init(const std::shared_ptr<TBulletConfig>& configuration) {
    config = configuration;
    timerTimer->Start(config->timerMS > 0 ? config->timerMS : 0);
}

void TBullet::Update() {
    // Every test runs, also after an earlier one took the bullet out, so one frame can hand on
    // several lists; the bullet holds itself while its lists act on the level.
    const auto self = shared_from_this();
    TSprite1& s = *sprite;
    const TSpriteConfig& c = *s.config;
    if (s.CollidesWithBackground(0, 0)) HandleEffects(c.backgroundCollisionEffects);
    if (s.CollidesWithMaze(0, 0)) HandleEffects(c.mazeCollisionEffects);
    if (timerTimer->isTriggered()) HandleEffects(config->timerEffects);
    if (auto boundary = s.CheckBoundaries()) HandleEffects(boundary);
    if (isDeleted == 0) s.Update(CONTROL_TYPE_AI);
}

void TBullet::HandleEffects(const TEffectListPtr& effects) {
    if (!effects || !level) return;
    TLevel* owner = level;
    sprite->HandleEffects(effects);
    if (effects->HasEffect(EFFECT_DELETE_SELF)) {
        owner->lBullets.Remove(shared_from_this());
        isDeleted = 1;
    }
    if (owner->minigame)
        owner->minigame->HandleEffects(effects);
    else if (owner->handleRunnerEffects)
        owner->handleRunnerEffects(effects);
}

void TBullet::Render() { sprite->Render(nullptr, 0, 0); }
