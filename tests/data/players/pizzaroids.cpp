#include "data/players/player_kit.hpp"

namespace players {

// Pizzaroids: turn toward the nearest piece, fly at it while it is out of reach of a shot and fire
// when the nose points at it.
TKeys PlayPizzaroids(const TLevel& level) {
    TKeys keys;
    const TSprite1& scooter = Hero(level);
    const auto [target, best] = NearestActor(level, {0, 1, 2, 3, 4});
    if (!target) return keys;
    float want = std::atan2(target->x - scooter.x, scooter.y - target->y) * 180.0f / float(M_PI);
    float diff = std::remainder(want - scooter.angle, 360.0f);
    if (diff > 8) keys.right = true;
    if (diff < -8) keys.left = true;
    keys.fire = std::fabs(diff) < 12 && best < 200;
    // Shots reach only so far: fly at a distant piece, and brake when near or going fast.
    const float speed = std::hypot(scooter.speedX, scooter.speedY);
    if (best > 170 && std::fabs(diff) < 20 && speed < 2) keys.up = true;
    else if (speed > (best > 170 ? 2.5f : 0.5f)) keys.down = true;
    return keys;
}

}  // namespace players
