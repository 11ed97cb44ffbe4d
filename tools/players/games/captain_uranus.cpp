#include "minigame/config/player_config.hpp"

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
bool Struck(const TLevel& level, const TSprite1& captain, float from, float lag, float aim) {
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& h = *a->sprite;
            for (float t = 0; t <= 45; t += 3) {
                const float x = BouncedX(h, lag + t, 11, 529), y = h.y + h.speedY * (lag + t);
                const float at = from + std::clamp(aim - from, -3.5f * t, 3.5f * t);
                if (std::fabs(y - captain.y) < 36 && std::fabs(x - at) < 40) return true;
            }
        }
    return false;
}

}  // namespace

// Captain Uranus: run to where the next astronaut's arc meets the net (astronauts glance off the
// side walls, so the arc is followed through the bounces). When ice or a meteor would strike on
// the way, a meteor skimming in low as well as one coming straight down, wait where he stands or
// step aside instead. The keys of the last quarter second are still to reach him, so he runs
// from where they take him.
TKeys PlayCaptainUranus(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    const TSprite1& captain = Hero(level);
    own.See(level, std::fabs(captain.speedX) < 0.05f);
    const TPlayerConfig& pc = *level.player->config;
    const std::deque<TKeys> pending = own.ToAct();
    float x = captain.x, v = captain.speedX;
    for (const TKeys& k : pending) {
        const float top = pc.speedRange->GetMax();
        v = std::clamp(v * pc.inertia + pc.acceleration * float(k.right - k.left), -top, top);
        x = std::clamp(x + v, 43.0f, 497.0f);
    }
    const float lag = float(pending.size());
    const float net = captain.y - 12;
    float aim = x, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 4})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, net);
            if (t < 0 || t >= soonest) continue;
            soonest = t;
            aim = std::clamp(BouncedX(*a->sprite, t, 16, 524), 30.0f, 510.0f);
        }
    for (float way : {aim, x, x - 80, x + 80})
        if (!Struck(level, captain, x, lag, way)) {
            aim = way;
            break;
        }
    // (he coasts about three frames' run after letting go)
    TowardX(keys, x + v * 3, aim, 6);
    own.Press(keys, keys.left || keys.right);
    return keys;
}

}  // namespace players
