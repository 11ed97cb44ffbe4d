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
// side walls, so the arc is followed through the bounces), catching it on the side of the net
// nearest the one after it; one he can no longer reach in time is let go for the next. When ice or a meteor would strike on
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
    // (his run, from standing, at the speed his pushes against the ice's drag settle on)
    const float run = std::min(pc.speedRange->GetMax(), pc.acceleration / (1 - pc.inertia));
    struct TLanding {
        float t, x;
    };
    std::vector<TLanding> landings;
    // (a fuel cell is only worth a run while no astronaut is falling)
    for (int c : {0, 4})
        for (const auto& a : Actors(level, c)) {
            if (c == 4 && !landings.empty()) break;
            const float t = FramesToFall(*a->sprite, net);
            const float land = std::clamp(BouncedX(*a->sprite, t, 16, 524), 30.0f, 510.0f);
            // One he can no longer reach is let go, for the next that he can.
            if (t >= 0 && std::fabs(land - x) <= run * std::max(0.0f, t - lag - 4) + 30) landings.push_back({t, land});
        }
    std::sort(landings.begin(), landings.end(), [](const TLanding& a, const TLanding& b) { return a.t < b.t; });
    // He catches the first on the side of the net nearest the one after it.
    float aim = landings.empty() ? x : landings[0].x;
    if (landings.size() > 1) aim += std::clamp(landings[1].x - landings[0].x, -20.0f, 20.0f);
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
