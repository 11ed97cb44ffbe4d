#include "players/games/player_kit.hpp"

namespace players {

// High Climber: keep climbing toward the helicopter; step aside from a flowerpot coming down on
// him and from a cradle in the way above, and hold on (let the glass carry him down a little)
// while a pigeon crosses just above.
TKeys PlayHighClimber(const TLevel& level) {
    TKeys keys;
    const TSprite1& climber = Hero(level);
    float aim = climber.x;
    for (const auto& heli : Actors(level, 4)) aim = heli->sprite->x;
    bool wait = false;
    for (const auto& cradle : Actors(level, 1)) {
        const float dx = cradle->sprite->x - climber.x, dy = climber.y - cradle->sprite->y;
        if (dy > 0 && dy < 80 && std::fabs(dx) < 75) aim = climber.x + (dx > 0 || cradle->sprite->x > 440 ? -90.0f : 90.0f);
    }
    for (const auto& pot : Actors(level, 0)) {
        const float dx = pot->sprite->x - climber.x, dy = climber.y - pot->sprite->y;
        if (dy > -20 && dy < 260 && std::fabs(dx) < 45) aim = climber.x + (dx > 0 || pot->sprite->x > 440 ? -80.0f : 80.0f);
    }
    for (const auto& pigeon : Actors(level, 2)) {
        const float dx = pigeon->sprite->x - climber.x, dy = climber.y - pigeon->sprite->y;
        if (dy > -30 && dy < 90 && dx * pigeon->sprite->speedX < 0 && std::fabs(dx) < 150) wait = true;
    }
    keys.up = !wait;
    TowardX(keys, climber.x, aim, 6);
    return keys;
}

}  // namespace players
