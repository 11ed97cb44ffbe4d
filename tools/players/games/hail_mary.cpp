#include "players/games/player_kit.hpp"
#include "platform/image_collide.hpp"

namespace players {

namespace {

constexpr float kTurf = 0.86f * 420, kLeftLine = 0.05f * 540, kRightLine = 0.95f * 540;

// A sprite carried on as it moves: a ball's arc, a linebacker's charge, a safety's bounds on the turf.
struct TMover {
    const TSprite1* picture;
    float x, y, vx, vy, gravity;
    bool bounds;
    void Step() {
        vy += gravity, x += vx, y += vy;
        if (bounds && y > kTurf) y = kTurf, vy = -std::fabs(vy);
    }
};

// The receiver as the game moves him: the arrows speed him along the turf, a leap keeps nine tenths
// of his speed and takes the arrows away until he lands.
struct TReceiver {
    float x, y, vx, vy = 0;
    bool inLeap, onTurf = false;
    void Step(const TKeys& k, const TPlayerConfig& c, float gravity, float leapSpeed) {
        if (!inLeap) {
            // (the arrows still push on the frame the leap starts)
            vx = std::clamp(vx * c.inertia + c.acceleration * float(k.right - k.left), -c.speedRange->GetMax(), c.speedRange->GetMax());
            if (k.fire) inLeap = true, vy = -leapSpeed;
        }
        const bool flying = inLeap;
        if (inLeap) vy += gravity, y += vy;
        x = std::clamp(x + (flying ? vx * c.jumpInertiaX : vx), kLeftLine, kRightLine);
        // (the leap ends on the frame after the feet reach the turf)
        if (y >= kTurf) y = kTurf, inLeap = inLeap && !onTurf, onTurf = inLeap;
    }
};

// Whether the receiver's picture at (x, y) meets another's where it is carried to, as the game tests
// it, pixel by pixel; each picture in any frame of its running or tumbling.
bool Meet(const TSprite1& receiver, float x, float y, const TMover& m) {
    if (std::fabs(x - m.x) > 60 || std::fabs(y - m.y) > 60) return false;
    const TSprite1& o = *m.picture;
    const float l = receiver.level->scale;
    for (int frame = 0; frame < std::max(o.animationFrames, 1); ++frame)
        if (ImgCollide(receiver.image, int(std::floor(x / l)), int(std::floor(y / l)), receiver.frame, 0,
                       receiver.flipScaleX * receiver.scale / l, receiver.scale / l, o.image, int(std::floor(m.x / l)),
                       int(std::floor(m.y / l)), frame, 0, o.flipScaleX * o.scale / l, o.scale / l))
            return true;
    return false;
}

}  // namespace

// Hail Mary: plans the next second and three quarters from where the keys already pressed will take
// the receiver. Each plan steers after the next ball, runs one way or stands, and leaps at one moment
// (or never, or again as soon as it lands), carrying the balls and the defenders on as they move and
// testing their pictures against his; a plan that is tackled is the worst, the sooner the worse,
// then one that catches a ball, the sooner the better, then the one nearest where the next ball
// comes down when it does. The first step of the best plan is pressed.
TKeys PlayHailMary(const TLevel& level) {
    static TOwnKeys own;
    const TSprite1& receiver = Hero(level);
    const TPlayerConfig& config = *level.player->config;
    // (the lag is timed from a start off a standstill: in a leap the arrows do nothing to be seen)
    own.See(level, !receiver.isJumping && std::fabs(receiver.x - receiver.prevX) < 0.05f);
    const float gravity = receiver.config->gravity, leapSpeed = std::fabs(config.jumpSpeed);
    std::vector<TMover> defenders, balls;
    for (int c : {0, 1, 2, 3, 4})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const bool ball = c == 0 || c >= 3;
            (ball ? balls : defenders).push_back({&s, s.x, s.y, s.x - s.prevX, s.y - s.prevY, s.config->gravity, c == 2});
        }
    // Where the keys already pressed take the receiver, and the others meanwhile.
    TReceiver start{receiver.x, receiver.y, receiver.x - receiver.prevX, receiver.y - receiver.prevY, receiver.isJumping == 1};
    if (start.inLeap) start.vx /= config.jumpInertiaX, start.onTurf = receiver.y >= kTurf;
    for (const TKeys& k : own.ToAct()) {
        start.Step(k, config, gravity, leapSpeed);
        for (TMover& m : defenders) m.Step();
        for (TMover& m : balls) m.Step();
    }
    // The next ball down to the receiver's hands, when and where.
    float aim = start.x;
    int soonest = 1 << 20;
    for (const TMover& b : balls) {
        TMover m = b;
        int t = 0;
        while (t < 400 && (m.vy < 0 || m.y < kTurf - 20)) m.Step(), ++t;
        if (t < soonest) soonest = t, aim = std::clamp(m.x, kLeftLine, kRightLine);
    }
    constexpr int kHorizon = 105;
    float best = -1e9f;
    TKeys chosen;
    // The ways: after the next ball (as a person steers, letting go as he comes near), or running
    // left, standing, running right.
    // A plan may leap again the moment it lands.
    for (int way = -2; way <= 1; ++way)
        for (int leapAt = 0; leapAt <= kHorizon; leapAt += 3)
        for (bool again : {false, true}) {
            // (leapAt == kHorizon: no leap)
            if (again && leapAt == kHorizon) continue;
            bool leapt = false;
            TReceiver r = start;
            std::vector<TMover> d = defenders, b = balls;
            float score = 0;
            TKeys first;
            for (int t = 0; t < kHorizon; ++t) {
                TKeys k;
                if (way == -2) TowardX(k, r.x + r.vx * 3, aim, 6);
                else k.left = way < 0, k.right = way > 0;
                k.fire = !r.inLeap && (t == leapAt || (again && leapt));
                leapt = leapt || k.fire;
                if (t == 0) first = k;
                r.Step(k, config, gravity, leapSpeed);
                bool tackled = false;
                for (TMover& m : d) m.Step(), tackled = tackled || Meet(receiver, r.x, r.y, m);
                if (tackled) {
                    score = -10000 + float(t);
                    break;
                }
                for (size_t i = 0; i < b.size(); ++i)
                    if (b[i].Step(), score == 0 && Meet(receiver, r.x, r.y, b[i])) score = 1000 - float(t);
                if (t == std::min(soonest, kHorizon - 1) && score == 0) score = -std::fabs(r.x - aim);
            }
            if (leapAt < kHorizon) score -= 2;  // (a leap for nothing takes the arrows away)
            if (score > best) best = score, chosen = first;
        }
    return own.Press(chosen, chosen.left || chosen.right);
}

}  // namespace players
