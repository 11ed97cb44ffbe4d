#include "players/games/player_kit.hpp"

namespace players {

// Magic Missile: steer the aiming star to where the fireball or shard nearest the roofs will be a
// moment from now, leaving alone those a burst already holds, and cast once the star is on it.
TKeys PlayMagicMissile(const TLevel& level) {
    TKeys keys;
    const TSprite1& star = Hero(level);
    constexpr float kLead = 14, kBurstReach = 45;
    const auto bursts = Actors(level, 1);
    auto covered = [&](float x, float y) {
        return std::any_of(bursts.begin(), bursts.end(), [&](const auto& b) {
            return std::hypot(b->sprite->x - x, b->sprite->y - y) < kBurstReach;
        });
    };
    const TSprite1* target = nullptr;
    for (int c : {0, 2})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (s.y < 30 || covered(s.x, s.y)) continue;
            if (!target || s.y > target->y) target = &s;
        }
    if (!target) return keys;
    const float x = target->x + target->speedX * kLead, y = target->y + target->speedY * kLead;
    TowardX(keys, star.x, x, 5);
    if (y > star.y + 5) keys.down = true;
    if (y < star.y - 5) keys.up = true;
    keys.fire = std::hypot(x - star.x, y - star.y) < 20;
    return keys;
}

}  // namespace players
