#include "players/games/player_kit.hpp"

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

// The heading the keys choose, or the one he dashes on when none is held.
int HeadingOf(const TKeys& keys, const TSprite1& ninja) {
    const int x = int(keys.right) - int(keys.left), y = int(keys.down) - int(keys.up);
    if (x == 0 && y == 0) return int(std::lround(std::atan2(ninja.speedX, -ninja.speedY) * 180.0f / 3.14159265f / 45.0f)) * 45;
    return int(std::lround(std::atan2(float(x), float(-y)) * 180.0f / 3.14159265f));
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

constexpr float kCoreX = 270, kCoreY = 210;

// Whether a third of a second's dash along the heading takes the ninja into the core.
bool IntoCore(const TSprite1& ninja, int heading) {
    const float rad = float(heading) * 3.14159265f / 180.0f;
    const float x = ninja.x + std::sin(rad) * ninja.speed * 20, y = ninja.y - std::cos(rad) * ninja.speed * 20;
    return std::fabs(x - kCoreX) < 52 && std::fabs(y - kCoreY) < 52;
}

// Of the eight headings, the one whose dash keeps the ninja farthest from the worms over the next
// half second, along the walls he halts at and round the core.
int EscapeHeading(const TSprite1& ninja, const std::vector<const TSprite1*>& worms) {
    int best = 0;
    float bestGap = -1;
    for (int heading = 0; heading < 360; heading += 45) {
        const float rad = float(heading) * 3.14159265f / 180.0f;
        const float x = std::clamp(ninja.x + std::sin(rad) * ninja.speed * 30, 22.0f, 518.0f);
        const float y = std::clamp(ninja.y - std::cos(rad) * ninja.speed * 30, 25.0f, 395.0f);
        if (std::fabs(x - kCoreX) < 52 && std::fabs(y - kCoreY) < 52) continue;
        float gap = std::numeric_limits<float>::max();
        for (const TSprite1* w : worms) gap = std::min(gap, std::hypot(x - w->x - w->speedX * 30, y - w->y - w->speedY * 30));
        if (gap > bestGap) bestGap = gap, best = heading;
    }
    return best;
}

}  // namespace

// Ninja 1999: go after the bug (or worm) nearest the core; once it lies along one of the eight
// headings, turn that way and throw; until then dash to line up with it on the nearer axis. A bug
// about to run into the ninja is cut or dodged first, a worm that has come too near to be cut in
// time is outrun, and the ninja goes round the core and turns away from it rather than push against it.
TKeys PlayNinja1999(const TLevel& level) {
    TKeys keys;
    const TSprite1& ninja = Hero(level);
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
    std::vector<const TSprite1*> near;
    for (const auto& a : Actors(level, 3))
        if (std::hypot(a->sprite->x - ninja.x, a->sprite->y - ninja.y) < 80) near.push_back(a->sprite.get());
    if (!near.empty()) {
        Head(keys, EscapeHeading(ninja, near));
    } else if (beside < 9 && ahead > 0) {
        Head(keys, heading);
        keys.fire = true;
    } else if (ahead < 45) {
        Head(keys, heading + 180);  // too close to line up: back off
    } else {
        // line up on the nearer axis, or go round the core on the other when that way runs into it
        const int acrossX = dx > 0 ? 90 : 270, acrossY = dy > 0 ? 180 : 0;
        const bool xNearer = std::fabs(dx) < std::fabs(dy);
        const int lineUp = xNearer ? acrossX : acrossY, round = xNearer ? acrossY : acrossX;
        Head(keys, IntoCore(ninja, lineUp) && !IntoCore(ninja, round) ? round : lineUp);
    }
    if (std::fabs(ninja.x - kCoreX) < 52 && std::fabs(ninja.y - kCoreY) < 52 && !keys.fire)
        Head(keys, HeadingTo(kCoreX, kCoreY, ninja.x, ninja.y));
    // a star goes wherever he dashes next: thrown whenever a bug or worm lies along that way
    const int dashing = HeadingOf(keys, ninja);
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            const auto [off, along] = Offsets(ninja.x, ninja.y, a->sprite->x, a->sprite->y, dashing);
            if (off < 9 && along > 0 && along < 300) keys.fire = true;
        }
    return keys;
}

}  // namespace players
