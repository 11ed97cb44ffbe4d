#include "players/games/player_kit.hpp"

namespace players {

// Air Supply: fly at the nearest camp at the lowest speed and let a crate go when the point where
// it would land (carried on along the heading while it falls) is on the camp; when flak closes in,
// open the throttle and turn tail on it.
TKeys PlayAirSupply(const TLevel& level) {
    TKeys keys;
    const TSprite1& plane = Hero(level);
    const auto [camp, best] = NearestActor(level, {2, 6, 5});
    const TSprite1* flak = nullptr;
    for (const auto& a : Actors(level, 3)) {
        const TSprite1& f = *a->sprite;
        const float dx = f.x - plane.x, dy = f.y - plane.y;
        if (std::hypot(dx, dy) < 90 && dx * (f.speedX - plane.speedX) + dy * (f.speedY - plane.speedY) < 0) flak = &f;
    }
    (flak ? keys.up : keys.down) = true;
    if (flak) {
        const float away = std::atan2(plane.x - flak->x, flak->y - plane.y) * 180.0f / float(M_PI);
        const float turn = std::remainder(away - plane.angle, 360.0f);
        if (turn > 20) keys.right = true;
        if (turn < -20) keys.left = true;
        return keys;
    }
    if (!camp) return keys;
    const float fall = 42;  // the crate's speed times its fall, in play pixels
    const float rad = plane.angle * float(M_PI) / 180.0f;
    const float landX = plane.x + std::sin(rad) * fall, landY = plane.y - std::cos(rad) * fall;
    keys.fire = std::hypot(landX - camp->x, landY - camp->y) < 12;
    const float want = std::atan2(camp->x - plane.x, plane.y - camp->y) * 180.0f / float(M_PI);
    const float diff = std::remainder(want - plane.angle, 360.0f);
    // Lined up, the crate will come down on the camp: hold the heading. A camp close by off the nose
    // is passed, and one left behind is come back to from far enough off to line up.
    const float offLine = best * std::sin(diff * float(M_PI) / 180.0f), ahead = best * std::cos(diff * float(M_PI) / 180.0f);
    if (std::fabs(offLine) < 9 && ahead > 20) return keys;
    if ((best < 60 && std::fabs(diff) > 30) || (best < 110 && std::fabs(diff) > 90)) return keys;
    if (diff > 12) keys.right = true;
    if (diff < -12) keys.left = true;
    return keys;
}

}  // namespace players
