#include <array>
#include <map>
#include <queue>

#include "players/games/player_kit.hpp"
#include "foundation/frame.hpp"
#include "minigame/config/const_map.hpp"

namespace players {

// Fortran: the cursor outruns everything in the maze, so it is safe wherever it gets before any bug
// or loop could. Each frame it times every peg twice: how soon the cursor can be there, and how soon
// a mover could be near enough to touch it there (movers never turn back except in a dead end,
// hunting bugs turn only toward the cursor, and a stunned bug counts from when it reboots). It walks
// the shortest way to a bit (then to a card) on which it keeps its lead, or else the way that leaves it the
// most pegs it gets to first, and fires a NULL pulse at a bug in line with it along a lane. Its keys
// land a quarter second late, so it plans from where the keys still on their way will have taken
// the cursor, and it counts a stunned bug's nap from when it saw the bug flip over.
namespace {

constexpr int kRight = 0, kLeft = 1, kDown = 2, kUp = 3;
constexpr int kDx[4] = {1, -1, 0, 0}, kDy[4] = {0, 0, 1, -1};
constexpr float kNever = 1e9f;
// Two 24-pixel sprites touch within 24 pixels of each other; a little more is kept as room.
constexpr float kTouch = 26;
// The movers' reach is the worst case, so a bit is still worth going for when a mover might just
// get there a few frames first.
constexpr float kGoalLead = -5;
// A bug going away is only shot at this close (pixels).
constexpr float kShotRange = 60;
// A wanderer picks its way at random, so ways that need more turns than this are left out.
constexpr int kWanderTurns = 1;

int Reverse(int d) { return d ^ 1; }
int Heading(float angle) {
    switch ((int(std::lround(angle / 90.0f)) % 4 + 4) % 4) {
        case 0: return kUp;
        case 1: return kRight;
        case 2: return kDown;
        default: return kLeft;
    }
}

struct TGrid {
    const TMaze& maze;
    const std::vector<char>& lanes;
    int cols, rows;
    explicit TGrid(const TMaze& m) : maze(m), lanes(MazeLanes(m)), cols(m.numCellsX), rows(m.numCellsY) {}
    bool Open(int i, int j) const { return i >= 0 && i < cols && j >= 0 && j < rows && lanes[size_t(j * cols + i)]; }
    int Next(int cell, int d) const {
        const int i = cell % cols + kDx[d], j = cell / cols + kDy[d];
        return Open(i, j) ? j * cols + i : -1;
    }
    float PegX(int cell) const { return maze.leftX + float(cell % cols * maze.cellSizeX); }
    float PegY(int cell) const { return maze.topY + float(cell / cols * maze.cellSizeY); }
    int NearestPeg(float x, float y) const {
        const int i = int(std::lround((x - maze.leftX) / float(maze.cellSizeX))), j = int(std::lround((y - maze.topY) / float(maze.cellSizeY)));
        return Open(i, j) ? j * cols + i : -1;
    }
    // The peg at or just ahead of (x, y) going d, and how far off it is.
    std::pair<int, float> PegAhead(float x, float y, int d) const {
        const float fi = (x - maze.leftX) / float(maze.cellSizeX), fj = (y - maze.topY) / float(maze.cellSizeY);
        int i = int(std::lround(fi)), j = int(std::lround(fj));
        if (d == kRight && float(i) < fi) ++i;
        if (d == kLeft && float(i) > fi) --i;
        if (d == kDown && float(j) < fj) ++j;
        if (d == kUp && float(j) > fj) --j;
        if (!Open(i, j)) return {-1, 0};
        return {j * cols + i, std::hypot(PegX(j * cols + i) - x, PegY(j * cols + i) - y)};
    }
};

// Where the cursor is after one frame with a direction held (-1 for none: it stops, having no
// inertia). Held across its lane, it keeps on the way it last went to the next peg and turns there.
struct TCursor {
    float x, y, dirX, dirY;
};
TCursor Step(const TGrid& g, TCursor c, int d, float speed) {
    if (d < 0) return c;
    const float offX = g.maze.GridOffsetX(c.x), offY = g.maze.GridOffsetY(c.y);
    const bool across = d < 2;
    if (across && offY != 0) {
        c.y += std::fabs(offY) <= speed ? offY : speed * c.dirY;
        return c;
    }
    if (!across && offX != 0) {
        c.x += std::fabs(offX) <= speed ? offX : speed * c.dirX;
        return c;
    }
    // Along its lane: on a peg only into an open cell.
    const float along = across ? offX : offY;
    if (along == 0) {
        const int cell = g.NearestPeg(c.x, c.y);
        if (cell < 0 || g.Next(cell, d) < 0) return c;
    }
    if (across) c.x += speed * float(kDx[d]), c.dirX = float(kDx[d]);
    else c.y += speed * float(kDy[d]), c.dirY = float(kDy[d]);
    return c;
}

int Direction(const TKeys& k) { return k.right ? kRight : k.left ? kLeft : k.down ? kDown : k.up ? kUp : -1; }

// A bug or loop as the walk sees it: the peg it comes to next and its heading there, when it gets
// there, its speed, and whether it hunts the cursor (turning only toward it, except at a wall).
struct TMover {
    int cell, heading;
    float delay, speed;
    bool seeks;
};

// For every peg, the first frame at which the mover could be within touching distance of it, kept
// if earlier than what `near` holds. A hunter counts as turning toward a cursor level with it either
// way, as the cursor may cross over before it turns.
void AddMoverReach(const TGrid& g, const TMover& m, float cursorX, float cursorY, std::vector<float>& near) {
    const float step = float(g.maze.cellSizeX) / m.speed, touch = kTouch / m.speed;
    const float level = 1.5f * float(g.maze.cellSizeX);
    auto toward = [&](int c, int side) {
        const float by = side == kRight ? cursorX - g.PegX(c) : side == kLeft ? g.PegX(c) - cursorX
                       : side == kDown  ? cursorY - g.PegY(c) : g.PegY(c) - cursorY;
        return !m.seeks || by > -level;
    };
    const int turns = m.seeks ? 0 : kWanderTurns;
    const auto at = [&](int c, int h, int k) { return size_t(((c * 4 + h) * (kWanderTurns + 1)) + k); };
    std::vector<float> seen(size_t(g.cols * g.rows) * 4 * (kWanderTurns + 1), kNever);
    struct TState {
        int cell, heading, turned;
    };
    std::queue<TState> open;
    auto reach = [&](const TState& from, int w, bool turn) {
        const int n = g.Next(from.cell, w), k = from.turned + (turn && turns > 0 ? 1 : 0);
        const float t = seen[at(from.cell, from.heading, from.turned)] + step;
        if (n < 0 || k > turns || seen[at(n, w, k)] <= t) return;
        seen[at(n, w, k)] = t;
        open.push({n, w, k});
    };
    seen[at(m.cell, m.heading, 0)] = m.delay;
    open.push({m.cell, m.heading, 0});
    while (!open.empty()) {
        const TState s = open.front();
        open.pop();
        const int c = s.cell, h = s.heading;
        near[size_t(c)] = std::min(near[size_t(c)], seen[at(c, h, s.turned)] - touch);
        const int sides[2] = {h < 2 ? kDown : kRight, h < 2 ? kUp : kLeft};
        const bool ahead = g.Next(c, h) >= 0;
        bool turned = false;
        for (int w : sides)
            if (g.Next(c, w) >= 0 && toward(c, w)) reach(s, w, ahead), turned = true;
        if (ahead) {
            reach(s, h, false);
        } else if (!turned) {
            for (int w : sides)
                if (g.Next(c, w) >= 0) reach(s, w, false), turned = true;
            if (!turned) reach(s, Reverse(h), false);
        }
    }
}

// When the first mover could touch the cursor at each peg.
std::vector<float> DangerTimes(const TLevel& level, const TGrid& g) {
    std::vector<float> near(size_t(g.cols * g.rows), kNever);
    const TSprite1& cursor = Hero(level);
    const TSpriteConfig& bug = *level.GetActorClass(1)->config->spriteConfig;
    const bool bugsSeek = bug.mazeBehavior == MAZE_BEHAVIOR_SEEK_PLAYER;
    const float bugSpeed = level.GetActorClass(1)->config->speedRange->GetMax();
    for (int n : {1, 2})
        for (const auto& a : Actors(level, n)) {
            const TSprite1& s = *a->sprite;
            const int d = Heading(s.angle);
            auto [ahead, off] = g.PegAhead(s.x, s.y, d);
            if (ahead < 0) continue;
            AddMoverReach(g, {ahead, d, off / s.speed, s.speed, n == 1 && bugsSeek}, cursor.x, cursor.y, near);
            // The peg it has just left, which it may still be touching.
            const int behind = g.Next(ahead, Reverse(d));
            if (behind >= 0 && float(g.maze.cellSizeX) - off < kTouch) near[size_t(behind)] = -kNever;
        }
    // A stunned bug's nap, counted from the frame it was first seen on its back.
    static std::map<const TSprite1*, int> stunnedAt;
    std::map<const TSprite1*, int> seen;
    const int now = GameMillisecs();
    for (const auto& a : Actors(level, 5)) {
        const TSprite1& s = *a->sprite;
        const auto before = stunnedAt.find(&s);
        const int since = before == stunnedAt.end() || before->second > now ? now : before->second;
        seen[&s] = since;
        const int cell = g.NearestPeg(s.x, s.y);
        if (cell < 0) continue;
        const float reboot = std::max(0.0f, float(a->config->timerMS - (now - since)) * 60.0f / 1000.0f);
        for (int d = 0; d < 4; ++d) AddMoverReach(g, {cell, d, reboot, bugSpeed, bugsSeek}, cursor.x, cursor.y, near);
    }
    stunnedAt = std::move(seen);
    return near;
}

// The way along an open lane from the cursor to the nearest bug in line with it, unless a loop
// (which swallows the pulse) or a wall comes first; -1 if none.
int BugInSight(const TLevel& level, const TGrid& g, float cursorX, float cursorY) {
    float nearest = kNever;
    int way = -1;
    for (int n : {1, 2})
        for (const auto& a : Actors(level, n)) {
            const float dx = a->sprite->x - cursorX, dy = a->sprite->y - cursorY;
            const bool across = std::fabs(dy) < 12 && g.maze.GridOffsetY(cursorY) == 0;
            const bool down = std::fabs(dx) < 12 && g.maze.GridOffsetX(cursorX) == 0;
            if (!across && !down) continue;
            const int d = across ? (dx > 0 ? kRight : kLeft) : (dy > 0 ? kDown : kUp);
            const float far = across ? std::fabs(dx) : std::fabs(dy);
            if (far >= nearest) continue;
            auto [cell, off] = g.PegAhead(cursorX, cursorY, d);
            for (float gone = off; cell >= 0 && gone + float(g.maze.cellSizeX) / 2 < far; gone += float(g.maze.cellSizeX))
                cell = g.Next(cell, d);
            if (cell < 0) continue;
            // The one pulse, and the wait after it, are kept for a bug that is close or coming.
            const bool coming = Heading(a->sprite->angle) == Reverse(d);
            nearest = far, way = n == 1 && (coming || far < kShotRange) ? d : -1;
        }
    return way;
}

}  // namespace

TKeys PlayFortran(const TLevel& level) {
    static TOwnKeys own;
    static int lastFireMs = -1000000;
    TKeys keys;
    const TGrid g(*level.config->maze);
    const std::vector<float> danger = DangerTimes(level, g);
    const TSprite1& hero = Hero(level);
    const float speed = level.player->config->speedRange->GetMax();
    // Where the keys on their way will have taken the cursor: the walk starts there, that much later.
    TCursor cursor{hero.x, hero.y, hero.lastDirX, hero.lastDirY};
    own.See(level, hero.x == hero.prevX && hero.y == hero.prevY);
    const std::deque<TKeys> pending = own.ToAct();
    for (const TKeys& k : pending) cursor = Step(g, cursor, Direction(k), speed);
    const float later = float(pending.size());

    // The cursor's walk, breadth first from the pegs either side of it: when it gets to each peg,
    // the direction it starts off in, and the smallest lead it keeps on the way.
    const size_t cells = size_t(g.cols * g.rows);
    std::vector<float> when(cells, kNever), lead(cells, -kNever);
    std::vector<int> first(cells, -1);
    std::vector<char> goal(cells, 0);
    // The punch card too once the bits are gone, as a bonus card left lying holds the level open.
    const bool bitsLeft = !Actors(level, 0).empty();
    for (int n : {0, 3, 4})
        for (const auto& a : Actors(level, n)) {
            if (n == 3 && bitsLeft) continue;
            const int cell = g.NearestPeg(a->sprite->x, a->sprite->y);
            if (cell >= 0) goal[size_t(cell)] = 1;
        }
    // A peg is only passed once the cursor is out of touch of it again.
    const float leave = kTouch / speed;
    std::vector<std::pair<float, int>> starts;
    for (int d = 0; d < 4; ++d) {
        auto [cell, off] = g.PegAhead(cursor.x, cursor.y, d);
        const float t = later + off / speed;
        if (cell < 0 || when[size_t(cell)] <= t) continue;
        // (On a peg, the way out is the walk's first step.)
        when[size_t(cell)] = t, first[size_t(cell)] = off > 0 ? d : -1;
        lead[size_t(cell)] = danger[size_t(cell)] - t - leave;
        starts.push_back({t, cell});
    }
    std::sort(starts.begin(), starts.end());
    std::queue<int> open;
    for (auto [t, cell] : starts) open.push(cell);
    const float step = float(g.maze.cellSizeX) / speed;
    int nearestGoal = -1, safest = -1;
    // The pegs it gets to first, by the way it sets off.
    std::array<int, 4> room = {0, 0, 0, 0};
    while (!open.empty()) {
        const int c = open.front();
        open.pop();
        if (lead[size_t(c)] > kGoalLead && goal[size_t(c)] && nearestGoal < 0) nearestGoal = c;
        if (lead[size_t(c)] > 0 && first[size_t(c)] >= 0) ++room[size_t(first[size_t(c)])];
        if (safest < 0 || lead[size_t(c)] > lead[size_t(safest)]) safest = c;
        for (int d = 0; d < 4; ++d) {
            const int n = g.Next(c, d);
            if (n < 0 || when[size_t(n)] <= when[size_t(c)] + step) continue;
            when[size_t(n)] = when[size_t(c)] + step, first[size_t(n)] = first[size_t(c)] >= 0 ? first[size_t(c)] : d;
            lead[size_t(n)] = std::min(lead[size_t(c)], danger[size_t(n)] - when[size_t(n)] - leave);
            open.push(n);
        }
    }
    // With no bit it can safely reach, it heads the way it holds most of the maze, or else the way
    // it keeps its lead longest.
    const int roomiest = int(std::max_element(room.begin(), room.end()) - room.begin());
    if (nearestGoal >= 0) PressMazeStep(keys, first[size_t(nearestGoal)]);
    else if (room[size_t(roomiest)] > 0) PressMazeStep(keys, roomiest);
    else if (safest >= 0) PressMazeStep(keys, first[size_t(safest)]);

    // A bug in sight along a lane is stunned whenever the pulse is free (none on screen and the
    // button rested since the last press): facing it costs a frame.
    const int now = GameMillisecs();
    if (now < lastFireMs) lastFireMs = -1000000;
    const bool rested = now - lastFireMs > level.player->config->buttonDelayMS + 20;
    if (rested && level.lBullets.Count() == 0) {
        const int sight = BugInSight(level, g, cursor.x, cursor.y);
        if (sight >= 0) PressMazeStep(keys, sight), keys.fire = true, lastFireMs = now;
    }
    // A direction sets the cursor going unless a memory plane stands in its way.
    const TCursor moved = Step(g, {hero.x, hero.y, hero.lastDirX, hero.lastDirY}, Direction(keys), speed);
    own.Press(keys, moved.x != hero.x || moved.y != hero.y);
    return keys;
}

}  // namespace players
