#include "data/players/player_kit.hpp"

namespace players {

// Moonwalk Patrol: hold back near the left of the road for time to see what comes; leap a crater or
// boulder when it is a moment away, shoot a boulder from the road while it is far, leap toward a
// drone flying too high to hit from the road, and fire whenever a bolt would meet a drone where it
// will be.
TKeys PlayMoonwalkPatrol(const TLevel& level) {
    TKeys keys;
    const TSprite1& hero = Hero(level);
    constexpr float kBoltSpeed = 6, kLeapLead = 45;
    TowardX(keys, hero.x, 120, 8);
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            const float dx = a->sprite->x - hero.x, closing = hero.speedX - a->sprite->speedX;
            if (closing > 0 && dx > -20 && dx / closing < kLeapLead) keys.up = true;
            // a boulder on the road ahead is shot to rubble while there is time
            if (c == 2 && !hero.isJumping && dx > 60 && dx < 330) keys.fire = true;
        }
    for (const auto& a : Actors(level, 0)) {
        const TSprite1& d = *a->sprite;
        const float dx = d.x - hero.x;
        if (dx < 20) continue;
        const float t = dx / (kBoltSpeed - d.speedX);
        if (std::fabs(d.y + d.speedY * t - hero.y) < 12) keys.fire = true;
        if (!hero.isJumping && d.y < hero.y - 25 && dx > 170 && dx < 280) keys.up = true;
    }
    return keys;
}

}  // namespace players
