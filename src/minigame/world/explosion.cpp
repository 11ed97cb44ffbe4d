/*
 * Creates, flashes and expires the level's explosions. NewExplosion plays the explosion sound
 * unless silent, picks a two-frame image by effect code, starts the delete timer, queues the
 * explosion in the level's list and makes the runner's monitor glow. UpdateExplosions drops each
 * explosion whose timer has fired, and Render alternates its two frames on the shared game clock
 * at the level's scale, offset by the camera.
 */
#include "minigame/world/explosion.hpp"

#include <cmath>

#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/level.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

// Both cells of every explosion alternate in step on the game clock.
constexpr int kExplosionFlashMS = 250;
constexpr float kExplodeVolume = 0.8f;
// Every explosion makes the monitor glow for this long.
constexpr int kGlowMS = 250;

void TExplosion1::Cleanup() { level = nullptr; }

void TExplosion1::SetDuration(int32_t ms) {
    // This replaces the timer made at construction, so the new length also applies if Init
    // restarts it later.
    deleteTimer = CreateContextTimer("TMINIGAME", ms, 0, 1);
    deleteTimer->Start(0);
}

void TExplosion1::Init() { deleteTimer->Start(0); }

void TExplosion1::Update() {}

void TExplosion1::Render() {
    const int now = GameMillisecs();
    col->Set(1.0f);
    const float L = level->scale;
    GfxSetScale(L, L);
    // Example: at 600 ms, 600 % 500 = 100, which is below 250, so frame 1 shows; at 800 ms the
    // remainder is 300, so frame 0 shows.
    const int frame = now % (2 * kExplosionFlashMS) < kExplosionFlashMS ? 1 : 0;
    GfxDrawImage(img, std::floor(x) - level->cameraX, std::floor(y) - level->cameraY, frame);
    SetColorWhite();
    GfxSetScale(1, 1);
}

std::shared_ptr<TExplosion1> TLevel::NewExplosion(int32_t code, float x, float y,
                                                  const std::shared_ptr<TColor>& colour, int32_t silent) {
    if (silent == 0) PlaySoundFX(sndMinigameExplode, kExplodeVolume, 0, 1.0f);
    auto explosion = std::make_shared<TExplosion1>();
    explosion->x = x;
    explosion->y = y;
    explosion->level = this;
    // Without a colour the explosion is drawn in red (216, 0, 0).
    explosion->col = colour ? colour : CreateColor(216, 0, 0);
    // A code other than these three sizes leaves img empty.
    if (code == EFFECT_EXPLODE8) explosion->img = animMinigameExplosion8;
    if (code == EFFECT_EXPLODE12) explosion->img = animMinigameExplosion12;
    if (code == EFFECT_EXPLODE16) explosion->img = animMinigameExplosion16;
    explosion->Init();
    lExplosions.AddLast(explosion);
    if (minigame && minigame->monitor) minigame->monitor->glowTimer->Start(kGlowMS);
    return explosion;
}

void TLevel::UpdateExplosions() {
    auto walk = lExplosions.Enumerate();
    while (auto explosion = walk.NextOf<TExplosion1>()) {
        explosion->Update();
        // An explosion lives from its Init until the first update in which its timer reports
        // triggered.
        if (explosion->deleteTimer->isTriggered()) lExplosions.Remove(explosion);
    }
}
