#include "data/players/player_kit.hpp"

namespace players {

namespace {

// How far above or below an obstacle's centre the caravel's centre must pass, by class.
float Clearance(int c) { return c == 2 ? 62.0f : c == 1 ? 56.0f : 52.0f; }

}  // namespace

// 1492: look a little way ahead, pick the height whose way east is clearest of reefs, serpents (where
// they will be when the ship gets there) and storms, and steer to it; fill the sails again whenever
// the ship has slowed and the way at her height is clear, and back the sails when an obstacle is
// close ahead at her height.
TKeys Play1492(const TLevel& level) {
    TKeys keys;
    const TSprite1& ship = Hero(level);
    const float pace = std::max(ship.speedX, 1.0f);
    struct TObstacle {
        float dx, y, clearance;
    };
    std::vector<TObstacle> ahead;
    for (int c : {0, 1, 2, 6})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float dx = s.x - ship.x;
            if (dx < -40 || dx > 260) continue;
            const float y = s.y + s.speedY * std::max(dx, 0.0f) / pace;
            ahead.push_back({dx, std::clamp(y, 42.0f, 378.0f), Clearance(c)});
        }
    auto blocked = [&](float y, float within) {
        for (const auto& o : ahead)
            if (o.dx < within && std::fabs(o.y - y) < o.clearance) return true;
        return false;
    };
    float best = ship.y, bestCost = std::numeric_limits<float>::max();
    for (float y = 50; y <= 370; y += 10) {
        float cost = std::fabs(y - ship.y) * 0.5f;
        for (const auto& o : ahead)
            if (std::fabs(o.y - y) < o.clearance) cost += 20000 / (std::max(o.dx, 0.0f) + 20);
        if (cost < bestCost) bestCost = cost, best = y;
    }
    if (best < ship.y - 6) keys.up = true;
    if (best > ship.y + 6) keys.down = true;
    if (blocked(ship.y, 90)) keys.left = true;
    else keys.fire = ship.speedX < 1.8f && !blocked(ship.y, 150);
    return keys;
}

}  // namespace players
