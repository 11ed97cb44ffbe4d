#pragma once
// The floor's small effects: the coloured particles of the warp into and out of a cabinet, the stray
// pixels of the head-up display and the trail the escaping video virus leaves.
#include <memory>

#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"

// One warp particle; y is an offset from the particles' baseline.
struct TWarpPixel : TObject {
    float x = 0;
    float y = 0;
    float speedX = 0, speedY = 0;  // pixels per frame
    int color = 0;                 // 0 red, 1 green, 2 blue
    std::shared_ptr<TTimer1> fadeTimer = CreateRunningTimer(400, 0, 1);  // its life
    float gravity = 0;
    float rotSpeed = 0;  // degrees per frame
    float rotation = 0;

    virtual ~TWarpPixel() = default;
    virtual int Update();
    // A square in its own colour that shrinks as it speeds and fades over its life.
    virtual int Render();
};

struct THudPixel : TObject {
    int x = 0, y = 0;
};

struct TVirusTrail : TObject {
    float x = 0, y = 0;
    std::shared_ptr<TTimer1> deleteTimer = CreateRunningTimer(500, 0, 1);

    virtual ~TVirusTrail() = default;
    // A green square fading over the piece's life.
    virtual int Render();
};
