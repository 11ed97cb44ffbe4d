#include "minigame_players.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <map>
#include <queue>
#include <tuple>
#include <vector>

#include "foundation/game_clock.hpp"
#include "foundation/geometry.hpp"
#include "minigame/config/sprite_config.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"

namespace {

const TSprite1& Hero(const TLevel& level) { return *level.player->sprite; }

// The living actors of class n.
std::vector<std::shared_ptr<TActor>> Actors(const TLevel& level, int n) {
    if (n >= int(level.lActorClasses.Count())) return {};
    return level.GetActorClass(n)->lActors.ToVector();
}

// Steers toward x on a horizontal row, with a dead zone.
void TowardX(TKeys& keys, float from, float to, float deadZone) {
    if (to > from + deadZone) keys.right = true;
    if (to < from - deadZone) keys.left = true;
}

// The nearest actor of the given classes that `counts` accepts, and its distance from the hero.
struct TNearest {
    const TSprite1* sprite = nullptr;
    float distance = std::numeric_limits<float>::max();
};
template <class Accept>
TNearest NearestActor(const TLevel& level, std::initializer_list<int> classes, Accept counts) {
    const TSprite1& hero = Hero(level);
    TNearest nearest;
    for (int c : classes)
        for (const auto& a : Actors(level, c)) {
            const float d = std::hypot(a->sprite->x - hero.x, a->sprite->y - hero.y);
            if (counts(*a->sprite) && d < nearest.distance) nearest = {a->sprite.get(), d};
        }
    return nearest;
}
TNearest NearestActor(const TLevel& level, std::initializer_list<int> classes) {
    return NearestActor(level, classes, [](const TSprite1&) { return true; });
}

// Hogger: a breadth-first walk on the maze's pegs to the nearest truffle, keeping clear of the
// cells where dogs and the farmer are.
TKeys PlayHogger(const TLevel& level) {
    TKeys keys;
    const TMaze& maze = *level.config->maze;
    const int cols = maze.numCellsX, rows = maze.numCellsY;
    auto cellOf = [&](float x, float y) {
        int i = int(std::lround((x - maze.leftX) / float(maze.cellSizeX)));
        int j = int(std::lround((y - maze.topY) / float(maze.cellSizeY)));
        return std::pair{i, j};
    };
    // A lane is a cell whose centre is clear on the maze picture.
    static std::vector<char> lanes;
    static const TMaze* seen = nullptr;
    if (seen != &maze) {
        seen = &maze;
        lanes.assign(size_t(cols * rows), 0);
        auto pixels = ImgLock(maze.image, 0);
        const int cellW = ImgWidth(maze.image) / cols, cellH = ImgHeight(maze.image) / rows;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                lanes[size_t(j * cols + i)] = (ImgReadPixel(pixels, i * cellW + cellW / 2, j * cellH + cellH / 2) >> 24) == 0;
        ImgUnlock(maze.image, 0);
    }
    std::vector<char> danger(size_t(cols * rows), 0);
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            auto [i, j] = cellOf(a->sprite->x, a->sprite->y);
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di)
                    if (std::abs(di) + std::abs(dj) <= 1 && i + di >= 0 && i + di < cols && j + dj >= 0 && j + dj < rows)
                        danger[size_t((j + dj) * cols + i + di)] = 1;
        }
    std::vector<char> goal(size_t(cols * rows), 0);
    for (int c : {0, 3, 4})
        for (const auto& a : Actors(level, c)) {
            auto [i, j] = cellOf(a->sprite->x, a->sprite->y);
            if (i >= 0 && i < cols && j >= 0 && j < rows) goal[size_t(j * cols + i)] = 1;
        }
    const TSprite1& hog = Hero(level);
    auto [si, sj] = cellOf(hog.x, hog.y);
    // The first step of the shortest safe path to a goal cell.
    std::vector<int> firstStep(size_t(cols * rows), -1);
    std::queue<int> open;
    const int di[4] = {1, -1, 0, 0}, dj[4] = {0, 0, 1, -1};
    int start = sj * cols + si, found = -1;
    firstStep[size_t(start)] = 4;
    open.push(start);
    while (!open.empty() && found < 0) {
        int cur = open.front();
        open.pop();
        for (int d = 0; d < 4; ++d) {
            int ni = cur % cols + di[d], nj = cur / cols + dj[d];
            if (ni < 0 || ni >= cols || nj < 0 || nj >= rows) continue;
            int next = nj * cols + ni;
            if (!lanes[size_t(next)] || danger[size_t(next)] || firstStep[size_t(next)] >= 0) continue;
            firstStep[size_t(next)] = cur == start ? d : firstStep[size_t(cur)];
            if (goal[size_t(next)]) {
                found = next;
                break;
            }
            open.push(next);
        }
    }
    int d = found >= 0 ? firstStep[size_t(found)] : -1;
    keys.right = d == 0, keys.left = d == 1, keys.down = d == 2, keys.up = d == 3;
    return keys;
}

// Shape Invaders: stand under the lowest shape and fire; step aside from a bolt coming down.
TKeys PlayShapeInvaders(const TLevel& level) {
    TKeys keys;
    const TSprite1& cannon = Hero(level);
    const TSprite1* target = nullptr;
    for (int c : {0, 2, 4, 3})
        for (const auto& a : Actors(level, c))
            if (!target || a->sprite->y > target->y + 1 ||
                (std::fabs(a->sprite->y - target->y) <= 1 && std::fabs(a->sprite->x - cannon.x) < std::fabs(target->x - cannon.x)))
                target = a->sprite.get();
    float aim = target ? target->x + target->speedX * 20 : cannon.x;
    for (const auto& bolt : Actors(level, 1)) {
        float dx = bolt->sprite->x - cannon.x, dy = cannon.y - bolt->sprite->y;
        if (dy > 0 && dy < 140 && std::fabs(dx) < 30) aim = cannon.x + (dx > 0 ? -60.0f : 60.0f);
    }
    TowardX(keys, cannon.x, aim, 4);
    keys.fire = true;
    return keys;
}

// Electron Zombies: turn the gun toward the zombie nearest to breaking out, letting go early
// enough for the ring's momentum to stop it on target, and keep firing.
TKeys PlayElectronZombies(const TLevel& level) {
    TKeys keys;
    keys.fire = true;
    const TSprite1& gun = Hero(level);
    const float cx = gun.config->focalPointX, cy = gun.config->focalPointY;
    auto angleOf = [&](float x, float y) {
        float a = std::atan2(x - cx, cy - y) * 180.0f / float(M_PI);
        return a < 0 ? a + 360.0f : a;
    };
    const TSprite1* target = nullptr;
    float best = -1;
    for (int c : {0, 2, 5, 4})
        for (const auto& a : Actors(level, c)) {
            float r = std::hypot(a->sprite->x - cx, a->sprite->y - cy);
            if (r > best) best = r, target = a->sprite.get();
        }
    if (!target) return keys;
    float here = angleOf(gun.x, gun.y), want = angleOf(target->x, target->y);
    float diff = std::remainder(want - here, 360.0f);  // + clockwise
    float coast = std::fabs(gun.speedX) * 0.85f / 0.15f;
    if (std::fabs(diff) <= std::max(2.0f, coast)) return keys;
    // Hold the arrow of the next quarter of the ring in the turning direction.
    // (A quarter point the gun already stands on counts as reached, so the next one is taken.)
    float quarter = diff > 0 ? std::floor((here + 2) / 90.0f + 1.0f) * 90.0f : std::ceil((here - 2) / 90.0f - 1.0f) * 90.0f;
    int q = int(std::lround(quarter / 90.0f)) & 3;
    keys.up = q == 0, keys.right = q == 1, keys.down = q == 2, keys.left = q == 3;
    return keys;
}

// Pizzaroids: turn toward the nearest piece, fly at it while it is out of reach of a shot and fire
// when the nose points at it.
TKeys PlayPizzaroids(const TLevel& level) {
    TKeys keys;
    const TSprite1& scooter = Hero(level);
    const auto [target, best] = NearestActor(level, {0, 1, 2, 3, 4});
    if (!target) return keys;
    float want = std::atan2(target->x - scooter.x, scooter.y - target->y) * 180.0f / float(M_PI);
    float diff = std::remainder(want - scooter.angle, 360.0f);
    if (diff > 8) keys.right = true;
    if (diff < -8) keys.left = true;
    keys.fire = std::fabs(diff) < 12 && best < 200;
    // Shots reach only so far: fly at a distant piece, and brake when near or going fast.
    const float speed = std::hypot(scooter.speedX, scooter.speedY);
    if (best > 170 && std::fabs(diff) < 20 && speed < 2) keys.up = true;
    else if (speed > (best > 170 ? 2.5f : 0.5f)) keys.down = true;
    return keys;
}

// Fritz Ski: head for the gap of the next gate coming up; swerve from a tree right in the way.
TKeys PlayFritzSki(const TLevel& level) {
    TKeys keys;
    const TSprite1& fritz = Hero(level);
    const TSprite1* gate = nullptr;
    for (const auto& a : Actors(level, 0))
        if (a->sprite->y > fritz.y - 10 && (!gate || a->sprite->y < gate->y)) gate = a->sprite.get();
    float aim = gate ? gate->x : fritz.x;
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            float dx = a->sprite->x - fritz.x, dy = a->sprite->y - fritz.y;
            if (dy > -20 && dy < 70 && std::fabs(dx) < 42 && (!gate || gate->y - fritz.y > dy))
                aim = fritz.x + (dx > 0 ? -80.0f : 80.0f);
        }
    TowardX(keys, fritz.x, aim, 6);
    return keys;
}

// The vault: slide under the lowest treasure; keep out from under a bomb.
TKeys PlaySpecial(const TLevel& level) {
    TKeys keys;
    const TSprite1& basket = Hero(level);
    const TSprite1* target = nullptr;
    for (int c : {2, 0})
        for (const auto& a : Actors(level, c))
            if (a->sprite->y < basket.y && (!target || a->sprite->y > target->y)) target = a->sprite.get();
    float aim = target ? target->x : basket.x;
    for (const auto& bomb : Actors(level, 1)) {
        float dx = bomb->sprite->x - basket.x, dy = basket.y - bomb->sprite->y;
        if (dy > 0 && dy < 150 && std::fabs(dx) < 50) aim = basket.x + (dx > 0 ? -80.0f : 80.0f);
    }
    TowardX(keys, basket.x, aim, 6);
    return keys;
}


// Frames until a falling sprite (speeds and gravity as it has them) comes down to y; -1 if never.
float FramesToFall(const TSprite1& s, float y) {
    const float g = s.config->gravity, dy = y - s.y;
    if (dy <= 0) return 0;
    if (g <= 0) return s.speedY > 0 ? dy / s.speedY : -1;
    return (-s.speedY + std::sqrt(s.speedY * s.speedY + 2 * g * dy)) / g;
}

// Captain Uranus: be where the next astronaut's arc meets the net; step out from under ice and
// meteors that would land on it first.
TKeys PlayCaptainUranus(const TLevel& level) {
    TKeys keys;
    const TSprite1& captain = Hero(level);
    const float net = captain.y - 12;
    float aim = captain.x, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 4})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, net);
            if (t < 0 || t >= soonest) continue;
            soonest = t;
            aim = std::clamp(a->sprite->x + a->sprite->speedX * t, 30.0f, 510.0f);
        }
    for (int c : {2, 3})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, net);
            if (t < 0 || t > 45 || t > soonest) continue;
            const float lands = a->sprite->x + a->sprite->speedX * t;
            if (std::fabs(lands - aim) < 50) aim = lands + (lands > captain.x ? -70.0f : 70.0f);
        }
    TowardX(keys, captain.x, aim, 6);
    return keys;
}

// Air Supply: fly at the nearest camp at the lowest speed and let a crate go when the point where
// it would land (carried on along the heading while it falls) is on the camp; open the throttle
// when flak closes in.
TKeys PlayAirSupply(const TLevel& level) {
    TKeys keys;
    const TSprite1& plane = Hero(level);
    const auto [camp, best] = NearestActor(level, {2, 6, 5});
    bool flak = false;
    for (const auto& a : Actors(level, 3))
        flak = flak || std::hypot(a->sprite->x - plane.x, a->sprite->y - plane.y) < 70;
    (flak ? keys.up : keys.down) = true;
    if (!camp) return keys;
    const float fall = 42;  // the crate's speed times its fall, in play pixels
    const float rad = plane.angle * float(M_PI) / 180.0f;
    const float landX = plane.x + std::sin(rad) * fall, landY = plane.y - std::cos(rad) * fall;
    keys.fire = std::hypot(landX - camp->x, landY - camp->y) < 12;
    const float want = std::atan2(camp->x - plane.x, plane.y - camp->y) * 180.0f / float(M_PI);
    const float diff = std::remainder(want - plane.angle, 360.0f);
    // A camp inside the turning circle is passed and come back to from further off.
    if (best < 60 && std::fabs(diff) > 30) return keys;
    if (diff > 12) keys.right = true;
    if (diff < -12) keys.left = true;
    return keys;
}

// High Climber: keep climbing toward the helicopter; step aside from a flowerpot coming down on
// him and from a cradle in the way above, and hold on (let the glass carry him down a little)
// while a pigeon crosses just above.
TKeys PlayHighClimber(const TLevel& level) {
    TKeys keys;
    const TSprite1& climber = Hero(level);
    float aim = climber.x;
    for (const auto& heli : Actors(level, 4)) aim = heli->sprite->x;
    bool wait = false;
    for (const auto& cradle : Actors(level, 1)) {
        const float dx = cradle->sprite->x - climber.x, dy = climber.y - cradle->sprite->y;
        if (dy > 0 && dy < 80 && std::fabs(dx) < 75) aim = climber.x + (dx > 0 || cradle->sprite->x > 440 ? -90.0f : 90.0f);
    }
    for (const auto& pot : Actors(level, 0)) {
        const float dx = pot->sprite->x - climber.x, dy = climber.y - pot->sprite->y;
        if (dy > -20 && dy < 260 && std::fabs(dx) < 45) aim = climber.x + (dx > 0 || pot->sprite->x > 440 ? -80.0f : 80.0f);
    }
    for (const auto& pigeon : Actors(level, 2)) {
        const float dx = pigeon->sprite->x - climber.x, dy = climber.y - pigeon->sprite->y;
        if (dy > -30 && dy < 90 && dx * pigeon->sprite->speedX < 0 && std::fabs(dx) < 150) wait = true;
    }
    keys.up = !wait;
    TowardX(keys, climber.x, aim, 6);
    return keys;
}
// Shark Safari: turn toward the nearest shark (or oyster), close in on it and brake within the
// flash's reach, and take the photo once the nose points at it; turn off from a jellyfish ahead.
TKeys PlaySharkSafari(const TLevel& level) {
    TKeys keys;
    const TSprite1& sub = Hero(level);
    auto [subject, best] = NearestActor(level, {0, 2, 4, 5}, [](const TSprite1& s) { return s.x > 10 && s.x < 530; });
    auto headingTo = [&](float x, float y) { return std::atan2(x - sub.x, sub.y - y) * 180.0f / float(M_PI); };
    float want = subject ? headingTo(subject->x, subject->y) : headingTo(270, 200);
    for (const auto& jelly : Actors(level, 3)) {
        const float d = std::hypot(jelly->sprite->x - sub.x, jelly->sprite->y - sub.y);
        const float off = std::remainder(headingTo(jelly->sprite->x, jelly->sprite->y) - sub.angle, 360.0f);
        if (d < 60 && std::fabs(off) < 60) want = sub.angle + (off > 0 ? -90.0f : 90.0f), best = 1000;
    }
    const float diff = std::remainder(want - sub.angle, 360.0f);
    if (diff > 10) keys.right = true;
    if (diff < -10) keys.left = true;
    const bool close = best < 60;
    (close || std::fabs(diff) > 45 ? keys.down : keys.up) = true;
    keys.fire = subject && best < 75 && std::fabs(diff) < 20;
    return keys;
}
// Stoc Man: ride the jet to the row of the nearest green ticker still coming and meet it; duck a
// red ticker about to run into the chair by moving to the next row.
TKeys PlayStocMan(const TLevel& level) {
    TKeys keys;
    const TSprite1& broker = Hero(level);
    const TSprite1* stock =
        NearestActor(level, {0, 3, 4, 5}, [&](const TSprite1& s) { return s.x - broker.x > -10 && s.x < 560; }).sprite;
    float aimX = stock ? std::max(stock->x - 40, 40.0f) : 110, aimY = stock ? stock->y : 210;
    for (const auto& red : Actors(level, 1)) {
        const float dx = red->sprite->x - broker.x, dy = red->sprite->y - aimY;
        if (dx > -30 && dx < 140 && std::fabs(dy) < 30) aimY = red->sprite->y + (red->sprite->y > 200 ? -60.0f : 60.0f);
    }
    keys.up = broker.y > aimY - 2;
    TowardX(keys, broker.x, aimX, 8);
    return keys;
}
// Candy Lander: cruise high over the crags to above the nearest pad, brake there, then sink onto it
// slowly, puffing whenever the fall (or the climb to cruising height) runs too fast.
TKeys PlayCandyLander(const TLevel& level) {
    TKeys keys;
    const TSprite1& rocket = Hero(level);
    const TSprite1* pad = NearestActor(level, {0, 5}).sprite;
    if (!pad) return keys;
    const float cruise = 150, dx = pad->x - rocket.x;
    const bool over = std::fabs(dx) < 6 && std::fabs(rocket.speedX) < 0.3f;
    // Sideways: a speed toward the pad that shrinks as it comes near, held with the arrows.
    const float wantX = std::clamp(dx * 0.02f, -1.2f, 1.2f);
    if (rocket.speedX < wantX - 0.05f) keys.right = true;
    if (rocket.speedX > wantX + 0.05f) keys.left = true;
    // Down: fall freely toward cruising height, then gently once over the pad.
    const float wantY = over ? (pad->y - rocket.y > 60 ? 1.6f : 1.0f) : (rocket.y < cruise ? 1.2f : -0.4f);
    keys.fire = rocket.speedY > wantY;
    return keys;
}
// Hail Mary: run to where the next ball comes down to head height and wait under it; leap a
// defender about to run into the receiver, and leap for a ball passing just overhead.
TKeys PlayHailMary(const TLevel& level) {
    TKeys keys;
    const TSprite1& receiver = Hero(level);
    const float hands = receiver.y - 20;
    float aim = receiver.x, soonest = std::numeric_limits<float>::max();
    for (int c : {0, 3, 4})
        for (const auto& a : Actors(level, c)) {
            const float t = FramesToFall(*a->sprite, hands);
            if (t < 0 || t >= soonest) continue;
            soonest = t;
            aim = std::clamp(a->sprite->x + a->sprite->speedX * t, 30.0f, 510.0f);
            const bool overhead = a->sprite->y < hands && hands - a->sprite->y < 70 && std::fabs(a->sprite->x - receiver.x) < 40;
            keys.fire = keys.fire || (overhead && a->sprite->speedY > 0);
        }
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            const float dx = a->sprite->x - receiver.x, closing = a->sprite->speedX - receiver.speedX;
            if (std::fabs(dx) < 75 && dx * closing < 0) keys.fire = true;
        }
    TowardX(keys, receiver.x, aim, 6);
    return keys;
}
// Star Chores: keep low and under the nearest rebel still high enough to shoot, leading it a little,
// and fire. Of the places along the bottom row, go to the one nearest that aim where the ship, on its
// way there and waiting there, meets no bolt or ship in the next second (each carried on as it moves).
TKeys PlayStarChores(const TLevel& level) {
    TKeys keys;
    keys.fire = true;
    keys.down = true;
    const TSprite1& ship = Hero(level);
    const auto [target, best] = NearestActor(level, {0, 1, 6, 3, 4, 5}, [&](const TSprite1& s) { return s.y < ship.y - 90; });
    const float aim = target ? target->x + target->speedX * (ship.y - target->y) / 8 : 270;
    // Where each bolt and ship will be every other frame of the next second, its sway included, and
    // how close its centre comes to the ship's before they touch.
    constexpr int kSteps = 30;
    struct TThreat {
        float x[kSteps], y[kSteps], reachX, reachY;
    };
    std::vector<TThreat> threats;
    const float now = float(GameMillisecs());
    for (auto [c, reachX, reachY] : {std::tuple{2, 26.0f, 26.0f}, std::tuple{0, 40.0f, 38.0f}, std::tuple{1, 46.0f, 44.0f}})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            if (s.y < ship.y - 180 || s.y > ship.y + reachY) continue;
            const TSpriteConfig& sc = *s.config;
            TThreat t{{}, {}, reachX, reachY};
            float x = s.x, y = s.y;
            for (int k = 0; k < kSteps; ++k) {
                t.x[k] = x, t.y[k] = y;
                for (int f = 0; f < 2; ++f) {
                    const float ms = now + 16.67f * float(2 * k + f);
                    x += s.speedX + (sc.driftMSX != 0 ? sc.driftX * MathSinDeg(std::floor(ms / sc.driftMSX * 360.0f)) : 0);
                    y += s.speedY;
                }
            }
            threats.push_back(t);
        }
    float go = ship.x, bestCost = std::numeric_limits<float>::max();
    for (float x = 40; x <= 500; x += 10) {
        // the first step in which the ship, heading for x, would be touched
        int touched = kSteps;
        for (int k = 0; k < kSteps && touched == kSteps; ++k) {
            const float at = ship.x + std::clamp(x - ship.x, -6.0f * float(k), 6.0f * float(k));
            for (const TThreat& t : threats)
                if (std::fabs(t.x[k] - at) < t.reachX && std::fabs(t.y[k] - ship.y) < t.reachY) {
                    touched = k;
                    break;
                }
        }
        // (a ship pressed against a side has only one way out of the next volley)
        const float cornered = std::max(0.0f, 100 - std::min(x, 540 - x)) * 3;
        const float cost = std::fabs(x - aim) + std::fabs(x - ship.x) / 3 + cornered +
                           (touched < kSteps ? 5000.0f - 160.0f * float(touched) : 0);
        if (cost < bestCost) bestCost = cost, go = x;
    }
    // Arrive rather than run past: the ship carries its speed a while after a key is let go.
    const float wanted = std::clamp((go - ship.x) / 6, -3.3f, 3.3f);
    keys.right = ship.speedX < wanted - 0.3f;
    keys.left = ship.speedX > wanted + 0.3f;
    return keys;
}
// O Type: wait a third of the way along the line, run at the next letter and hop it so as to be
// over it at the top of the hop; step out from under a typebar's shadow, and hop an asterisk.
TKeys PlayOType(const TLevel& level) {
    TKeys keys;
    const TSprite1& o = Hero(level);
    float stand = 160;
    for (int c : {3, 2})
        for (const auto& bar : Actors(level, c))
            if (std::fabs(bar->sprite->x - o.x) < 60) stand = bar->sprite->x > 200 ? bar->sprite->x - 100 : bar->sprite->x + 100;
    bool run = false;
    for (int c : {1, 4})
        for (const auto& a : Actors(level, c)) {
            const float gap = a->sprite->x - o.x, closing = o.speedX - a->sprite->speedX;
            if (gap < 0 || gap > 160) continue;
            run = stand == 160;
            // a hop is at its top 22 frames after it starts
            if (closing > 0 && gap / closing < 22) keys.up = true;
        }
    if (run) keys.right = true;
    else TowardX(keys, o.x, stand, 6);
    return keys;
}
}  // namespace

TMinigamePlayer PlayerFor(const std::string& id) {
    static const std::map<std::string, TMinigamePlayer> players = {
        {"hogger", PlayHogger},       {"shape_invaders", PlayShapeInvaders}, {"electron_zombies", PlayElectronZombies},
        {"pizzaroids", PlayPizzaroids}, {"fritz_ski", PlayFritzSki},       {"special", PlaySpecial},
        {"captain_uranus", PlayCaptainUranus}, {"air_supply", PlayAirSupply},
        {"high_climber", PlayHighClimber}, {"shark_safari", PlaySharkSafari}, {"stoc_man", PlayStocMan},
        {"candy_lander", PlayCandyLander}, {"hail_mary", PlayHailMary}, {"star_chores", PlayStarChores},
        {"o_type", PlayOType},
    };
    auto it = players.find(id);
    return it == players.end() ? TMinigamePlayer() : it->second;
}

void THeldKeys::Apply(const TKeys& keys) {
    Hold(vk::LEFT, keys.left), Hold(vk::RIGHT, keys.right), Hold(vk::UP, keys.up), Hold(vk::DOWN, keys.down);
    if (keys.fire) InjectKeyPress(vk::SPACE);
}

void THeldKeys::ReleaseAll() {
    for (auto [key, down] : held)
        if (down) InjectKeyUp(key);
    held.clear();
    InputClearKeys();
}

void THeldKeys::Hold(int key, bool down) {
    if (down == held[key]) return;
    held[key] = down;
    down ? InjectKeyDown(key) : InjectKeyUp(key);
}
