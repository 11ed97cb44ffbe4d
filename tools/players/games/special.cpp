#include "players/games/player_kit.hpp"

namespace players {

// The vault: slide under the lowest treasure; keep out from under a bomb.
TKeys PlaySpecial(const TLevel& level) {
    TKeys keys;
    const TSprite1& basket = Hero(level);
    const TSprite1* target = nullptr;
    for (int c : {2, 0})
        for (const auto& a : Actors(level, c))
            if (a->sprite->y < basket.y && (!target || a->sprite->y > target->y)) target = a->sprite.get();
    float aim = target ? target->x : basket.x;
    for (const auto& bomb : Actors(level, 1)) {
        float dx = bomb->sprite->x - basket.x, dy = basket.y - bomb->sprite->y;
        if (dy > 0 && dy < 150 && std::fabs(dx) < 50) aim = basket.x + (dx > 0 ? -80.0f : 80.0f);
    }
    TowardX(keys, basket.x, aim, 6);
    return keys;
}

}  // namespace players
