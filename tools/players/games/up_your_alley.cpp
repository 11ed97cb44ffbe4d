#include "minigame/config/bullet_config.hpp"
#include "minigame/config/level_config.hpp"

#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The sideways speed a sprite's drift adds at a time of the game clock (a sine of the clock).
float DriftAt(const TSpriteConfig& c, float ms) {
    if (c.driftMSX == 0) return c.driftX;
    return c.driftX * MathSinDeg(std::floor(ms / c.driftMSX * 360.0f));
}

}  // namespace

// Up Your Alley: for each aim in reach, rolls the ball ahead in thought (its speed along the aim
// plus the hook the game clock will give it, the pins swaying as they will) and counts the pins it
// would take without finding a gutter or a stray ball rolling back; swings the arrow to the best aim
// and bowls when it is there, never into a sweep bar that is down (it swings while it waits). A golden pin in play is the target while it lasts. It leaves
// the lucky shoe hanging: finding it is not the test, and its scenes would only make it longer.
TKeys PlayUpYourAlley(const TLevel& level) {
    TKeys keys;
    const bool laneClear = level.lBullets.Count() == 0 && Actors(level, 1).empty();
    const TSprite1& arrow = Hero(level);
    const TBulletConfig& ball = *level.config->bulletConfig;
    std::vector<const TSprite1*> targets;
    for (const auto& a : Actors(level, 3)) targets.push_back(a->sprite.get());
    if (targets.empty())
        for (const auto& a : Actors(level, 0)) targets.push_back(a->sprite.get());
    if (targets.empty()) return keys;
    const auto shoe = Actors(level, 4), strays = Actors(level, 2);
    const float laneLeft = 56 * 3 + 9, laneRight = 124 * 3 - 9, deckTop = 16 * 3;  // the ball's centre
    const float frameMs = 1000.0f / 60.0f;
    int bestAim = 0, bestHits = -1;
    for (int aim = -30; aim <= 30; aim += 5) {
        float x = arrow.x + MathSinDeg(float(aim)) * 24, y = arrow.y - MathCosDeg(float(aim)) * 24;
        float t = float(GameMillisecs()) + frameMs, sway = 0, frames = 0;
        std::vector<char> hit(targets.size(), 0);
        int hits = 0;
        bool refused = false;  // a gutter, or the shoe
        while (y > 0 && !refused) {
            x += MathSinDeg(float(aim)) * ball.speed + DriftAt(*ball.spriteConfig, t);
            y -= MathCosDeg(float(aim)) * ball.speed;
            sway += DriftAt(*targets[0]->config, t);
            t += frameMs, ++frames;
            refused = y > deckTop && (x < laneLeft || x > laneRight);
            for (const auto& a : shoe) refused = refused || (std::fabs(a->sprite->x - x) < 24 && std::fabs(a->sprite->y - y) < 24);
            for (const auto& a : strays) {
                const TSprite1& s = *a->sprite;
                refused = refused || (std::fabs(s.x + s.speedX * frames - x) < 22 && std::fabs(s.y + s.speedY * frames - y) < 22);
            }
            for (size_t n = 0; n < targets.size(); ++n)
                if (!hit[n] && std::fabs(targets[n]->x + sway - x) < 13 && std::fabs(targets[n]->y - y) < 18) hit[n] = 1, ++hits;
        }
        if (refused) continue;
        if (hits > bestHits || (hits == bestHits && std::abs(aim) < std::abs(bestAim))) bestHits = hits, bestAim = aim;
    }
    const float diff = std::remainder(float(bestAim) - arrow.angle, 360.0f);
    if (diff > 2) keys.right = true;
    else if (diff < -2) keys.left = true;
    else keys.fire = laneClear && bestHits > 0;
    return keys;
}

}  // namespace players
