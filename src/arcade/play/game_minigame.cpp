// The arcade game while a cabinet's minigame runs, and what it takes back when the minigame ends.
#include <cstdlib>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/profile.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_input.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/input.hpp"

namespace {
// Used to place the escaping virus from the right edge of the screen.
constexpr int kScreenWidth = 800;

// The player is asked with every sound paused; true to leave for the main menu.
bool AskReturnToMenu(TGame1* game) {
    top->PauseAllSounds(game, 0);
    const bool leave = AskYesNo("RETURN TO MAIN MENU") == 1;
    top->ResumeAllSounds(game);
    return leave;
}

}  // namespace

// Runs one minigame frame per call from MainLoop. It returns -1 only when the player confirms
// leaving, and 0 otherwise.
int TGame1::LoopMinigame() {
    Trace("game.LoopMinigame");
    // Clearing this stops the token insert animation in RenderTokens once a minigame is under way.
    isEnteringGame = 0;
    TMiniGame& runner = *minigame;
    runner.Update();
    runner.Render(1);
    top->HandleLostFocus(this);
    // gameState is set to lost before GetResults, so the result records a negative level number
    // instead of seconds. Outside the boss the clock is also zeroed.
    if (runner.doLoseGame) {
        runner.doLoseGame = 0;
        // A goal reached in the frame that lost the game does not also finish the level: the game
        // was lost, once, and its losing scene has played.
        runner.doAdvanceLevel = 0;
        score = AddSaturated(score, runner.score);
        gameState = GAMESTATE_GAME_LOST;
        outOfTime = 1;
        gameResults.AddLast(GetResults());
        if (!runner.isBoss) clock->numSecsLeft = 0;
    }
    TMonitor& monitor = *runner.monitor;
    // Each first-time help screen opens on the frame its monitor timer triggers, and only while
    // the profile flag for it is still set.
    if (profile->isFirstMistake && monitor.clockFlareTimer->isTriggered()) {
        runner.shakeTimer->Stop();
        RenderHelpFirstMistake();
    }
    if (profile->isFirstBonus && monitor.addBonusTimer->isTriggered()) RenderHelpFirstBonus();
    if (profile->isFirstCounter && monitor.counterFlashTimer->isTriggered()) RenderHelpFirstCounter();
    // Outside the boss, a clock at zero puts the monitor on its last life.
    if (!runner.isBoss && clock->numSecsLeft <= 0) monitor.isLastLife = 1;
    if (InputKeyHits(vk::ESCAPE)) {
        Trace("LoopMinigame.escape");
        if (AskReturnToMenu(this)) return -1;
    }
    // The level advances before the flag is cleared, and only when the flag is exactly 1.
    if (runner.doAdvanceLevel == 1) {
        runner.AdvanceLevel();
        runner.doAdvanceLevel = 0;
    }
    // A won minigame returns without FlipFrame, since ExitMinigame hands the next frame to the
    // floor.
    if (runner.isWon) {
        ExitMinigame();
        return 0;
    }
    // The pause screen runs its own loop until it is dismissed; the frame is flipped after it.
    if (InputPause()) RenderMinigamePause();
    FlipFrame();
    return 0;
}

int TGame1::ExitMinigame() {
    Trace("ExitMinigame");
    // The shared copy keeps the runner alive after minigame is set to null below.
    const std::shared_ptr<TMiniGame> runner = minigame;
    TCabinet& cabinet = *selected;
    gameState = GAMESTATE_FLOOR;
    top->AmbientSoundVolume(1.0f);
    numGamesWon += 1;
    // In one-dollar play the lives left in the minigame carry back to the game.
    if (playMode == PLAYMODE_1DOLLAR) numLives = runner->numLives;
    if (runner->isPerfect) numPerfectGames += 1;
    score = AddSaturated(score, runner->score);
    numCabinetsCompleted += 1;
    cabinet.isCompleted = 1;
    currentRow->numCabinetsCompleted += 1;
    // The award image is kept only when treasure was found and the cabinet has one.
    if (runner->foundTreasure && cabinet.imgAward) {
        ImgSetHandle(cabinet.imgAward, 0, 0);
        awards.AddLast(cabinet.imgAward);
    }
    if (cabinet.hasVirus) {
        Trace("ExitMinigame selected.hasVirus = True");
        cabinet.hasVirus = 0;
        if (!cabinet.isBoss) {
            // The virus escapes from the cabinet; the hero follows once it has gone.
            const bool heroFarRight = int(400 + playerX - cameraX) > 650;
            flyingVirusX = float(kScreenWidth - (heroFarRight ? 50 : 120));
            virusTrailTimer->Start(0);
            currentRow->isCompleted = 1;
            currentRow->ClearViruses();
            hidePellox = 1;
            preEmergeTimer->Start(800);
        }
    } else {
        hidePellox = 0;
        warpIsStarted = 0;
        emergeTimer->Start(500);
        WarpPixelSplash();
    }
    // Beating the boss wins the game and adds 1000 per life left plus 5000, with another 5000 in
    // mystery mode. For example, 2 lives give 7000, or 12000 in mystery mode.
    if (cabinet.isBoss) {
        gameState = GAMESTATE_GAME_WON;
        isWon = 1;
        finalLives = runner->numLives;
        score = AddSaturated(AddSaturated(score, TruncateToInt(double(finalLives) * 1000)), 5000);
        if (playMode == PLAYMODE_MYSTERY) score = AddSaturated(score, 5000);
    }
    // On a win, gameState is no longer lost here, so GetResults records seconds instead of a level
    // number.
    gameResults.AddLast(GetResults());
    numSetBonuses = runner->setBonuses;
    bonusSet = runner->bonusSet;
    SetBonusGoal();
    numBonuses += runner->numBonuses;
    numMistakes += runner->numMistakes;
    // "0" is stored for any mistake; otherwise the multiplier, or "1" without one.
    perfectHistory.push_back(runner->numMistakes > 0    ? "0"
                             : runner->multiplier > 1 ? std::to_string(runner->multiplier)
                                                      : "1");
    // The characters stay put while the hero's last token waits for the virus.
    currentRow->ShuffleViruses(numTokens == 1 && numReserves == 0 ? 0 : 1, 0);
    runner->Cleanup();
    minigame = nullptr;
    ResetIdleTimers();
    // The hero faces left when right of centre with tokens left, and right otherwise.
    playerDir = playerX > 400 && numTokens > 0 ? -1.0f : 1.0f;
    isGhost = 0;
    // Spending the last token on row 2 completes the arcade. The final door opens except in
    // one-dollar play.
    if (rowIndex == 2 && numTokens == 0) {
        currentRow->isCompleted = 1;
        allRowsCompleted = 1;
        playerDir = 1;
        if (playMode != PLAYMODE_1DOLLAR) finalDoorIsOpen = 1;
    }
    return 0;
}

std::shared_ptr<TGameResult> TGame1::GetResults() {
    Trace("GetResults");
    auto result = std::make_shared<TGameResult>();
    const TMiniGame& runner = *minigame;
    result->minigameID = runner.minigameID;
    // A loss stores −(level index + 1): level 2 gives −3. Otherwise it stores the seconds used
    // plus 5 per multiplier step; for example, start 100, left 70 and multiplier 2 give 30 + 10 =
    // 40.
    result->numSecs = gameState == GAMESTATE_GAME_LOST ? -(runner.currentLevelIndex + 1)
                                                       : std::abs(clock->numSecsLeft - runner.startSecs) + 5 * runner.multiplier;
    result->numMistakes = runner.numMistakes;
    result->numBonuses = runner.numBonuses;
    // The score text gets an "x" suffix only for multipliers above 1, as in "1200x2".
    result->score = std::to_string(runner.score) + (runner.multiplier > 1 ? "x" + std::to_string(runner.multiplier) : "");
    result->checksum = runner.checksum;
    return result;
}

int TGame1::SetBonusGoal() {
    // The goal is the letter count of the current bonus set; bonusSet must index bonusLetters.
    currentBonusGoal = int(bonusLetters[size_t(bonusSet)].size());
    return 0;
}

int TGame1::UpdateClock() {
    clock->Update();
    return 0;
}
