#include "data/players/player_kit.hpp"

namespace players {

// Air Supply: fly at the nearest camp at the lowest speed and let a crate go when the point where
// it would land (carried on along the heading while it falls) is on the camp; open the throttle
// when flak closes in.
TKeys PlayAirSupply(const TLevel& level) {
    TKeys keys;
    const TSprite1& plane = Hero(level);
    const auto [camp, best] = NearestActor(level, {2, 6, 5});
    bool flak = false;
    for (const auto& a : Actors(level, 3))
        flak = flak || std::hypot(a->sprite->x - plane.x, a->sprite->y - plane.y) < 70;
    (flak ? keys.up : keys.down) = true;
    if (!camp) return keys;
    const float fall = 42;  // the crate's speed times its fall, in play pixels
    const float rad = plane.angle * float(M_PI) / 180.0f;
    const float landX = plane.x + std::sin(rad) * fall, landY = plane.y - std::cos(rad) * fall;
    keys.fire = std::hypot(landX - camp->x, landY - camp->y) < 12;
    const float want = std::atan2(camp->x - plane.x, plane.y - camp->y) * 180.0f / float(M_PI);
    const float diff = std::remainder(want - plane.angle, 360.0f);
    // A camp inside the turning circle is passed and come back to from further off.
    if (best < 60 && std::fabs(diff) > 30) return keys;
    if (diff > 12) keys.right = true;
    if (diff < -12) keys.left = true;
    return keys;
}

}  // namespace players
