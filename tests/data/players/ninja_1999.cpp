#include "data/players/player_kit.hpp"

namespace players {

namespace {

// The keys of one of the eight headings (0 up, 45 up and right, ...).
void Head(TKeys& keys, int heading) {
    const int h = ((heading % 360) + 360) % 360;
    keys.up = h == 315 || h == 0 || h == 45;
    keys.right = h == 45 || h == 90 || h == 135;
    keys.down = h == 135 || h == 180 || h == 225;
    keys.left = h == 225 || h == 270 || h == 315;
}

// The heading among the eight nearest to the way from (x, y) to (tx, ty).
int HeadingTo(float x, float y, float tx, float ty) {
    const float degrees = std::atan2(tx - x, y - ty) * 180.0f / 3.14159265f;
    return int(std::lround(degrees / 45.0f)) * 45;
}

// How far (tx, ty) lies beside the line a star thrown from (x, y) along the heading would fly, and
// how far ahead along it.
std::pair<float, float> Offsets(float x, float y, float tx, float ty, int heading) {
    const float rad = float(heading) * 3.14159265f / 180.0f, ux = std::sin(rad), uy = -std::cos(rad);
    const float dx = tx - x, dy = ty - y;
    return {std::fabs(dx * uy - dy * ux), dx * ux + dy * uy};
}

}  // namespace

// Ninja 1999: go after the bug (or worm) nearest the core; once it lies along one of the eight
// headings, turn that way and throw; until then dash to line up with it on the nearer axis. A bug
// about to run into the ninja is cut or dodged first, and the ninja turns away from the core
// rather than push against it.
TKeys PlayNinja1999(const TLevel& level) {
    TKeys keys;
    const TSprite1& ninja = Hero(level);
    constexpr float kCoreX = 270, kCoreY = 210;
    const TSprite1* target = nullptr;
    float best = std::numeric_limits<float>::max();
    for (int c : {2, 3, 5})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float toNinja = std::hypot(s.x - ninja.x, s.y - ninja.y);
            // worms and a bug right on top of the ninja come first, then whatever is nearest the core
            const float score = toNinja < 70 || c == 3 ? toNinja - 1000 : std::hypot(s.x - kCoreX, s.y - kCoreY);
            if (score < best) best = score, target = &s;
        }
    if (!target) {
        Head(keys, HeadingTo(ninja.x, ninja.y, kCoreX, kCoreY + 110));
        return keys;
    }
    const int heading = HeadingTo(ninja.x, ninja.y, target->x, target->y);
    const auto [beside, ahead] = Offsets(ninja.x, ninja.y, target->x, target->y, heading);
    const float dx = target->x - ninja.x, dy = target->y - ninja.y;
    if (beside < 9 && ahead > 0) {
        Head(keys, heading);
        keys.fire = true;
    } else if (ahead < 45) {
        Head(keys, heading + 180);  // too close to line up: back off
    } else if (std::fabs(dx) < std::fabs(dy)) {
        Head(keys, dx > 0 ? 90 : 270);
    } else {
        Head(keys, dy > 0 ? 180 : 0);
    }
    if (std::fabs(ninja.x - kCoreX) < 52 && std::fabs(ninja.y - kCoreY) < 52 && !keys.fire)
        Head(keys, HeadingTo(kCoreX, kCoreY, ninja.x, ninja.y));
    return keys;
}

}  // namespace players
