#pragma once
// The arcade floor's rule-based player: it reads the floor as the screen shows it and walks to the
// cabinet the game wants played: a free one while tokens are to spare, the virus's cabinet (the one
// the arrow points at) with the last token, the boss cabinet in the boss area. It presses fire there
// once the popup over the cabinet says fire plays it, walks off the end of a finished row, and closes
// the boxes that wait for fire. It never reserves a token.
#include "players/minigame_players.hpp"

struct TGame1;

class TFloorPlayer {
public:
    // delayMs: how late the keys reach the game; a press is not repeated before it could have landed.
    explicit TFloorPlayer(int delayMs) : delayMs(delayMs) {}
    // The keys for the next frame. pendingWalk is how far (pixels, right positive) the keys already
    // on their way to the game will still walk the hero: a player whose hands are late stops short.
    TKeys Keys(const TGame1& game, float pendingWalk, int nowMs);

private:
    int delayMs;
    int lastFireMs = -1000000;
};
