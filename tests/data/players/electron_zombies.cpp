#include "data/players/player_kit.hpp"

namespace players {

// Electron Zombies: turn the gun toward the zombie nearest to breaking out, letting go early
// enough for the ring's momentum to stop it on target, and keep firing.
TKeys PlayElectronZombies(const TLevel& level) {
    TKeys keys;
    keys.fire = true;
    const TSprite1& gun = Hero(level);
    const float cx = gun.config->focalPointX, cy = gun.config->focalPointY;
    const TSprite1* target = nullptr;
    float best = -1;
    for (int c : {0, 2, 5, 4})
        for (const auto& a : Actors(level, c)) {
            float r = std::hypot(a->sprite->x - cx, a->sprite->y - cy);
            if (r > best) best = r, target = a->sprite.get();
        }
    if (target) TurnOnRing(keys, gun, BearingOnRing(gun, target->x, target->y));
    return keys;
}

}  // namespace players
