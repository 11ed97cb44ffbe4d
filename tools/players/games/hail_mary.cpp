#include "players/games/player_kit.hpp"

namespace players {

// Hail Mary: run to where the next ball comes down to head height and wait under it, and leap for
// a ball passing just overhead unless a defender would be there when the leap comes down. A
// defender charging in is leapt just before he arrives, so the leap is at its height as they cross.
TKeys PlayHailMary(const TLevel& level) {
    TKeys keys;
    const TSprite1& receiver = Hero(level);
    const float hands = receiver.y - 20;
    bool charged = false;
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            const float dx = a->sprite->x - receiver.x, closing = a->sprite->speedX - receiver.speedX;
            if (dx * closing >= 0) continue;
            const float contact = (std::fabs(dx) - 34) / std::fabs(closing);  // frames until they touch
            if (contact < 10) keys.fire = true;
            charged = charged || contact < 60;
        }
    float aim = receiver.x, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 3, 4})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, hands);
            if (t < 0 || t >= soonest) continue;
            soonest = t;
            aim = std::clamp(a->sprite->x + a->sprite->speedX * t, 30.0f, 510.0f);
            const bool overhead = a->sprite->y < hands && hands - a->sprite->y < 70 && std::fabs(a->sprite->x - receiver.x) < 40;
            keys.fire = keys.fire || (overhead && a->sprite->speedY > 0 && !charged);
        }
    TowardX(keys, receiver.x, aim, 6);
    return keys;
}

}  // namespace players
