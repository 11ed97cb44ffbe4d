#include "players/games/player_kit.hpp"

namespace players {

// Shark Safari: turn toward the nearest shark (or oyster), close in on it and brake within the
// flash's reach, and take the photo once the nose points at it; turn off from a jellyfish ahead.
TKeys PlaySharkSafari(const TLevel& level) {
    TKeys keys;
    const TSprite1& sub = Hero(level);
    auto [subject, best] = NearestActor(level, {0, 2, 4, 5}, [](const TSprite1& s) { return s.x > 10 && s.x < 530; });
    auto headingTo = [&](float x, float y) { return std::atan2(x - sub.x, sub.y - y) * 180.0f / float(M_PI); };
    float want = subject ? headingTo(subject->x, subject->y) : headingTo(270, 200);
    for (const auto& jelly : Actors(level, 3)) {
        const float d = std::hypot(jelly->sprite->x - sub.x, jelly->sprite->y - sub.y);
        const float off = std::remainder(headingTo(jelly->sprite->x, jelly->sprite->y) - sub.angle, 360.0f);
        if (d < 60 && std::fabs(off) < 60) want = sub.angle + (off > 0 ? -90.0f : 90.0f), best = 1000;
    }
    const float diff = std::remainder(want - sub.angle, 360.0f);
    if (diff > 10) keys.right = true;
    if (diff < -10) keys.left = true;
    const bool close = best < 60;
    (close || std::fabs(diff) > 45 ? keys.down : keys.up) = true;
    keys.fire = subject && best < 75 && std::fabs(diff) < 20;
    return keys;
}

}  // namespace players
