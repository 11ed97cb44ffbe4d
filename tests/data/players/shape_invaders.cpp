#include "data/players/player_kit.hpp"

namespace players {

// Shape Invaders: stand under the lowest shape and fire; step aside from a bolt coming down.
TKeys PlayShapeInvaders(const TLevel& level) {
    TKeys keys;
    const TSprite1& cannon = Hero(level);
    const TSprite1* target = nullptr;
    for (int c : {0, 2, 4, 3})
        for (const auto& a : Actors(level, c))
            if (!target || a->sprite->y > target->y + 1 ||
                (std::fabs(a->sprite->y - target->y) <= 1 && std::fabs(a->sprite->x - cannon.x) < std::fabs(target->x - cannon.x)))
                target = a->sprite.get();
    float aim = target ? target->x + target->speedX * 20 : cannon.x;
    for (const auto& bolt : Actors(level, 1)) {
        float dx = bolt->sprite->x - cannon.x, dy = cannon.y - bolt->sprite->y;
        if (dy > 0 && dy < 140 && std::fabs(dx) < 30) aim = cannon.x + (dx > 0 ? -60.0f : 60.0f);
    }
    TowardX(keys, cannon.x, aim, 4);
    keys.fire = true;
    return keys;
}

}  // namespace players
