#include "players/games/player_kit.hpp"

namespace players {

namespace {

// How near (pixels) a spark coming at the gun is turned to.
constexpr float kSparkSight = 220;
// The orbit (pixels from the centre) the gun drives round the nucleus on, and the most of it
// (degrees) it takes in one go.
constexpr float kOrbit = 120;
constexpr float kStretch = 50;

// The compass bearing (0 up, clockwise) from (x, y) to (tx, ty).
float Bearing(float x, float y, float tx, float ty) {
    const float a = std::atan2(tx - x, y - ty) * 180.0f / float(M_PI);
    return a < 0 ? a + 360.0f : a;
}

// Whether a shot from the gun would meet the nucleus, which swallows it, before the target.
bool NucleusInTheWay(const TSprite1& gun, const TSprite1& target, float cx, float cy) {
    const float dx = target.x - gun.x, dy = target.y - gun.y, len2 = dx * dx + dy * dy;
    const float t = ((cx - gun.x) * dx + (cy - gun.y) * dy) / len2;
    return t > 0 && t < 1 && std::hypot(gun.x + t * dx - cx, gun.y + t * dy - cy) < 26 &&
           std::hypot(cx - gun.x, cy - gun.y) < std::sqrt(len2);
}

// The gun's heading once the turns asked for by the keys yet to act are made: a step of its
// rotation on every look that clears its step time.
float HeadingOn(const TSprite1& gun, const std::deque<TKeys>& toAct) {
    const TSpriteConfig& c = *gun.config;
    const float perFrame = c.rotationIncrement / float(c.rotationSpeedMS / 17 + 1);
    float heading = gun.angle;
    for (const TKeys& k : toAct) heading += perFrame * float((k.right ? 1 : 0) - (k.left ? 1 : 0));
    return heading;
}

}  // namespace

// Electron Zombies: the gun mostly stays where it is and turns; it aims first at whatever is closing
// on it (a zombie, or a spark flying at it), then at the zombie soonest to break out of the screen,
// leading it by the shot's flight, and fires once it points there. A zombie near the edge that the
// nucleus hides sends it driving round the nucleus to where it can be seen.
TKeys PlayElectronZombies(const TLevel& level) {
    static TOwnKeys own;
    static float lastTurn = 0;
    TKeys keys;
    const TSprite1& gun = Hero(level);
    // (the gun steps round every other frame: the turn of the last two frames shows the arrow held)
    const float turn = std::remainder(gun.angle - gun.prevAngle, 360.0f), turned = turn + lastTurn;
    lastTurn = turn;
    own.SeePush(level, turned > 0.5f ? 1 : turned < -0.5f ? -1 : 0);
    const float heading = HeadingOn(gun, own.ToAct()), lag = float(own.Lag());
    const float cx = 270, cy = 210;
    const TSprite1 *target = nullptr, *hidden = nullptr;
    float best = std::numeric_limits<float>::max(), hiddenEdge = 130;
    for (int c : {0, 1, 2, 4, 5})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (NucleusInTheWay(gun, s, cx, cy)) {
                const float edge = std::min({s.x, 540 - s.x, s.y, 420 - s.y});
                if ((c == 0 || c == 2) && edge < hiddenEdge) hiddenEdge = edge, hidden = &s;
                continue;
            }
            const float near = std::hypot(s.x - gun.x, s.y - gun.y);
            const float edge = std::min({s.x, 540 - s.x, s.y, 420 - s.y});
            // Closing in counts before breaking out; bonus and treasure only when nothing presses.
            float urgency = near < 110 ? near - 1000 : edge;
            if (c >= 4) urgency += 300;
            // A spark flies straight at where the gun was: one coming is met head on while there is
            // time to turn to it, one going by is let go.
            const bool coming = (gun.x - s.x) * s.speedX + (gun.y - s.y) * s.speedY > 0;
            if (c == 1 && (near >= kSparkSight || !coming)) continue;
            if (urgency < best) best = urgency, target = &s;
        }
    if (hidden && (!target || best > -900)) {
        // A zombie about to break out behind the nucleus: drive round to where it can be seen.
        const float from = Bearing(cx, cy, hidden->x, hidden->y);
        const float side = std::remainder(Bearing(cx, cy, gun.x, gun.y) - from, 360.0f) > 0 ? 1.0f : -1.0f;
        // It goes round the orbit a stretch at a time, never across the core, and lets go while its
        // glide (inertia 0.92) would still carry it to the next stretch's end.
        const float here = Bearing(cx, cy, gun.x, gun.y);
        const float stretch = std::clamp(std::remainder(from + side * 80.0f - here, 360.0f), -kStretch, kStretch);
        const float at = (here + stretch) * float(M_PI) / 180.0f;
        const float wx = cx + kOrbit * std::sin(at), wy = cy - kOrbit * std::cos(at);
        const float diff = std::remainder(Bearing(gun.x, gun.y, wx, wy) - heading, 360.0f);
        keys.right = diff > 2.5f, keys.left = diff < -2.5f;
        const float glide = std::hypot(gun.speedX, gun.speedY) * 0.92f / 0.08f;
        keys.up = std::fabs(diff) < 30 && std::hypot(wx - gun.x, wy - gun.y) > 20 + glide;
        return own.Press(keys);
    }
    if (!target) return own.Press(keys);
    const float ahead = lag + std::hypot(target->x - gun.x, target->y - gun.y) / 6.0f;
    const float aim = Bearing(gun.x, gun.y, target->x + target->speedX * ahead, target->y + target->speedY * ahead);
    const float diff = std::remainder(aim - heading, 360.0f);
    if (diff > 2.5f) keys.right = true;
    if (diff < -2.5f) keys.left = true;
    keys.fire = std::fabs(diff) < 6;
    return own.Press(keys);
}

}  // namespace players
