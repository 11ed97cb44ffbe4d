/*
 * Spends a token at the selected cabinet, first releasing its reservation and one reserve if it
 * held one, then starts the insert animation, the coin sound and the entry into its minigame.
 */
#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/trace.hpp"

int TGame1::GetReserveToken() {
    selected->isReserved = 0;
    numReserves -= 1;
    reservedCabinet = nullptr;
    reserveTimer->Start(0);
    gettingToken = 1;
    return 0;
}

int TGame1::InsertToken() {
    Trace("INsertToken");
    numTokens -= 1;
    if (selected->isReserved) GetReserveToken();
    insertAnimTimer->Start(0);
    PlaySoundFX(sndArcadeInsertCoin, 1.0f, PlayerPan(), 1);
    playerX = selected->x + 12;
    isEnteringGame = 1;
    doLoadminigame = 1;
    isMoving = 0;
    return 0;
}
