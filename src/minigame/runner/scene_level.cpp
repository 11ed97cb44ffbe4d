// The scenes of a minigame's ordinary course: the new level with its message or zoom, get-ready,
// the level reset, and the end texts of a cleared minigame.
#include <string>

#include "arcade/frontend/top.hpp"
#include "core/shared_media.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "minigame/config/checksum.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/explosion.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/graphics_state.hpp"

// The level just built is opened here. A restart shows only get-ready. Otherwise the world's
// timers are paused but the monitor's are resumed, so the clock keeps running. The first level
// plays the treasure scene (special minigame) or the zoom-in, level 3 plays the virus taunt, and
// every other level shows "LEVEL n" for 1.2 s; for example index 1 shows LEVEL 2.
int TMiniGame::SceneNewLevel(int restart) {
    currentLevel->player->InitSpeed();
    if (restart) {
        SceneGetReady(restart, 1200);
        return 0;
    }
    // The clock keeps running through the level's opening.
    PauseAllTimers();
    monitor->ResumeTimers();
    if (currentLevelIndex == 0) {
        if (isSpecial) {
            currentLevel->PauseLoops();
            SceneTreasure();
            // The treasure scene ends by restoring the music volume, so the music is paused only
            // after it returns.
            if (top) top->PauseMusic();
            SceneGetReady(0, 1200);
            currentLevel->ResumeLoops();
        } else {
            SceneTransitionIn();
        }
    } else if (currentLevelIndex == 3) {
        SceneVirusTaunt();
    } else {
        MainSound(sndMinigameLevelUp, 0.7f, 0);
        SceneMessage(1200, "LEVEL " + std::to_string(currentLevelIndex + 1), "", 0);
    }
    ResumeAllTimers();
    return 0;
}

int TMiniGame::SceneMessage(int ms, const std::string& line1, const std::string& line2, int) {
    auto timer = CreateRunningTimer(ms, 0, 1);
    while (timer->isOn()) {
        RenderSceneStart(1);
        RenderMessageText(line1, line2, 0);
        RenderSceneEnd(1);
    }
    return 0;
}

// This does nothing once the game is lost. The shake timer is resumed after the general pause, so
// a shake started by a lost life plays out during the message. The text shrinks to 0.95 for 200 ms
// of every 400 ms.
int TMiniGame::SceneGetReady(int, int ms) {
    if (doLoseGame) return 0;
    currentLevel->PauseLoops();  // they resume with the level's next update
    PauseAllTimers();
    shakeTimer->Resume();
    monitor->ResumeTimers();
    monitor->glowTimer->Start(ms);
    auto timer = CreateRunningTimer(ms, 0, 1);
    while (timer->isOn()) {
        RenderSceneStart(1);
        if (timer->ElapsedMS() % 400 < 200) GfxSetScale(0.95f, 0.95f);
        RenderMessageText("GET READY!", "", 0);
        RenderSceneEnd(1);
    }
    ResumeAllTimers();
    return 0;
}

// A 380 ms explosion of size 16 plays at the player's position inside a 400 ms scene. The level's
// loops are paused, so only the explosions, stepped here by hand, move.
int TMiniGame::SceneResetLevel() {
    auto timer = CreateRunningTimer(400, 0, 1);
    const auto& sprite = currentLevel->player->sprite;
    auto explosion = currentLevel->NewExplosion(EFFECT_EXPLODE16, sprite->x, sprite->y, nullptr, 0);
    if (explosion) explosion->SetDuration(380);
    currentLevel->PauseLoops();
    while (timer->isOn()) {
        currentLevel->UpdateExplosions();
        RenderSceneStart(1);
        RenderSceneEnd(1);
    }
    return 0;
}

int TMiniGame::SceneTransitionIn() {
    isTransition = 1;
    auto timer = CreateRunningTimer(750, 0, 1);
    while (timer->isOn()) {
        RenderSceneStart(1);
        RenderSceneEnd(0);
        // Progress is reversed, so the zoom runs from 1 down to 0 as it comes in; isTransition is
        // set only while the frames are drawn.
        RenderTransition(1 - timer->Progress(), 1);
        FlipFrame();
    }
    isTransition = 0;
    SceneGetReady(0, 1200);
    ConsumeFireHit();
    return 0;
}

// The end text is held for one second. The zoom of the last bonus letter finishes and the checksum
// is computed inside that second, then the 750 ms zoom-out runs.
int TMiniGame::SceneTransitionOut() {
    auto hold = CreateStartedTimer(1000, 0, 1);
    RenderEndText(1);
    // The last bonus letter finishes its zoom first.
    while (monitor->addBonusTimer->isOn()) RenderEndText(1);
    checksum = ComputeMinigameChecksum(minigameID);
    while (hold->isOn()) RenderEndText(1);
    isTransition = 1;
    auto zoom = CreateStartedTimer(750, 0, 1);
    while (zoom->isOn()) {
        RenderEndText(0);
        RenderTransition(zoom->Progress(), 0);
        FlipFrame();
    }
    isTransition = 0;
    ConsumeFireHit();
    return 0;
}

// The hold lasts 1200 ms, or, for a perfect game, 1800 ms in a virus game. A multiplier of 2 or 3
// overrides this with 1500 or 2000 ms, since it is checked after the virus case.
int TMiniGame::SceneGameCleared() {
    int ms = 1200;
    if (isPerfect) {
        ApplyPerfect();
        if (isVirus) ms = 1800;
        if (multiplier == 2) ms = 1500;
        if (multiplier == 3) ms = 2000;
    } else {
        MainSound(sndMinigameGameComplete, 0.25f, 0);
    }
    // The bonus-letter zoom is stopped here rather than waited for, unlike in SceneTransitionOut.
    monitor->addBonusTimer->Stop();
    RenderEndText(1);
    checksum = ComputeMinigameChecksum(minigameID);
    auto timer = CreateRunningTimer(ms, 0, 1);
    while (timer->isOn()) RenderEndText(1);
    return 0;
}
