#include <queue>

#include "players/games/player_kit.hpp"

namespace players {

// Car Hunter: a breadth-first search through the streets to the nearest getaway car, around the
// cells where traffic and spike strips are and, while there is a way round, the cells the traffic
// drives into next; the cruiser heads for the centre of the next street cell on the way, easing off
// the gas while it turns.
TKeys PlayCarHunter(const TLevel& level) {
    constexpr int kLookAhead = 2;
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
    // 2 where a car or a spike strip is, 1 on the next cells down a car's street
    std::vector<char> blocked(size_t(cols * rows), 0), goal(size_t(cols * rows), 0);
    const auto ahead = [](float v) { return float((v > 0) - (v < 0)); };
    for (int c : {1, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            blocked[size_t(cellOf(s.x, s.y))] = 2;
            for (int k = 1; c == 1 && k <= kLookAhead; ++k) {
                const int cell = cellOf(s.x + ahead(s.speedX) * cw * float(k), s.y + ahead(s.speedY) * ch * float(k));
                if (!streets[size_t(cell)]) break;
                blocked[size_t(cell)] = std::max(blocked[size_t(cell)], char(1));
            }
        }
    for (const auto& a : Actors(level, 0)) goal[size_t(cellOf(a->sprite->x, a->sprite->y))] = 1;

    const TSprite1& car = Hero(level);
    const int start = cellOf(car.x, car.y);
    std::vector<int> from;
    // The nearest cell that `wanted` accepts, reached through cells blocked less than `avoid`; -1 if
    // none is.
    auto search = [&](char avoid, auto wanted) {
        from.assign(size_t(cols * rows), -1);
        from[size_t(start)] = start;
        std::queue<int> open;
        open.push(start);
        if (wanted(start)) return start;
        while (!open.empty()) {
            const int cur = open.front();
            open.pop();
            const int step[4] = {1, -1, cols, -cols};
            for (int d = 0; d < 4; ++d) {
                const int next = cur + step[d];
                if (next < 0 || next >= cols * rows || (d < 2 && next / cols != cur / cols)) continue;
                if (!streets[size_t(next)] || blocked[size_t(next)] >= avoid || from[size_t(next)] >= 0) continue;
                from[size_t(next)] = cur;
                if (wanted(next)) return next;
                open.push(next);
            }
        }
        return -1;
    };
    const auto getaway = [&](int n) { return goal[size_t(n)] != 0; };
    int found = search(1, getaway);
    // With no way through, a car coming down the street at the cruiser is dodged into a clear cell;
    // else the cruiser drives on, keeping off the cars themselves.
    if (found < 0 && blocked[size_t(start)]) found = search(1, [&](int n) { return blocked[size_t(n)] == 0; });
    if (found < 0) found = search(2, getaway);
    if (found < 0) {
        keys.down = true;  // nowhere to go: wait for the traffic to move on
        return keys;
    }
    int next = found;
    while (from[size_t(next)] != start && next != start) next = from[size_t(next)];
    float aimX = maze.leftX + float(next % cols) * cw, aimY = maze.topY + float(next / cols) * ch;
    if (next == found && goal[size_t(found)])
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
