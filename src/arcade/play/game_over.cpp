// The end of a game on the front-end monitor: "THE END" after a victory, the results counted out,
// the final results held for the player, and the pause inside a running minigame.
#include <functional>
#include <string>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/number_text.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "minigame/monitor/monitor.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

namespace {

constexpr int kKeyP = 'P';
constexpr float kBonusVolume = 0.7f;

// Returns true when fire or Escape ended it.
bool SkipPressed() {
    if (!InputFireOrEscape()) return false;
    PlayMenuHitSound();
    return true;
}

void PlayBonusSound() { PlaySoundFX(sndMinigameBonus, kBonusVolume, 0, 1); }

void DrawTheEnd(float scale, int y) {
    GfxSetScale(scale, scale);
    fontArcade4x->Draw("THE END", 264, y, 1, 1);
    GfxSetScale(1, 1);
}

}  // namespace

// One timed step of the results: a monitor frame a frame until the time is up or fire or Escape.
// The drawing may end the step itself, and that frame is then not shown. True when skipped.
bool TGame1::RunResultsPhase(int ms, const std::function<bool(float)>& draw) {
    const auto timer = CreateRunningTimer(ms, 0, 1);
    while (timer->isOn()) {
        RenderSplashMonitorStart();
        if (draw(timer->Progress())) {
            ResetDrawStateFull();
            return false;
        }
        RenderSplashMonitorEnd();
        if (SkipPressed()) return true;
    }
    return false;
}

int TGame1::RenderSplashMonitorStart() {
    RenderSplashBackground(1.0f, 1, 1.0f);
    SetMonitorScreenViewport();
    return 0;
}

int TGame1::RenderSplashMonitorEnd() {
    RenderMonitorFrame();
    FlipFrame();
    ResetDrawStateFull();
    return 0;
}

int TGame1::SceneGameOver() {
    Trace("SceneGameOver");
    if (top) {
        top->lockMusicLoop = 0;
        top->PauseAmbientSound();
    }
    RenderGameOverResults("GAME RESULTS", 130);
    return 0;
}

int TGame1::SceneVictory() {
    Trace("SceneVictory");
    if (top) top->splashStars.Clear();
    FlushAllInput();
    const auto blinking = [](float) {
        if (GameMillisecs() % 500 < 250)
            SetColorWhite();
        else
            GfxSetColor(255, 240, 0);
        DrawTheEnd(1.5f, 200);
        return false;
    };
    const auto shrinking = [](float p) {
        GfxSetColor(255, 240, 0);
        DrawTheEnd(1.5f - 0.5f * p, 200);
        return false;
    };
    const auto rising = [](float p) {
        GfxSetColor(255, 240, 0);
        DrawTheEnd(1, int(200 - p * 140));
        return false;
    };
    // A skip in any of them goes straight on to the results.
    if (!RunResultsPhase(2500, blinking) && !RunResultsPhase(250, shrinking)) RunResultsPhase(500, rising);
    RenderGameOverResults("THE END", 130);
    return 0;
}

int TGame1::RenderGameOverResults(const std::string& title, int y) {
    Trace("RenderGameOverResults");
    const bool oneDollar = playMode == PLAYMODE_1DOLLAR;
    const float k = oneDollar ? 0.8f : 1;
    const int full = oneDollar ? 4 : 13;
    const auto ms = [k](int base) { return int(float(base) * k); };
    bool perfectSoundPlayed = false;
    const auto perfectSound = [&](float progress) {
        if (progress > 0.6f && numPerfectGames >= full && !perfectSoundPlayed) {
            perfectSoundPlayed = true;
            PlayBonusSound();
        }
    };
    RunResultsPhase(ms(800), [&](float) {
        RenderGameOverTitle(title, y);
        return false;
    });
    const int diagramMS = oneDollar ? 1000 : numPerfectGames > 0 ? 2500 : 2000;
    RunResultsPhase(diagramMS, [&](float p) {
        RenderGameOverTitle(title, y);
        if (RenderGameOverDiagram(y, p)) return true;
        perfectSound(p);
        return false;
    });
    if (oneDollar && numPerfectGames >= 4) score = AddSaturated(score, 5000);
    RunResultsPhase(ms(500), [&](float) {
        RenderGameOverTitle(title, y);
        RenderGameOverDiagram(y, 1);
        perfectSound(1);
        return false;
    });
    bool bonusSoundPlayed = false;
    RunResultsPhase(ms(1500), [&](float p) {
        RenderGameOverTitle(title, y);
        RenderGameOverDiagram(y, 1);
        RenderGameOverBonuses(y, p);
        if (p > 0.6f && numBonuses >= 17 && !bonusSoundPlayed) bonusSoundPlayed = true, PlayBonusSound();
        return false;
    });
    FlushAllInput();
    ConsumeFireHit();
    RunResultsPhase(ms(1000), [&](float) {
        RenderGameOverTitle(title, y);
        RenderGameOverDiagram(y, 1);
        RenderGameOverBonuses(y, 1);
        RenderGameOverScoreTitle(y, 0);
        return false;
    });
    if (score >= 100000) PlayBonusSound();
    RenderFinalResults(title, y);
    return 0;
}

int TGame1::RenderFinalResults(const std::string& title, int y) {
    Trace("RenderFinalResults");
    for (;;) {
        RenderSplashMonitorStart();
        RenderGameOverTitle(title, y);
        RenderGameOverDiagram(y, 1);
        RenderGameOverBonuses(y, 1);
        RenderGameOverScoreTitle(y, 1);
        RenderGameOverScore(y);
        RenderSplashMonitorEnd();
        if (SkipPressed()) return 0;
    }
}

int TGame1::RenderMinigamePause() {
    Trace("RenderMinigamePause");
    PauseAllTimers();
    if (top) top->PauseAllSounds(this, 0);
    TMiniGame& runner = *minigame;
    runner.shakeTimer->Stop();
    runner.monitor->clockFlareTimer->Stop();
    for (;;) {
        GfxClear();
        runner.Render(1);
        SetColorBlack();
        GfxSetAlpha(0.5f);
        GfxFillRect(130, 100, 540, 420);
        GfxSetAlpha(1);
        SetColorWhite();
        fontArcade4x->Draw("PAUSED", 400, 300, 1, 1);
        SysSleep(10);
        FlipFrame();
        if (InputFireOrEscape() || InputKeyHits(kKeyP) > 0) break;
    }
    FlushAllInput();
    ConsumeFireHit();
    ResumeAllTimers();
    if (top) top->ResumeAllSounds(this);
    return 0;
}
