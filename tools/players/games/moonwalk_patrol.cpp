#include "minigame/config/bullet_config.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/config/player_config.hpp"
#include "minigame/world/bullet.hpp"

#include "players/games/player_kit.hpp"

namespace players {

namespace {

constexpr int kHorizon = 200;    // frames looked ahead, a little over three seconds
constexpr int kLastLanding = kHorizon + 120;  // a leap under way at the horizon is followed down
constexpr int kLatestLeap = 60;  // leaps thought of, from now to a second ahead
constexpr int kSlack = 10;       // a leap is taken this many frames before the last one that clears
constexpr float kBoltLead = 27;

enum TKind { kDrone, kCrater, kBoulder, kMeteor };

// Something on the road or in the sky, moving on as it does now.
struct TThing {
    TKind kind;
    float x, y, speedX, speedY;
};

// The patrolman as the engine moves him.
struct TBody {
    float x, y, speedX, speedY;
    bool inAir;
};

struct TWorld {
    std::vector<TThing> things;
    float acceleration, inertia, maxSpeed, leapSpeed, gravity, minX, maxX, road, boltSpeed;
};

TWorld See(const TLevel& level) {
    const TSprite1& hero = Hero(level);
    const TPlayerConfig& pc = *level.player->config;
    TWorld w{{}, pc.acceleration, pc.inertia, pc.speedRange->GetMax(), std::fabs(pc.jumpSpeed), hero.config->gravity,
             hero.boundaryRangeX->GetMin(), hero.boundaryRangeX->GetMax(), hero.boundaryRangeY->GetMax(), level.config->bulletConfig->speed};
    for (const TKind kind : {kDrone, kCrater, kBoulder, kMeteor})
        for (const auto& a : Actors(level, int(kind))) {
            const TSprite1& s = *a->sprite;
            w.things.push_back({kind, s.x, s.y, s.speedX, s.speedY});
        }
    return w;
}

// One frame of the patrolman holding `dir` (-1 back, 0, +1 forward), leaping if `leap` and he stands.
void Step(const TWorld& w, TBody& b, int dir, bool leap) {
    if (!b.inAir) {
        b.speedX *= w.inertia;
        if (leap) b.speedY = -w.leapSpeed, b.inAir = true;
        else b.speedX = std::clamp(b.speedX + float(dir) * w.acceleration, -w.maxSpeed, w.maxSpeed);
    }
    if (b.inAir) b.speedY += w.gravity, b.y += b.speedY;
    b.x = std::clamp(b.x + b.speedX, w.minX, w.maxX);
    if (b.inAir && b.y >= w.road) b.y = w.road, b.speedY = 0, b.inAir = false;
}

// Whether the patrolman, at frame t from now, touches anything, with a few pixels to spare: a
// crater's mouth only as his boots reach the road, a boulder until he is higher than it.
bool Touches(const TWorld& w, const TBody& b, int t) {
    for (const TThing& s : w.things) {
        const float dx = std::fabs(s.x + s.speedX * float(t) - b.x), lift = w.road - b.y;
        switch (s.kind) {
            case kCrater:
                if (dx < 32 && lift < 8) return true;
                break;
            case kBoulder:
                if (dx < 37 && lift < 38) return true;
                break;
            case kDrone: {
                const float dy = s.y + s.speedY * float(t) - b.y;
                if (dx < 34 && dy > -28 && dy < 31) return true;
                break;
            }
            case kMeteor: {
                const float y = s.y + s.speedY * float(t);
                if (y < w.road + 26 && dx < 28 && std::fabs(y - b.y) < 30) return true;
                break;
            }
        }
    }
    return false;
}

// The frames the patrolman stays clear of everything, up to the horizon, holding `dir` on the road,
// leaping at frame `leapAt` (never if negative) and holding nothing once he lands. With `spareLeaps`
// he may leap again after landing, at the best moment for it.
int ClearFrames(const TWorld& w, TBody b, int from, int dir, int leapAt, int spareLeaps) {
    std::vector<std::pair<int, TBody>> landed;  // where he stands after the leap, frame by frame
    const bool neverLeaps = leapAt < 0;
    for (int t = from + 1; t <= kHorizon || (b.inAir && t <= kLastLanding); ++t) {
        const bool leap = t - from - 1 == leapAt;
        Step(w, b, leapAt >= 0 && t - from - 1 >= leapAt ? 0 : dir, leap);
        if (Touches(w, b, t)) {
            int best = std::min(t, kHorizon - 1);
            if (spareLeaps > 0)
                for (auto it = landed.rbegin(); it != landed.rend() && best < kHorizon; it += std::min<long>(2, landed.rend() - it))
                    best = std::max(best, ClearFrames(w, it->second, it->first, 0, 0, spareLeaps - 1));
            return best;
        }
        if (!b.inAir && (neverLeaps || t - from - 1 > leapAt)) landed.push_back({t, b});
    }
    return kHorizon;
}

// Whether a bolt fired from (x, y) at frame t from now meets a drone.
bool BoltMeets(const TWorld& w, float x, float y, int t) {
    x += kBoltLead;
    for (int f = t; x < 560 && f <= kHorizon; ++f, x += w.boltSpeed)
        for (const TThing& s : w.things) {
            if (s.kind == kBoulder && s.y - y < 20 && std::fabs(s.x + s.speedX * float(f) - x) < 27) return false;
            if (s.kind != kDrone) continue;
            const float dy = s.y + s.speedY * float(f) - y;
            if (std::fabs(s.x + s.speedX * float(f) - x) < 20 && std::fabs(dy) < 14) return true;
        }
    return false;
}

// Whether a leap now brings a drone into a bolt's reach at some point of it.
bool LeapGivesShot(const TWorld& w, TBody b, int from) {
    Step(w, b, 0, true);
    for (int t = from + 1; b.inAir && t < kHorizon; ++t, Step(w, b, 0, false))
        if (BoltMeets(w, b.x, b.y, t)) return true;
    return false;
}

// The keys for this frame, the body taken on through the keys pressed that have yet to act.
TKeys ChooseKeys(const TLevel& level, const std::deque<TKeys>& pressed) {
    TKeys keys;
    const TSprite1& hero = Hero(level);
    const TWorld w = See(level);
    TBody now{hero.x, hero.y, hero.speedX, hero.speedY, hero.isJumping != 0};
    const int from = int(pressed.size());
    bool boltTaken = false;
    for (const TKeys& k : pressed) Step(w, now, k.right - k.left, k.up), boltTaken = boltTaken || k.fire;
    level.lBullets.ForEach([&](const auto& b) { boltTaken = boltTaken || b->sprite->x + w.boltSpeed * float(from) < 540; });
    const bool boltFree = !boltTaken;
    if (boltFree && BoltMeets(w, now.x, now.y, from)) keys.fire = true;
    if (now.inAir) return keys;

    const int home = now.x < 110 ? 1 : now.x > 130 ? -1 : 0;
    int bestDir = home, bestScore = -1, bestStay = 0;
    std::vector<int> bestLeaps;
    const int dirs[] = {home, 0, 1, -1};
    for (int i = 0; i < 4 && bestScore < kHorizon; ++i) {
        const int dir = dirs[i];
        if (i > 0 && dir == home) continue;
        const int stay = ClearFrames(w, now, from, dir, -1, 0);
        // Standing clear, only a hop now is weighed: a hop toward a drone.
        const int latest = stay < kHorizon ? std::min(stay - from - 1, kLatestLeap) : 0;
        std::vector<int> leaps;
        for (int s = 0; s <= latest; ++s) leaps.push_back(ClearFrames(w, now, from, dir, s, 1));
        int score = stay;
        for (int l : leaps) score = std::max(score, l);
        if (score > bestScore) bestScore = score, bestDir = dir, bestStay = stay, bestLeaps = leaps;
    }
    keys.left = bestDir < 0, keys.right = bestDir > 0;
    if (!bestLeaps.empty() && bestLeaps[0] == bestScore) {
        size_t run = 0;
        while (run < bestLeaps.size() && bestLeaps[run] == bestScore) ++run;
        bool reachFromRoad = false;
        for (int t = from; t < from + 60 && !reachFromRoad; t += 4) reachFromRoad = BoltMeets(w, now.x, now.y, t);
        keys.up = (run <= size_t(kSlack) && bestStay < kHorizon) || (!reachFromRoad && boltFree && LeapGivesShot(w, now, from));
    }
    if (keys.up) keys.left = keys.right = false;
    if (boltFree && !keys.fire)
        for (const auto& a : Actors(level, kBoulder)) {
            const float dx = a->sprite->x - now.x;
            if (dx > 60 && dx < 330) keys.fire = true;
        }
    return keys;
}

}  // namespace

// Moonwalk Patrol: looks three seconds down the road as a careful patrolman would, from where the
// keys he pressed that have yet to act will take him: he learns how late they act from his hops,
// counting from a press of up to the take-off. Standing, it weighs each hop it could take within
// the next second (and a second hop after landing) against where every crater, boulder, drone and
// meteor will be, and hops a little before the last moment that clears them all; it walks forward
// or back when that gives a clearer hop than staying put near its spot on the left of the road. It
// hops to meet a drone when the hop is clear, fires whenever a bolt would meet a drone where it
// will be, and shoots boulders ahead from the road while nothing else needs the bolt.
TKeys PlayMoonwalkPatrol(const TLevel& level) {
    static TOwnKeys own;
    own.See(level, Hero(level).isJumping == 0);
    const TKeys keys = ChooseKeys(level, own.ToAct());
    own.Press(keys, keys.up);
    return keys;
}

}  // namespace players
