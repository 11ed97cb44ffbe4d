#include "players/games/player_kit.hpp"
#include "minigame/world/bullet.hpp"

namespace players {

namespace {

constexpr float kLaneY[4] = {84, 168, 252, 336};
constexpr float kCustomerGiveUpX = 0.84f * 540, kSodaSpeed = 3;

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
// the golden straw are caught when nothing is pressing. A hop is one press, so up and down are let
// go every other frame, and fire waits for a frame without a hop (a hop clears the input).
TKeys PlaySodaJerk(const TLevel& level) {
    static bool hopped = false;
    TKeys keys;
    const TSprite1& jerk = Hero(level);
    const float sodaFrom = jerk.x - 27;
    int sodas[4] = {0, 0, 0, 0};
    level.lBullets.ForEach([&](const auto& b) { ++sodas[LaneOf(b->sprite->y)]; });
    TTask next, spare;
    for (int lane = 0; lane < 4; ++lane) {
        // Customers nearest the jerk are met first by the sodas already on their way.
        std::vector<const TSprite1*> waiting;
        for (const auto& a : Actors(level, 0))
            if (LaneOf(a->sprite->y) == lane) waiting.push_back(a->sprite.get());
        std::sort(waiting.begin(), waiting.end(), [](auto* a, auto* b) { return a->x > b->x; });
        for (size_t k = size_t(sodas[lane]); k < waiting.size(); ++k) {
            const TSprite1& c = *waiting[k];
            const float v = std::max(c.speedX, 0.1f), meet = (sodaFrom - c.x) / (kSodaSpeed + v);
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
    if (next.lane < 0 || (spare.lane >= 0 && next.deadline > 150)) next = spare;
    const int here = LaneOf(jerk.y);
    if (next.lane < 0) return keys;
    if (next.lane != here) {
        if (!hopped) (next.lane < here ? keys.up : keys.down) = true;
        hopped = !hopped;
        return keys;
    }
    hopped = false;
    keys.fire = next.serve;
    return keys;
}

}  // namespace players
