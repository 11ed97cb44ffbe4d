// The arcade game's own frame loop, by gameState, from the first floor frame to the end of the game.
#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "arcade/scoreboard/score_submission.hpp"
#include "foundation/crash_screen.hpp"
#include "foundation/game_input.hpp"
#include "foundation/screenshot.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/display.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/screen_grab.hpp"
#include "platform/sound.hpp"

namespace {

// Every way back to the main menu from the arcade restarts this same menu track.
void BackToMenuMusic() {
    top->NewTrack("tovrin_intro.ogg", 0);
    top->StartMusic();
}

}  // namespace

int TGame1::MainLoop() {
    Trace("game loop");
    // InitArcade sets isInitialized as its last step, so it must run before this loop.
    if (!isInitialized) FatalError("TGame.MainLoop() without being initialized first");
    for (;;) {
        // The clock is advanced on every pass except in the boss area, where lives are counted
        // instead of time.
        if (!isBossArea) UpdateClock();
        top->HandleLostFocus(this);
        top->UpdateMusic();
        switch (gameState) {
            case GAMESTATE_FLOOR:
                Update();
                // Render(1) presents the floor frame before Escape is checked, so the prompt
                // appears over a current frame.
                Render(1);
                if (InputKeyHits(vk::ESCAPE) && AskToLeaveFloor()) return 0;
                break;
            case GAMESTATE_MINIGAME:
                // -1 means the player confirmed leaving from inside the minigame; any other result
                // keeps the loop going.
                if (LoopMinigame() == -1) {
                    BackToMenuMusic();
                    gameState = GAMESTATE_MAIN_MENU;
                    return 0;
                }
                break;
            // Both end states run EndGame once and leave the loop; EndGame picks the next
            // gameState.
            case GAMESTATE_GAME_LOST:
            case GAMESTATE_GAME_WON:
                EndGame();
                return 0;
            // Any other state does nothing here, so the loop goes round again until one of the
            // states above is set.
            default:
                break;
        }
    }
}

bool TGame1::AskToLeaveFloor() {
    Trace("mainloop.escape");
    // Sounds are resumed whatever the answer. On a yes the mumble channel is stopped instead of
    // resumed.
    top->PauseAllSounds(this, 0);
    if (chanMumble) SndPauseChannel(chanMumble);
    if (AskYesNo("RETURN TO MAIN MENU") == 1) {
        // Leaving this way keeps no result and counts no attempt.
        gameState = GAMESTATE_MAIN_MENU;
        top->ResumeAllSounds(this);
        if (chanMumble) SndStopChannel(chanMumble);
        BackToMenuMusic();
        return true;
    }
    if (chanMumble) SndResumeChannel(chanMumble);
    top->ResumeAllSounds(this);
    return false;
}

int TGame1::EndGame() {
    FlushAllInput();
    // On a loss, perfectHistory is replaced by one "1" per game won; for example, 5 wins gives
    // five "1" entries, and any "0" or multiplier entries are dropped.
    if (gameState == GAMESTATE_GAME_LOST) perfectHistory.assign(size_t(numGamesWon), "1");
    // One-dollar play always gets the game-over scene, won or lost. Otherwise a win gets the
    // victory scene and a loss goes straight to the final results.
    if (playMode == PLAYMODE_1DOLLAR) {
        BackToMenuMusic();
        SceneGameOver();
    } else if (gameState == GAMESTATE_GAME_WON) {
        BackToMenuMusic();
        SceneVictory();
    } else {
        RenderFinalResults("GAME OVER", 130);
        BackToMenuMusic();
    }
    OfferScoreSubmission(*this);
    UpdateLocalStats();
    // The state is left alone if score submission moved it to the scoreboard; otherwise the game
    // returns to the splash.
    if (gameState != GAMESTATE_SCOREBOARD) gameState = GAMESTATE_SPLASH;
    return 0;
}

int TGame1::Screenshot() {
    // The flag is raised only around this one render and flip, before the 800×600 frame is
    // grabbed.
    isScreenshot = 1;
    Render(1);
    GfxFlip(1);
    isScreenshot = 0;
    SaveScreenshot(ImgGrabPixmap(0, 0, 800, 600), "arcade");
    return 0;
}
