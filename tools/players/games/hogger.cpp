#include <queue>

#include "players/games/player_kit.hpp"

namespace players {

namespace {

// With no safe way to a truffle the hog waits where it is until a dog or the farmer comes within
// three steps along the lanes; then it steps into the open lane beside it that is the most steps
// from the nearest of them.
int FleeStep(const TLevel& level) {
    const TMaze& maze = *level.config->maze;
    const int cols = maze.numCellsX, rows = maze.numCellsY;
    const std::vector<char>& lanes = MazeLanes(maze);
    auto cellOf = [&](const TSprite1& s) {
        const int i = std::clamp(int(std::lround((s.x - maze.leftX) / float(maze.cellSizeX))), 0, cols - 1);
        const int j = std::clamp(int(std::lround((s.y - maze.topY) / float(maze.cellSizeY))), 0, rows - 1);
        return j * cols + i;
    };
    std::vector<int> steps(size_t(cols * rows), -1);
    std::queue<int> open;
    for (int c : {1, 2})
        for (const auto& a : Actors(level, c)) {
            const int cell = cellOf(*a->sprite);
            if (steps[size_t(cell)] < 0) steps[size_t(cell)] = 0, open.push(cell);
        }
    const int di[4] = {1, -1, 0, 0}, dj[4] = {0, 0, 1, -1};
    auto neighbour = [&](int cell, int d) {
        const int ni = cell % cols + di[d], nj = cell / cols + dj[d];
        return ni < 0 || ni >= cols || nj < 0 || nj >= rows || !lanes[size_t(nj * cols + ni)] ? -1 : nj * cols + ni;
    };
    for (; !open.empty(); open.pop())
        for (int d = 0; d < 4; ++d) {
            const int next = neighbour(open.front(), d);
            if (next >= 0 && steps[size_t(next)] < 0) steps[size_t(next)] = steps[size_t(open.front())] + 1, open.push(next);
        }
    const int here = cellOf(Hero(level));
    int best = -1, bestSteps = steps[size_t(here)];
    if (bestSteps < 0 || bestSteps > 3) return -1;
    for (int d = 0; d < 4; ++d) {
        const int next = neighbour(here, d);
        if (next >= 0 && steps[size_t(next)] > bestSteps) best = d, bestSteps = steps[size_t(next)];
    }
    return best;
}

}  // namespace

// Hogger: a breadth-first walk on the maze's pegs to the nearest truffle, keeping clear of the
// cells where dogs and the farmer are and where their trot takes them, all judged from where the
// hog will be once the keys already pressed reach it; cornered, it backs away from them.
TKeys PlayHogger(const TLevel& level) {
    static TOwnKeys own;
    // (the hog snaps to its lanes, so a push it is seen given says little of the arrow held; a step
    // from a standstill does)
    const TSprite1& hog = Hero(level);
    own.See(level, hog.x == hog.prevX && hog.y == hog.prevY);
    TKeys keys;
    const int step = MazeStep(level, {1, 2}, 1, {0, 3, 4}, float(own.Lag()));
    PressMazeStep(keys, step >= 0 ? step : FleeStep(level));
    return own.Press(keys, keys.left || keys.right || keys.up || keys.down);
}

}  // namespace players
