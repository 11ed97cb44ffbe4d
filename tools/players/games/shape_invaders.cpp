#include "players/games/player_kit.hpp"

namespace players {

// Shape Invaders: stand under the lowest shape and fire. Of the places along the row, go to the one
// nearest that aim which no bolt coming down will reach first, and whose way there passes under no
// bolt about to land.
TKeys PlayShapeInvaders(const TLevel& level) {
    TKeys keys;
    const TSprite1& cannon = Hero(level);
    const TSprite1* target = nullptr;
    for (int c : {0, 2, 4, 3})
        for (const auto& a : Actors(level, c))
            if (!target || a->sprite->y > target->y + 1 ||
                (std::fabs(a->sprite->y - target->y) <= 1 && std::fabs(a->sprite->x - cannon.x) < std::fabs(target->x - cannon.x)))
                target = a->sprite.get();
    // (leading it by the time the shot takes to climb there)
    const float aim = target ? target->x + target->speedX * (cannon.y - target->y) / 9 : cannon.x;
    auto safe = [&](float x) {
        for (const auto& bolt : Actors(level, 1)) {
            const float dy = cannon.y - bolt->sprite->y, bx = bolt->sprite->x;
            if (dy < -10 || dy > 110) continue;
            // (a bolt already over the cannon is one to leave, not one to pass under)
            const float ahead = (bx - cannon.x) * (x > cannon.x ? 1 : -1);
            if (std::fabs(bx - x) < 30 || (dy < 50 && ahead > 24 && ahead < std::fabs(x - cannon.x) + 30)) return false;
        }
        return true;
    };
    float go = cannon.x;
    for (float d = 0; d <= 540; d += 10)
        if (safe(aim + d) || safe(aim - d)) {
            go = safe(aim - d) ? aim - d : aim + d;
            break;
        }
    TowardX(keys, cannon.x, std::clamp(go, 27.0f, 513.0f), 4);
    keys.fire = !target || std::fabs(cannon.x - aim) < 8;
    return keys;
}

}  // namespace players
