#include <tuple>

#include "minigame/config/actor_class_config.hpp"
#include "minigame/config/bullet_config.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/config/player_config.hpp"

#include "players/games/player_kit.hpp"

namespace players {

namespace {

// Where a sprite is `frames` from now, carried on at its speed and its sway.
std::pair<float, float> Ahead(const TSprite1& s, float now, int frames) {
    const TSpriteConfig& sc = *s.config;
    float x = s.x, y = s.y;
    for (int f = 0; f < frames; ++f) {
        const float ms = now + 16.67f * float(f);
        x += s.speedX + (sc.driftMSX != 0 ? sc.driftX * MathSinDeg(std::floor(ms / sc.driftMSX * 360.0f)) : 0);
        y += s.speedY;
    }
    return {x, y};
}

}  // namespace

// Star Chores: keep low and under the nearest rebel still high enough to shoot, at the place where
// a shot fired then would meet it (its sway included), and fire once under it. Of the places along
// the bottom row, go to the one nearest that aim where the ship, on its way there and waiting there,
// meets no bolt or ship in the next second (each carried on as it moves). The keys of the last
// quarter second are still to reach the ship, so all of it is planned from where they take it.
TKeys PlayStarChores(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    keys.down = true;
    const TSprite1& ship = Hero(level);
    own.See(level, std::fabs(ship.speedX) < 0.05f);
    const TPlayerConfig& pc = *level.player->config;
    const float top = pc.speedRange->GetMax();
    // The ship once the keys already pressed have moved it.
    float shipX = ship.x, shipV = ship.speedX;
    const std::deque<TKeys> pending = own.ToAct();
    for (const TKeys& k : pending) {
        shipV = std::clamp(shipV * pc.inertia + pc.acceleration * float(k.right - k.left), -top, top);
        shipX = std::clamp(shipX + shipV, 27.0f, 513.0f);
    }
    const int lag = int(pending.size());
    const float now = float(GameMillisecs());
    // (only what counts: on level 4 the fighters and gunships are no longer enemies)
    const TSprite1* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (int c : {0, 1, 6, 3, 4, 5})
        if (c < int(level.lActorClasses.Count()) && (c >= 4 || level.GetActorClass(c)->config->isEnemy))
            for (const auto& a : Actors(level, c)) {
                const auto [x, y] = Ahead(*a->sprite, now, lag);
                const float d = std::hypot(x - shipX, y - ship.y);
                if (y < ship.y - 90 && d < nearest) nearest = d, target = a->sprite.get();
            }
    const float shotSpeed = level.config->bulletConfig->speed;
    float aim = 270, reach = 0;
    if (target) {
        int flight = 1;
        while (flight < 120 && ship.y - shotSpeed * float(flight) > Ahead(*target, now, lag + flight).second) ++flight;
        aim = std::clamp(Ahead(*target, now, lag + flight).first, 40.0f, 500.0f);
        // (half the narrower side of its picture, drawn at three times)
        if (target->config->rect) reach = 1.5f * float(std::min(ImgWidth(target->config->rect), ImgHeight(target->config->rect)));
        // (the cruiser and the armour are hurt only at the reactor or the window in their middle)
        if (target->config->colliderImage) reach = 12;
    }
    keys.fire = target && std::fabs(shipX - aim) < std::max(8.0f, reach);
    // Where each bolt and ship will be every other frame of the second after the keys pressed now
    // arrive, its sway included, and how close its centre comes to the ship's before they touch.
    constexpr int kSteps = 30;
    struct TThreat {
        float x[kSteps], y[kSteps], reachX, reachY;
    };
    std::vector<TThreat> threats;
    for (auto [c, reachX, reachY] : {std::tuple{2, 26.0f, 26.0f}, std::tuple{0, 40.0f, 38.0f}, std::tuple{1, 46.0f, 44.0f}})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (s.y < ship.y - 240 || s.y > ship.y + reachY) continue;
            TThreat t{{}, {}, reachX, reachY};
            for (int k = 0; k < kSteps; ++k) std::tie(t.x[k], t.y[k]) = Ahead(s, now, lag + 2 * k);
            threats.push_back(t);
        }
    float go = shipX, bestCost = std::numeric_limits<float>::max();
    for (float x = 40; x <= 500; x += 10) {
        // the first step in which the ship, heading for x, would be touched
        int touched = kSteps;
        for (int k = 0; k < kSteps && touched == kSteps; ++k) {
            const float at = shipX + std::clamp(x - shipX, -6.0f * float(k), 6.0f * float(k));
            for (const TThreat& t : threats)
                if (std::fabs(t.x[k] - at) < t.reachX && std::fabs(t.y[k] - ship.y) < t.reachY) {
                    touched = k;
                    break;
                }
        }
        // (a ship pressed against a side has only one way out of the next volley)
        const float cornered = std::max(0.0f, 100 - std::min(x, 540 - x)) * 3;
        const float cost = std::fabs(x - aim) + std::fabs(x - shipX) / 3 + cornered +
                           (touched < kSteps ? 5000.0f - 160.0f * float(touched) : 0);
        if (cost < bestCost) bestCost = cost, go = x;
    }
    // Arrive rather than run past: the ship carries its speed a while after a key is let go.
    const float wanted = std::clamp((go - shipX) / 6, -3.3f, 3.3f);
    keys.right = shipV < wanted - 0.3f;
    keys.left = shipV > wanted + 0.3f;
    own.Press(keys, keys.left || keys.right);
    return keys;
}

}  // namespace players
