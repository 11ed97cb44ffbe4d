#include "players/games/player_kit.hpp"
#include "minigame/config/player_config.hpp"
#include "minigame/world/bullet.hpp"

namespace players {

namespace {

constexpr float kCoreX = 270, kCoreY = 210, kCoreReach = 44;  // the ninja halts this near the core
constexpr float kLeft = 22, kRight = 518, kTop = 26, kBottom = 394;
// A star meets what passes within kStarReach of it; a throw lined up for later asks a closer pass,
// so that it still meets once he gets there.
constexpr float kStarSpeed = 7, kStarReach = 9, kLineUpReach = 5;
constexpr float kWormMargin = 16, kDoorBand = 70, kCoreBand = 120, kUrgentFrames = 120;
constexpr int kThrowTurnFrames = 9;

float Sin(int heading) { return std::sin(float(heading) * 3.14159265f / 180.0f); }
float Cos(int heading) { return std::cos(float(heading) * 3.14159265f / 180.0f); }

// The keys of one of the eight headings (0 up, 45 up and right, ...).
void Head(TKeys& keys, int heading) {
    const int h = ((heading % 360) + 360) % 360;
    keys.up = h == 315 || h == 0 || h == 45;
    keys.right = h == 45 || h == 90 || h == 135;
    keys.down = h == 135 || h == 180 || h == 225;
    keys.left = h == 225 || h == 270 || h == 315;
}

// The heading the arrows of these keys choose, or -1 when they choose none.
int HeadingOf(const TKeys& keys) {
    const int x = int(keys.right) - int(keys.left), y = int(keys.down) - int(keys.up);
    if (x == 0 && y == 0) return -1;
    return (int(std::lround(std::atan2(float(x), float(-y)) * 180.0f / 3.14159265f)) + 360) % 360;
}

bool InCore(float x, float y) { return std::fabs(x - kCoreX) < kCoreReach && std::fabs(y - kCoreY) < kCoreReach; }

// The ninja as he dashes: halted by the walls and the core.
struct TDash {
    float x, y;
    int heading;
    void Step(float speed) {
        const float nx = std::clamp(x + Sin(heading) * speed, kLeft, kRight), ny = std::clamp(y - Cos(heading) * speed, kTop, kBottom);
        if (!InCore(nx, ny)) x = nx, y = ny;
    }
};

// Something seen crawling: where it is and how it moves each frame.
struct TMover {
    const TSprite1* sprite;
    float x, y, vx, vy;
    bool worm, prize;
    float At(float t, float& ox, float& oy) const { return ox = x + vx * t, oy = y + vy * t; }
};

// The frames until a star thrown from (x, y) along the heading meets the mover (seen t0 frames
// ahead), or -1 when it flies past it or off the screen.
float StarMeets(float x, float y, int heading, const TMover& m, float t0, float reach = kStarReach) {
    const float ux = Sin(heading) * kStarSpeed, uy = -Cos(heading) * kStarSpeed;
    const float px = m.x + m.vx * t0 - x, py = m.y + m.vy * t0 - y, rx = m.vx - ux, ry = m.vy - uy;
    const float t = std::max(0.0f, -(px * rx + py * ry) / (rx * rx + ry * ry));
    const float hitX = x + ux * t, hitY = y + uy * t;
    if (hitX < 0 || hitX > 540 || hitY < 0 || hitY > 420) return -1;
    return std::hypot(px + rx * t, py + ry * t) < reach ? t : -1;
}

// How many frames until the bug would reach the core: the one to cut first is the one soonest there.
float FramesToCore(const TMover& m) {
    const float speed = std::max(std::hypot(m.vx, m.vy), 0.1f);
    return std::max(0.0f, std::hypot(m.x - kCoreX, m.y - kCoreY) - 40) / speed;
}

// The nearest any bug or worm comes to a ninja dashing on the heading over the next frames; a worm
// turns after the ninja, so it is taken to crawl straight at him.
float Clearance(TDash dash, float speed, const std::vector<TMover>& movers, int frames) {
    std::vector<std::pair<float, float>> at;
    for (const TMover& m : movers) at.push_back({m.x, m.y});
    float gap = std::numeric_limits<float>::max();
    for (int t = 0; t <= frames; t += 3) {
        for (size_t i = 0; i < movers.size(); ++i) {
            const TMover& m = movers[i];
            if (m.prize) continue;
            auto& [mx, my] = at[i];
            const float d = std::hypot(mx - dash.x, my - dash.y);
            gap = std::min(gap, d - (m.worm ? kWormMargin : 0));
            if (m.worm && d > 0) {
                const float step = 3 * std::hypot(m.vx, m.vy) / d;
                mx += (dash.x - mx) * step, my += (dash.y - my) * step;
            } else {
                mx += 3 * m.vx, my += 3 * m.vy;
            }
        }
        for (int s = 0; s < 3; ++s) dash.Step(speed);
    }
    return gap;
}

// The racks' doors line the walls, and a bug let out of one beside him bites before he can turn:
// how far into that band a half second's dash on the heading takes him.
float WallPenalty(TDash dash, float speed) {
    for (int t = 0; t < 30; ++t) dash.Step(speed);
    const float wall = std::min({dash.x - kLeft, kRight - dash.x, dash.y - kTop, kBottom - dash.y});
    const float core = std::hypot(dash.x - kCoreX, dash.y - kCoreY);
    return (wall < kDoorBand ? (kDoorBand - wall) * 4 : 0) + (core < kCoreBand ? (kCoreBand - core) * 2 : 0);
}

}  // namespace

// Ninja 1999: his keys act a quarter second late, so he is judged where the turns already pressed
// will take him, the bugs where their crawl takes them by then. He throws whenever a star thrown
// then would meet a bug or worm not already met by a star on its way; otherwise he dashes on the
// heading from which the soonest throw at the bug nearest the core (worms first) comes, keeping
// clear of whatever crawls; with nothing in the hall he waits below the core.
TKeys PlayNinja1999(const TLevel& level) {
    static TOwnKeys own;
    static int lastThrow = -1000;
    const TSprite1& ninja = Hero(level);
    // A turn is what his keys make him do, so the frames from a press to the turn tell their lag.
    own.See(level, ninja.angle == ninja.prevAngle);
    if (frameCount < lastThrow) lastThrow = -1000;
    const float speed = std::max(ninja.speed, 1.0f);
    TDash at{ninja.x, ninja.y, (int(std::lround(ninja.angle / 45.0f)) * 45 + 360) % 360};
    struct TThrow {
        float x, y;
        int heading;
        float t;
    };
    std::vector<TThrow> toThrow;
    const std::deque<TKeys> toAct = own.ToAct();
    float frame = 0;
    for (const TKeys& k : toAct) {
        if (const int h = HeadingOf(k); h >= 0) at.heading = h;
        at.Step(speed);
        ++frame;
        if (k.fire) toThrow.push_back({at.x, at.y, at.heading, frame});
    }
    const float lag = float(toAct.size());
    std::vector<TMover> movers;
    for (int c : {2, 3, 5})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            TMover m{&s, s.x, s.y, s.speedX, s.speedY, c == 3, c == 5};
            m.At(lag, m.x, m.y);
            movers.push_back(m);
        }
    // Those a star already thrown, or on its way to being thrown, will meet.
    std::vector<const TSprite1*> met;
    level.lBullets.ForEach([&](const auto& b) {
        const TSprite1& s = *b->sprite;
        const int h = (int(std::lround(std::atan2(s.speedX, -s.speedY) * 180.0f / 3.14159265f / 45.0f)) * 45 + 360) % 360;
        for (const TMover& m : movers)
            if (!m.worm && StarMeets(s.x + s.speedX * lag, s.y + s.speedY * lag, h, m, 0) >= 0) met.push_back(m.sprite);
    });
    for (const TThrow& t : toThrow)
        for (const TMover& m : movers)
            if (!m.worm && StarMeets(t.x, t.y, t.heading, m, t.t - lag) >= 0) met.push_back(m.sprite);
    const auto isMet = [&](const TMover& m) { return std::find(met.begin(), met.end(), m.sprite) != met.end(); };
    // (as many stars in the air as the cabinet lets him have, and a throw only so often)
    const TPlayerConfig& rules = *level.player->config;
    const bool canThrow = (frameCount - lastThrow) * 1000 > rules.buttonDelayMS * 60 &&
                          int(level.lBullets.Count() + toThrow.size()) < rules.maxBulletsOnScreen;

    // The one to go after: the bug soonest at the core; worms come to him, and the gremlin is left be.
    const TMover* target = nullptr;
    float urgency = std::numeric_limits<float>::max();
    for (const TMover& m : movers) {
        if (isMet(m)) continue;
        if (m.worm || m.prize) continue;
        const float u = FramesToCore(m);
        if (u < urgency) urgency = u, target = &m;
    }

    TKeys keys;
    int bestHeading = at.heading;
    float bestScore = -std::numeric_limits<float>::max();
    bool bestThrows = false;
    for (int h = 0; h < 360; h += 45) {
        TDash dash{at.x, at.y, h};
        const float clear = Clearance(dash, speed, movers, 36);
        float score = clear < 22 ? -10000 + clear : 0;
        // (a bug about to get in matters more than where he stands)
        score -= WallPenalty(dash, speed) * (urgency < kUrgentFrames ? 0.2f : 1.0f);
        // a throw now along this heading
        // (he turns away again a moment after a throw, so only that moment has to be clear)
        bool throws = false;
        if (canThrow && Clearance(dash, speed, movers, kThrowTurnFrames) >= 22)
            for (const TMover& m : movers)
                if (!m.prize && !isMet(m) && StarMeets(at.x, at.y, h, m, 0) >= 0) {
                    throws = true;
                    score = std::max(score, 0.0f) + 600 + (&m == target ? 400 : 0) - std::min(FramesToCore(m), 300.0f);
                }
        // else how soon dashing this way lines up a throw at the target
        if (!throws && target) {
            int soonest = -1;
            for (int t = 3; t <= 60 && soonest < 0; t += 3) {
                for (int s = 0; s < 3; ++s) dash.Step(speed);
                for (int h2 = 0; h2 < 360 && soonest < 0; h2 += 45)
                    if (StarMeets(dash.x, dash.y, h2, *target, float(t), kLineUpReach) >= 0) soonest = t;
            }
            score += soonest >= 0 ? 300 - float(soonest) * 4 : -std::hypot(dash.x - target->x, dash.y - target->y);
        } else if (!throws) {
            score -= std::hypot(dash.x - kCoreX, dash.y - (kCoreY + 110));
        }
        if (h == at.heading) score += 20;  // no needless turns
        if (score > bestScore) bestScore = score, bestHeading = h, bestThrows = throws;
    }
    Head(keys, bestHeading);
    keys.fire = bestThrows;
    if (keys.fire) lastThrow = frameCount;
    own.Press(keys, bestHeading != at.heading);
    return keys;
}

}  // namespace players
