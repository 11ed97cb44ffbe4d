#include <queue>

#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The cell (column, row) of a point of the maze.
std::pair<int, int> CellOf(const TMaze& maze, float x, float y) {
    return {int(std::lround((x - maze.leftX) / float(maze.cellSizeX))), int(std::lround((y - maze.topY) / float(maze.cellSizeY)))};
}

// The cell a mover reaches going on as it moves now for that many frames, stopped by the first
// hedge on the way.
std::pair<int, int> CellAhead(const TMaze& maze, const std::vector<char>& lanes, const TSprite1& s, float frames) {
    auto [i, j] = CellOf(maze, s.x, s.y);
    const auto [ti, tj] = CellOf(maze, s.x + (s.x - s.prevX) * frames, s.y + (s.y - s.prevY) * frames);
    const int cols = maze.numCellsX, rows = maze.numCellsY;
    auto lane = [&](int a, int b) { return a >= 0 && a < cols && b >= 0 && b < rows && lanes[size_t(b * cols + a)]; };
    while (i != ti || j != tj) {
        const int ni = i + (ti > i) - (ti < i), nj = i != ti ? j : j + (tj > j) - (tj < j);
        if (!lane(ni, nj)) break;
        i = ni, j = nj;
    }
    return {i, j};
}

}  // namespace

// A breadth-first walk on the maze's pegs: the first step of the shortest path to a cell holding an
// actor of the goal classes that keeps out of the cells within `reach` steps of the danger classes.
int MazeStep(const TLevel& level, std::initializer_list<int> dangerClasses, int reach, std::initializer_list<int> goalClasses,
             float lookAhead) {
    const TMaze& maze = *level.config->maze;
    const int cols = maze.numCellsX, rows = maze.numCellsY;
    const std::vector<char>& lanes = MazeLanes(maze);
    std::vector<char> danger(size_t(cols * rows), 0);
    auto endanger = [&](std::pair<int, int> cell) {
        const auto [i, j] = cell;
        for (int dj = -1; dj <= 1; ++dj)
            for (int di = -1; di <= 1; ++di)
                if (std::abs(di) + std::abs(dj) <= reach && i + di >= 0 && i + di < cols && j + dj >= 0 && j + dj < rows)
                    danger[size_t((j + dj) * cols + i + di)] = 1;
    };
    for (int c : dangerClasses)
        for (const auto& a : Actors(level, c)) {
            endanger(CellOf(maze, a->sprite->x, a->sprite->y));
            endanger(CellAhead(maze, lanes, *a->sprite, lookAhead));
        }
    std::vector<char> goal(size_t(cols * rows), 0);
    for (int c : goalClasses)
        for (const auto& a : Actors(level, c)) {
            auto [i, j] = CellOf(maze, a->sprite->x, a->sprite->y);
            if (i >= 0 && i < cols && j >= 0 && j < rows) goal[size_t(j * cols + i)] = 1;
        }
    const TSprite1& hero = Hero(level);
    auto [si, sj] = CellAhead(maze, lanes, hero, lookAhead);
    // Already on its way onto a goal: keep going.
    if (si >= 0 && si < cols && sj >= 0 && sj < rows && goal[size_t(sj * cols + si)]) {
        const float dx = hero.x - hero.prevX, dy = hero.y - hero.prevY;
        return dx > 0 ? 0 : dx < 0 ? 1 : dy > 0 ? 2 : dy < 0 ? 3 : -1;
    }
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
    return found >= 0 ? firstStep[size_t(found)] : -1;
}

void PressMazeStep(TKeys& keys, int step) {
    keys.right = step == 0, keys.left = step == 1, keys.down = step == 2, keys.up = step == 3;
}

}  // namespace players
