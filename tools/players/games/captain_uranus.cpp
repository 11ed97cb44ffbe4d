#include "players/games/player_kit.hpp"

namespace players {

namespace {

// Where a sprite moving at speedX for t frames comes to between walls it bounces off at lo and hi.
float BouncedX(const TSprite1& s, float t, float lo, float hi) {
    const float span = hi - lo, run = std::fmod(std::fabs(s.x + s.speedX * t - lo), 2 * span);
    return lo + (run > span ? 2 * span - run : run);
}

// Whether ice or a meteor would pass through the captain in the next moments on a run toward aim
// at about his top speed.
bool Struck(const TLevel& level, const TSprite1& captain, float aim) {
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& h = *a->sprite;
            for (float t = 0; t <= 45; t += 3) {
                const float x = BouncedX(h, t, 11, 529), y = h.y + h.speedY * t;
                const float at = captain.x + std::clamp(aim - captain.x, -3.5f * t, 3.5f * t);
                if (std::fabs(y - captain.y) < 36 && std::fabs(x - at) < 40) return true;
            }
        }
    return false;
}

}  // namespace

// Captain Uranus: run to where the next astronaut's arc meets the net (astronauts glance off the
// side walls, so the arc is followed through the bounces). When ice or a meteor would strike on
// the way, a meteor skimming in low as well as one coming straight down, wait where he stands or
// step aside instead.
TKeys PlayCaptainUranus(const TLevel& level) {
    TKeys keys;
    const TSprite1& captain = Hero(level);
    const float net = captain.y - 12;
    float aim = captain.x, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 4})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, net);
            if (t < 0 || t >= soonest) continue;
            soonest = t;
            aim = std::clamp(BouncedX(*a->sprite, t, 16, 524), 30.0f, 510.0f);
        }
    for (float way : {aim, captain.x, captain.x - 80, captain.x + 80})
        if (!Struck(level, captain, way)) {
            aim = way;
            break;
        }
    TowardX(keys, captain.x, aim, 6);
    return keys;
}

}  // namespace players
