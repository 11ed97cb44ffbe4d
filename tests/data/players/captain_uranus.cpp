#include "data/players/player_kit.hpp"

namespace players {

// Captain Uranus: be where the next astronaut's arc meets the net; step out from under ice and
// meteors that would land on it first.
TKeys PlayCaptainUranus(const TLevel& level) {
    TKeys keys;
    const TSprite1& captain = Hero(level);
    const float net = captain.y - 12;
    float aim = captain.x, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 4})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, net);
            if (t < 0 || t >= soonest) continue;
            soonest = t;
            aim = std::clamp(a->sprite->x + a->sprite->speedX * t, 30.0f, 510.0f);
        }
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, net);
            if (t < 0 || t > 45 || t > soonest) continue;
            const float lands = a->sprite->x + a->sprite->speedX * t;
            if (std::fabs(lands - aim) < 50) aim = lands + (lands > captain.x ? -70.0f : 70.0f);
        }
    TowardX(keys, captain.x, aim, 6);
    return keys;
}

}  // namespace players
