#include <queue>

#include "players/games/player_kit.hpp"
#include "minigame/world/background.hpp"

namespace players {

namespace {

// The dungeon seen as a grid of 5x5 art cells (15 play pixels): a cell is open when the hero's wall
// box (8x8 art) centred on it keeps clear of the walls layer.
constexpr int kCols = 36, kRows = 28, kStep = 15;

float CellCentre(int i) { return 7.5f + float(kStep * i); }
int CellOf(float at, int count) { return std::clamp(int(at / float(kStep)), 0, count - 1); }

const std::vector<char>& OpenCells(const TImagePtr& walls) {
    static std::vector<char> open;
    static const void* seen = nullptr;
    if (seen == walls.get()) return open;
    seen = walls.get();
    open.assign(size_t(kCols * kRows), 1);
    auto pixels = ImgLock(walls, 0);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i)
            for (int y = 5 * j - 2; y < 5 * j + 7; ++y)
                for (int x = 5 * i - 2; x < 5 * i + 7; ++x)
                    if (x < 0 || y < 0 || x >= 180 || y >= 140 || (ImgReadPixel(pixels, x, y) >> 24) != 0) open[size_t(j * kCols + i)] = 0;
    ImgUnlock(walls, 0);
    return open;
}

// The keys that point from (x, y) toward (tx, ty), each axis with a dead zone.
void Toward(TKeys& keys, float x, float y, float tx, float ty, float deadZone) {
    keys.left = tx < x - deadZone, keys.right = tx > x + deadZone;
    keys.up = ty < y - deadZone, keys.down = ty > y + deadZone;
}

}  // namespace

// Basement's Bad Guys: walk the shortest open way to a cell beside the nearest lair, turn to it and
// swing until it crumbles; swing at a ghoul or an arrow that comes within reach first.
TKeys PlayBasementsBadGuys(const TLevel& level) {
    TKeys keys;
    const TSprite1& hero = Hero(level);
    const auto walls = level.Background(1);
    const std::vector<char>& clear = OpenCells(walls->image);
    // Anything about to touch the hero is struck first, unless it is still inside a wall, where
    // the swipe would break on the stone.
    for (int c : {1, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float d = std::hypot(s.x - hero.x, s.y - hero.y);
            if (d >= 60) continue;
            Toward(keys, hero.x, hero.y, s.x, s.y, 12);
            const float sx = hero.x + (keys.right - keys.left) * 30.0f, sy = hero.y + (keys.down - keys.up) * 30.0f;
            if (clear[size_t(CellOf(sy, kRows) * kCols + CellOf(sx, kCols))]) {
                keys.fire = true;
                return keys;
            }
            keys = {};
        }
    const auto lairs = Actors(level, 0);
    if (lairs.empty()) return keys;
    std::vector<char> open = clear;
    // A lair and its surroundings block the way; the cells just beyond it are where to strike from.
    std::vector<char> goal(open.size(), 0);
    for (const auto& lair : lairs) {
        const TSprite1& s = *lair->sprite;
        for (int j = 0; j < kRows; ++j)
            for (int i = 0; i < kCols; ++i) {
                const float d = std::max(std::fabs(CellCentre(i) - s.x), std::fabs(CellCentre(j) - s.y));
                if (d < 36) open[size_t(j * kCols + i)] = 0;
                else if (d < 40) goal[size_t(j * kCols + i)] = 1;
            }
    }
    for (const auto& lair : lairs) {
        const TSprite1& s = *lair->sprite;
        if (std::hypot(s.x - hero.x, s.y - hero.y) < 58) {
            Toward(keys, hero.x, hero.y, s.x, s.y, 12);
            keys.fire = true;
            return keys;
        }
    }
    // Breadth first from the hero's cell to the nearest goal cell; step toward the first cell on it.
    const int start = CellOf(hero.y, kRows) * kCols + CellOf(hero.x, kCols);
    std::vector<int> from(open.size(), -1);
    std::queue<int> frontier;
    from[size_t(start)] = start;
    frontier.push(start);
    int found = -1;
    while (!frontier.empty() && found < 0) {
        const int cur = frontier.front();
        frontier.pop();
        for (auto [di, dj] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}}) {
            const int i = cur % kCols + di, j = cur / kCols + dj;
            if (i < 0 || j < 0 || i >= kCols || j >= kRows) continue;
            const int next = j * kCols + i;
            // A diagonal step needs both sides open, or the hero's box would catch the corner.
            if (!open[size_t(next)] || from[size_t(next)] >= 0) continue;
            if (di && dj && (!open[size_t(cur / kCols * kCols + i)] || !open[size_t(j * kCols + cur % kCols)])) continue;
            from[size_t(next)] = cur;
            if (goal[size_t(next)]) {
                found = next;
                break;
            }
            frontier.push(next);
        }
    }
    if (found < 0) return keys;
    int step = found;
    while (from[size_t(step)] != start && step != start) step = from[size_t(step)];
    Toward(keys, hero.x, hero.y, CellCentre(step % kCols), CellCentre(step / kCols), 2);
    return keys;
}

}  // namespace players
