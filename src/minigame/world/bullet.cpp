#include "minigame/world/bullet.hpp"

#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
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
    // several lists. The bullet and its parts are held while the lists act on the world, and a
    // clean-up from inside a list (the level ending) ends the frame's tests.
    const auto self = shared_from_this();
    const auto s = sprite;
    const auto own = config;
    const TSpriteConfig& c = *s->config;
    if (s->CollidesWithBackground(0, 0)) HandleEffects(c.backgroundCollisionEffects);
    if (level && s->CollidesWithMaze(0, 0)) HandleEffects(c.mazeCollisionEffects);
    if (level && timerTimer->isTriggered()) HandleEffects(own->timerEffects);
    if (!level) return;
    if (auto boundary = s->CheckBoundaries()) HandleEffects(boundary);
    if (level && isDeleted == 0) s->Update(CONTROL_TYPE_AI);
}

void TBullet::HandleEffects(const TEffectListPtr& effects) {
    if (!effects || !level) return;
    TLevel* owner = level;
    const auto s = sprite;
    s->HandleEffects(effects);
    if (effects->HasEffect(EFFECT_DELETE_SELF)) {
        owner->lBullets.Remove(shared_from_this());
        isDeleted = 1;
    }
    owner->RunnerHandleEffects(effects);
}

void TBullet::Render() { sprite->Render(nullptr, 0, 0); }
