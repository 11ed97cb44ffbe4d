#pragma once
// One shot fired by the player: a sprite with the level's bullet configuration and a timer. It reacts
// to backgrounds, the maze, its timer and its boundaries through effect lists, and leaves the level's
// bullet list through its own DELETE_SELF or an actor's DELETE_OTHER.
#include <cstdint>
#include <memory>

#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"
#include "minigame/config/bullet_config.hpp"
#include "minigame/config/effects.hpp"

struct TLevel;
struct TSprite1;

// A bullet timer's length when the configuration gives none.
constexpr int kDefaultBulletTimerMS = 1000;

struct TBullet : TObject, std::enable_shared_from_this<TBullet> {
    TLevel* level = nullptr;
    std::shared_ptr<TBulletConfig> config;
    std::shared_ptr<TSprite1> sprite;  // made by the player's shot after Init
    std::shared_ptr<TTimer1> timerTimer = CreateContextTimer("TMINIGAME", kDefaultBulletTimerMS, 0, 1);
    int32_t isDeleted = 0;  // set once the bullet took itself out of the level

    void cleanup();
    void Init(const std::shared_ptr<TBulletConfig>& configuration);
    void Update();
    // The sprite's own effects, then DELETE_SELF, then the runner's.
    void HandleEffects(const TEffectListPtr& effects);
    void Render();
};
using TBulletPtr = std::shared_ptr<TBullet>;
