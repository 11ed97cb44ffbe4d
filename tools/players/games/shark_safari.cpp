#include "minigame/config/player_config.hpp"

#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The sub a quarter second from now: the turns and the throttle already pressed play out on its
// heading (a step of the turn every 90 ms) and its speeds (the water's drag on every frame).
struct TSubAhead {
    float x, y, angle, vx, vy;
};
TSubAhead SubAhead(const TSprite1& sub, const TPlayerConfig& c, const std::deque<TKeys>& pending) {
    TSubAhead a{sub.x, sub.y, sub.angle, sub.speedX, sub.speedY};
    float& vx = a.vx;
    float& vy = a.vy;
    const float top = c.speedRange->GetMax(), turnPerFrame = 22.5f * 16.67f / 90.0f;
    for (const TKeys& p : pending) {
        a.angle += turnPerFrame * float(p.right - p.left);
        vx *= c.inertia, vy *= c.inertiaY;
        const float push = p.up ? c.acceleration : p.down ? -c.deceleration : 0;
        vx = std::clamp(vx + push * MathSinDeg(a.angle), -top, top);
        vy = std::clamp(vy - push * MathCosDeg(a.angle), -top, top);
        a.x += vx, a.y += vy;
    }
    return a;
}

}  // namespace

// Shark Safari: turn toward the nearest shark (or oyster; the camera in the wreck is left alone), close in on it and brake within the
// flash's reach (the viewfinder drawn ahead of the sub), and take the photo once the nose points at
// it; turn off from a jellyfish ahead. The keys of the last quarter second are still to reach the
// sub, so it steers from where they take it, against where the others will be by then.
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
    for (int c : {0, 2, 4})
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
    keys.fire = subject && best < 100 && std::fabs(diff) < 20;
    own.Press(keys, keys.up);
    return keys;
}

}  // namespace players
