#include "minigame/config/player_config.hpp"

#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The plane once the keys already pressed have played out: a step of the turn every 110 ms while
// an arrow is held, the throttle's speed, and the way flown on the heading meanwhile.
struct TPlaneAhead {
    float x, y, angle, speed;
};
TPlaneAhead PlaneAhead(const TSprite1& plane, const TPlayerConfig& c, const std::deque<TKeys>& pending) {
    TPlaneAhead a{plane.x, plane.y, plane.angle, plane.speed};
    const float turnPerFrame = 22.5f * 16.67f / 110.0f;
    for (const TKeys& p : pending) {
        a.angle += turnPerFrame * float(p.right - p.left);
        a.speed = std::clamp(a.speed * c.inertia + c.acceleration * float(p.up - p.down), c.speedRange->GetMin(), c.speedRange->GetMax());
        a.x += MathSinDeg(a.angle) * a.speed, a.y -= MathCosDeg(a.angle) * a.speed;
    }
    return a;
}

}  // namespace

// Air Supply: fly at the nearest camp (the lagoon's glint is left alone, and with no camp waiting
// a balloon is flown through) at the lowest speed and let a crate go when the point where it would
// land (carried on along the heading while it falls) is on the camp; when a burst of flak closes in
// near the plane, open the throttle and turn tail on it (one further off mostly flies past, and
// fleeing it costs the run at the camp). The keys of the last quarter second are still to reach
// the plane, so everything is judged from where they take it.
TKeys PlayAirSupply(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    // (the plane never stops, so how late the keys act is learned from a turn starting)
    own.See(level, Hero(level).angle == Hero(level).prevAngle);
    const std::deque<TKeys> pending = own.ToAct();
    const TPlaneAhead plane = PlaneAhead(Hero(level), *level.player->config, pending);
    const float lag = float(pending.size());
    const TSprite1* camp = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int c : {2, 6})
        for (const auto& a : Actors(level, c)) {
            const float x = a->sprite->x + a->sprite->speedX * lag, y = a->sprite->y;
            const float d = std::hypot(x - plane.x, y - plane.y);
            if (d < best) best = d, camp = a->sprite.get();
        }
    // A balloon still up holds the finished level open, so with no camp waiting one is flown through.
    const TSprite1* balloon = nullptr;
    if (!camp)
        for (const auto& a : Actors(level, 4)) balloon = a->sprite.get();
    const float planeVX = MathSinDeg(plane.angle) * plane.speed, planeVY = -MathCosDeg(plane.angle) * plane.speed;
    const TSprite1* flak = nullptr;
    float flakX = 0, flakY = 0;
    for (const auto& a : Actors(level, 3)) {
        const TSprite1& f = *a->sprite;
        const float x = f.x + f.speedX * lag, y = f.y + f.speedY * lag;
        const float dx = x - plane.x, dy = y - plane.y;
        if (std::hypot(dx, dy) < 60 && dx * (f.speedX - planeVX) + dy * (f.speedY - planeVY) < 0) flak = &f, flakX = x, flakY = y;
    }
    (flak || balloon ? keys.up : keys.down) = true;
    const auto turnToward = [&](float want, float within) {
        const float turn = std::remainder(want - plane.angle, 360.0f);
        if (turn > within) keys.right = true;
        if (turn < -within) keys.left = true;
    };
    if (flak) {
        turnToward(std::atan2(plane.x - flakX, flakY - plane.y) * 180.0f / float(M_PI), 20);
    } else if (balloon) {
        turnToward(std::atan2(balloon->x - plane.x, plane.y - balloon->y) * 180.0f / float(M_PI), 8);
    } else if (camp) {
        const float fall = 42;  // the crate's speed times its fall, in play pixels
        const float landX = plane.x + MathSinDeg(plane.angle) * fall, landY = plane.y - MathCosDeg(plane.angle) * fall;
        const float campX = camp->x + camp->speedX * lag;
        keys.fire = std::hypot(landX - campX, landY - camp->y) < 16;
        const float want = std::atan2(campX - plane.x, plane.y - camp->y) * 180.0f / float(M_PI);
        const float diff = std::remainder(want - plane.angle, 360.0f);
        // Lined up, the crate will come down on the camp: hold the heading. A camp close by off the
        // nose is passed, and one left behind is come back to from far enough off to line up.
        const float offLine = best * MathSinDeg(diff), ahead = best * MathCosDeg(diff);
        const bool linedUp = std::fabs(offLine) < 9 && ahead > 20;
        const bool passing = (best < 60 && std::fabs(diff) > 30) || (best < 110 && std::fabs(diff) > 90);
        // (a crate let go keeps the heading the plane has when the drop acts, so hold it steady)
        if (!linedUp && !passing && !keys.fire) turnToward(want, best < 160 ? 4 : 12);
    }
    own.Press(keys, keys.left || keys.right);
    return keys;
}

}  // namespace players
