#pragma once
// A two-frame flashing burst in one colour that lives a fixed time.
#include <cstdint>
#include <memory>

#include "foundation/color.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"
#include "platform/image.hpp"

struct TLevel;

constexpr int kExplosionMS = 300;

struct TExplosion1 : TObject {
    TLevel* level = nullptr;
    float x = 0, y = 0;  // centre in world coordinates
    TImagePtr img;       // two frames; none for a code that names no size
    std::shared_ptr<TTimer1> deleteTimer = CreateContextTimer("TMINIGAME", kExplosionMS, 0, 1);
    std::shared_ptr<TColor> col;

    void Cleanup();
    // A new life of ms, starting now.
    void SetDuration(int32_t ms);
    void Init();
    void Update();
    void Render();
};
using TExplosion1Ptr = std::shared_ptr<TExplosion1>;
