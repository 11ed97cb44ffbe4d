#pragma once
// One game of the arcade, from the chosen arcade to its end. Only what a minigame runner and the
// front end's sound handling read of it so far: the play mode, the bonus letters collected, the
// floor's frame counter, the boss area with its crowd murmur and the minigame being played.
#include <memory>

#include "core/countdown_clock.hpp"
#include "core/loading_tick.hpp"
#include "foundation/object.hpp"
#include "platform/sound.hpp"

struct TMiniGame;

struct TGame1 : TObject, TLoadingFloor {
    int playMode = PLAYMODE_ARCADE;
    int numBonuses = 0;  // bonus letters summed over the minigames played
    int frame = 0;       // floor frames
    int isBossArea = 0;
    std::shared_ptr<TClock> clock = std::make_shared<TClock>();
    std::shared_ptr<TMiniGame> minigame;  // the cabinet being played; null on the floor
    TChannelPtr chanMumble;               // the boss area's crowd murmur, or null

    // One floor frame while a minigame loads.
    void TickWhileLoading() override;
};
