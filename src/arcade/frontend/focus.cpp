// Every sound of the game pauses while its window is in the background, and with the pause screens
// and prompts of a game; the music fades back in when they resume.
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/profile.hpp"
#include "foundation/window.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/level.hpp"

namespace {

TLevel* CurrentLevelOf(TGame1* game) { return game && game->minigame ? game->minigame->currentLevel.get() : nullptr; }

}  // namespace

int TTop::PauseAllSounds(TGame1* game, int) {
    PauseMusic();
    if (!game) return 0;
    PauseAmbientSound();
    if (game->isBossArea && game->chanMumble) SndPauseChannel(game->chanMumble);
    if (TLevel* level = CurrentLevelOf(game)) level->PauseLoops();
    return 0;
}

int TTop::ResumeAllSounds(TGame1* game) {
    resumeMusicTimer->Stop();
    FadeMusicIn(1000);
    if (!game) return 0;
    if (!game->isBossArea) ResumeAmbientSound();
    else if (game->chanMumble) SndResumeChannel(game->chanMumble);
    if (TLevel* level = CurrentLevelOf(game)) level->ResumeLoops();
    return 0;
}

int TTop::HandleLostFocus(TGame1* game) {
    if (IsAppInBackground()) {
        // Every frame in the background starts the delay again, so it counts from the last one.
        isActiveWindow = 0;
        PauseAllSounds(game, 0);
        resumeMusicTimer->Start(profile && profile->isFullscreen == 1 ? 1000 : 200);
    } else if (isActiveWindow == 0 && !resumeMusicTimer->isOn()) {
        isActiveWindow = 1;
        ResumeAllSounds(game);
    }
    return 0;
}
