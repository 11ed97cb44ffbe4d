#include "data/players/player_kit.hpp"

namespace players {

// Fritz Ski: head for the gap of the next gate coming up; swerve from a tree right in the way.
TKeys PlayFritzSki(const TLevel& level) {
    TKeys keys;
    const TSprite1& fritz = Hero(level);
    const TSprite1* gate = nullptr;
    for (const auto& a : Actors(level, 0))
        if (a->sprite->y > fritz.y - 10 && (!gate || a->sprite->y < gate->y)) gate = a->sprite.get();
    float aim = gate ? gate->x : fritz.x;
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            float dx = a->sprite->x - fritz.x, dy = a->sprite->y - fritz.y;
            if (dy > -20 && dy < 70 && std::fabs(dx) < 42 && (!gate || gate->y - fritz.y > dy))
                aim = fritz.x + (dx > 0 ? -80.0f : 80.0f);
        }
    TowardX(keys, fritz.x, aim, 6);
    return keys;
}

}  // namespace players
