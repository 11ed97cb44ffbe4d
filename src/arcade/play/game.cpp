/*
 * Handles the floor's camera, score count-up, cabinet updates and stereo pan. AddScore only sets a
 * target and a step size. UpdateScore, run once per frame, then moves the shown score toward that
 * target with the count sound playing. The pan of a sound is the floor position relative to the
 * fixed camera.
 */
#include "arcade/play/game.hpp"

#include <cmath>

#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/number_text.hpp"
#include "platform/random.hpp"
#include "platform/sound.hpp"

namespace {
constexpr float kCameraX = 400;  // the floor camera never moves
constexpr float kPanWidth = 600;
}  // namespace

int TGame1::StartClock() {
    clock = std::make_shared<TClock>();
    clock->Init(playMode);
    return 0;
}

int TGame1::ResetIdleTimers() {
    preAgeTimer->Stop();
    ageTimer->Stop();
    standTimer->Start(0);
    if (!wasGhost && !isBossArea && numTokens != 0) preAgeTimer->Start(0);
    return 0;
}

int TGame1::AddScore(int points) {
    targetScore = AddSaturated(score, points);
    // Example: 5000 points give 50, which is not over 100, so the step is 100. 25000 points give
    // 250, so the step is 25000/1000*10 = 250.
    scoreInc = points / 100 > 100 ? points / 1000 * 10 : 100;
    return 0;
}

int TGame1::UpdateScore() {
    if (score == targetScore) return 0;
    const int step = scoreInc + RandInt(0, 9);
    // The last step stops exactly on the target instead of overshooting it.
    if (targetScore - score < step)
        score = targetScore;
    else
        score += step;
    SndSetPan(scoreCountChannel, -0.7f);
    ResumeChannelFX(scoreCountChannel, 0.4f);
    // The count sound is panned to the left and paused once the target is reached.
    if (score == targetScore) SndPauseChannel(scoreCountChannel);
    return 0;
}

int TGame1::UpdateCamera() {
    cameraX = kCameraX;
    return 0;
}

int TGame1::UpdateCabinets() {
    if (!currentRow || !currentRow->cabinets) return 0;
    for (const auto& c : currentRow->cabinets->ToVector()) c->Update(frame, currentRow->numCabinetsCompleted);
    return 0;
}

float TGame1::PlayerPan() { return PositionPan(playerX); }

// Example: x 700 with the camera at 400 gives (700-400)/600 = 0.5.
float TGame1::PositionPan(float x) { return (x - std::trunc(cameraX)) / kPanWidth; }
