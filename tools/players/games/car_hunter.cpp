#include <functional>
#include <queue>

#include "players/games/player_kit.hpp"
#include "minigame/config/player_config.hpp"

namespace players {

namespace {

// The cruiser as it will be once the keys pressed that have yet to act have acted: it turns a
// step on each tick of its turning clock, the gas and the brake change its speed, the speed fades,
// and it stops short of a block.
struct TCruiser {
    float x, y, speed, angle;
};
TCruiser Ahead(const TSprite1& s, const TPlayerConfig& c, const std::deque<TKeys>& toAct, int framesToStep,
               int stepFrames, const std::function<bool(float, float)>& street) {
    TCruiser car{s.x, s.y, s.speed, s.angle};
    const float step = 360.0f / float(s.config->rotationFrames), max = c.speedRange->GetMax();
    for (const TKeys& k : toAct) {
        car.speed *= c.inertia;
        if (--framesToStep <= 0) {
            framesToStep = stepFrames;
            car.angle += step * float(k.right - k.left);
        }
        if (k.up) car.speed += c.acceleration;
        else if (k.down) car.speed -= c.acceleration;
        car.speed = std::clamp(car.speed, 0.0f, max);
        const float nx = car.x + car.speed * std::sin(car.angle * float(M_PI) / 180);
        const float ny = car.y - car.speed * std::cos(car.angle * float(M_PI) / 180);
        if (street(nx, ny)) car.x = nx, car.y = ny;
    }
    return car;
}

}  // namespace

// Car Hunter: the cruiser is judged where the keys pressed that have yet to act will have taken
// it, and the cars where they will be by then. A breadth-first search through the streets from
// there to the nearest getaway car or the street just ahead of it, around the cells where traffic
// and spike strips are and, while there is a way round, the cells the traffic drives into next; the
// cruiser heads for the centre of the next street cell on the way, easing off the gas while it turns.
TKeys PlayCarHunter(const TLevel& level) {
    constexpr int kLookAhead = 3;
    static TOwnKeys own;
    static int lastStep = 0, lastFrame = 0, settled = 0;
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

    const TSprite1& hero = Hero(level);
    if (hero.angle != hero.prevAngle) lastStep = frameCount;
    // After a mistake's scene the keys pressed before it still act, unremembered: nothing is learnt
    // from the cruiser's first moves.
    settled = frameCount == lastFrame + 1 ? settled + 1 : 0;
    lastFrame = frameCount;
    own.See(level, settled > TOwnKeys::kLongest && hero.speed < 0.05f && hero.angle == hero.prevAngle);
    const std::deque<TKeys> toAct = own.ToAct();
    const int stepFrames = hero.config->rotationSpeedMS * 60 / 1000 + 1;
    const int sinceStep = ((frameCount - lastStep) % stepFrames + stepFrames) % stepFrames;
    const TCruiser car = Ahead(hero, *level.player->config, toAct, stepFrames - sinceStep, stepFrames,
                               [&](float x, float y) { return streets[size_t(cellOf(x, y))] != 0; });
    const float ahead = float(toAct.size());

    // 2 where a car or a spike strip will be, 1 on the next cells down a car's street
    std::vector<char> blocked(size_t(cols * rows), 0), goal(size_t(cols * rows), 0);
    const auto sign = [](float v) { return float((v > 0) - (v < 0)); };
    // `mark`s the cells a car drives into next, down its street from (x, y)
    const auto downTheStreet = [&](const TSprite1& s, float x, float y, auto mark) {
        for (int k = 1; k <= kLookAhead; ++k) {
            const int cell = cellOf(x + sign(s.speedX) * cw * float(k), y + sign(s.speedY) * ch * float(k));
            if (!streets[size_t(cell)]) break;
            mark(size_t(cell));
        }
    };
    for (int c : {1, 3})
        for (const auto& a : Actors(level, c)) {
            const TSprite1& s = *a->sprite;
            const float x = s.x + s.speedX * ahead, y = s.y + s.speedY * ahead;
            blocked[size_t(cellOf(s.x, s.y))] = 2;
            blocked[size_t(cellOf(x, y))] = 2;
            if (c == 1) downTheStreet(s, x, y, [&](size_t n) { blocked[n] = std::max(blocked[n], char(1)); });
        }
    // a getaway car is met on the street it drives down, not chased from behind
    for (const auto& a : Actors(level, 0)) {
        const TSprite1& s = *a->sprite;
        const float x = s.x + s.speedX * ahead, y = s.y + s.speedY * ahead;
        goal[size_t(cellOf(x, y))] = 1;
        downTheStreet(s, x, y, [&](size_t n) { goal[n] = 1; });
    }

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
    } else {
        // The path from the start, and its farthest cell straight on from the start in a row or a
        // column: aimed at, the cruiser runs straight down the street instead of weaving.
        std::vector<int> path{found};
        while (path.back() != start && from[size_t(path.back())] != start) path.push_back(from[size_t(path.back())]);
        std::reverse(path.begin(), path.end());
        int next = path.front();
        for (int cell : path) {
            if (cell % cols != start % cols && cell / cols != start / cols) break;
            next = cell;
        }
        float aimX = maze.leftX + float(next % cols) * cw, aimY = maze.topY + float(next / cols) * ch;
        if (next == found && goal[size_t(found)])
            for (const auto& a : Actors(level, 0))
                if (cellOf(a->sprite->x + a->sprite->speedX * ahead, a->sprite->y + a->sprite->speedY * ahead) == found)
                    aimX = a->sprite->x + a->sprite->speedX * ahead, aimY = a->sprite->y + a->sprite->speedY * ahead;
        const float want = std::atan2(aimX - car.x, car.y - aimY) * 180.0f / float(M_PI);
        const float diff = std::remainder(want - car.angle, 360.0f);
        // (to the heading step nearest the aim: a step is 30 degrees)
        if (diff > 15) keys.right = true;
        if (diff < -15) keys.left = true;
        if (std::fabs(diff) < 40) keys.up = true;
        else if (car.speed > 1.2f) keys.down = true;
    }
    own.Press(keys, keys.left || keys.right || keys.up);
    return keys;
}

}  // namespace players
