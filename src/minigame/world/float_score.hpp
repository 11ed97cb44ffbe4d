#pragma once
// A number drawn where points were earned; it stays put on the screen and goes after a short while.
#include <cstdint>
#include <memory>

#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"

constexpr int kFloatScoreMS = 750;

struct TFloatScore : TObject {
    float x = 0, y = 0;  // screen position in the play area (the camera was taken off at creation)
    int32_t value = 0;
    std::shared_ptr<TTimer1> deleteTimer = CreateContextTimer("TMINIGAME", kFloatScoreMS, 0, 1);
};
using TFloatScorePtr = std::shared_ptr<TFloatScore>;
