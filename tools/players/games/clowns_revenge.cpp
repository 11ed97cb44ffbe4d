#include "players/games/player_kit.hpp"

namespace players {

namespace {

constexpr float kRingLeft = 32.4f, kRingRight = 507.6f;

// Where the clown is after t frames riding at vx (he halts at the ring's sides).
float RiddenTo(float x, float vx, float t) { return std::clamp(x + vx * t, kRingLeft, kRingRight); }

// How many of the coming blows (tomatoes, lions coming down) catch the clown if he rides at vx from
// now on.
int BlowsAt(const TLevel& level, const TSprite1& clown, float vx) {
    int blows = 0;
    // A tomato flies straight on; it is thrown at the clown from the side as often as from above.
    for (const auto& a : Actors(level, 1)) {
        const TSprite1& tomato = *a->sprite;
        for (float t = 0; t < 80; t += 2) {
            const float x = tomato.x + tomato.speedX * t, y = tomato.y + tomato.speedY * t;
            if (y > 420 || x < 0 || x > 540) break;
            if (std::fabs(y - clown.y) < 26 && std::fabs(x - RiddenTo(clown.x, vx, t)) < 22) {
                ++blows;
                break;
            }
        }
    }
    for (const auto& a : Actors(level, 2)) {
        const TSprite1& lion = *a->sprite;
        // The lion's leap, frame by frame: it touches the clown only while low.
        float x = lion.x, y = lion.y, vy = lion.speedY;
        for (int t = 0; t < 70; ++t, x += lion.speedX, vy += lion.config->gravity, y += vy) {
            if (y > clown.y) y = clown.y, vy = -std::fabs(vy);
            if (y > clown.y - 45 && std::fabs(x - RiddenTo(clown.x, vx, float(t))) < 42) {
                ++blows;
                break;
            }
        }
    }
    return blows;
}

}  // namespace

// Clowns Revenge: ride under the nearest heckler and lob pies while under one (or under a balloon),
// and meet a tomato coming straight down on the clown with a pie. He looks at the tomatoes in the
// air and the lions' leaps and rides toward the heckler unless fewer of them catch him the other way.
TKeys PlayClownsRevenge(const TLevel& level) {
    TKeys keys;
    const TSprite1& clown = Hero(level);
    const TNearest heckler = NearestActor(level, {0}, [&](const TSprite1& s) { return s.y < clown.y; });
    const float aim = std::clamp(heckler.sprite ? heckler.sprite->x : 270.0f, 40.0f, 500.0f);
    for (int c : {0, 3})
        for (const auto& a : Actors(level, c))
            if (std::fabs(a->sprite->x - clown.x) < 10) keys.fire = true;
    for (const auto& a : Actors(level, 1)) {
        const TSprite1& tomato = *a->sprite;
        if (tomato.speedY <= 0 || tomato.y > clown.y) continue;
        const float t = (clown.y - tomato.y) / tomato.speedY;
        if (t < 45 && std::fabs(tomato.x + tomato.speedX * t - clown.x) < 8) keys.fire = true;
    }
    const float speed = std::fabs(clown.speedX);
    const float toward = aim > clown.x ? speed : -speed;
    float vx = std::fabs(aim - clown.x) > 4 ? toward : clown.speedX;
    const int ahead = BlowsAt(level, clown, vx), back = BlowsAt(level, clown, -vx);
    if (ahead > back) vx = -vx;
    if (vx > 0 && clown.speedX < 0) keys.right = true;
    if (vx < 0 && clown.speedX > 0) keys.left = true;
    return keys;
}

}  // namespace players
