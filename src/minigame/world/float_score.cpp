#include "minigame/world/float_score.hpp"

#include <cmath>
#include <string>

#include "core/shared_media.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/number_text.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/level.hpp"
#include "platform/graphics_state.hpp"

// While the runner blinks the scores, they are off for the first half of every period.
constexpr int kScoreBlinkMS = 400;

void TLevel::NewFloatScore(float x, float y, int32_t value) {
    auto score = std::make_shared<TFloatScore>();
    score->x = x - cameraX;
    score->y = y - cameraY;
    score->value = value;
    score->deleteTimer->Start(0);
    lFloatScores.AddLast(score);
}

void TLevel::RenderFloatScores() {
    if (minigame && minigame->doBlinkScores == 1 && GameMillisecs() % kScoreBlinkMS < kScoreBlinkMS / 2) return;
    auto walk = lFloatScores.Enumerate();
    while (auto score = walk.NextOf<TFloatScore>()) {
        // A score whose time ran out is drawn once more in the frame that removes it.
        if (score->deleteTimer->isTriggered()) lFloatScores.Remove(score);
        if (config && config->floatTextColor) config->floatTextColor->Set(1.0f);
        GfxSetScale(1, 1);
        if (fontBonusDigits)
            fontBonusDigits->Draw(std::to_string(score->value), TruncateToInt(std::floor(score->x)),
                                  TruncateToInt(std::floor(score->y)), 1, 1.0f);
        GfxSetScale(1, 1);
        GfxSetColor(255, 255, 255);
    }
}
