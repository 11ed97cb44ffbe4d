#pragma once
// The hook that keeps the arcade floor moving while a minigame's files are read.

// What a minigame load needs of the arcade game: one frame of the floor (the frame counter, the
// cabinets and the floor drawn, ending the frame).
struct TLoadingFloor {
    virtual ~TLoadingFloor() = default;
    virtual void TickWhileLoading() = 0;
};

// One frame of the arcade floor during a minigame load; nothing without a game.
void TickArcadeWhileLoading(TLoadingFloor* game);
