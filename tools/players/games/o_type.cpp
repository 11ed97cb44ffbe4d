#include "players/games/player_kit.hpp"

namespace players {

namespace {

// The o's places: three along each of four lines (play pixels), and how near a letter's centre
// comes before it bumps the o.
constexpr float kPlaceX[3] = {81, 162, 243}, kLineY[4] = {168, 210, 252, 294};
constexpr float kReach = 30;
constexpr int kLookAhead = 150;  // frames

int LineOf(float y) {
    int best = 0;
    for (int i = 1; i < 4; ++i)
        if (std::fabs(kLineY[i] - y) < std::fabs(kLineY[best] - y)) best = i;
    return best;
}

// What is coming at each place: the letters along its line and the typebars about to strike it.
class TPage {
public:
    explicit TPage(const TLevel& level) {
        for (int c : {1, 4})  // letters, and asterisks (not to be bumped into blindly either)
            for (const auto& a : Actors(level, c))
                letters.push_back({a->sprite->x, a->sprite->speedX, LineOf(a->sprite->y + 12), c == 4});
        for (int c : {2, 3})  // the bar's foot is a shadow's height below its centre
            for (const auto& a : Actors(level, c)) bars.push_back({a->sprite->x, 0, LineOf(a->sprite->y + 24), false});
    }
    // True when nothing strikes place (col, line) at frame t from now.
    bool Free(int col, int line, int t) const {
        for (const auto& l : letters)
            if (l.line == line && !l.bonus && std::fabs(l.x + l.speed * float(t) - kPlaceX[col]) < kReach) return false;
        for (const auto& b : bars)
            if (b.line == line && std::fabs(b.x - kPlaceX[col]) < kReach && t < 60) return false;
        return true;
    }
    // Frames from t on that the place stays free, up to the look-ahead.
    int FreeFor(int col, int line, int t) const {
        int f = t;
        while (f < t + kLookAhead && Free(col, line, f)) ++f;
        return f - t;
    }
    bool BonusOn(int line) const {
        for (const auto& l : letters)
            if (l.bonus && l.line == line && l.x > kPlaceX[0]) return true;
        return false;
    }

private:
    struct TThing {
        float x, speed;
        int line;
        bool bonus;
    };
    std::vector<TThing> letters, bars;
};

}  // namespace

// O Type: of the places the o can hop to (two frames a hop, through places free as it passes), go
// to the one that stays free longest, preferring few hops, the middle of the line and a line with
// an asterisk coming. The hops chosen but yet to act (as late as the o's answers show the keys
// land) are still to come, so the plan starts from where they take the o, when they have. A hop is
// one press, so the arrows are let go the frame after one is chosen (the keys chosen, not those
// still to act: with no lag those are none).
TKeys PlayOType(const TLevel& level) {
    static TOwnKeys own;
    constexpr int kStep[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};  // right, left, down, up
    TKeys keys;
    const TSprite1& o = Hero(level);
    own.See(level, o.x == o.prevX && o.y == o.prevY);
    const TPage page(level);
    int col = 0;
    for (int i = 1; i < 3; ++i)
        if (std::fabs(kPlaceX[i] - o.x) < std::fabs(kPlaceX[col] - o.x)) col = i;
    int line = LineOf(o.y);
    for (const TKeys& k : own.ToAct()) {
        const int s = k.right ? 0 : k.left ? 1 : k.down ? 2 : k.up ? 3 : -1;
        if (s >= 0) col = std::clamp(col + kStep[s][0], 0, 2), line = std::clamp(line + kStep[s][1], 0, 3);
    }
    // Breadth first over the places: when each is reached and by which first hop.
    int arrive[3][4], first[3][4];
    for (auto& row : arrive) std::fill(std::begin(row), std::end(row), -1);
    arrive[col][line] = own.Lag(), first[col][line] = -1;
    std::vector<std::pair<int, int>> frontier{{col, line}};
    while (!frontier.empty()) {
        std::vector<std::pair<int, int>> next;
        for (auto [c, r] : frontier)
            for (int s = 0; s < 4; ++s) {
                const int nc = c + kStep[s][0], nr = r + kStep[s][1], t = arrive[c][r] + 2;
                if (nc < 0 || nc > 2 || nr < 0 || nr > 3 || arrive[nc][nr] >= 0) continue;
                if (!page.Free(nc, nr, t - 1) || !page.Free(nc, nr, t)) continue;
                arrive[nc][nr] = t, first[nc][nr] = first[c][r] < 0 ? s : first[c][r];
                next.push_back({nc, nr});
            }
        frontier = std::move(next);
    }
    int bestStep = -1;
    float best = -1e9f;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 4; ++r) {
            if (arrive[c][r] < 0) continue;
            float score = float(page.FreeFor(c, r, arrive[c][r])) - 2.0f * float(arrive[c][r]) - (c == 1 ? 0.0f : 4.0f);
            if (page.BonusOn(r)) score += 10;
            if (score > best) best = score, bestStep = first[c][r];
        }
    // (the frame after a press lets go, so the next press is a new one)
    if (const TKeys last = own.Last(); last.left || last.right || last.up || last.down) bestStep = -1;
    keys.right = bestStep == 0, keys.left = bestStep == 1, keys.down = bestStep == 2, keys.up = bestStep == 3;
    own.Press(keys, bestStep >= 0);
    return keys;
}

}  // namespace players
