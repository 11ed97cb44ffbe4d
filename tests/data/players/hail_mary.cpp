#include "data/players/player_kit.hpp"

namespace players {

// Hail Mary: run to where the next ball comes down to head height and wait under it; leap a
// defender about to run into the receiver, and leap for a ball passing just overhead.
TKeys PlayHailMary(const TLevel& level) {
    TKeys keys;
    const TSprite1& receiver = Hero(level);
    const float hands = receiver.y - 20;
    float aim = receiver.x, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 3, 4})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, hands);
            if (t < 0 || t >= soonest) continue;
            soonest = t;
            aim = std::clamp(a->sprite->x + a->sprite->speedX * t, 30.0f, 510.0f);
            const bool overhead = a->sprite->y < hands && hands - a->sprite->y < 70 && std::fabs(a->sprite->x - receiver.x) < 40;
            keys.fire = keys.fire || (overhead && a->sprite->speedY > 0);
        }
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            const float dx = a->sprite->x - receiver.x, closing = a->sprite->speedX - receiver.speedX;
            if (std::fabs(dx) < 75 && dx * closing < 0) keys.fire = true;
        }
    TowardX(keys, receiver.x, aim, 6);
    return keys;
}

}  // namespace players
