#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The five rows the tickers run along.
constexpr float kRows[5] = {84, 147, 210, 273, 336};
// The broker keeps above this, bobbing as it hovers: the bears' backs are just below.
constexpr float kLowest = 320;
// Frames looked ahead, about what a careful eye takes in of a ticker coming.
constexpr int kLookAhead = 100;

// The keys that ride the jet toward (x, y): thrust while at or below the height, brake down from
// well above it, steer toward x.
TKeys Ride(float fromX, float fromY, float x, float y) {
    TKeys keys;
    keys.up = fromY > y - 2;
    keys.down = fromY < y - 30;
    TowardX(keys, fromX, x, 8);
    return keys;
}

// The first frame within the look-ahead at which the broker, riding toward (x, y) as it does once
// the keys already pressed (oldest first) have played out, would touch a red ticker running on
// along its row; kLookAhead when none.
int FirstCrash(const TLevel& level, const std::deque<TKeys>& pending, float x, float y) {
    const TSprite1& broker = Hero(level);
    const TPlayerConfig& c = *level.player->config;
    const float top = c.speedRange->GetMax();
    float bx = broker.x, by = broker.y, vx = broker.speedX, vy = broker.speedY;
    for (int t = 1; t < kLookAhead; ++t) {
        const TKeys keys = t <= int(pending.size()) ? pending[size_t(t - 1)] : Ride(bx, by, x, y);
        vx *= c.inertia, vy *= c.inertiaY;
        if (keys.up) vy -= c.acceleration;
        if (keys.down) vy += c.acceleration;
        if (keys.left) vx -= c.acceleration;
        if (keys.right) vx += c.acceleration;
        vx = std::clamp(vx, -top, top), vy = std::clamp(vy, -top, top);
        vy += broker.config->gravity;
        bx += vx, by += vy;
        for (const auto& red : Actors(level, 1)) {
            const TSprite1& r = *red->sprite;
            if (std::fabs(r.x + r.speedX * float(t) - bx) < 60 && std::fabs(r.y - by) < 44) return t;
        }
    }
    return kLookAhead;
}

}  // namespace

// Stoc Man: ride the jet to the row of the nearest green ticker still coming and meet it. Before
// each move the broker plays the ride ahead against the red tickers on their rows; when the way to
// the green would meet one, it rides instead to the row nearest the green that it reaches without
// a crash, going on or falling back to the left, or, with none, to the one that puts a crash off
// longest.
TKeys PlayStocMan(const TLevel& level) {
    static TOwnKeys own;
    const TSprite1& broker = Hero(level);
    own.See(level, std::hypot(broker.speedX, broker.speedY) < 0.05f);
    const std::deque<TKeys> pending = own.ToAct();
    const TSprite1* stock =
        NearestActor(level, {0, 3, 4, 5}, [&](const TSprite1& s) { return s.x - broker.x > -10 && s.x < 560; }).sprite;
    const float aimX = stock ? std::max(stock->x - 40, 40.0f) : 110;
    const float aimY = std::min(stock ? stock->y : 210, kLowest);
    float bestX = aimX, bestY = aimY;
    int bestCrash = FirstCrash(level, pending, aimX, aimY);
    if (bestCrash < kLookAhead) {
        float nearest = std::numeric_limits<float>::max();
        for (float x : {aimX, std::max(broker.x - 120, 40.0f)})
            for (float row : kRows) {
                const int crash = FirstCrash(level, pending, x, std::min(row, kLowest));
                const float off = std::fabs(row - aimY) + (x == aimX ? 0 : 1);
                if (crash > bestCrash || (crash == bestCrash && off < nearest))
                    bestCrash = crash, nearest = off, bestX = x, bestY = std::min(row, kLowest);
            }
    }
    const TKeys keys = Ride(broker.x, broker.y, bestX, bestY);
    own.Press(keys, keys.left || keys.right || keys.up);
    return keys;
}

}  // namespace players
