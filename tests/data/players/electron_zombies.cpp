#include "data/players/player_kit.hpp"

namespace players {

// Electron Zombies: turn the gun toward the zombie nearest to breaking out, letting go early
// enough for the ring's momentum to stop it on target, and keep firing.
TKeys PlayElectronZombies(const TLevel& level) {
    TKeys keys;
    keys.fire = true;
    const TSprite1& gun = Hero(level);
    const float cx = gun.config->focalPointX, cy = gun.config->focalPointY;
    auto angleOf = [&](float x, float y) {
        float a = std::atan2(x - cx, cy - y) * 180.0f / float(M_PI);
        return a < 0 ? a + 360.0f : a;
    };
    const TSprite1* target = nullptr;
    float best = -1;
    for (int c : {0, 2, 5, 4})
        for (const auto& a : Actors(level, c)) {
            float r = std::hypot(a->sprite->x - cx, a->sprite->y - cy);
            if (r > best) best = r, target = a->sprite.get();
        }
    if (!target) return keys;
    float here = angleOf(gun.x, gun.y), want = angleOf(target->x, target->y);
    float diff = std::remainder(want - here, 360.0f);  // + clockwise
    float coast = std::fabs(gun.speedX) * 0.85f / 0.15f;
    if (std::fabs(diff) <= std::max(2.0f, coast)) return keys;
    // Hold the arrow of the next quarter of the ring in the turning direction.
    // (A quarter point the gun already stands on counts as reached, so the next one is taken.)
    float quarter = diff > 0 ? std::floor((here + 2) / 90.0f + 1.0f) * 90.0f : std::ceil((here - 2) / 90.0f - 1.0f) * 90.0f;
    int q = int(std::lround(quarter / 90.0f)) & 3;
    keys.up = q == 0, keys.right = q == 1, keys.down = q == 2, keys.left = q == 3;
    return keys;
}

}  // namespace players
