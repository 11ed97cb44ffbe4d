#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The heading (0 up, clockwise) from one point to another, and the turn from a heading to it.
float Bearing(float x, float y, float tx, float ty) { return std::atan2(tx - x, y - ty) * 180.0f / float(M_PI); }
float TurnTo(float from, float to) { return std::remainder(to - from, 360.0f); }

// The piece that will come nearest the scooter soonest within a second and a half, if any comes
// closer than both their halves and a margin, the way round the wrap that is shorter.
const TSprite1* Threat(const TLevel& level, const TSprite1& scooter) {
    const TSprite1* threat = nullptr;
    float soonest = 90;
    for (int c : {0, 1, 2, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& p = *a->sprite;
            // (across the wrap, a piece near the far edge is near the scooter)
            const float rx = std::remainder(p.x - scooter.x, 540.0f), ry = std::remainder(p.y - scooter.y, 420.0f);
            const float vx = p.speedX - scooter.speedX, vy = p.speedY - scooter.speedY;
            const float v2 = vx * vx + vy * vy;
            const float t = v2 > 0 ? std::max(0.0f, -(rx * vx + ry * vy) / v2) : 0;
            const float miss = std::hypot(rx + vx * t, ry + vy * t);
            const float reach = float(ImgWidth(p.image)) * 1.5f + 15 + 12;
            if (miss < reach && t < soonest) soonest = t, threat = &p;
        }
    return threat;
}

}  // namespace

// Pizzaroids: a piece about to run into the scooter comes first: shot if the nose is nearly on it,
// otherwise the scooter thrusts out of its way when the nose points across its path. Otherwise:
// turn toward the nearest piece (where a shot would meet it), fly at it while it is out of reach of
// a shot and fire when the nose points there.
TKeys PlayPizzaroids(const TLevel& level) {
    TKeys keys;
    const TSprite1& scooter = Hero(level);
    const float speed = std::hypot(scooter.speedX, scooter.speedY);
    if (const TSprite1* threat = Threat(level, scooter)) {
        const float tx = scooter.x + std::remainder(threat->x - scooter.x, 540.0f);
        const float ty = scooter.y + std::remainder(threat->y - scooter.y, 420.0f);
        const float diff = TurnTo(scooter.angle, Bearing(scooter.x, scooter.y, tx, ty));
        if (std::fabs(diff) < 25) {
            keys.fire = true;
            (diff > 0 ? keys.right : keys.left) = std::fabs(diff) > 8;
            return keys;
        }
        if (std::fabs(diff) > 60 && std::fabs(diff) < 120 && speed < 2.5f) keys.up = true;
        else (diff > 0 ? keys.right : keys.left) = true;
        return keys;
    }
    const auto [target, best] = NearestActor(level, {0, 1, 2, 3, 4});
    if (!target) return keys;
    // aim where the piece will be when a shot (7 a frame) gets there
    const float lead = best / 7;
    const float diff = TurnTo(scooter.angle, Bearing(scooter.x, scooter.y, target->x + (target->speedX - scooter.speedX) * lead,
                                                     target->y + (target->speedY - scooter.speedY) * lead));
    if (diff > 8) keys.right = true;
    if (diff < -8) keys.left = true;
    keys.fire = std::fabs(diff) < 12 && best < 130;
    // Shots reach only so far: fly at a distant piece, and brake when near or going fast.
    if (best > 110 && std::fabs(diff) < 20 && speed < 2) keys.up = true;
    else if (speed > (best > 110 ? 2.5f : 0.5f)) keys.down = true;
    return keys;
}

}  // namespace players
