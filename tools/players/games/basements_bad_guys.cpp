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

// The floor as the player reads it from the walls layer: the open cells and the stone, one flag per
// art pixel (3 play pixels).
struct TDungeon {
    std::vector<char> open, stone;
    bool Stone(float x, float y) const {
        const int i = int(x / 3), j = int(y / 3);
        return i < 0 || j < 0 || i >= 180 || j >= 140 || stone[size_t(j * 180 + i)];
    }
    // Whether an arrow flies from one point to the other without breaking on the stone.
    bool InSight(float x0, float y0, float x1, float y1) const {
        const int steps = int(std::hypot(x1 - x0, y1 - y0) / 3);
        for (int k = 1; k < steps; ++k)
            if (Stone(x0 + (x1 - x0) * float(k) / float(steps), y0 + (y1 - y0) * float(k) / float(steps))) return false;
        return true;
    }
};

const TDungeon& Dungeon(const TImagePtr& walls) {
    static TDungeon dungeon;
    static const void* seen = nullptr;
    if (seen == walls.get()) return dungeon;
    seen = walls.get();
    dungeon.stone.assign(size_t(180 * 140), 0);
    auto pixels = ImgLock(walls, 0);
    for (int y = 0; y < 140; ++y)
        for (int x = 0; x < 180; ++x) dungeon.stone[size_t(y * 180 + x)] = (ImgReadPixel(pixels, x, y) >> 24) != 0;
    ImgUnlock(walls, 0);
    dungeon.open.assign(size_t(kCols * kRows), 1);
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i)
            for (int y = 5 * j - 2; y < 5 * j + 7; ++y)
                for (int x = 5 * i - 2; x < 5 * i + 7; ++x)
                    if (x < 0 || y < 0 || x >= 180 || y >= 140 || dungeon.stone[size_t(y * 180 + x)]) dungeon.open[size_t(j * kCols + i)] = 0;
    return dungeon;
}

// The keys that point from (x, y) toward (tx, ty), each axis with a dead zone.
void Toward(TKeys& keys, float x, float y, float tx, float ty, float deadZone) {
    keys.left = tx < x - deadZone, keys.right = tx > x + deadZone;
    keys.up = ty < y - deadZone, keys.down = ty > y + deadZone;
}

// Where a ghoul or an arrow will be after `frames` more, as it moves now.
struct TThreat {
    const TSprite1* sprite;
    bool ghoul;
    float X(float frames) const { return sprite->x + sprite->speedX * frames; }
    float Y(float frames) const { return sprite->y + sprite->speedY * frames; }
};

// The swipe starts just outside the hero (36 pixels from his centre), flies 2.5 pixels a frame for
// 10 frames and meets what comes within 26 pixels of its centre; what comes within kWatch is
// faced, what comes out of a lair within kEmerging of its centre is backed away from.
constexpr float kSwipeStart = 36, kSwipeSpeed = 2.5f, kSwipeFrames = 10, kSwipeHit = 26, kWatch = 110, kEmerging = 40;
// An arrow loosed from nearer than this reaches him before a swing pressed on seeing it.
constexpr float kArcherReach = 150;

// The eight-way heading from (x, y) toward (tx, ty), with a dead zone.
std::pair<int, int> Heading(float x, float y, float tx, float ty) {
    return {tx > x + 12 ? 1 : tx < x - 12 ? -1 : 0, ty > y + 12 ? 1 : ty < y - 12 ? -1 : 0};
}

}  // namespace

// Basement's Bad Guys: walk the shortest open way to a cell beside the nearest lair, turn to it and
// swing until it crumbles. The hero is judged where the keys already pressed will take him, and the
// ghouls and arrows where their motion takes them by the time a key pressed now acts: one that will
// be within the swipe's reach then is struck, one closing in is waited for, facing it (the swipe
// flies the way he last walked, so he turns with a tap), and one still inside the stone, where the
// swipe would break, or still coming out of a lair, is backed away from. He smashes a lair from a
// place no archer near by has in sight, where one can be found.
TKeys PlayBasementsBadGuys(const TLevel& level) {
    static TOwnKeys own;
    static int faceX = 0, faceY = -1, lastFrame = -1;  // the way the last arrows pressed turn him
    if (frameCount != lastFrame + 1) faceX = 0, faceY = -1;  // a new run: he starts facing up
    lastFrame = frameCount;
    TKeys keys;
    const TSprite1& hero = Hero(level);
    own.See(level, hero.x == hero.prevX && hero.y == hero.prevY);
    const auto pending = own.ToAct();
    float hx = hero.x, hy = hero.y, vx = hero.speedX, vy = hero.speedY;
    Glide(*level.player->config, pending, hx, hy, vx, vy);
    const float lag = float(pending.size());
    const auto walls = level.Background(1);
    const TDungeon& dungeon = Dungeon(walls->image);
    const std::vector<char>& clear = dungeon.open;
    // Turns him toward (tx, ty) if he is not facing it yet (the swipe flies the way he last walked).
    auto face = [&](float tx, float ty, bool swing) {
        const auto [dx, dy] = Heading(hx, hy, tx, ty);
        if ((dx || dy) && (dx != faceX || dy != faceY)) keys.right = dx > 0, keys.left = dx < 0, keys.down = dy > 0, keys.up = dy < 0;
        keys.fire = swing;
    };
    auto finish = [&]() {
        if (keys.left || keys.right || keys.up || keys.down) faceX = keys.right - keys.left, faceY = keys.down - keys.up;
        own.Press(keys, keys.left || keys.right || keys.up || keys.down);
        return keys;
    };
    auto awayFrom = [&](float tx, float ty) {
        keys.left = tx > hx + 4, keys.right = tx < hx - 4, keys.up = ty > hy + 4, keys.down = ty < hy - 4;
        return finish();
    };
    const auto lairs = Actors(level, 0);
    auto nearLair = [&](float x, float y) {
        return std::any_of(lairs.begin(), lairs.end(), [&](const auto& l) { return std::hypot(l->sprite->x - x, l->sprite->y - y) < kEmerging; });
    };
    // The nearest threat by where it will be when a key pressed now acts.
    std::vector<TThreat> threats;
    for (int c : {1, 3})
        for (const auto& a : Actors(level, c)) threats.push_back({a->sprite.get(), c == 1});
    const TThreat* nearest = nullptr;
    float nearestDistance = kWatch;
    for (const TThreat& t : threats) {
        const float d = std::hypot(t.X(lag) - hx, t.Y(lag) - hy);
        if (d < nearestDistance) nearestDistance = d, nearest = &t;
    }
    if (nearest) {
        const float tx = nearest->X(lag + 4), ty = nearest->Y(lag + 4);
        // One still coming out of a lair would be shielded by it.
        if (nearest->ghoul && nearLair(nearest->X(lag), nearest->Y(lag)) && nearestDistance < 80) return awayFrom(tx, ty);
        const auto [dx, dy] = Heading(hx, hy, tx, ty);
        const float norm = dx && dy ? float(M_SQRT1_2) : 1.0f;
        // The swipe's flight, frame by frame until it meets the threat or breaks on the stone.
        bool meets = false, swipeClear = true;
        for (float f = 0; f <= kSwipeFrames && swipeClear && !meets; ++f) {
            const float r = kSwipeStart + kSwipeSpeed * f, sx = hx + float(dx) * norm * r, sy = hy + float(dy) * norm * r;
            for (float cx : {-13.0f, 13.0f})
                for (float cy : {-13.0f, 13.0f}) swipeClear = swipeClear && !dungeon.Stone(sx + cx, sy + cy);
            meets = swipeClear && std::hypot(nearest->X(lag + f) - sx, nearest->Y(lag + f) - sy) < kSwipeHit;
        }
        // Inside the stone, where the swipe would break: back away from it.
        if (!swipeClear && nearestDistance < 70) return awayFrom(tx, ty);
        if (swipeClear) {
            face(tx, ty, meets);
            return finish();
        }
    }
    if (lairs.empty()) return finish();
    const auto archers = Actors(level, 2);
    // A place an archer shoots at from near by is no place to stand and swing.
    auto underFire = [&](float x, float y) {
        return std::any_of(archers.begin(), archers.end(), [&](const auto& a) {
            return std::hypot(a->sprite->x - x, a->sprite->y - y) < kArcherReach && dungeon.InSight(a->sprite->x, a->sprite->y, x, y);
        });
    };
    std::vector<char> open = clear;
    // A target and its surroundings block the way; the cells just beyond it are where to strike from.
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
    std::vector<char> safeGoal = goal;
    bool anySafe = false;
    for (size_t k = 0; k < goal.size(); ++k)
        if (goal[k] && underFire(CellCentre(int(k) % kCols), CellCentre(int(k) / kCols))) safeGoal[k] = 0;
        else if (goal[k] && open[k]) anySafe = true;
    if (anySafe) goal = safeGoal;
    for (const auto& lair : lairs) {
        const TSprite1& s = *lair->sprite;
        if (std::hypot(s.x - hx, s.y - hy) < 58 && (!anySafe || !underFire(hx, hy))) {
            face(s.x, s.y, true);
            return finish();
        }
    }
    // Breadth first from the hero's cell to the nearest goal cell; step toward the first cell on it.
    const int start = CellOf(hy, kRows) * kCols + CellOf(hx, kCols);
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
    if (found < 0) return finish();
    int step = found;
    while (from[size_t(step)] != start && step != start) step = from[size_t(step)];
    Toward(keys, hx, hy, CellCentre(step % kCols), CellCentre(step / kCols), 2);
    return finish();
}

}  // namespace players
