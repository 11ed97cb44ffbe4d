#include <queue>

#include "players/games/player_kit.hpp"

namespace players {

// A breadth-first walk on the maze's pegs: the first step of the shortest path to a cell holding an
// actor of the goal classes that keeps out of the cells within `reach` steps of the danger classes.
int MazeStep(const TLevel& level, std::initializer_list<int> dangerClasses, int reach, std::initializer_list<int> goalClasses) {
    const TMaze& maze = *level.config->maze;
    const int cols = maze.numCellsX, rows = maze.numCellsY;
    auto cellOf = [&](float x, float y) {
        int i = int(std::lround((x - maze.leftX) / float(maze.cellSizeX)));
        int j = int(std::lround((y - maze.topY) / float(maze.cellSizeY)));
        return std::pair{i, j};
    };
    const std::vector<char>& lanes = MazeLanes(maze);
    std::vector<char> danger(size_t(cols * rows), 0);
    for (int c : dangerClasses)
        for (const auto& a : Actors(level, c)) {
            auto [i, j] = cellOf(a->sprite->x, a->sprite->y);
            for (int dj = -1; dj <= 1; ++dj)
                for (int di = -1; di <= 1; ++di)
                    if (std::abs(di) + std::abs(dj) <= reach && i + di >= 0 && i + di < cols && j + dj >= 0 && j + dj < rows)
                        danger[size_t((j + dj) * cols + i + di)] = 1;
        }
    std::vector<char> goal(size_t(cols * rows), 0);
    for (int c : goalClasses)
        for (const auto& a : Actors(level, c)) {
            auto [i, j] = cellOf(a->sprite->x, a->sprite->y);
            if (i >= 0 && i < cols && j >= 0 && j < rows) goal[size_t(j * cols + i)] = 1;
        }
    const TSprite1& hero = Hero(level);
    auto [si, sj] = cellOf(hero.x, hero.y);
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
