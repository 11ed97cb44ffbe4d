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
    return {42, 36, 46};              // a reef, with a wreck on it or not
}

struct TObstacle {
    float dx, y, speedY;
    TBand band;
};

constexpr float kTop = 42, kBottom = 378;  // the ship's centre between the edges of the sea

// The height the ship is at after sailing dx on from a turn toward `to` at `pace`: it needs about
// 6.3 sqrt(distance) frames to move there and stop.
float HeightAfter(float from, float to, float dx, float pace) {
    const float frames = 6.3f * std::sqrt(std::fabs(to - from)), along = std::max(dx, 0.0f) / pace;
    return along >= frames ? to : from + (to - from) * along / frames;
}

// Where a serpent swimming up and down between the edges of the sea is after it has gone on to y.
float Bounced(float y) {
    constexpr float kSpan = kBottom - kTop;
    const float t = std::fmod(std::fabs(y - kTop), 2 * kSpan);
    return kTop + (t < kSpan ? t : 2 * kSpan - t);
}

// How far the ship sails on a course to height `to` before she comes within `slack` of something
// ahead (reefs, serpents where they will be, storms); a long way when she touches nothing.
float ClearFor(const std::vector<TObstacle>& ahead, float from, float to, float pace, float slack) {
    float first = 1000;
    for (const auto& o : ahead)
        for (float dx = std::max(o.dx - o.band.halfWidth, 0.0f); dx <= o.dx + o.band.halfWidth && dx < first; dx += 6) {
            const float y = HeightAfter(from, to, dx, pace), oy = Bounced(o.y + o.speedY * dx / pace);
            if (y > oy - o.band.above - slack && y < oy + o.band.below + slack) first = dx;
        }
    return first;
}

// The ship as the keys pressed that have yet to act will leave her, moved as the engine moves her:
// the sea's drag each frame, a gust for a press of fire once the sails can fill again, and the
// arrows' push.
struct TShip {
    float x, y, vx, vy;
    int sinceGust;
};
TShip Ahead(const TPlayerConfig& c, const std::deque<TKeys>& pending, TShip s, int gustFrames) {
    const float max = c.speedRange->GetMax();
    for (const TKeys& k : pending) {
        s.vx *= c.inertia, s.vy *= c.inertiaY;
        if (k.fire && ++s.sinceGust >= gustFrames) s.vx += c.flapSpeedX, s.sinceGust = 0;
        s.vx = std::clamp(s.vx - c.acceleration * float(k.left), -max, max);
        s.vy = std::clamp(s.vy + c.acceleration * float(k.down - k.up), -max, max);
        s.x += s.vx, s.y = std::clamp(s.y + s.vy, kTop, kBottom);
    }
    return s;
}

// The last pocket she had to back out of: the height she was at and how far east it reaches.
// Courses into it are shunned until she is past it; backing out of another moves it there, so an
// old pocket never bars the way out of a new one. Another voyage (a gap in frames) forgets it.
struct TPocket {
    bool known = false;
    float x = 0, y = 0;
};

}  // namespace

// 1492: judge the ship where the keys already pressed will take her (her gusts seen as her sails
// fill), and what is ahead where it will be by then; of the heights she could steer for, take the
// one whose course east runs longest before it touches anything ahead, keeping a margin where one
// can be kept, preferring a short turn and shunning a pocket she backed out of; steer there. Fill
// the sails when she has slowed below the fastest pace that course allows, back them when she is
// faster, and back out when it touches something close ahead or no pace is safe, keeping clear of
// what is beside her meanwhile.
TKeys Play1492(const TLevel& level) {
    static TOwnKeys own;
    static TPocket pocket;
    static int lastFrame = -1, sinceGust = 0;
    static float lastSpeedX = 0;
    TKeys keys;
    const TSprite1& ship = Hero(level);
    const TPlayerConfig& config = *level.player->config;
    if (frameCount != lastFrame + 1) pocket = {}, sinceGust = 0, lastSpeedX = 0;
    lastFrame = frameCount;
    own.See(level, std::fabs(ship.speedX) < 0.01f && std::fabs(ship.speedY) < 0.01f);
    // A gust shows as the sails filling and the ship leaping on.
    sinceGust = ship.speedX > lastSpeedX * config.inertia + config.flapSpeedX / 2 ? 0 : sinceGust + 1;
    lastSpeedX = ship.speedX;
    const int gustFrames = (config.buttonDelayMS * 60 + 999) / 1000;
    const auto pending = own.ToAct();
    const TShip at = Ahead(config, pending, {ship.x, ship.y, ship.speedX, ship.speedY, sinceGust}, gustFrames);
    const float lag = float(pending.size());
    std::vector<TObstacle> ahead;
    for (int c : {0, 1, 2, 6, 9})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const TBand band = BandOf(c);
            const float dx = s.x + s.speedX * lag - at.x;
            if (dx < -band.halfWidth - 12 || dx > 330) continue;
            ahead.push_back({dx, c == 1 ? Bounced(s.y + s.speedY * lag) : s.y, c == 1 ? s.speedY : 0.0f, band});
        }
    if (at.x > pocket.x) pocket = {};
    const float pace = std::max(at.vx, 0.3f);
    float best = at.y, bestClear = 0;
    for (float slack : {12.0f, 0.0f}) {
        float bestScore = -std::numeric_limits<float>::max();
        for (float y = kTop + 6; y <= kBottom - 6; y += 6) {
            const float clear = ClearFor(ahead, at.y, y, pace, slack);
            const bool intoPocket = pocket.known && std::fabs(y - pocket.y) < 50;
            const float score = std::min(clear, 400.0f) - std::fabs(y - at.y) * 0.3f - (intoPocket ? 250.0f : 0.0f);
            if (score > bestScore) bestScore = score, best = y, bestClear = clear;
        }
        if (bestClear >= 300) break;
    }
    // The fastest pace at which that course stays clear: she creeps through a narrow passage with
    // a gust and the sails backed at once, and backs out of a pocket with no way on.
    float safePace = 0;
    for (float v : {2.8f, 2.0f, 1.4f, 1.0f, 0.6f})
        if (ClearFor(ahead, at.y, best, v, 0) > 90 + 20 * v) {
            safePace = v;
            break;
        }
    const bool backing = bestClear < 90 || (safePace == 0 && at.vx < 0.3f);
    if (backing && at.vx < 0.3f) pocket = {true, at.x + bestClear + 60, at.y};
    // Backing she does not pass what is beside her, so she keeps out of its band.
    if (backing)
        for (const auto& o : ahead) {
            if (std::fabs(o.dx) > o.band.halfWidth + 12) continue;
            const float top = o.y - o.band.above, bottom = o.y + o.band.below;
            best = at.y - top < bottom - at.y ? std::min(best, top - 8) : std::max(best, bottom + 8);
        }
    const float wantVY = std::clamp((best - at.y) / 14, -2.4f, 2.4f);
    keys.down = at.vy < wantVY - 0.1f;
    keys.up = at.vy > wantVY + 0.1f;
    if (backing) keys.left = at.vx > -0.8f;
    else if (at.vx > safePace + 0.3f) keys.left = true;
    else keys.fire = at.vx < std::max(safePace - 0.7f, 0.1f);
    own.Press(keys, keys.fire || keys.up || keys.down || keys.left);
    return keys;
}

}  // namespace players
