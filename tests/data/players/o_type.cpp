#include "data/players/player_kit.hpp"

namespace players {

// O Type: wait a third of the way along the line, run at the next letter and hop it so as to be
// over it at the top of the hop; step out from under a typebar's shadow, and hop an asterisk.
TKeys PlayOType(const TLevel& level) {
    TKeys keys;
    const TSprite1& o = Hero(level);
    float stand = 160;
    for (int c : {3, 2})
        for (const auto& bar : Actors(level, c))
            if (std::fabs(bar->sprite->x - o.x) < 60) stand = bar->sprite->x > 200 ? bar->sprite->x - 100 : bar->sprite->x + 100;
    bool run = false;
    for (int c : {1, 4})
        for (const auto& a : Actors(level, c)) {
            const float gap = a->sprite->x - o.x, closing = o.speedX - a->sprite->speedX;
            if (gap < 0 || gap > 160) continue;
            run = stand == 160;
            // a hop is at its top 22 frames after it starts
            if (closing > 0 && gap / closing < 22) keys.up = true;
        }
    if (run) keys.right = true;
    else TowardX(keys, o.x, stand, 6);
    return keys;
}

}  // namespace players
