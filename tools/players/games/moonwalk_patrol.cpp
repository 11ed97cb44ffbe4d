#include "minigame/config/player_config.hpp"

#include "players/games/player_kit.hpp"

namespace players {

namespace {

constexpr int kHorizon = 200;    // frames looked ahead, a little over three seconds
constexpr int kLastLanding = kHorizon + 120;  // a leap under way at the horizon is followed down
constexpr int kLatestLeap = 60;  // leaps thought of, from now to a second ahead
constexpr int kSlack = 10;       // a leap is taken this many frames before the last one that clears
constexpr float kBoltSpeed = 6, kBoltLead = 27, kFrameMs = 1000.0f / 60.0f;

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
    std::vector<float> bob;  // a drone's bobbing, summed from now to each frame ahead
    float acceleration, inertia, maxSpeed, leapSpeed, gravity, minX, maxX, road;
};

float Drifted(const TSpriteConfig& c, float ms) { return c.driftY * MathCosDeg(std::floor(ms / c.driftMSY * 360.0f)); }

TWorld See(const TLevel& level) {
    const TSprite1& hero = Hero(level);
    const TPlayerConfig& pc = *level.player->config;
    TWorld w{{}, std::vector<float>(kLastLanding + 1, 0), pc.acceleration, pc.inertia, pc.speedRange->GetMax(), std::fabs(pc.jumpSpeed),
             hero.config->gravity, hero.boundaryRangeX->GetMin(), hero.boundaryRangeX->GetMax(), hero.boundaryRangeY->GetMax()};
    for (const TKind kind : {kDrone, kCrater, kBoulder, kMeteor})
        for (const auto& a : Actors(level, int(kind))) {
            const TSprite1& s = *a->sprite;
            w.things.push_back({kind, s.x, s.y, s.speedX, s.speedY});
        }
    const auto drones = Actors(level, kDrone);
    if (!drones.empty() && drones[0]->sprite->config->driftMSY != 0) {
        const float now = float(GameMillisecs());
        for (int t = 1; t <= kLastLanding; ++t) w.bob[size_t(t)] = w.bob[size_t(t - 1)] + Drifted(*drones[0]->sprite->config, now + float(t) * kFrameMs);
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
                if (dx < 38 && lift < 8) return true;
                break;
            case kBoulder:
                if (dx < 37 && lift < 38) return true;
                break;
            case kDrone: {
                const float dy = s.y + s.speedY * float(t) + w.bob[size_t(t)] - b.y;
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
    for (int f = t; x < 560 && f <= kHorizon; ++f, x += kBoltSpeed)
        for (const TThing& s : w.things) {
            if (s.kind == kBoulder && s.y - y < 20 && std::fabs(s.x + s.speedX * float(f) - x) < 27) return false;
            if (s.kind != kDrone) continue;
            const float dy = s.y + s.speedY * float(f) + w.bob[size_t(f)] - y;
            if (std::fabs(s.x + s.speedX * float(f) - x) < 20 && dy > -6 && dy < 12) return true;
        }
    return false;
}

// Whether a leap now brings a drone into a bolt's reach at some point of it.
bool LeapGivesShot(const TWorld& w, TBody b) {
    Step(w, b, 0, true);
    for (int t = 1; b.inAir && t < kHorizon; ++t, Step(w, b, 0, false))
        if (BoltMeets(w, b.x, b.y, t)) return true;
    return false;
}

}  // namespace

// Moonwalk Patrol: looks three seconds down the road as a careful patrolman would. Standing, it
// weighs each leap it could take within the next second (and a second leap after landing) against
// where every crater, boulder, drone and meteor will be, and leaps a little before the last moment
// that clears them all; it walks forward or back when that gives a clearer leap than staying put
// near its spot on the left of the road. It leaps toward a drone out of reach from the road when the leap is clear, fires whenever a
// bolt would meet a drone where it will be, and shoots boulders ahead from the road while nothing
// else needs the bolt.
TKeys PlayMoonwalkPatrol(const TLevel& level) {
    TKeys keys;
    const TSprite1& hero = Hero(level);
    const TWorld w = See(level);
    const TBody now{hero.x, hero.y, hero.speedX, hero.speedY, hero.isJumping != 0};
    const bool boltFree = level.lBullets.Count() == 0;
    if (boltFree && BoltMeets(w, hero.x, hero.y, 0)) keys.fire = true;
    if (now.inAir) return keys;

    const int home = hero.x < 110 ? 1 : hero.x > 130 ? -1 : 0;
    int bestDir = home, bestScore = -1, bestStay = 0;
    std::vector<int> bestLeaps;
    const int dirs[] = {home, 0, 1, -1};
    for (int i = 0; i < 4 && bestScore < kHorizon; ++i) {
        const int dir = dirs[i];
        if (i > 0 && dir == home) continue;
        const int stay = ClearFrames(w, now, 0, dir, -1, 0);
        // Standing clear, only a leap now is weighed: a leap toward a drone.
        const int latest = stay < kHorizon ? std::min(stay - 1, kLatestLeap) : 0;
        std::vector<int> leaps;
        for (int s = 0; s <= latest; ++s) leaps.push_back(ClearFrames(w, now, 0, dir, s, 1));
        int score = stay;
        for (int l : leaps) score = std::max(score, l);
        if (score > bestScore) bestScore = score, bestDir = dir, bestStay = stay, bestLeaps = leaps;
    }
    keys.left = bestDir < 0, keys.right = bestDir > 0;
    if (!bestLeaps.empty() && bestLeaps[0] == bestScore) {
        size_t run = 0;
        while (run < bestLeaps.size() && bestLeaps[run] == bestScore) ++run;
        bool reachFromRoad = false;
        for (int t = 0; t < 60 && !reachFromRoad; t += 4) reachFromRoad = BoltMeets(w, hero.x, hero.y, t);
        keys.up = (run <= size_t(kSlack) && bestStay < kHorizon) || (!reachFromRoad && LeapGivesShot(w, now));
    }
    if (keys.up) keys.left = keys.right = false;
    if (boltFree && !keys.fire)
        for (const auto& a : Actors(level, kBoulder)) {
            const float dx = a->sprite->x - hero.x;
            if (dx > 60 && dx < 330) keys.fire = true;
        }
    return keys;
}

}  // namespace players
