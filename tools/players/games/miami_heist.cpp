#include "players/games/player_kit.hpp"
#include "minigame/config/player_config.hpp"

namespace players {

namespace {

constexpr float kMiddle = 270, kHome = 336, kHighest = 170;
constexpr float kLeftmost = 60, kRightmost = 480, kTop = 147, kBottom = 370;  // where the boat may go

// The boat once the arrows already pressed have reached it: each frame its speeds kept by the
// inertia, an arrow's push added, and the move held inside the lower canal.
struct TBoat {
    float x, y, speedX, speedY;
};
TBoat BoatOnceKeysAct(const TSprite1& boat, const TPlayerConfig& config, const std::deque<TKeys>& toAct) {
    const float max = config.speedRange->GetMax(), push = config.acceleration;
    TBoat at{boat.x, boat.y, boat.x - boat.prevX, boat.y - boat.prevY};
    for (const TKeys& k : toAct) {
        at.speedX = std::clamp(at.speedX * config.inertia + push * float(k.right - k.left), -max, max);
        at.speedY = std::clamp(at.speedY * config.inertiaY + push * float(k.down - k.up), -max, max);
        at.x = std::clamp(at.x + at.speedX, kLeftmost - 6, kRightmost + 6);
        at.y = std::clamp(at.y + at.speedY, kTop, kBottom);
    }
    return at;
}

// Presses the arrow toward `to` along one axis when the boat, coasting, would stop short of it, and
// the other one when it would run past.
void Steer(bool& toward, bool& away, float from, float speed, float to, float inertia) {
    const float coast = speed * inertia / (1 - inertia);  // how far the inertia alone carries it
    const float gap = to - (from + coast);
    if (gap > 4) toward = true;
    if (gap < -4) away = true;
}

}  // namespace

// Miami Heist: its arrows act a quarter second late, so the boat is judged where the arrows already
// pressed will take it, and everything afloat where the current takes it by then. Steer for the loot
// bag (or flamingo) that comes down to the boat soonest among those still within reach, going up
// the canal to meet it once lined up and back to the lower canal after; while a drawbridge comes
// down the canal, keep near the middle on the side of its raised leaf, ready for the tender to swap
// the leaves; move out of the way of a police launch closing in from behind.
TKeys PlayMiamiHeist(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    const TSprite1& hero = Hero(level);
    const TPlayerConfig& config = *level.player->config;
    own.See(level, hero.x == hero.prevX && hero.y == hero.prevY);
    const std::deque<TKeys> toAct = own.ToAct();
    const TBoat boat = BoatOnceKeysAct(hero, config, toAct);
    const float lag = float(toAct.size()), topSpeed = config.speedRange->GetMax();
    const auto ahead = [&](const TSprite1& s, float& x, float& y) {
        x = s.x + (s.x - s.prevX) * lag, y = s.y + (s.y - s.prevY) * lag;
    };
    float aim = boat.x, aimY = kHome, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 4, 5})
        for (const auto& a : Actors(level, c)) {
            float x, y;
            ahead(*a->sprite, x, y);
            const float fall = std::max(a->sprite->y - a->sprite->prevY, 0.1f), t = (boat.y - 10 - y) / fall;
            if (t <= 0 || t >= soonest || std::fabs(x - boat.x) > topSpeed * t + 20) continue;
            soonest = t;
            aim = x;
            // Lined up with it: go up the canal to meet it sooner.
            if (std::fabs(aim - boat.x) < 25) aimY = std::max(y + 45, kHighest);
        }
    // A bridge coming down: class 2 has its left leaf raised, class 3 its right one. The leaves meet
    // mid-canal, so the boat waits just clear of the middle, the shortest crossing if they swap.
    bool underBridge = false;
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            float x, y;
            ahead(*a->sprite, x, y);
            const float dy = boat.y - y;
            if (dy < -40 || dy > 260) continue;
            aimY = kHome, underBridge = true;
            const bool left = c == 2;
            const float lo = left ? kMiddle - 42 : kMiddle + 24, hi = left ? kMiddle - 24 : kMiddle + 42;
            aim = std::clamp(aim, lo, hi);
        }
    for (const auto& a : Actors(level, 1)) {
        float x, y;
        ahead(*a->sprite, x, y);
        const float dx = x - boat.x, dy = y - boat.y;
        if (dy < -40 || dy > 150 || std::fabs(dx) > 55) continue;
        // under a bridge the boat keeps its side and gets out of the way along the canal instead
        if (underBridge) aimY = dy > 0 ? kTop : kBottom;
        else aim = boat.x + (dx > 0 || boat.x > 430 ? -100.0f : 100.0f);
    }
    Steer(keys.right, keys.left, boat.x, boat.speedX, std::clamp(aim, kLeftmost, kRightmost), config.inertia);
    Steer(keys.down, keys.up, boat.y, boat.speedY, aimY, config.inertiaY);
    own.Press(keys, keys.left || keys.right || keys.up || keys.down);
    return keys;
}

}  // namespace players
