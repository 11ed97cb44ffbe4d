/*
 * Passes one loading frame to the arcade floor, when there is one.
 */
#include "core/loading_tick.hpp"

void TickArcadeWhileLoading(TLoadingFloor* game) {
    if (game) game->TickWhileLoading();
}
