#include "players/games/player_kit.hpp"
#include "minigame/config/bullet_config.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/world/bullet.hpp"

namespace players {

namespace {

constexpr float kLaneY[4] = {84, 168, 252, 336};
constexpr float kCustomerGiveUpX = 0.84f * 540;

int LaneOf(float y) {
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(kLaneY[i] - y) < std::fabs(kLaneY[best] - y)) best = i;
    return best;
}

// What needs the jerk at a counter, and how many frames are left before it is too late.
struct TTask {
    int lane = -1;
    float deadline = std::numeric_limits<float>::max();
    bool serve = false;
};

}  // namespace

// Soda Jerk: go to the counter where the next thing goes wrong soonest: a customer about to reach
// the end unserved (fire once there), or an empty glass about to fall off (wait for it). Tips and
// the golden straw are caught when nobody waits and no glass comes. The jerk is judged at the counter the hops
// pressed that have yet to act will take him to, so he never hops past it; a hop is one press, so
// up and down are let go every other frame, and fire waits for a frame without a hop (a hop clears
// the input).
TKeys PlaySodaJerk(const TLevel& level) {
    static TOwnKeys own;
    const TSprite1& jerk = Hero(level);
    own.See(level, jerk.y == jerk.prevY);
    TKeys keys;
    const float sodaFrom = jerk.x - 27, sodaSpeed = level.config->bulletConfig->speed;
    int sodas[4] = {0, 0, 0, 0};
    level.lBullets.ForEach([&](const auto& b) { ++sodas[LaneOf(b->sprite->y)]; });
    int here = LaneOf(jerk.y);
    bool sodaOnItsWay = false;
    for (const TKeys& k : own.ToAct()) here = std::clamp(here + k.down - k.up, 0, 3), sodaOnItsWay = sodaOnItsWay || k.fire;
    const bool hoppedLast = own.Last().up || own.Last().down;
    if (sodaOnItsWay) ++sodas[here];
    TTask next, spare;
    for (int lane = 0; lane < 4; ++lane) {
        // Customers nearest the jerk are met first by the sodas already on their way.
        std::vector<const TSprite1*> waiting;
        for (const auto& a : Actors(level, 0))
            if (LaneOf(a->sprite->y) == lane) waiting.push_back(a->sprite.get());
        std::sort(waiting.begin(), waiting.end(), [](auto* a, auto* b) { return a->x > b->x; });
        for (size_t k = size_t(sodas[lane]); k < waiting.size(); ++k) {
            const TSprite1& c = *waiting[k];
            const float v = std::max(c.speedX, 0.1f), meet = (sodaFrom - c.x) / (sodaSpeed + v);
            const float deadline = (kCustomerGiveUpX - c.x) / v - meet;
            // one still in the doorway would be missed by a soda
            if (c.x > 10 && deadline < next.deadline) next = {lane, deadline, true};
        }
    }
    for (int c : {2, 3, 5})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (s.x > jerk.x - 10 || s.speedX <= 0) continue;
            const TTask task{LaneOf(s.y), (sodaFrom - s.x) / s.speedX, false};
            TTask& into = c == 2 ? next : spare;
            if (task.deadline < into.deadline) into = task;
        }
    if (next.lane < 0) next = spare;
    if (next.lane >= 0 && next.lane != here) {
        if (!hoppedLast) (next.lane < here ? keys.up : keys.down) = true;
    } else if (next.lane >= 0) {
        keys.fire = next.serve && !hoppedLast && !sodaOnItsWay;
    }
    own.Press(keys, keys.up || keys.down);
    return keys;
}

}  // namespace players
