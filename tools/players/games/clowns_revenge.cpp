#include "players/games/player_kit.hpp"

#include <map>

#include "minigame/config/bullet_config.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/config/player_config.hpp"
#include "minigame/world/bullet.hpp"

namespace players {

namespace {

constexpr float kRingLeft = 32.4f, kRingRight = 507.6f;
constexpr float kPieRise = 27;     // a pie leaves this far above the clown's centre
constexpr float kPieSpeed = 5.5f;  // and rises at this speed less the pull of gravity
constexpr float kPieGravity = 0.05f;
constexpr float kHitReach = 14;    // how near a pie's middle passes a face's to splat it
constexpr float kFaceLeft = 3;     // a heckler's face is this far left of the middle of his picture
constexpr int kLookAhead = 80;     // frames of the ride judged against the blows coming

// Frames a pie thrown from y takes to rise to height h, as he has seen pies fly; -1 if it never
// gets so high.
float PieRiseFrames(const TLevel& level, float from, float h) {
    const TBulletConfig& pie = *level.config->bulletConfig;
    const float g = pie.spriteConfig->gravity, up = from - kPieRise - h, b = pie.speed * pie.speed - 2 * g * up;
    return up < 0 ? 0 : b < 0 ? -1 : (pie.speed - std::sqrt(b)) / g;
}

// The clown's ride frame by frame from now: first where the turns pressed that have yet to act
// take him, then on the way he rides at the end of them, or the other way.
class TRide {
public:
    TRide(const TSprite1& clown, const std::deque<TKeys>& toAct) : speed(std::max(std::fabs(clown.speedX), 1.0f)) {
        float x = clown.x;
        dir = clown.x != clown.prevX ? (clown.x > clown.prevX ? 1 : -1) : (clown.speedX < 0 ? -1 : 1);
        for (const TKeys& k : toAct) {
            if (k.left) dir = -1;
            if (k.right) dir = 1;
            x = std::clamp(x + float(dir) * speed, kRingLeft, kRingRight);
            pending.push_back(x);
        }
        end = x;
    }
    // Where he is t frames from now riding the way `way` once the pressed turns have acted, and
    // the other way from `turnAt` frames after that.
    float At(int t, int way, int turnAt) const {
        if (t <= 0) return pending.empty() ? end : pending.front();
        if (size_t(t) <= pending.size()) return pending[size_t(t) - 1];
        const int after = t - int(pending.size()), first = std::min(after, turnAt);
        const float x = std::clamp(end + float(way) * speed * float(first), kRingLeft, kRingRight);
        return std::clamp(x - float(way) * speed * float(after - first), kRingLeft, kRingRight);
    }
    // Where a key pressed now will find him, and which way he then rides.
    float End() const { return end; }
    int Dir() const { return dir; }
    int Lag() const { return int(pending.size()); }
    float Speed() const { return speed; }

private:
    std::vector<float> pending;
    float speed, end = 0;
    int dir = 1;
};

// How many of the coming blows (tomatoes in the air, lions coming down) catch the clown riding the
// way `way` once the pressed turns have acted, and back from `turnAt` frames after that.
int BlowsAt(const TLevel& level, const TSprite1& clown, const TRide& ride, int way, int turnAt) {
    int blows = 0;
    for (const auto& a : Actors(level, 1)) {
        const TSprite1& tomato = *a->sprite;
        for (int t = 0; t < kLookAhead; t += 2) {
            const float x = tomato.x + tomato.speedX * float(t), y = tomato.y + tomato.speedY * float(t);
            if (y > 420 || x < 0 || x > 540) break;
            if (std::fabs(y - clown.y) < 26 && std::fabs(x - ride.At(t, way, turnAt)) < 24) {
                ++blows;
                break;
            }
        }
    }
    for (const auto& a : Actors(level, 2)) {
        const TSprite1& lion = *a->sprite;
        // The lion's leap, frame by frame: it touches the clown only while low.
        float x = lion.x, y = lion.y, vy = lion.speedY;
        for (int t = 0; t < kLookAhead; ++t, x += lion.speedX, vy += lion.config->gravity, y += vy) {
            if (y > clown.y) y = clown.y, vy = -std::fabs(vy);
            if (y > clown.y - 45 && std::fabs(x - ride.At(t, way, turnAt)) < 44) {
                ++blows;
                break;
            }
        }
    }
    return blows;
}

// The fewest blows that catch him riding the way `way` first, turning back at once or a little
// later or not at all.
int FewestBlows(const TLevel& level, const TSprite1& clown, const TRide& ride, int way) {
    int fewest = BlowsAt(level, clown, ride, way, kLookAhead);
    for (int turnAt = 10; turnAt < kLookAhead && fewest > 0; turnAt += 12) fewest = std::min(fewest, BlowsAt(level, clown, ride, way, turnAt));
    return fewest;
}

// True when a pie already in the air rises or falls through the face at (x, y).
bool PieOnItsWay(const TLevel& level, float x, float y) {
    bool onItsWay = false;
    level.lBullets.ForEach([&](const auto& b) {
        const TSprite1& pie = *b->sprite;
        if (std::fabs(pie.x - x) < kHitReach && (pie.y > y || pie.speedY > 0)) onItsWay = true;
    });
    return onItsWay;
}

// What he has seen of the faces in the stands: when each popped up and how long one stays up
// before it sits down again unsplatted (learnt from the last one that did).
class TCrowd {
public:
    void See(const TLevel& level) {
        if (frameCount != lastFrame + 1 || seen.lock().get() != &level) *this = {}, seen = level.weak_from_this();
        lastFrame = frameCount;
        std::map<const TActor*, TFace> now;
        for (const auto& a : Actors(level, 0)) {
            const auto was = faces.find(a.get());
            now[a.get()] = was != faces.end() ? was->second : TFace{frameCount, 0, 0};
            now[a.get()].x = a->sprite->x, now[a.get()].y = a->sprite->y;
        }
        // (the counter going up says a face was splatted, not that it sat down)
        for (const auto& [actor, face] : faces)
            if (!now.count(actor) && level.counter == counter && !PieNear(level, face.x, face.y)) stay = frameCount - face.since;
        faces = std::move(now);
        counter = level.counter;
    }
    // True when the face will still be up t frames from now, as far as he can tell.
    bool UpFor(const TActor* actor, float t) const {
        const auto f = faces.find(actor);
        return stay == 0 || f == faces.end() || float(frameCount - f->second.since) + t < float(stay - 4);
    }

private:
    struct TFace {
        int since;
        float x, y;
    };
    static bool PieNear(const TLevel& level, float x, float y) {
        bool near = false;
        level.lBullets.ForEach([&](const auto& b) { near = near || std::hypot(b->sprite->x - x, b->sprite->y - y) < 40; });
        return near;
    }
    std::map<const TActor*, TFace> faces;
    std::weak_ptr<const TLevel> seen;
    int lastFrame = -1, stay = 0, counter = 0;
};

}  // namespace

// Clowns Revenge: judge the clown where the turns pressed that have yet to act will take him, ride
// toward the face in the stands he can get under soonest, and throw a pie only when, thrown from
// where he will be as the press acts, it rises through a face (or a balloon) no pie is already on
// its way to. He rides toward the face unless more of the tomatoes in the air and the lions'
// leaps catch him that way than the other.
TKeys PlayClownsRevenge(const TLevel& level) {
    static TOwnKeys own;
    static TCrowd crowd;
    static int lastWay = 0, sinceThrow = 0;
    TKeys keys;
    const TSprite1& clown = Hero(level);
    // He learns his lateness from a turn he sees, or from setting off again at the ring's side.
    const int seenWay = clown.x > clown.prevX ? 1 : clown.x < clown.prevX ? -1 : 0;
    own.See(level, seenWay == 0 || seenWay == lastWay);
    lastWay = seenWay;
    const TRide ride(clown, own.ToAct());
    crowd.See(level);
    const int lag = ride.Lag();
    bool pieComing = false;
    for (const TKeys& k : own.ToAct()) pieComing = pieComing || k.fire;
    // A throw pressed again sooner than the clown can throw is lost: he knows his own pace.
    const TPlayerConfig& config = *level.player->config;
    ++sinceThrow;
    const bool pieFree = !pieComing && sinceThrow > config.buttonDelayMS * 60 / 1000 + 2 && level.lBullets.Count() < size_t(config.maxBulletsOnScreen);
    // The face he gets under soonest, or a balloon once the faces are done (it holds the level
    // open until it is popped or floats away); a pie thrown on the way is judged as he rides past.
    const bool facesDone = level.counterGoal > 0 && level.counter >= level.counterGoal;
    const TSprite1* aim = nullptr;
    float soonest = std::numeric_limits<float>::max();
    for (int c : {0, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (s.y > clown.y - kPieRise || PieOnItsWay(level, s.x, s.y)) continue;
            // A balloon drifts on while the pie climbs to it.
            const float rise = PieRiseFrames(level, clown.y, s.y), vx = s.x - s.prevX, vy = s.y - s.prevY;
            if (rise < 0) continue;
            const float t = float(lag) + rise, x = s.x + vx * t - (c == 0 ? kFaceLeft : 0), y = s.y + vy * t;
            if (c == 0 && !crowd.UpFor(a.get(), t + std::fabs(x - ride.End()) / ride.Speed())) continue;
            if (pieFree && std::fabs(ride.End() - x) < kHitReach - 4 && PieRiseFrames(level, clown.y, y) >= 0) keys.fire = true;
            const float frames = std::fabs(x - ride.End()) / ride.Speed() + (c == 3 && !facesDone ? 40.0f : 0.0f);
            if (frames < soonest) soonest = frames, aim = &s;
        }
    const float aimX = aim ? aim->x : (kRingLeft + kRingRight) / 2;
    int way = std::fabs(aimX - ride.End()) > 3 ? (aimX > ride.End() ? 1 : -1) : ride.Dir();
    if (FewestBlows(level, clown, ride, way) > FewestBlows(level, clown, ride, -way)) way = -way;
    if (way != ride.Dir()) (way > 0 ? keys.right : keys.left) = true;
    if (keys.fire) sinceThrow = 0;
    own.Press(keys, keys.left || keys.right);
    return keys;
}

}  // namespace players
