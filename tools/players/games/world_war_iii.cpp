#include "players/games/player_kit.hpp"

namespace players {

// World War III: turn the satellite toward the missile or warhead with the least time to spare (its
// time runs out when it reaches the orbit, inside which no shot can reach it, or when a missile
// splits), aiming where it will be when a shot gets there, and keep firing. A warhead already
// inside the orbit cannot be stopped; the satellite steps out of its way. With nothing pressing, go
// after the bombers or the doomsday satellite.
TKeys PlayWorldWarIII(const TLevel& level) {
    TKeys keys;
    keys.fire = true;
    const TSprite1& sat = Hero(level);
    const float cx = sat.config->focalPointX, cy = sat.config->focalPointY;
    constexpr float kGlobe = 60, kMuzzle = 110, kShotSpeed = 7, kTurnPerFrame = 5, kFrameMS = 16.67f;
    const float here = BearingOnRing(sat, sat.x, sat.y);
    auto radius = [&](const TSprite1& s) { return std::hypot(s.x - cx, s.y - cy); };
    auto closing = [&](const TSprite1& s) {
        return -(s.speedX * (s.x - cx) + s.speedY * (s.y - cy)) / std::max(radius(s), 1.0f);
    };
    auto flight = [&](const TSprite1& s) { return std::max(0.0f, radius(s) - kMuzzle) / (kShotSpeed + closing(s)); };
    // The bearing of where a sprite will be when a shot fired now reaches it.
    auto aimAt = [&](const TSprite1& s) {
        const float t = flight(s);
        return BearingOnRing(sat, s.x + s.speedX * t, s.y + s.speedY * t);
    };
    // Step out of the way of a warhead inside the orbit's reach, heading for the satellite.
    for (const auto& a : Actors(level, 2)) {
        const TSprite1& s = *a->sprite;
        const float r = radius(s), off = std::remainder(BearingOnRing(sat, s.x, s.y) - here, 360.0f);
        if (r < kMuzzle + 15 && r > kGlobe + 10 && std::fabs(off) < 14) {
            TurnOnRing(keys, sat, here + (off > 0 ? -40.0f : 40.0f), 0);
            return keys;
        }
    }
    // The one it went for last is kept until another is clearly more pressing, so the satellite does
    // not swing to and fro between two missiles of a salvo.
    static const TSprite1* chosen = nullptr;
    const TSprite1* target = nullptr;
    float soonest = std::numeric_limits<float>::max(), chosenSlack = soonest;
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float r = radius(s);
            if (r < kMuzzle + 5) continue;
            float left = (r - kMuzzle) / std::max(closing(s), 0.05f);
            if (c == 1 && a->config->timerMS > 0)
                left = std::min(left, float(a->config->timerMS - a->timerTimer->ElapsedMS()) / kFrameMS);
            const float turn = std::fabs(std::remainder(aimAt(s) - here, 360.0f)) / kTurnPerFrame;
            const float slack = left - turn - flight(s);
            if (&s == chosen) chosenSlack = slack;
            if (slack < soonest) soonest = slack, target = &s;
        }
    if (chosenSlack < soonest + 40) target = chosen, soonest = chosenSlack;
    if (!target || soonest > 140)
        for (const auto& a : Actors(level, 3)) target = a->sprite.get();
    chosen = target;
    if (target) TurnOnRing(keys, sat, aimAt(*target));
    return keys;
}

}  // namespace players
