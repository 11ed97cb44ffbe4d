#include "players/games/player_kit.hpp"

namespace players {

// World War III: bring the satellite round to the bearing of the missile or warhead with the least
// time to spare (its time runs out when it comes down to the orbit, inside which no shot reaches it,
// or, on a level whose missiles split, to just outside the orbit, where they split), and keep
// firing. The satellite coasts and the keys land a quarter second late, so each move is planned on
// the ring's own motion from where the keys still on their way will have taken it. A warhead
// already closing on the satellite is stepped away from. With nothing pressing, it goes after the
// bombers or the doomsday satellite.
namespace {

constexpr float kGlobe = 60, kMuzzle = 110, kSplitRadius = 135, kShotSpeed = 7;

// The satellite on its ring: bearing (0 up, clockwise), angular speed in degrees a frame, and how
// its control moves it.
struct TRing {
    float a, v;
    float accel, inertia, topSpeed;
};

// One frame of the ring's motion with an arrow held (0 up, 1 right, 2 down, 3 left; -1 none): the
// speed coasts down, an arrow pulls toward its quarter of the ring and stops the satellite there.
TRing Step(TRing s, int arrow) {
    s.v *= s.inertia;
    if (arrow >= 0) {
        const bool rightHalf = s.a >= 0 && s.a < 180, lowerHalf = s.a >= 90 && s.a < 270;
        const float turn = arrow == 0 ? (rightHalf ? -1.0f : 1.0f) : arrow == 1 ? (lowerHalf ? -1.0f : 1.0f)
                         : arrow == 2 ? (rightHalf ? 1.0f : -1.0f) : (lowerHalf ? 1.0f : -1.0f);
        if (std::fabs(s.a - 90.0f * float(arrow)) > s.accel) s.v += s.accel * turn;
        else s.a = 90.0f * float(arrow), s.v = 0;
    }
    s.v = std::clamp(s.v, -s.topSpeed, s.topSpeed);
    s.a = std::fmod(s.a + s.v + 360.0f, 360.0f);
    return s;
}

int Arrow(const TKeys& k) { return k.up ? 0 : k.right ? 1 : k.down ? 2 : k.left ? 3 : -1; }

// Where the satellite comes to rest after holding an arrow for some frames and letting go.
float RestAfter(TRing s, int arrow, int frames) {
    for (int i = 0; i < frames; ++i) s = Step(s, arrow);
    for (int i = 0; i < 40 && std::fabs(s.v) > 0.05f; ++i) s = Step(s, -1);
    return s.a + s.v * s.inertia / (1 - s.inertia);
}

// The arrow to hold now to bring the satellite to rest on a bearing, going round the way it went
// last unless the other way is clearly shorter; -1 to let it coast. An arrow pulls toward its own
// quarter of the ring and stops there, so the one held is that of the next quarter on the way.
int ArrowToward(const TRing& s, float want) {
    static float way = 1;
    const float diff = std::remainder(want - s.a, 360.0f);
    if (std::fabs(diff) < 160) way = diff >= 0 ? 1.0f : -1.0f;
    // How far a resting place falls short going that way, or overshoots (a little past the bearing
    // counts as overshooting, not as most of a turn still to go).
    auto miss = [&](float rest) {
        const float gap = std::fmod((want - rest) * way + 720.0f, 360.0f);
        return gap > 330 ? 360 - gap : gap;
    };
    const float coast = miss(RestAfter(s, -1, 0));
    if (coast < 0.5f) return -1;
    const float quarter = way > 0 ? std::floor((s.a + 2) / 90.0f + 1.0f) * 90.0f : std::ceil((s.a - 2) / 90.0f - 1.0f) * 90.0f;
    const int arrow = int(std::lround(quarter / 90.0f)) & 3;
    return miss(RestAfter(s, arrow, 1)) < coast ? arrow : -1;
}

}  // namespace

TKeys PlayWorldWarIII(const TLevel& level) {
    static TOwnKeys own;
    TKeys keys;
    keys.fire = true;
    const TSprite1& sat = Hero(level);
    const float cx = sat.config->focalPointX, cy = sat.config->focalPointY;
    const TPlayerConfig& control = *level.player->config;
    TRing ring{BearingOnRing(sat, sat.x, sat.y), sat.speedX, control.acceleration, control.inertia, control.speedRange->GetMax()};
    own.See(level, std::fabs(ring.v) < 0.01f);
    const std::deque<TKeys> pending = own.ToAct();
    for (const TKeys& k : pending) ring = Step(ring, Arrow(k));
    const float lead = float(pending.size());
    // An arrow sets the satellite going unless it already stands on that arrow's quarter.
    auto press = [&](const TKeys& k) {
        const int arrow = Arrow(k);
        own.Press(k, arrow >= 0 && std::fabs(std::remainder(BearingOnRing(sat, sat.x, sat.y) - 90.0f * float(arrow), 360.0f)) > 1);
        return k;
    };
    auto radius = [&](const TSprite1& s) { return std::hypot(s.x - cx, s.y - cy); };
    auto closing = [&](const TSprite1& s) {
        return -(s.speedX * (s.x - cx) + s.speedY * (s.y - cy)) / std::max(radius(s), 1.0f);
    };
    auto flight = [&](const TSprite1& s) { return std::max(0.0f, radius(s) - kMuzzle) / (kShotSpeed + closing(s)); };
    // The bearing of where a sprite will be when a shot fired once the keys land reaches it.
    auto aimAt = [&](const TSprite1& s) {
        const float t = lead + flight(s);
        return BearingOnRing(sat, s.x + s.speedX * t, s.y + s.speedY * t);
    };
    // Step out of the way of a warhead inside the orbit's reach, heading for the satellite.
    for (const auto& a : Actors(level, 2)) {
        const TSprite1& s = *a->sprite;
        const float r = radius(s), off = std::remainder(BearingOnRing(sat, s.x, s.y) - ring.a, 360.0f);
        if (r < kMuzzle + 30 && r > kGlobe + 10 && std::fabs(off) < 16) {
            const int arrow = ArrowToward(ring, ring.a + (off > 0 ? -45.0f : 45.0f));
            keys.up = arrow == 0, keys.right = arrow == 1, keys.down = arrow == 2, keys.left = arrow == 3;
            return press(keys);
        }
    }
    // The one it went for last is kept until another is clearly more pressing, so the satellite does
    // not swing to and fro between two missiles of a salvo.
    static const TSprite1* chosen = nullptr;
    const TSprite1* target = nullptr;
    float soonest = std::numeric_limits<float>::max(), chosenSlack = soonest;
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float r = radius(s);
            const float deadline = c == 1 && a->config->timerMS > 0 ? kSplitRadius : kMuzzle + 5;
            if (r < deadline) continue;
            const float left = (r - deadline) / std::max(closing(s), 0.05f);
            const float turn = std::fabs(std::remainder(aimAt(s) - ring.a, 360.0f)) / 4;
            const float slack = left - lead - turn - flight(s);
            if (&s == chosen) chosenSlack = slack;
            if (slack < soonest) soonest = slack, target = &s;
        }
    if (chosenSlack < soonest + 40) target = chosen, soonest = chosenSlack;
    if (!target || soonest > 140)
        for (const auto& a : Actors(level, 3)) target = a->sprite.get();
    chosen = target;
    if (target) {
        const int arrow = ArrowToward(ring, aimAt(*target));
        keys.up = arrow == 0, keys.right = arrow == 1, keys.down = arrow == 2, keys.left = arrow == 3;
    }
    return press(keys);
}

}  // namespace players
