#include <tuple>

#include "minigame/config/actor_class_config.hpp"
#include "minigame/config/bullet_config.hpp"
#include "minigame/config/level_config.hpp"

#include "players/games/player_kit.hpp"

namespace players {

// Star Chores: keep low and under the nearest rebel still high enough to shoot, at the place where
// a shot fired now would meet it (its sway included), and fire once under it. Of the places along
// the bottom row, go to the one nearest that aim where the ship, on its way there and waiting there,
// meets no bolt or ship in the next second (each carried on as it moves).
TKeys PlayStarChores(const TLevel& level) {
    TKeys keys;
    keys.down = true;
    const TSprite1& ship = Hero(level);
    // (only what counts: on level 4 the fighters and gunships are no longer enemies)
    const TSprite1* target = nullptr;
    float nearest = std::numeric_limits<float>::max();
    for (int c : {0, 1, 6, 3, 4, 5})
        if (c < int(level.lActorClasses.Count()) && (c >= 4 || level.GetActorClass(c)->config->isEnemy))
            for (const auto& a : Actors(level, c)) {
                const float d = std::hypot(a->sprite->x - ship.x, a->sprite->y - ship.y);
                if (a->sprite->y < ship.y - 90 && d < nearest) nearest = d, target = a->sprite.get();
            }
    const float now = float(GameMillisecs());
    const float shotSpeed = level.config->bulletConfig->speed;
    float aim = 270, reach = 0;
    if (target) {
        const TSpriteConfig& tc = *target->config;
        float x = target->x, y = target->y;
        for (int k = 1; k < 120 && ship.y - shotSpeed * float(k) > y; ++k) {
            x += target->speedX + (tc.driftMSX != 0 ? tc.driftX * MathSinDeg(std::floor((now + 16.67f * float(k)) / tc.driftMSX * 360.0f)) : 0);
            y += target->speedY;
        }
        aim = std::clamp(x, 40.0f, 500.0f);
        // (half the narrower side of its picture, drawn at three times)
        if (target->config->rect) reach = 1.5f * float(std::min(ImgWidth(target->config->rect), ImgHeight(target->config->rect)));
    }
    keys.fire = target && std::fabs(ship.x - aim) < std::max(8.0f, reach);
    // Where each bolt and ship will be every other frame of the next second, its sway included, and
    // how close its centre comes to the ship's before they touch.
    constexpr int kSteps = 30;
    struct TThreat {
        float x[kSteps], y[kSteps], reachX, reachY;
    };
    std::vector<TThreat> threats;
    for (auto [c, reachX, reachY] : {std::tuple{2, 26.0f, 26.0f}, std::tuple{0, 40.0f, 38.0f}, std::tuple{1, 46.0f, 44.0f}})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (s.y < ship.y - 180 || s.y > ship.y + reachY) continue;
            const TSpriteConfig& sc = *s.config;
            TThreat t{{}, {}, reachX, reachY};
            float x = s.x, y = s.y;
            for (int k = 0; k < kSteps; ++k) {
                t.x[k] = x, t.y[k] = y;
                for (int f = 0; f < 2; ++f) {
                    const float ms = now + 16.67f * float(2 * k + f);
                    x += s.speedX + (sc.driftMSX != 0 ? sc.driftX * MathSinDeg(std::floor(ms / sc.driftMSX * 360.0f)) : 0);
                    y += s.speedY;
                }
            }
            threats.push_back(t);
        }
    float go = ship.x, bestCost = std::numeric_limits<float>::max();
    for (float x = 40; x <= 500; x += 10) {
        // the first step in which the ship, heading for x, would be touched
        int touched = kSteps;
        for (int k = 0; k < kSteps && touched == kSteps; ++k) {
            const float at = ship.x + std::clamp(x - ship.x, -6.0f * float(k), 6.0f * float(k));
            for (const TThreat& t : threats)
                if (std::fabs(t.x[k] - at) < t.reachX && std::fabs(t.y[k] - ship.y) < t.reachY) {
                    touched = k;
                    break;
                }
        }
        // (a ship pressed against a side has only one way out of the next volley)
        const float cornered = std::max(0.0f, 100 - std::min(x, 540 - x)) * 3;
        const float cost = std::fabs(x - aim) + std::fabs(x - ship.x) / 3 + cornered +
                           (touched < kSteps ? 5000.0f - 160.0f * float(touched) : 0);
        if (cost < bestCost) bestCost = cost, go = x;
    }
    // Arrive rather than run past: the ship carries its speed a while after a key is let go.
    const float wanted = std::clamp((go - ship.x) / 6, -3.3f, 3.3f);
    keys.right = ship.speedX < wanted - 0.3f;
    keys.left = ship.speedX > wanted + 0.3f;
    return keys;
}

}  // namespace players
