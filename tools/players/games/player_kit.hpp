#pragma once
// What the rule-based players share: the hero, the living actors of a class, steering, the nearest
// actor and (own_keys.hpp) the keys a player has pressed. Each minigame's player lives in its own
// file beside this one.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <memory>
#include <vector>

#include "players/minigame_players.hpp"
#include "players/games/own_keys.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/geometry.hpp"
#include "minigame/config/sprite_config.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/image.hpp"

namespace players {

inline const TSprite1& Hero(const TLevel& level) { return *level.player->sprite; }

// The living actors of class n.
inline std::vector<std::shared_ptr<TActor>> Actors(const TLevel& level, int n) {
    if (n >= int(level.lActorClasses.Count())) return {};
    return level.GetActorClass(n)->lActors.ToVector();
}

// Steers toward x on a horizontal row, with a dead zone.
inline void TowardX(TKeys& keys, float from, float to, float deadZone) {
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
inline TNearest NearestActor(const TLevel& level, std::initializer_list<int> classes) {
    return NearestActor(level, classes, [](const TSprite1&) { return true; });
}

// Where a hero that glides on the arrows (a NORMAL control with inertia) will be once the keys
// pressed have acted: its speeds damped each frame and raised by each arrow held, each capped at the
// top speed.
inline void Glide(const TPlayerConfig& c, const std::deque<TKeys>& pressed, float& x, float& y, float& vx, float& vy) {
    const float max = c.speedRange->GetMax();
    for (const TKeys& k : pressed) {
        vx = std::clamp(vx * c.inertia + c.acceleration * float(k.right - k.left), -max, max);
        vy = std::clamp(vy * c.inertiaY + c.acceleration * float(k.down - k.up), -max, max);
        x += vx, y += vy;
    }
}

// The cells of a maze a mover can be in (row by row): those whose centre is clear on the maze
// picture. Kept for the last maze picture asked about, held weakly so that another maze loaded later
// at the same address is read afresh.
inline const std::vector<char>& MazeLanes(const TMaze& maze) {
    static std::vector<char> lanes;
    static std::weak_ptr<TImage> seen;
    if (seen.lock() != maze.image) {
        seen = maze.image;
        const int cols = maze.numCellsX, rows = maze.numCellsY;
        lanes.assign(size_t(cols * rows), 0);
        auto pixels = ImgLock(maze.image, 0);
        const int cellW = ImgWidth(maze.image) / cols, cellH = ImgHeight(maze.image) / rows;
        for (int j = 0; j < rows; ++j)
            for (int i = 0; i < cols; ++i)
                lanes[size_t(j * cols + i)] = (ImgReadPixel(pixels, i * cellW + cellW / 2, j * cellH + cellH / 2) >> 24) == 0;
        ImgUnlock(maze.image, 0);
    }
    return lanes;
}

// Frames until a falling sprite (speeds and gravity as it has them) comes down to y; -1 if never.
inline float FramesToFall(const TSprite1& s, float y) {
    const float g = s.config->gravity, dy = y - s.y;
    if (dy <= 0) return 0;
    if (g <= 0) return s.speedY > 0 ? dy / s.speedY : -1;
    return (-s.speedY + std::sqrt(s.speedY * s.speedY + 2 * g * dy)) / g;
}

// The compass bearing (0 up, clockwise) of (x, y) seen from a ring hero's focal point.
inline float BearingOnRing(const TSprite1& hero, float x, float y) {
    const float a = std::atan2(x - hero.config->focalPointX, hero.config->focalPointY - y) * 180.0f / float(M_PI);
    return a < 0 ? a + 360.0f : a;
}

// The first step (0 right, 1 left, 2 down, 3 up; -1 for none) of the shortest walk on a maze's pegs
// to an actor of the goal classes that keeps `reach` steps away from every actor of the danger
// classes and from the cells their motion takes them to in `lookAhead` frames, walked from the cell
// the hero's motion takes it to by then (maze_walk.cpp), and the keys that take it.
int MazeStep(const TLevel& level, std::initializer_list<int> dangerClasses, int reach, std::initializer_list<int> goalClasses,
             float lookAhead);
void PressMazeStep(TKeys& keys, int step);

// One player per minigame folder, each in its own file here.
TKeys PlayHogger(const TLevel& level);
TKeys PlayShapeInvaders(const TLevel& level);
TKeys PlayElectronZombies(const TLevel& level);
TKeys PlayPizzaroids(const TLevel& level);
TKeys PlayFritzSki(const TLevel& level);
TKeys PlaySpecial(const TLevel& level);
TKeys PlayCaptainUranus(const TLevel& level);
TKeys PlayAirSupply(const TLevel& level);
TKeys PlayHighClimber(const TLevel& level);
TKeys PlaySharkSafari(const TLevel& level);
TKeys PlayStocMan(const TLevel& level);
TKeys PlayCandyLander(const TLevel& level);
TKeys PlayHailMary(const TLevel& level);
TKeys PlayStarChores(const TLevel& level);
TKeys PlayOType(const TLevel& level);
TKeys PlayMagicMissile(const TLevel& level);
TKeys PlayClownsRevenge(const TLevel& level);
TKeys PlayMiamiHeist(const TLevel& level);
TKeys PlayWorldWarIII(const TLevel& level);
TKeys PlaySodaJerk(const TLevel& level);
TKeys PlayNinja1999(const TLevel& level);
TKeys PlayCarHunter(const TLevel& level);
TKeys PlayMoonwalkPatrol(const TLevel& level);
TKeys PlayBasementsBadGuys(const TLevel& level);
TKeys PlayAstroTerrestrial(const TLevel& level);
TKeys Play1492(const TLevel& level);
TKeys PlayUpYourAlley(const TLevel& level);
TKeys PlayFortran(const TLevel& level);

}  // namespace players
