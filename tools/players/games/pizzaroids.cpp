#include "players/games/player_kit.hpp"
#include "minigame/config/bullet_config.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/config/player_config.hpp"

namespace players {

namespace {

constexpr float kSkyW = 540, kSkyH = 420;
// The scooter turns a step every fourth frame, on a clock of its own.
constexpr int kStepFrames = 4;
// How long a shot is trusted to fly (the shortest-lived shots end after 18 frames).
constexpr float kShotFrames = 18;

// The heading (0 up, clockwise) from one point to another, and the turn from a heading to it.
float Bearing(float x, float y, float tx, float ty) { return std::atan2(tx - x, y - ty) * 180.0f / float(M_PI); }
float TurnTo(float from, float to) { return std::remainder(to - from, 360.0f); }

// Where the scooter will be once the keys pressed that have yet to act have acted: its place,
// motion and heading, as it turns (a step on each tick of its turning clock), thrusts, brakes and
// coasts.
struct TShip {
    float x, y, vx, vy, angle;
};
TShip Ahead(const TSprite1& s, const TPlayerConfig& c, const std::deque<TKeys>& toAct, int framesToStep) {
    TShip ship{s.x, s.y, s.speedX, s.speedY, s.angle};
    const float step = 360.0f / float(s.config->rotationFrames), max = c.speedRange->GetMax();
    for (const TKeys& k : toAct) {
        ship.vx *= c.inertia, ship.vy *= c.inertiaY;
        if (--framesToStep <= 0) {
            framesToStep = kStepFrames;
            ship.angle += step * float(k.right - k.left);
        }
        const float sn = std::sin(ship.angle * float(M_PI) / 180), cs = std::cos(ship.angle * float(M_PI) / 180);
        if (k.up) ship.vx += c.acceleration * sn, ship.vy -= c.acceleration * cs;
        else if (k.down) ship.vx -= c.deceleration * sn, ship.vy += c.deceleration * cs;
        ship.vx = std::clamp(ship.vx, -max, max), ship.vy = std::clamp(ship.vy, -max, max);
        ship.x += ship.vx, ship.y += ship.vy;
    }
    return ship;
}

// A piece as it will be `ahead` frames from now, drawn the way round the wrap nearest the ship.
struct TPiece {
    float x, y, vx, vy, size;
};
TPiece Seen(const TSprite1& p, const TShip& ship, int ahead) {
    const float x = p.x + p.speedX * float(ahead), y = p.y + p.speedY * float(ahead);
    return {ship.x + std::remainder(x - ship.x, kSkyW), ship.y + std::remainder(y - ship.y, kSkyH), p.speedX, p.speedY,
            float(ImgWidth(p.image))};
}

// The piece that will come nearest the ship soonest within a second, if any comes
// closer than both their halves and a margin.
const TPiece* Threat(const std::vector<TPiece>& pieces, const TShip& ship) {
    const TPiece* threat = nullptr;
    float soonest = 60;
    for (const TPiece& p : pieces) {
        const float rx = p.x - ship.x, ry = p.y - ship.y, vx = p.vx - ship.vx, vy = p.vy - ship.vy;
        const float v2 = vx * vx + vy * vy;
        const float t = v2 > 0 ? std::max(0.0f, -(rx * vx + ry * vy) / v2) : 0;
        const float miss = std::hypot(rx + vx * t, ry + vy * t);
        if (miss < p.size * 1.5f + 15 + 12 && t < soonest) soonest = t, threat = &p;
    }
    return threat;
}

// True when a shot fired now along the ship's heading, `speed` a frame, meets one of the pieces.
bool ShotHits(const std::vector<TPiece>& pieces, const TShip& ship, float speed) {
    const float sx = speed * std::sin(ship.angle * float(M_PI) / 180), sy = -speed * std::cos(ship.angle * float(M_PI) / 180);
    return std::any_of(pieces.begin(), pieces.end(), [&](const TPiece& p) {
        const float rx = p.x - ship.x, ry = p.y - ship.y, vx = p.vx - sx, vy = p.vy - sy;
        const float v2 = vx * vx + vy * vy;
        const float t = v2 > 0 ? std::clamp(-(rx * vx + ry * vy) / v2, 0.0f, kShotFrames) : 0;
        return std::hypot(rx + vx * t, ry + vy * t) < p.size * 1.5f + 4;
    });
}

}  // namespace

// Pizzaroids: the scooter is judged where the keys pressed that have yet to act will have taken it
// and turned it, and the pieces where they will be by then. A piece about to run into it comes
// first: shot if the nose will be nearly on it, otherwise the scooter thrusts out of its way when
// the nose points across its path. Otherwise: turn toward the nearest piece (where a shot would
// meet it), fly at it while it is out of reach of a shot and fire when the nose points there.
TKeys PlayPizzaroids(const TLevel& level) {
    static TOwnKeys own;
    static int lastStep = 0, lastFrame = 0;
    static float lastVx = 0, lastVy = 0;
    const TSprite1& scooter = Hero(level);
    const TPlayerConfig& config = *level.player->config;
    if (scooter.angle != scooter.prevAngle) lastStep = frameCount;
    // The scooter seldom comes to rest, but its thrust shows: a gain along its nose beyond what it
    // kept of its speed, so the lag is learnt from a thrust after a while without one. (Across a
    // gap in the frames, a reset, the speed last seen says nothing.)
    const bool following = frameCount == lastFrame + 1;
    lastFrame = frameCount;
    const float gain = (scooter.speedX - lastVx * config.inertia) * std::sin(scooter.angle * float(M_PI) / 180) -
                       (scooter.speedY - lastVy * config.inertiaY) * std::cos(scooter.angle * float(M_PI) / 180);
    lastVx = scooter.speedX, lastVy = scooter.speedY;
    own.See(level, following && gain < config.acceleration / 2);
    const std::deque<TKeys> toAct = own.ToAct();
    const int sinceStep = ((frameCount - lastStep) % kStepFrames + kStepFrames) % kStepFrames;
    const TShip ship = Ahead(scooter, config, toAct, kStepFrames - sinceStep);
    const int ahead = int(toAct.size());
    std::vector<TPiece> pieces;
    for (int c : {0, 1, 2, 3})
        for (const auto& a : Actors(level, c)) pieces.push_back(Seen(*a->sprite, ship, ahead));

    TKeys keys;
    const float speed = std::hypot(ship.vx, ship.vy);
    const float forward = ship.vx * std::sin(ship.angle * float(M_PI) / 180) - ship.vy * std::cos(ship.angle * float(M_PI) / 180);
    auto turnToward = [&](float diff, float deadZone) {
        if (diff > deadZone) keys.right = true;
        if (diff < -deadZone) keys.left = true;
    };
    if (const TPiece* threat = Threat(pieces, ship)) {
        const float diff = TurnTo(ship.angle, Bearing(ship.x, ship.y, threat->x, threat->y));
        // Ahead: turn onto it and brake; across the nose or behind: thrust out of its way.
        if (std::fabs(diff) < 60) {
            turnToward(diff, 7.5f);
            keys.down = forward > 0.3f;
        } else {
            keys.up = speed < 2.5f;
        }
    } else {
        const TPiece* target = nullptr;
        float best = 1e9f;
        for (const TPiece& p : pieces)
            if (const float d = std::hypot(p.x - ship.x, p.y - ship.y); d < best) best = d, target = &p;
        if (target) {
            // aim where the piece will be when a shot (7 a frame) gets there
            const float lead = best / 7;
            const float diff = TurnTo(ship.angle, Bearing(ship.x, ship.y, target->x + (target->vx - ship.vx) * lead,
                                                          target->y + (target->vy - ship.vy) * lead));
            // (to the heading step nearest the aim: a step is 15 degrees)
            turnToward(diff, 7.5f);
            // Shots reach only so far: fly at a distant piece, but stand off a big one, whose parts
            // burst out of it; brake (a push back along the nose) when near or going fast the way
            // the nose points.
            const float standOff = std::min(target->size * 1.5f + 60, 110.0f);
            if (best > standOff && std::fabs(diff) < 20 && speed < 2) keys.up = true;
            else if (speed > (best > standOff ? 2.5f : 0.5f) && forward > 0.3f) keys.down = true;
        }
    }
    // Fire only a shot that will meet a piece; a shot is a press, so fire is let go every other frame.
    keys.fire = !own.Last().fire && ShotHits(pieces, ship, level.config->bulletConfig->speed);
    own.Press(keys, keys.up);
    return keys;
}

}  // namespace players
