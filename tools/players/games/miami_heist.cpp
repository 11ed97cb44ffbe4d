#include "players/games/player_kit.hpp"

namespace players {

// Miami Heist: steer for the loot bag (or flamingo) that comes down to the boat soonest among those
// still within reach, going up the canal to meet it once lined up and back to the lower canal after; while a drawbridge comes down the canal, keep near the middle on the side
// of its raised leaf, ready for the tender to swap the leaves; move out of the way of a police launch
// closing in from behind.
TKeys PlayMiamiHeist(const TLevel& level) {
    TKeys keys;
    const TSprite1& boat = Hero(level);
    constexpr float kTopSpeed = 3.5f, kMiddle = 270.0f;
    constexpr float kHome = 336, kHighest = 170;
    float aim = boat.x, aimY = kHome, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 4, 5})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, boat.y - 10);
            if (t <= 0 || t >= soonest || std::fabs(a->sprite->x - boat.x) > kTopSpeed * t + 20) continue;
            soonest = t;
            aim = a->sprite->x;
            // Lined up with it: go up the canal to meet it sooner.
            if (std::fabs(aim - boat.x) < 25) aimY = std::max(a->sprite->y + 45, kHighest);
        }
    // A bridge coming down: class 2 has its left leaf raised, class 3 its right one.
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            const float dy = boat.y - a->sprite->y;
            if (dy < -40 || dy > 260) continue;
            aimY = kHome;
            const bool left = c == 2;
            const float lo = left ? kMiddle - 70 : kMiddle + 25, hi = left ? kMiddle - 25 : kMiddle + 70;
            aim = std::clamp(aim, lo, hi);
        }
    for (const auto& a : Actors(level, 1)) {
        const float dx = a->sprite->x - boat.x, dy = a->sprite->y - boat.y;
        if (dy > -30 && dy < 130 && std::fabs(dx) < 45) aim = boat.x + (dx > 0 || boat.x > 470 ? -90.0f : 90.0f);
    }
    if (aimY < boat.y - 8) keys.up = true;
    if (aimY > boat.y + 8) keys.down = true;
    TowardX(keys, boat.x, std::clamp(aim, 60.0f, 480.0f), 5);
    return keys;
}

}  // namespace players
