#include "data/players/player_kit.hpp"

namespace players {

// Stoc Man: ride the jet to the row of the nearest green ticker still coming and meet it; duck a
// red ticker about to run into the chair by moving to the next row.
TKeys PlayStocMan(const TLevel& level) {
    TKeys keys;
    const TSprite1& broker = Hero(level);
    const TSprite1* stock =
        NearestActor(level, {0, 3, 4, 5}, [&](const TSprite1& s) { return s.x - broker.x > -10 && s.x < 560; }).sprite;
    float aimX = stock ? std::max(stock->x - 40, 40.0f) : 110, aimY = stock ? stock->y : 210;
    for (const auto& red : Actors(level, 1)) {
        const float dx = red->sprite->x - broker.x, dy = red->sprite->y - aimY;
        if (dx > -30 && dx < 140 && std::fabs(dy) < 30) aimY = red->sprite->y + (red->sprite->y > 200 ? -60.0f : 60.0f);
    }
    keys.up = broker.y > aimY - 2;
    TowardX(keys, broker.x, aimX, 8);
    return keys;
}

}  // namespace players
