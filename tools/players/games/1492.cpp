#include "players/games/player_kit.hpp"
#include "foundation/frame.hpp"

namespace players {

namespace {

// What the caravel's centre must keep clear of, as play pixels round an obstacle's centre: the
// band of heights that would touch it (the ship's own half height included) and how far ahead or
// behind it still touches.
struct TBand {
    float above, below, halfWidth;
};
TBand BandOf(int c) {
    if (c == 1) return {43, 49, 50};  // a serpent
    if (c == 2) return {50, 51, 64};  // a storm
    return {42, 36, 46};              // a reef
}

struct TObstacle {
    float dx, y, speedY;
    TBand band;
};

// The height the ship is at after sailing dx on from a turn toward `to` at `pace`: it needs about
// 6.3 sqrt(distance) frames to move there and stop.
float HeightAfter(float from, float to, float dx, float pace) {
    const float frames = 6.3f * std::sqrt(std::fabs(to - from)), along = std::max(dx, 0.0f) / pace;
    return along >= frames ? to : from + (to - from) * along / frames;
}

// Where a serpent swimming up and down between the edges of the sea is after it has gone on to y.
float Bounced(float y) {
    constexpr float kTop = 42, kBottom = 378, kSpan = kBottom - kTop;
    const float t = std::fmod(std::fabs(y - kTop), 2 * kSpan);
    return kTop + (t < kSpan ? t : 2 * kSpan - t);
}

// How far the ship sails on a course to height `to` before it touches something ahead (reefs,
// serpents where they will be, storms); a long way when it touches nothing.
float ClearFor(const std::vector<TObstacle>& ahead, float from, float to, float pace) {
    float first = 1000;
    for (const auto& o : ahead)
        for (float dx = std::max(o.dx - o.band.halfWidth, 0.0f); dx <= o.dx + o.band.halfWidth && dx < first; dx += 6) {
            const float y = HeightAfter(from, to, dx, pace), oy = Bounced(o.y + o.speedY * dx / pace);
            if (y > oy - o.band.above && y < oy + o.band.below) first = dx;
        }
    return first;
}

// The last pocket she had to back out of: the height she was at and how far east it reaches.
// Courses into it are shunned until she is past it; backing out of another moves it there, so an
// old pocket never bars the way out of a new one. Another voyage (a gap in frames) forgets it.
struct TPocket {
    bool known = false;
    float x = 0, y = 0;
};

}  // namespace

// 1492: of the heights the ship could steer for, take the one whose course east runs longest
// before it touches anything ahead, preferring a short turn and shunning a pocket she backed out
// of; steer there. Fill the sails when she has slowed below the fastest pace that course allows,
// back them when she is faster, and back out when it touches something close ahead or no pace
// is safe, keeping clear of what is beside her meanwhile.
TKeys Play1492(const TLevel& level) {
    TKeys keys;
    const TSprite1& ship = Hero(level);
    std::vector<TObstacle> ahead;
    for (int c : {0, 1, 2, 6})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const TBand band = BandOf(c);
            const float dx = s.x - ship.x;
            if (dx < -band.halfWidth - 12 || dx > 330) continue;
            ahead.push_back({dx, s.y, c == 1 ? s.speedY : 0.0f, band});
        }
    static TPocket pocket;
    static int lastFrame = -1;
    if (frameCount != lastFrame + 1 || ship.x > pocket.x) pocket = {};
    lastFrame = frameCount;
    const float pace = std::max(ship.speedX, 0.3f);
    float best = ship.y, bestScore = -std::numeric_limits<float>::max(), bestClear = 0;
    for (float y = 48; y <= 372; y += 6) {
        const float clear = ClearFor(ahead, ship.y, y, pace);
        const bool intoPocket = pocket.known && std::fabs(y - pocket.y) < 50;
        const float score = std::min(clear, 400.0f) - std::fabs(y - ship.y) * 0.3f - (intoPocket ? 250.0f : 0.0f);
        if (score > bestScore) bestScore = score, best = y, bestClear = clear;
    }
    // The fastest pace at which that course stays clear: she creeps through a narrow passage with
    // a gust and the sails backed at once, and backs out of a pocket with no way on.
    float safePace = 0;
    for (float v : {2.4f, 1.6f, 1.0f, 0.6f})
        if (ClearFor(ahead, ship.y, best, v) > 90 + 20 * v) {
            safePace = v;
            break;
        }
    const bool backing = bestClear < 90 || (safePace == 0 && ship.speedX < 0.3f);
    if (backing && ship.speedX < 0.3f) pocket = {true, ship.x + bestClear + 60, ship.y};
    // Backing she does not pass what is beside her, so she keeps out of its band.
    if (backing)
        for (const auto& o : ahead) {
            if (std::fabs(o.dx) > o.band.halfWidth + 12) continue;
            const float top = o.y - o.band.above, bottom = o.y + o.band.below;
            best = ship.y - top < bottom - ship.y ? std::min(best, top - 8) : std::max(best, bottom + 8);
        }
    const float wantVY = std::clamp((best - ship.y) / 14, -2.4f, 2.4f);
    keys.down = ship.speedY < wantVY - 0.1f;
    keys.up = ship.speedY > wantVY + 0.1f;
    if (backing) keys.left = ship.speedX > -0.8f;
    else if (ship.speedX > safePace + 0.3f) keys.left = true;
    else keys.fire = ship.speedX < std::max(safePace - 0.7f, 0.1f);
    return keys;
}

}  // namespace players
