#pragma once
// A person's keys reach the game some time after the look that chose them (about a quarter of a
// second), and the person knows what they have just pressed and, from the way the hero answers, how
// late their presses land. A player keeps its recent answers, learns that lag from the hero's
// sideways pushes it sees, and judges the hero where the answers still on their way will take it.
#include <algorithm>
#include <deque>

#include "foundation/game_clock.hpp"
#include "minigame/config/player_config.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "players/minigame_players.hpp"

namespace players {

class TKeysInFlight {
public:
    // The longest lag looked for, and the one assumed until the hero's answers tell (a quarter of a
    // second at 60 Hz).
    static constexpr int kMaxLag = 24, kAssumedLag = 15;

    // Looks at the hero on the level's present frame: the push along x it was given since the last
    // look (-1, 0 or 1, seen from its motion); a new run (another level, or the clock gone back)
    // forgets everything.
    void Look(const TLevel& level, int pushX) {
        const int now = GameMillisecs();
        if (&level != seenLevel || now < seenMs) chosen.clear(), pushes.clear(), lag = kAssumedLag;
        seenLevel = &level, seenMs = now;
        if (!chosen.empty()) pushes.push_back(pushX);
        if (pushes.size() > kHistory) pushes.pop_front();
        EstimateLag();
    }
    // The answers still on their way, oldest first.
    std::deque<TKeys> InFlight() const {
        const size_t n = std::min(chosen.size(), size_t(lag));
        return std::deque<TKeys>(chosen.end() - long(n), chosen.end());
    }
    int Lag() const { return lag; }
    // The answer chosen on this frame, passed through.
    TKeys Sent(const TKeys& keys) {
        chosen.push_back(keys);
        if (chosen.size() > kHistory + kMaxLag + 1) chosen.pop_front();
        return keys;
    }

private:
    static constexpr size_t kHistory = 90;
    static int PushOf(const TKeys& k) { return (k.right ? 1 : 0) - (k.left ? 1 : 0); }
    // The lag that best matches the pushes seen with the answers chosen; kept unless another matches
    // clearly better, and only judged once the hero has been pushed both ways or stood.
    void EstimateLag() {
        if (pushes.size() < 30) return;
        auto misses = [&](int l) {
            int n = 0;
            // (a push seen on a look answers the choice sent l + 1 looks before it)
            const long offset = long(chosen.size()) - long(pushes.size()) - l;
            for (size_t i = 0; i < pushes.size(); ++i) {
                const long c = offset + long(i);
                if (c >= 0 && PushOf(chosen[size_t(c)]) != pushes[i]) ++n;
            }
            return n;
        };
        int best = lag, bestMisses = misses(lag);
        for (int l = 0; l <= kMaxLag; ++l)
            if (const int m = misses(l); m + 3 < bestMisses) best = l, bestMisses = m;
        lag = best;
    }
    std::deque<TKeys> chosen;
    std::deque<int> pushes;
    int lag = kAssumedLag;
    const TLevel* seenLevel = nullptr;
    int seenMs = 0;
};

// The push along x a hero steered by the arrows was given by its last frame, seen from its motion
// this frame and the last (its speed kept by the inertia, the acceleration added while an arrow is
// held).
inline int SeenPushX(const TSprite1& hero, const TPlayerConfig& config, float& lastSpeedX) {
    const float speedX = hero.x - hero.prevX, push = speedX - lastSpeedX * config.inertia;
    lastSpeedX = speedX;
    return push > config.acceleration / 2 ? 1 : push < -config.acceleration / 2 ? -1 : 0;
}

// Where such a hero stands once the answers in flight have reached it, and its speed then.
struct TRunOn {
    float x, speedX;
};
inline TRunOn RunOnX(const TSprite1& hero, const TPlayerConfig& config, const std::deque<TKeys>& inFlight) {
    const float max = config.speedRange->GetMax();
    TRunOn at{hero.x, hero.x - hero.prevX};
    for (const TKeys& k : inFlight) {
        at.speedX = at.speedX * config.inertia + (k.right ? config.acceleration : 0) - (k.left ? config.acceleration : 0);
        at.speedX = std::clamp(at.speedX, -max, max);
        at.x += at.speedX;
    }
    return at;
}

}  // namespace players
