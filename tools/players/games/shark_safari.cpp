#include <tuple>

#include "minigame/config/player_config.hpp"

#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The sub a frame on: a key's turn plays out on its heading (a step of the turn every 90 ms) and its
// throttle on its speeds (the water's drag on every frame).
struct TSubAhead {
    float x, y, angle, vx, vy;
};
void StepSub(TSubAhead& a, const TPlayerConfig& c, const TKeys& k) {
    const float top = c.speedRange->GetMax(), turnPerFrame = 22.5f * 16.67f / 90.0f;
    a.angle += turnPerFrame * float(k.right - k.left);
    a.vx *= c.inertia, a.vy *= c.inertiaY;
    const float push = k.up ? c.acceleration : k.down ? -c.deceleration : 0;
    a.vx = std::clamp(a.vx + push * MathSinDeg(a.angle), -top, top);
    a.vy = std::clamp(a.vy - push * MathCosDeg(a.angle), -top, top);
    a.x += a.vx, a.y += a.vy;
}
// The sub a quarter second from now, once the keys already pressed have played out.
TSubAhead SubAhead(const TSprite1& sub, const TPlayerConfig& c, const std::deque<TKeys>& pending) {
    TSubAhead a{sub.x, sub.y, sub.angle, sub.speedX, sub.speedY};
    for (const TKeys& p : pending) StepSub(a, c, p);
    return a;
}

// How close the sub, from `at` with the keys held, would come to anything that bites or stings as
// it moves on (drawn at three times its picture; the sub's body is 42 pixels square), the nearer
// moments weighing more, and whether it would touch one.
struct TDanger {
    float closeness = 0;
    bool touch = false;
};
TDanger Danger(const TLevel& level, TSubAhead at, const TPlayerConfig& c, const TKeys& held, float lag) {
    constexpr int kFrames = 50;
    TDanger danger;
    for (int f = 1; f <= kFrames; ++f) {
        StepSub(at, c, held);
        const float t = lag + float(f);
        for (auto [cls, reachX, reachY] : {std::tuple{0, 57.0f, 42.0f}, std::tuple{2, 63.0f, 45.0f}, std::tuple{3, 42.0f, 42.0f}})
            for (const auto& a : Actors(level, cls)) {
                const TSprite1& s = *a->sprite;
                const float apart = std::max(std::fabs(s.x + s.speedX * t - at.x) / reachX, std::fabs(s.y + s.speedY * t - at.y) / reachY);
                danger.touch = danger.touch || apart < 1;
                danger.closeness += std::max(0.0f, 1.6f - apart) * float(kFrames + 1 - f);
            }
    }
    return danger;
}

}  // namespace

// Shark Safari: turn toward the nearest shark (oysters and the camera in the wreck are left alone),
// close in on it and brake within the flash's reach (the viewfinder drawn ahead of the sub), and
// take the photo only once the subject will be square in the viewfinder; turn off from a jellyfish
// ahead, and where the keys chosen would still run the sub into a shark or a jellyfish, take the
// turn and throttle that keep it furthest from them. The keys of the last quarter second are still
// to reach the sub, so it steers from where they take it, against where the others will be by then.
TKeys PlaySharkSafari(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    const TSprite1& sub = Hero(level);
    own.See(level, std::hypot(sub.speedX, sub.speedY) < 0.05f);
    const std::deque<TKeys> pending = own.ToAct();
    const TSubAhead at = SubAhead(sub, *level.player->config, pending);
    const float lag = float(pending.size());
    auto headingTo = [&](float x, float y) { return std::atan2(x - at.x, at.y - y) * 180.0f / float(M_PI); };
    const TSprite1* subject = nullptr;
    float best = std::numeric_limits<float>::max(), sx = 0, sy = 0;
    for (int c : {0, 2})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float x = s.x + s.speedX * lag, y = s.y + s.speedY * lag;
            const float d = std::hypot(x - at.x, y - at.y);
            if (x > 10 && x < 530 && d < best) best = d, subject = &s, sx = x, sy = y;
        }
    float want = subject ? headingTo(sx, sy) : headingTo(270, 200);
    // Keep clear of anything that bites or stings: a shark's body closer than the flash needs, or a
    // jellyfish ahead.
    for (int c : {0, 2, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float x = s.x + s.speedX * lag, y = s.y + s.speedY * lag;
            const float d = std::hypot(x - at.x, y - at.y);
            const float off = std::remainder(headingTo(x, y) - at.angle, 360.0f);
            // (the sub drifts on where it was going, so a jellyfish in its wake counts too)
            const float course = std::atan2(at.vx, -at.vy) * 180.0f / float(M_PI);
            const bool inWay = std::fabs(off) < 70 || (c == 3 && std::hypot(at.vx, at.vy) > 0.6f &&
                                                         std::fabs(std::remainder(headingTo(x, y) - course, 360.0f)) < 60);
            if (d < (c == 3 ? 75.0f : 65.0f) && inWay) want = at.angle + (off > 0 ? -90.0f : 90.0f), best = 1000;
        }
    const float diff = std::remainder(want - at.angle, 360.0f);
    if (diff > 10) keys.right = true;
    if (diff < -10) keys.left = true;
    const bool close = best < 85;
    (close || std::fabs(diff) > 45 ? keys.down : keys.up) = true;
    // A flash that snaps nothing scares the sharks off, so it is set off only with the subject (where
    // it will be when the flash is out) square in the viewfinder.
    if (subject) {
        const float t = lag + 5, dx = subject->x + subject->speedX * t - at.x, dy = subject->y + subject->speedY * t - at.y;
        const float along = dx * MathSinDeg(at.angle) - dy * MathCosDeg(at.angle);
        const float across = dx * MathCosDeg(at.angle) + dy * MathSinDeg(at.angle);
        keys.fire = along > 10 && along < 90 && std::fabs(across) < 22;
    }
    // Where the keys chosen would run the sub into something, the turn and throttle that keep it
    // furthest from everything.
    const TPlayerConfig& pc = *level.player->config;
    if (Danger(level, at, pc, keys, lag).touch) {
        TKeys safest = keys;
        float least = std::numeric_limits<float>::max();
        for (int turn : {0, -1, 1})
            for (int throttle : {0, 1, -1}) {
                TKeys k;
                k.left = turn < 0, k.right = turn > 0, k.up = throttle > 0, k.down = throttle < 0;
                const float d = Danger(level, at, pc, k, lag).closeness;
                if (d < least) least = d, safest = k;
            }
        safest.fire = keys.fire;
        keys = safest;
    }
    own.Press(keys, keys.up);
    return keys;
}

}  // namespace players
