// Walking off the end of a finished row: on to the next row, or the time bonus and the boss area.
#include <functional>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/game_input.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"

namespace {

// Awarded in one-dollar play only when time is left at the finish line.
constexpr int kFinishLinePoints = 4000;

// Floor frames drawn for ms of game time, each one after the step.
void FramesFor(int ms, const std::function<void()>& step) {
    // The step runs until the timer goes off, so at least one frame is drawn even for a very short
    // time.
    auto timer = CreateRunningTimer(ms, 0, 1);
    while (timer->isOn()) step();
}

}  // namespace

int TGame1::AdvanceRow() {
    Trace("game.AdvanceRow");
    // Any unspent tokens are lost. newRowTransition stays 1 through the whole scene so the HUD
    // shows no arrow and no lives.
    virusTrail.Clear();
    numTokens = 0;  // tokens not spent are lost
    newRowTransition = 1;
    const int secondsLeft = clock->numSecsLeft;
    // One-dollar play ends right here: time left earns the finish-line points and the time bonus,
    // a clock at zero plays the zilch sound, and the game is marked won.
    if (playMode == PLAYMODE_1DOLLAR) {
        isBossArea = 1;
        clock->clockTimer->Stop();
        if (secondsLeft > 0) {
            score = AddSaturated(score, kFinishLinePoints);
            SceneFinishLine("4000 PTS", 0);
        }
        AddScore(secondsLeft * GetTimeBonus());
        if (secondsLeft <= 0) PlaySoundFX(sndArcadeZilch, 0.8f, 0, 1.0f);
        SceneTimeBonus();
        gameState = GAMESTATE_GAME_WON;
        isWon = 1;
        skipRender = 1;
    } else if (rowIndex == 2) {
        AddScore(secondsLeft * GetTimeBonus());
        if (secondsLeft <= 0) PlaySoundFX(sndArcadeZilch, 0.8f, 0, 1.0f);
        EnterBossArea();
    } else {
        // Otherwise the next row is made current before its scene plays.
        SetRow(rowIndex + 1);
        SceneRowChange();
    }
    newRowTransition = 0;
    ResetIdleTimers();
    FlushAllInput();
    return 0;
}

// The scene runs in order: a 50 ms settle, 1000 ms of counted frames, the token flare until it
// triggers, the four tokens returned, the shake until it stops, and 500 ms more.
int TGame1::SceneRowChange() {
    // The clock runs on through the whole scene.
    auto drawn = [this] {
        UpdateClock();
        Render(1);
    };
    // Same as drawn, but also advances the frame counter.
    auto drawnCounted = [this, &drawn] {
        drawn();
        frame += 1;
    };
    PlaySoundFX(sndArcadeBillFeed, 1.0f, 0, 1.0f);
    FramesFor(50, drawn);
    FramesFor(1000, drawnCounted);
    tokenFlareTimer->Start(0);
    for (bool flared = false; !flared;) {
        drawnCounted();
        flared = tokenFlareTimer->isTriggered();
    }
    PlaySoundFX(sndArcadeTokensReturn, 0.67f, 0, 1.0f);
    // The tokens are refilled only after the flare, during which RenderTokens draws every slot
    // spent.
    numTokens = 4;
    tokenShakeTimer->Start(0);
    while (tokenShakeTimer->isOn()) drawnCounted();
    FramesFor(500, drawnCounted);
    return 0;
}

int TGame1::SceneTimeBonus() {
    auto drawn = [this] {
        frame += 1;
        Render(1);
    };
    if (playMode != PLAYMODE_1DOLLAR) {
        top->PauseAmbientSound();
        top->FadeMusic(1000);
    }
    FramesFor(600, drawn);
    // Frames are drawn while UpdateScore brings score up to targetScore.
    while (score != targetScore) {
        UpdateScore();
        drawn();
    }
    FramesFor(200, drawn);
    // A fire press left over from before is consumed, so only a new press ends the scene.
    ConsumeFireHit();
    while (!InputFireHit()) drawn();
    return 0;
}

int TGame1::EnterBossArea() {
    numTokens = 0;
    isBossArea = 1;
    // The boss area starts with 3 lives and a stopped clock; the time bonus scene plays before the
    // hero is placed at x 55.
    numLives = 3;
    clock->clockTimer->Stop();  // the boss is played for lives, not time
    top->FadeMusic(1200);
    top->PauseAmbientSound();
    SceneTimeBonus();
    playerX = 55;
    reserveCabinet = boss;
    top->NewTrack("ormund_boss_area.ogg", 0);
    top->StartMusic();
    // The channel is kept so the leave prompt can pause, resume or stop the mumble.
    chanMumble = PlaySoundFX(sndCrowdMumble, 0.32f, 0, 1.0f);
    return 0;
}
