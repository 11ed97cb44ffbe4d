#include "arcade/play/game.hpp"

void TGame1::TickWhileLoading() { frame += 1; }

int TGame1::RenderShufflingGames(int count) {
    if (count != 0) loaderStep += 1;
    return 0;
}
