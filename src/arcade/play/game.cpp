#include "arcade/play/game.hpp"

void TGame1::TickWhileLoading() { frame += 1; }
