#pragma once
// A person's keys reach the game some time after the look that chose them (about a quarter of a
// second), and the person knows what they have just pressed and, from the way the hero answers, how
// late their presses land. A player keeps its recent keys in one of these, learns that lag from what
// the hero visibly does, and judges the hero where the keys still on their way will take it.
#include <algorithm>
#include <deque>
#include <memory>

#include "foundation/frame.hpp"
#include "minigame/config/player_config.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "players/minigame_players.hpp"

namespace players {

// Where a hero steered along x by the arrows stands once some keys have reached it, and its speed then.
struct TRunOn {
    float x, speedX;
};

// A player keeps one in a function static, so it lives across the runs of a process: a new run
// (another level than the one last seen, even one made at the same address, or a gap in the frames)
// starts afresh, but for the lag when it is the next level of the same game. Each frame it is told
// what the hero shows, by one of the two ways of learning the lag, and then the keys chosen.
class TOwnKeys {
public:
    // The lag assumed until the hero's answers tell (a quarter of a second at 60 Hz), and the longest looked for.
    static constexpr int kReaction = 15, kLongest = 2 * kReaction;

    // Learning from a start: at the start of a frame, with whether the hero is at rest now. The lag
    // is the frames between a press that should set the hero at rest going and the hero moving,
    // timed only for a press after a while without one, so the move cannot come from an earlier press.
    void See(const TLevel& level, bool atRest) {
        Begin(level);
        // (A press that never moves the hero, held against a wall, teaches nothing.)
        if (age >= 0 && ++age > kLongest) age = -1;
        ++sinceMove;
        if (!atRest && wasAtRest && age > 0) lag = age - 1, age = -1;
        wasAtRest = atRest;
    }
    // Learning from pushes: at the start of a frame, with the push the hero was seen given since the
    // last (-1, 0 or 1 along the arrows' axis). The lag is the one that best matches the pushes seen
    // with the arrows pressed.
    void SeePush(const TLevel& level, int push) {
        Begin(level);
        if (!pressed.empty()) pushes.push_back(push);
        if (pushes.size() > kHistory) pushes.pop_front();
        MatchPushes();
    }
    // The same for a hero steered along x by the arrows, its push seen from its motion this frame and
    // the last (its speed kept by the inertia, the acceleration added while an arrow is held).
    void SeePushX(const TLevel& level, const TSprite1& hero, const TPlayerConfig& config) {
        const float speedX = hero.x - hero.prevX, push = speedX - lastSpeedX * config.inertia;
        SeePush(level, push > config.acceleration / 2 ? 1 : push < -config.acceleration / 2 ? -1 : 0);
        lastSpeedX = speedX;
    }

    // The keys pressed that have yet to act, the oldest first.
    std::deque<TKeys> ToAct() const { return {pressed.end() - std::min<long>(lag, long(pressed.size())), pressed.end()}; }
    // The keys chosen the frame before, acted on or not.
    TKeys Last() const { return pressed.empty() ? TKeys{} : pressed.back(); }
    int Lag() const { return lag; }
    // Where a hero steered along x by the arrows stands once the keys yet to act have reached it.
    TRunOn RunOnX(const TSprite1& hero, const TPlayerConfig& config) const {
        const float max = config.speedRange->GetMax();
        TRunOn at{hero.x, hero.x - hero.prevX};
        for (const TKeys& k : ToAct()) {
            at.speedX = std::clamp(at.speedX * config.inertia + config.acceleration * float(k.right - k.left), -max, max);
            at.x += at.speedX;
        }
        return at;
    }

    // The keys chosen this frame, passed through, and (for learning from a start) whether they should
    // set the hero at rest going.
    TKeys Press(const TKeys& keys, bool moves = false) {
        if (moves && wasAtRest && age < 0 && sinceMove > lag + 5) age = 0;
        if (moves) sinceMove = 0;
        pressed.push_back(keys);
        if (pressed.size() > kHistory + kLongest + 1) pressed.pop_front();
        return keys;
    }

private:
    // The looks the pushes are matched over.
    static constexpr size_t kHistory = 90;

    void Begin(const TLevel& level) {
        if (frameCount != lastFrame + 1 || seen.lock().get() != &level) {
            // The next level of the same game (or the level started again), the frames going on past
            // the scene between: the lag learned still holds, but the keys pressed before the scene
            // still land after it, so the first press after it is not timed (the hero answering
            // those keys is no measure of it).
            const bool sameGame = level.minigame && level.minigame == game && frameCount > lastFrame;
            const int known = lag;
            *this = {}, seen = level.weak_from_this(), game = level.minigame;
            if (sameGame) lag = known, sinceMove = 0;
        }
        lastFrame = frameCount;
    }
    // Keeps the lag unless another matches the pushes clearly better, judged once enough are seen.
    void MatchPushes() {
        if (pushes.size() < 30) return;
        auto misses = [&](int l) {
            int n = 0;
            // (a push seen on a look answers the keys pressed l + 1 looks before it)
            const long offset = long(pressed.size()) - long(pushes.size()) - l;
            for (size_t i = 0; i < pushes.size(); ++i) {
                const long c = offset + long(i);
                if (c >= 0 && pressed[size_t(c)].right - pressed[size_t(c)].left != pushes[i]) ++n;
            }
            return n;
        };
        int best = lag, bestMisses = misses(lag);
        for (int l = 0; l <= kLongest; ++l)
            if (const int m = misses(l); m + 3 < bestMisses) best = l, bestMisses = m;
        lag = best;
    }

    std::deque<TKeys> pressed;
    std::deque<int> pushes;
    std::weak_ptr<const TLevel> seen;
    const TMiniGame* game = nullptr;
    int lastFrame = -1, lag = kReaction, age = -1, sinceMove = kLongest;
    float lastSpeedX = 0;
    bool wasAtRest = false;
};

}  // namespace players
