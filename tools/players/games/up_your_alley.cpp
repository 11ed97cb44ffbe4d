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

// What the bowler knows of his own keys: how late they act, learned from the frames between a
// press of fire and the ball leaving the arrow (a quarter of a second assumed until then), and
// whether any key he pressed has yet to act. He swings the arrow in bursts of whole turning steps
// and waits for each burst and each ball to have acted before he looks again, so the arrow he sees
// is the arrow his next ball leaves from.
struct TBowlerKeys {
    static constexpr int kStepFrames = 6, kLongest = 40;  // the arrow turns a step each 6 frames held
    std::deque<TKeys> pressed;
    int lag = 15, sinceFire = -1, burst = 0, burstDir = 0, lastFrame = -1;

    void See(bool ballOut) {
        if (frameCount != lastFrame + 1) *this = {};
        lastFrame = frameCount;
        if (sinceFire >= 0 && ++sinceFire > kLongest) sinceFire = -1;
        if (sinceFire > 0 && ballOut) lag = sinceFire - 1, sinceFire = -1;
    }
    bool Settled() const {
        if (burst > 0 || sinceFire >= 0) return false;
        const long n = std::min<long>(lag + 1, long(pressed.size()));
        return std::none_of(pressed.end() - n, pressed.end(), [](const TKeys& k) { return k.left || k.right || k.fire; });
    }
    TKeys Press(TKeys keys) {
        if (burst > 0) --burst, (burstDir < 0 ? keys.left : keys.right) = true;
        if (keys.fire) sinceFire = 0;
        pressed.push_back(keys);
        if (pressed.size() > size_t(kLongest)) pressed.pop_front();
        return keys;
    }
};

}  // namespace

// Up Your Alley: once the arrow has settled, for each aim in reach rolls the ball ahead in thought
// from the moment it would leave (after the swing to that aim has played out and a press of fire
// has reached the game: its speed along the aim plus the hook the game clock will give it, the
// pins swaying as they will) and weighs the pins it would take, a near pass more than a graze,
// without finding a gutter or a stray ball rolling back; swings the arrow to the best aim (of aims
// as good, the nearest) in one burst of steps and bowls once it is there, never into a sweep bar
// that is down. A golden pin in play is the target while it lasts. It leaves the lucky shoe
// hanging: finding it is not the test, and its scenes would only make it longer.
TKeys PlayUpYourAlley(const TLevel& level) {
    static TBowlerKeys own;
    TKeys keys;
    own.See(level.lBullets.Count() > 0);
    if (!own.Settled()) return own.Press(keys);
    const bool laneClear = level.lBullets.Count() == 0 && Actors(level, 1).empty();
    const TSprite1& arrow = Hero(level);
    const TBulletConfig& ball = *level.config->bulletConfig;
    std::vector<const TSprite1*> targets;
    for (const auto& a : Actors(level, 3)) targets.push_back(a->sprite.get());
    if (targets.empty())
        for (const auto& a : Actors(level, 0)) targets.push_back(a->sprite.get());
    if (targets.empty()) return own.Press(keys);
    const auto shoe = Actors(level, 4), strays = Actors(level, 2);
    const float laneLeft = 56 * 3 + 9, laneRight = 124 * 3 - 9, deckTop = 16 * 3;  // the ball's centre
    const float frameMs = 1000.0f / 60.0f, nowMs = float(GameMillisecs());
    int bestAim = 0, bestTurn = 0;
    float bestHits = -1;
    for (int aim = -30; aim <= 30; aim += 5) {
        const int turn = int(std::lround(std::fabs(std::remainder(float(aim) - arrow.angle, 360.0f)) / 5.0f));
        const float leaveFrames = float((turn > 0 ? turn * TBowlerKeys::kStepFrames + own.lag + 1 : 0) + own.lag + 1);
        const float leaveMs = nowMs + leaveFrames * frameMs;
        float sway = 0;
        for (float t = nowMs; t < leaveMs; t += frameMs) sway += DriftAt(*targets[0]->config, t);
        float x = arrow.x + MathSinDeg(float(aim)) * 24, y = arrow.y - MathCosDeg(float(aim)) * 24;
        float t = leaveMs + frameMs, frames = leaveFrames;
        // (how near the ball passes each pin: a near pass is a surer hit)
        std::vector<float> nearest(targets.size(), 99);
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
                if (std::fabs(targets[n]->y - y) < 18) nearest[n] = std::min(nearest[n], std::fabs(targets[n]->x + sway - x));
        }
        if (refused) continue;
        float hits = 0;
        for (float d : nearest) hits += std::clamp((15 - d) / 5, 0.0f, 1.0f);
        if (hits > bestHits + 0.01f || (hits > bestHits - 0.01f && turn < bestTurn)) bestHits = hits, bestAim = aim, bestTurn = turn;
    }
    const int steps = int(std::lround(std::remainder(float(bestAim) - arrow.angle, 360.0f) / 5.0f));
    if (steps != 0) own.burst = std::abs(steps) * TBowlerKeys::kStepFrames, own.burstDir = steps;
    else keys.fire = laneClear && bestHits > 0;
    return own.Press(keys);
}

}  // namespace players
