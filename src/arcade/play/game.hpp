#pragma once
// One game of the arcade, from the chosen arcade to its end. Only what a minigame runner reads of it
// so far: the play mode, the bonus letters collected and the floor's frame counter.
#include <memory>

#include "core/countdown_clock.hpp"
#include "core/loading_tick.hpp"
#include "foundation/object.hpp"

struct TGame1 : TObject, TLoadingFloor {
    int playMode = PLAYMODE_ARCADE;
    int numBonuses = 0;  // bonus letters summed over the minigames played
    int frame = 0;       // floor frames
    std::shared_ptr<TClock> clock = std::make_shared<TClock>();

    // One floor frame while a minigame loads.
    void TickWhileLoading() override;
};
