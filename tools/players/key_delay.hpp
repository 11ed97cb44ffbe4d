#pragma once
// A person's reaction time: the keys a player chooses on a frame reach the game some frames later.
#include <deque>

#include "players/minigame_players.hpp"

class TKeyDelay {
public:
    // The delay in milliseconds, rounded to whole frames of the 60 Hz game.
    explicit TKeyDelay(int delayMs) : frames(size_t((delayMs * 60 + 500) / 1000)) {}
    // The keys chosen now go in; the keys chosen the delay ago come out (nothing held before that).
    TKeys Pass(const TKeys& chosen) {
        queue.push_back(chosen);
        if (queue.size() <= frames) return {};
        const TKeys out = queue.front();
        queue.pop_front();
        return out;
    }
    // The keys chosen that have not come out yet, oldest first: what the game is still to get.
    const std::deque<TKeys>& OnTheirWay() const { return queue; }

private:
    size_t frames;
    std::deque<TKeys> queue;
};
