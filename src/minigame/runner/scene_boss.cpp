// The end of a won boss game: the final bonuses counted up, and the victory cutscene with the
// boss's thanks and its tune.
#include <functional>
#include <string>

#include "core/countdown_clock.hpp"
#include "core/loader.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "minigame/runner/boss_thanks.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/runner/scene_drawing.hpp"
#include "minigame/world/level.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"

// The layout shifts up in mystery mode to fit its extra line. Each part appears by setting a flag
// that every later frame draws. A press skips the rest: each remaining phase shows one frame, and
// the totals jump to their final values.
int TMiniGame::SceneFinalBonuses() {
    const bool mystery = playMode == PLAYMODE_MYSTERY;
    const int titleY = mystery ? 50 : 60;
    const int baseY = mystery ? 86 : 130;
    const int victoryY = baseY + (mystery ? 160 : 180);
    const int lives = numLives;
    InputClearKeys();
    ConsumeFireHit();

    // What has appeared so far; every frame draws all of it.
    bool lifeBonus = false, victoryBonus = false, mysteryMix = false;
    int total = 0, markers = 0;
    bool skipped = false;
    auto frame = [&](bool blinkTitle, int blinkMS) {
        RenderCabinetStart(1);
        currentLevel->AnimateBackgrounds();
        currentLevel->RenderBackgrounds();
        SetYellowColor();
        // The title turns white for the first 200 ms of every 400 ms while blinkTitle is set.
        if (blinkTitle && blinkMS % 400 < 200) SetColorWhite();
        fontArcade4xB->Draw("YOU WIN", 265, titleY, 1, 1);
        if (lifeBonus) {
            SetYellowColor();
            fontArcade2xB->Draw("LIFE BONUS", 270, baseY + 10, 1, 1);
        }
        if (markers > 0) {
            SetColorWhite();
            fontArcade4xB->Draw(std::to_string(total), 270, baseY + 45, 1, 1);
            // Markers are centred on the full lives count, 60 apart, so they do not shift while
            // counting. For example, 3 lives start at 210, giving markers at 210, 270 and 330.
            const int left = int(270 - float(lives - 1) / 2 * 60);
            for (int j = 0; j < markers; ++j) DrawScaled(imgCommonLifeMarker, 3, float(left + 60 * j), float(baseY + 100), 0);
        }
        if (victoryBonus) {
            SetYellowColor();
            fontArcade2xB->Draw("VICTORY BONUS", 270, victoryY, 1, 1);
            SetColorWhite();
            fontArcade4xB->Draw("5000", 270, victoryY + 35, 1, 1);
        }
        if (mysteryMix) {
            SetYellowColor();
            fontArcade2xB->Draw("MYSTERY MIX", 270, victoryY + 80, 1, 1);
            SetCycleColor();
            fontArcade4xB->Draw("5000", 270, victoryY + 115, 1, 1);
        }
        SetColorWhite();
        RenderCabinetEnd(0, 1);
    };
    auto pressed = [&] {
        if (!InputFireOrEscape()) return false;
        PlayMenuHitSound();
        skipped = true;
        return true;
    };
    // A phase that may be cut short; once skipped, every later one shows a single frame.
    auto phase = [&](const std::shared_ptr<TTimer1>& timer, bool blinkTitle) {
        if (skipped) {
            frame(blinkTitle, 0);
            return;
        }
        while (timer->isOn()) {
            if (pressed()) return;
            frame(blinkTitle, timer->ElapsedMS());
        }
    };

    // The title blinks for 1.3 s, then the life bonus label shows for 1 s. Each life then adds
    // 1000 over 400 ms, followed by the victory bonus and, in mystery mode, the mystery mix.
    phase(CreateRunningTimer(1300, 0, 1), true);
    lifeBonus = true;
    phase(CreateRunningTimer(1000, 0, 1), false);
    for (int j = 0; j < lives && !skipped; ++j) {
        total += 1000;
        markers = j + 1;
        PlayMenuHitSound();
        phase(CreateStartedTimer(400, 0, 1), false);
    }
    // These are set after the loop, so a skip in the middle of the count still shows the full
    // total and every marker.
    total = lives * 1000;
    markers = lives;
    if (!skipped) SysSleep(500);
    PlayMenuMoveSound();
    victoryBonus = true;
    phase(CreateStartedTimer(1000, 0, 1), false);
    if (mystery) {
        MainSound(sndMinigameBonus, 0.7f, 0);
        mysteryMix = true;
        phase(CreateStartedTimer(1000, 0, 1), false);
    }
    // The final picture always stands for its time.
    auto hold = CreateStartedTimer(700, 0, 1);
    while (hold->isOn()) frame(false, 0);
    return 0;
}

// The scene runs in order: 2 s of shaking static, the leader's intro, two pairs of typed thanks
// lines, one "rad" frame, the tune over the scene picture, a fade to black and 0.5 s of empty
// screen.
int TMiniGame::SceneBossCutscene() {
    monitor->hasStats = 0;
    MainSound(sndMinigameEpilogue, 0.7f, 0);
    ResumeChannelFX(whiteNoiseChannel, 0.5f);
    auto frame = [this](const std::function<void()>& draw) {
        RenderCabinetStart(0);
        draw();
        RenderCabinetEnd(0, 1);
    };

    auto noise = CreateStartedTimer(2000, 0, 1);
    for (int n = 1; noise->isOn(); ++n) {
        // The screen shakes by a random -2..2 on each frame; shakeX is zeroed after the static.
        monitor->shakeX = RandInt(-2, 2);
        frame([n] { DrawStatic(n); });
    }
    SndPauseChannel(whiteNoiseChannel);
    monitor->shakeX = 0;

    // The file names use bossNum + 1; for example, bossNum 0 loads leader1.png and scene1.png.
    const std::string number = std::to_string(bossNum + 1);
    TImagePtr leader = loader->LoadAnimImage1("victory/leader" + number + ".png", 19, 20, 0, 2, 0);
    TImagePtr picture = loader->LoadAnimImage1("victory/scene" + number + ".png", 50, 40, 0, 2, 0);
    // The leader alternates between its two frames every 250 ms.
    auto drawLeader = [&] { DrawScaledCentred(leader, 9, 270, 170, GameMillisecs() % 500 < 250 ? 1 : 0); };

    auto intro = CreateRunningTimer(1500, 0, 1);
    while (intro->isOn()) frame(drawLeader);

    // This indexes the thanks tables through at(), which throws when bossNum is past their end.
    const size_t v = size_t(bossNum);
    auto skip = [] { return InputFireOrEscape() && Throttle("SKIP", 500); };
    // Two lines typed one after the other; a press completes them.
    auto typeLines = [&](const std::string& first, const std::string& second, int ms) {
        SndResumeChannel(typewriterChannel);
        // This is a two-step timer: step 0 types the first line and step 1 the second. For
        // example, at 3000 ms each line takes 1500 ms.
        auto typing = CreateRunningTimer(ms, 0, 2);
        while (typing->isOn()) {
            if (skip()) {
                PlayMenuMoveSound();
                break;
            }
            const int step = typing->Steps();
            const float part = typing->StepProgress();
            frame([&] {
                drawLeader();
                fontArcade2xB->Draw(first, 270, 290, 1, step == 0 ? part : 1);
                if (step >= 1) RenderTextContinue(second, 270, 320, part);
            });
        }
        SndPauseChannel(typewriterChannel);
        // After typing, both lines stay complete with no time limit until a skip press.
        while (!skip()) {
            frame([&] {
                drawLeader();
                fontArcade2xB->Draw(first, 270, 290, 1, 1);
                RenderTextContinue(second, 270, 320, 1);
            });
        }
    };
    SndSetVolume(typewriterChannel, 0.15f);
    typeLines(bossThanksLine1.at(v), bossThanksLine2.at(v), 3000);
    typeLines(bossThanksLine3.at(v), bossThanksLine4.at(v), 2500);

    MainSound(sndMinigameBonus, 0.7f, 0);
    // The "rad" picture is drawn as a single frame and then held through the one-second sleep.
    frame([&] {
        drawLeader();
        DrawScaled(imgCommonLifeMarker, 9, 270, 170, 0);
        fontArcade2xB->Draw("ZORBLY RAD!", 270, 290, 1, 1);
    });

    TSoundPtr tune = loader->LoadSound1("ending/victory/tune" + number, 0);
    SysSleep(1000);
    TChannelPtr channel = MainSound(tune, 0.7f, 0);
    // Without an audio device nothing plays the tune out: it then lasts its own length.
    const int tuneMS = tune && tune->pcm.rate > 0 ? int(1000 * tune->pcm.Frames() / size_t(tune->pcm.rate)) + 1 : 1;
    auto tuneLength = CreateRunningTimer(tuneMS, 0, 1);
    SysSleep(1500);
    FlushAllInput();
    auto drawPicture = [&] { DrawScaledCentred(picture, 9, 270, 220, GameMillisecs() % 600 < 300 ? 1 : 0); };
    // The loop ends when the channel stops or the tune's length passes. A press stops the tune and
    // returns at once, skipping the fade.
    while (SndChannelPlaying(channel) && tuneLength->isOn()) {
        if (InputFireOrEscape()) {
            PlayMenuHitSound();
            SndStopChannel(channel);
            return 0;
        }
        frame(drawPicture);
    }

    auto fade = CreateRunningTimer(1200, 0, 8);
    while (fade->isOn()) {
        frame([&] {
            drawPicture();
            GfxSetColor(0, 0, 0);
            // Black grows by 0.12 alpha per step of the eight-step timer.
            GfxSetAlpha(0.12f * float(fade->Steps()));
            GfxFillRect(0, 0, 540, 420);
            GfxSetAlpha(1);
            SetColorWhite();
        });
    }
    auto empty = CreateRunningTimer(500, 0, 1);
    while (empty->isOn()) frame([] {});
    return 0;
}
