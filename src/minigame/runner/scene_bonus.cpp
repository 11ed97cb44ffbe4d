// The rewarding scenes: a completed bonus word, the boss game's all-perfect award, a found treasure,
// and the blinks of the bonus letters, the player and the treasure.
#include <string>

#include "arcade/frontend/top.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/runner/scene_drawing.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

namespace {

// A timer of the runner's context, started: the runner's cleanup drops it with the others.
std::shared_ptr<TTimer1> StartedMinigameTimer(int ms) {
    auto timer = CreateContextTimer("TMINIGAME", ms, 0, 1);
    timer->Start(0);
    return timer;
}

}  // namespace

int TMiniGame::SceneBonus() {
    SetColorWhite();
    if (top) top->UpdateMusicVolume(0.35f);
    const bool last = bonusSet == 2;
    int ms = 0;
    if (last) {
        MainSound(sndMinigameBonusSetLast, 0.45f, 0);
        ms = 4500;
    } else {
        MainSound(sndMinigameBonusSet, 0.45f, 0);
        ms = 2000 + 100 * bonusSet;
    }
    const std::string& word = bonusWords.at(size_t(bonusSet));
    const std::string award = std::to_string(bonusPoints.at(size_t(bonusSet))) + " PTS";
    auto timer = StartedMinigameTimer(ms);
    while (timer->isOn()) {
        RenderCabinetStart(1);
        currentLevel->RenderBackgrounds();
        GfxSetColor(255, 216, 0);
        fontArcade4xWide->Draw(word, 270, 90, 1, 1);
        SetColorWhite();
        if (last) {
            DrawScaled(imgMinigameTrophy, 9, 270, 200);
            SetCycleColor();
        } else {
            DrawScaled(imgCabinetCompleted, 6, 270, 200);
            SetFontColor();
        }
        fontArcade4xB->Draw(award, 270, 312, 1, 1);
        RenderCabinetEnd(1, 1);
    }
    if (top) top->UpdateMusicVolume(1);
    return 0;
}

int TMiniGame::SceneAllPerfect(int points) {
    MainSound(sndMinigameBonusSetLast, 0.45f, 0);
    const std::string award = std::to_string(points) + " PTS";
    auto timer = StartedMinigameTimer(4500);
    while (timer->isOn()) {
        RenderCabinetStart(1);
        currentLevel->RenderBackgrounds();
        GfxSetColor(255, 216, 0);
        fontArcade4xB->Draw(award, 270, 80, 1, 1);
        SetColorWhite();  // the trophy in its own colours
        DrawScaled(imgMinigameTrophy, 9, 270, 200);
        SetCycleColor();
        fontArcade2xB->Draw("ZORBLY PERFECT!!", 270, 310, 1, 1);
        RenderCabinetEnd(1, 1);
    }
    return 0;
}

int TMiniGame::SceneTreasure() {
    SetColorWhite();
    FlushAllInput();
    ConsumeFireHit();
    if (top) top->UpdateMusicVolume(0.25f);
    TChannelPtr channel = MainSound(sndMinigameTreasure, 0.75f, 0);
    auto timer = CreateRunningTimer(3800, 0, 1);
    PauseAllTimers();
    bool recorded = isSpecial != 0;  // the special minigame's treasure is not the player's to keep
    auto record = [&] {
        if (recorded) return;
        recorded = true;
        if (profile) profile->AddTreasure(minigameID, config->imgCollect);
    };
    while (timer->isOn()) {
        if (InputFireOrEscape()) {
            SndStopChannel(channel);
            break;
        }
        RenderCabinetStart(1);
        if (!isSpecial) currentLevel->RenderBackgrounds();
        GfxSetColor(255, 216, 0);
        fontArcade4xB->Draw("TREASURE", 270, 80, 1, 1);
        SetColorWhite();  // the treasure in its own colours
        DrawScaled(config->imgCollect, 18, 270, 200);
        SetFontColor();
        fontArcade2xB->Draw(config->winMessage1, 270, 310, 1, 1);
        RenderCabinetEnd(isBoss ? 0 : 1, 1);
        record();
    }
    // A scene skipped before its first frame still keeps the treasure found.
    record();
    ResumeAllTimers();
    if (top) top->UpdateMusicVolume(1);
    return 0;
}

namespace {

// Level frames without particles while the glass glows and the flag is set.
void BlinkFrames(TMiniGame& game, int ms, int32_t& flag) {
    auto timer = CreateStartedTimer(ms, 0, 1);
    game.monitor->glowTimer->Start(ms);
    flag = 1;
    while (timer->isOn()) {
        game.RenderSceneStart(0);
        game.RenderSceneEnd(1);
    }
    flag = 0;
}

// The player's sprite leaves the depth pass for the blink, so it is drawn (and blinks) on its layer.
void BlinkWithPlayerStill(TMiniGame& game, int ms, int32_t& flag) {
    const auto& sprite = game.currentLevel->player->sprite;
    const int32_t depthOrder = sprite->config->depthOrder;
    sprite->config->depthOrder = 0;
    BlinkFrames(game, ms, flag);
    sprite->config->depthOrder = depthOrder;
    if (!sprite->isJumping) sprite->Halt();
    ConsumeFireHit();
}

}  // namespace

int TMiniGame::SceneBlinkScores(int ms) {
    BlinkWithPlayerStill(*this, ms, monitor->doBlinkBonus);
    return 0;
}

int TMiniGame::SceneBlinkPlayer(int ms) {
    BlinkWithPlayerStill(*this, ms, doBlinkPlayer);
    return 0;
}

int TMiniGame::SceneBlinkTreasure() {
    currentLevel->doBlinkTreasure = 1;
    BlinkFrames(*this, 1500, doBlinkTreasure);
    currentLevel->doBlinkTreasure = 0;
    ConsumeFireHit();
    return 0;
}
