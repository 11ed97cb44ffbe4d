#include "players/games/player_kit.hpp"

namespace players {

// Fritz Ski: head for the gap of the next gate coming up. Looks a second ahead at the trees and
// snowmen rising toward him (each carried on as it moves, a snowman's slide included) and tries a
// few lines: straight for the gate, or first holding left or right a while. Takes the line that
// meets nothing and still makes the gate, the straightest of those. The switches of the last
// quarter second are still to reach him, so he plans from where they take him, against where the
// trees and snowmen will be by then.
TKeys PlayFritzSki(const TLevel& level) {
    // (he never stops, so the lag is never timed from a start: a quarter second is assumed)
    static TOwnKeys own;
    own.See(level, false);
    TKeys keys;
    const TSprite1& fritz = Hero(level);
    const float speed = std::hypot(fritz.speedX, fritz.speedY) > 0 ? std::hypot(fritz.speedX, fritz.speedY) : 2;
    // Where the switches already pressed will have carried him by the time the next one acts.
    const std::deque<TKeys> pending = own.ToAct();
    const int lag = int(pending.size());
    float startX = fritz.x, heading = fritz.speedX < 0 ? -1.0f : 1.0f;
    for (const TKeys& k : pending) {
        if (k.left != k.right) heading = k.left ? -1.0f : 1.0f;
        startX = std::clamp(startX + heading * speed, 32.4f, 507.6f);
    }
    const TSprite1* gate = nullptr;
    for (const auto& a : Actors(level, 0))
        if (a->sprite->y > fritz.y - 10 && (!gate || a->sprite->y < gate->y)) gate = a->sprite.get();
    constexpr int kFrames = 60;
    struct TPath {
        float x[kFrames], y[kFrames], reachX, reachY;
    };
    std::vector<TPath> obstacles;
    const float now = float(GameMillisecs());
    for (auto [c, reachX] : {std::pair{2, 38.0f}, std::pair{3, 35.0f}})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (s.y < fritz.y - 40) continue;
            const TSpriteConfig& sc = *s.config;
            TPath p{{}, {}, reachX, 38.0f};
            float x = s.x, y = s.y;
            for (int f = 0; f < kFrames + lag; ++f) {
                x += s.speedX + (sc.driftMSX != 0 ? sc.driftX * MathSinDeg(std::floor((now + 16.67f * float(f)) / sc.driftMSX * 360.0f)) : 0);
                y += s.speedY;
                if (f >= lag) p.x[f - lag] = x, p.y[f - lag] = y;
            }
            obstacles.push_back(p);
        }
    const float gateX = gate ? gate->x : fritz.x;
    const float gateFrame = gate ? (gate->y - fritz.y) / std::max(0.1f, -gate->speedY) - float(lag) : -1;
    // (the gap drawn at three times its picture; aiming well inside it)
    const float gateReach = gate && gate->config->colliderImage ? 1.2f * float(ImgWidth(gate->config->colliderImage)) : 30;
    int bestDir = 0;
    float bestCost = std::numeric_limits<float>::max();
    for (int dir : {-1, 1})
        for (int hold = 0; hold <= kFrames; hold += 5) {
            if (hold == 0 && dir == 1) continue;  // the straight line, tried once
            float x = startX, cost = float(hold);
            for (int f = 0; f < kFrames; ++f) {
                const float step = f < hold ? float(dir) * speed : std::clamp(gateX - x, -speed, speed);
                x = std::clamp(x + step, 32.4f, 507.6f);
                if (gate && f == int(gateFrame) && std::fabs(x - gateX) > gateReach) cost += 400;
                bool hit = false;
                for (const TPath& p : obstacles) hit = hit || (std::fabs(p.x[f] - x) < p.reachX && std::fabs(p.y[f] - fritz.y) < p.reachY);
                if (hit) {
                    cost += 2000 - 10.0f * float(f);
                    break;
                }
            }
            if (cost < bestCost) bestCost = cost, bestDir = hold == 0 ? 0 : dir;
        }
    if (bestDir < 0) keys.left = true;
    else if (bestDir > 0) keys.right = true;
    else TowardX(keys, startX, gateX, 6);
    own.Press(keys, false);
    return keys;
}

}  // namespace players
