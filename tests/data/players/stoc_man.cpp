#include "data/players/player_kit.hpp"

namespace players {

namespace {

// True when a red ticker is about to run along height y near the broker.
bool RedAlong(const TLevel& level, const TSprite1& broker, float y) {
    for (const auto& red : Actors(level, 1)) {
        const float dx = red->sprite->x - broker.x;
        if (dx > -40 && dx < 200 && std::fabs(red->sprite->y - y) < 40) return true;
    }
    return false;
}

}  // namespace

// Stoc Man: ride the jet to the row of the nearest green ticker still coming and meet it; when a
// red ticker is about to run along that height (or along the broker's own, on the way), wait at
// the nearest of the five rows it leaves clear instead.
TKeys PlayStocMan(const TLevel& level) {
    TKeys keys;
    const TSprite1& broker = Hero(level);
    const TSprite1* stock =
        NearestActor(level, {0, 3, 4, 5}, [&](const TSprite1& s) { return s.x - broker.x > -10 && s.x < 560; }).sprite;
    float aimX = stock ? std::max(stock->x - 40, 40.0f) : 110, aimY = stock ? stock->y : 210;
    if (RedAlong(level, broker, aimY) || RedAlong(level, broker, broker.y)) {
        float best = aimY, nearest = std::numeric_limits<float>::max();
        for (float row : {84.0f, 147.0f, 210.0f, 273.0f, 336.0f})
            if (!RedAlong(level, broker, row) && std::fabs(row - aimY) < nearest) nearest = std::fabs(row - aimY), best = row;
        aimY = best;
    }
    keys.up = broker.y > aimY - 2;
    TowardX(keys, broker.x, aimX, 8);
    return keys;
}

}  // namespace players
