#include <queue>

#include "data/players/player_kit.hpp"

namespace players {

// Car Hunter: a breadth-first search through the streets to the nearest getaway car, around the
// cells where traffic and spike strips are; the cruiser heads for the centre of the next street
// cell on the way, easing off the gas while it turns.
TKeys PlayCarHunter(const TLevel& level) {
    TKeys keys;
    const TMaze& maze = *level.config->maze;
    const int cols = maze.numCellsX, rows = maze.numCellsY;
    const float cw = float(maze.cellSizeX), ch = float(maze.cellSizeY);
    auto cellOf = [&](float x, float y) {
        const int i = std::clamp(int(std::lround((x - maze.leftX) / cw)), 0, cols - 1);
        const int j = std::clamp(int(std::lround((y - maze.topY) / ch)), 0, rows - 1);
        return j * cols + i;
    };
    const std::vector<char>& streets = MazeLanes(maze);
    std::vector<char> blocked(size_t(cols * rows), 0), goal(size_t(cols * rows), 0);
    for (int c : {1, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            blocked[size_t(cellOf(s.x, s.y))] = 1;
            // and the cell a car is driving into
            if (c == 1) blocked[size_t(cellOf(s.x + s.speedX * 12, s.y + s.speedY * 12))] = 1;
        }
    for (const auto& a : Actors(level, 0)) goal[size_t(cellOf(a->sprite->x, a->sprite->y))] = 1;

    const TSprite1& car = Hero(level);
    const int start = cellOf(car.x, car.y);
    std::vector<int> from(size_t(cols * rows), -1);
    std::queue<int> open;
    from[size_t(start)] = start;
    open.push(start);
    int found = goal[size_t(start)] ? start : -1;
    while (!open.empty() && found < 0) {
        const int cur = open.front();
        open.pop();
        const int step[4] = {1, -1, cols, -cols};
        for (int d = 0; d < 4; ++d) {
            const int next = cur + step[d];
            if (next < 0 || next >= cols * rows || (d < 2 && next / cols != cur / cols)) continue;
            if (!streets[size_t(next)] || blocked[size_t(next)] || from[size_t(next)] >= 0) continue;
            from[size_t(next)] = cur;
            if (goal[size_t(next)]) {
                found = next;
                break;
            }
            open.push(next);
        }
    }
    if (found < 0) {
        keys.down = true;  // nowhere to go: wait for the traffic to move on
        return keys;
    }
    int next = found;
    while (from[size_t(next)] != start && next != start) next = from[size_t(next)];
    float aimX = maze.leftX + float(next % cols) * cw, aimY = maze.topY + float(next / cols) * ch;
    if (next == found)
        for (const auto& a : Actors(level, 0))
            if (cellOf(a->sprite->x, a->sprite->y) == found) aimX = a->sprite->x, aimY = a->sprite->y;
    const float want = std::atan2(aimX - car.x, car.y - aimY) * 180.0f / float(M_PI);
    const float diff = std::remainder(want - car.angle, 360.0f);
    if (diff > 15) keys.right = true;
    if (diff < -15) keys.left = true;
    if (std::fabs(diff) < 40) keys.up = true;
    else if (car.speed > 1.2f) keys.down = true;
    return keys;
}

}  // namespace players
