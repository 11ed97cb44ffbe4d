#include "players/games/player_kit.hpp"

namespace players {

namespace {

// How close beside the climber a falling flowerpot still catches him (half his width and half the
// pot's, and a little to spare), and how far above him one is worth stepping out of the way of.
constexpr float kPotReach = 36, kPotAbove = 280;
// How near a pigeon and the climber come before they touch, either way, and a little to spare.
constexpr float kBodies = 32;

// The frames until a flowerpot already falling would come down on a climber standing in column x
// (pots fall straight, so only the ones over that column count); a large number when none would.
float FramesToPot(const TLevel& level, const TSprite1& climber, float x, float lag) {
    float soonest = 1e9f;
    for (const auto& pot : Actors(level, 0)) {
        const TSprite1& p = *pot->sprite;
        const float above = climber.y - (p.y + p.speedY * lag);
        if (std::fabs(p.x - x) < kPotReach && above > -20 && above < kPotAbove) soonest = std::min(soonest, above / std::max(p.speedY, 1.0f));
    }
    return soonest;
}

}  // namespace

// High Climber: keep climbing toward the helicopter; go round a cradle in the way above, and hold
// on (let the glass carry him down a little) while a pigeon crosses just above. The keys of the
// last quarter second are still to reach him, so he judges his column from where they take him,
// and when a flowerpot is coming down on that column (or on the one he is heading for) he steps to
// the nearest column clear of every pot falling.
TKeys PlayHighClimber(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    const TSprite1& climber = Hero(level);
    const TPlayerConfig& c = *level.player->config;
    own.SeePushX(level, climber, c);
    const TRunOn at = own.RunOnX(climber, c);
    const float lag = float(own.Lag());
    float aim = at.x;
    for (const auto& heli : Actors(level, 4)) aim = heli->sprite->x;
    for (const auto& cradle : Actors(level, 1)) {
        const float dx = cradle->sprite->x - at.x, dy = climber.y - cradle->sprite->y;
        if (dy > 0 && dy < 80 && std::fabs(dx) < 75) aim = at.x + (dx > 0 || cradle->sprite->x > 440 ? -90.0f : 90.0f);
    }
    const float left = climber.boundaryRangeX->GetMin() + 4, right = climber.boundaryRangeX->GetMax() - 4;
    aim = std::clamp(aim, left, right);
    const float clear = 1e8f;
    if (FramesToPot(level, climber, at.x, lag) < clear || FramesToPot(level, climber, aim, lag) < clear) {
        // The nearest clear column, toward the aim on a tie; failing one, the column hit last.
        float best = at.x, bestScore = -1e9f;
        for (float d = 0; d <= 240; d += 6)
            for (const float x : {at.x + (aim >= at.x ? d : -d), at.x + (aim >= at.x ? -d : d)}) {
                if (x < left || x > right) continue;
                const float frames = FramesToPot(level, climber, x, lag);
                const float score = (frames < clear ? frames * 10 : 1e6f) - d;
                if (score > bestScore) bestScore = score, best = x;
            }
        aim = best;
    }
    // A pigeon crossing is waited for only when, climbing on, he would be at its height while it
    // flies through his column (the keys still to act counted as a margin on both).
    bool wait = false;
    const float climb = std::max(climber.config->climbSpeed, 0.5f);
    for (const auto& pigeon : Actors(level, 2)) {
        const TSprite1& p = *pigeon->sprite;
        const float dx = p.x - at.x, dy = climber.y - p.y, fly = std::max(std::fabs(p.speedX), 0.5f);
        if (dx * p.speedX > 0 && std::fabs(dx) > kBodies) continue;
        const float inColumnFrom = (std::fabs(dx) - kBodies) / fly, inColumnTo = (std::fabs(dx) + kBodies) / fly;
        const float atHeightFrom = (dy - kBodies) / climb, atHeightTo = (dy + kBodies) / climb;
        if (inColumnFrom - lag < atHeightTo + lag && atHeightFrom - lag < inColumnTo + lag && atHeightTo > -lag) wait = true;
    }
    keys.up = !wait;
    TowardX(keys, at.x, aim, 6);
    return own.Press(keys);
}

}  // namespace players
