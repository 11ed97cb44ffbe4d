#include "players/games/player_kit.hpp"

namespace players {

namespace {

// A quarter of a second: how far ahead a caster plans.
constexpr int kReaction = TOwnKeys::kReaction;
// How near the star a fireball must be when the spell goes off for the swelling burst to catch it.
constexpr float kCatch = 16;
constexpr float kRoofs = 0.88f * 420, kBurstReach = 40;

float Landing(const TSprite1& s) { return s.speedY > 0 ? (kRoofs - s.y) / s.speedY : 1e6f; }

// The fireball the caster waits for and the place on its path where he waits.
struct TWait {
    const TSprite1* target = nullptr;
    float x = 0, y = 0;
};

}  // namespace

// Magic Missile: take the fireball or shard that will reach the roofs first, leaving alone those a
// burst already holds; pick a place on its path far enough ahead for the star to get there and
// settle, steer the star there judging it where the arrows pressed that have yet to act will take
// it, wait there and cast, the star still, once the fireball will be on it as the spell goes off.
TKeys PlayMagicMissile(const TLevel& level) {
    static TOwnKeys own;
    static TWait wait;
    TKeys keys;
    const TSprite1& star = Hero(level);
    const bool still = std::hypot(star.speedX, star.speedY) < 0.05f;
    own.See(level, still);
    const auto bursts = Actors(level, 1);
    auto covered = [&](const TSprite1& s) {
        return std::any_of(bursts.begin(), bursts.end(), [&](const auto& b) {
            return std::hypot(b->sprite->x - s.x, b->sprite->y - s.y) < kBurstReach;
        });
    };
    const TSprite1* target = nullptr;
    bool waitedForIsThere = false;
    for (int c : {0, 2})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (s.y < 10 || covered(s)) continue;
            waitedForIsThere = waitedForIsThere || &s == wait.target;
            if (!target || Landing(s) < Landing(*target)) target = &s;
        }
    float starX = star.x, starY = star.y, starVX = star.speedX, starVY = star.speedY;
    Glide(*level.player->config, own.ToAct(), starX, starY, starVX, starVY);
    // A fireball gone, another sooner or this one past the place: choose afresh.
    if (!waitedForIsThere || wait.target != target || wait.target->y > wait.y + kCatch) wait.target = nullptr;
    if (target) {
        if (!wait.target) {
            const float lead = float(kReaction) + 20 + std::hypot(target->x - starX, target->y - starY) / 4;
            wait.target = target, wait.x = target->x + target->speedX * lead;
            wait.y = std::min(target->y + target->speedY * lead, kRoofs - 50);
        }
        TowardX(keys, starX, wait.x, 6);
        if (wait.y > starY + 6) keys.down = true;
        if (wait.y < starY - 6) keys.up = true;
        const float soonX = target->x + target->speedX * float(kReaction + 2), soonY = target->y + target->speedY * float(kReaction + 2);
        keys.fire = std::hypot(starX - star.x, starY - star.y) < 3 && std::hypot(soonX - star.x, soonY - star.y) < kCatch;
    }
    own.Press(keys, keys.left || keys.right || keys.up || keys.down);
    return keys;
}

}  // namespace players
