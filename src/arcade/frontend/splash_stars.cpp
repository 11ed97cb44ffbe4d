/*
 * Moves and draws the front-end star field kept in top->splashStars. SpawnSplashStars adds a batch
 * of nine stars. UpdateSplashStars adds a batch whenever splashStarTimer triggers and restarts
 * that timer for 150 ms, then updates, renders and removes the stars in one pass.
 * PrefillSplashStars builds a field without drawing it. A star's position comes only from its
 * angle and radius around the point (270, 210).
 */
#include "arcade/frontend/splash_stars.hpp"

#include <cmath>

#include "arcade/frontend/top.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/deck.hpp"
#include "foundation/geometry.hpp"
#include "foundation/window.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

constexpr int kStarsPerSpawn = 9;
constexpr float kRemoveRadius = 500;

}  // namespace

int TSplashStar::Update() {
    // Each update turns the star 0.3 degrees and grows the radius by 0.15 plus 1.4%, so stars
    // speed up outwards: at rad 20 the step is 0.43, and at rad 400 it is 5.75.
    angle += 0.3f;
    rad = rad + 0.15f + rad * 0.014f;
    x = 270 + MathSinDeg(angle) * rad;
    y = 210 - MathCosDeg(angle) * rad;
    return 0;
}

int TSplashStar::Render(float scale, int asBall) {
    if (isHidden == 1) return 0;
    // Channels pass 255 far out; the colour call clamps them.
    const int b = int(std::floor(rad + 32));
    if (color == 0) GfxSetColor(b / 16, b / 16, b);
    else if (color == 1) GfxSetColor(b, b / 16, b / 16);
    else GfxSetColor(b / 16, int(float(b) * 0.75f), b / 16);
    if (asBall == 1) {
        // At rad 22 and scale 1 the ball is scaled by 1/120, while the pixel is scaled by 1.
        const float s = rad / 22 * scale / 120;
        GfxSetScale(s, s);
        GfxDrawImage(imgIntroBall, std::floor(x), std::floor(y), 0);
    } else {
        const float s = rad / 22 * scale;
        GfxSetScale(s, s);
        GfxDrawImage(imgCommonPixel, std::floor(x / 2) * 2, std::floor(y / 2) * 2, 0);
    }
    GfxSetScale(1, 1);
    SetColorWhite();
    return 0;
}

void UpdateSplashStars(int setOrigin, float starScale, int asBalls) {
    if (!IsAppInBackground()) {
        if (top->splashStarTimer->isTriggered()) {
            SpawnSplashStars(asBalls);
            top->splashStarTimer->Start(150);
        }
        // Shifts the field's centre onto the monitor; the origin goes back to 0,0 after the pass,
        // and also when nothing moved.
        if (setOrigin == 1) GfxSetOrigin(130, 100);
        top->splashStars.ForEach([&](const std::shared_ptr<TSplashStar>& star) {
            star->Update();
            star->Render(starScale, asBalls);
            // A star past radius 500 leaves the list in the same pass that drew it.
            if (star->rad > kRemoveRadius) top->splashStars.Remove(star);
        });
    }
    GfxSetOrigin(0, 0);
}

void SpawnSplashStars(int noSprites) {
    for (int i = 0; i < kStarsPerSpawn; ++i) {
        auto star = std::make_shared<TSplashStar>();
        star->rad = 20;
        star->speedMult = 1;
        // The angle is a multiple of 20 from 0 to 340, one of 18 directions.
        star->angle = float(20 * RandFromDeck("STAR_ANGLE", 0, 17));
        star->color = RandInt(0, 2);
        // One draw in 80 makes a sprite, and only when noSprites is 0.
        if (RandFromDeck("STAR", 1, 80) == 1 && noSprites == 0) {
            star->isSprite = 1;
            star->spriteFrame = RandInt(0, 7);
        }
        top->splashStars.AddLast(star);
    }
}

void PrefillSplashStars() {
    // 32 batches, each followed by ten updates of every star, so the oldest stars have taken 320
    // steps; none are removed, even past radius 500.
    for (int i = 0; i < 32; ++i) {
        SpawnSplashStars(1);
        for (int n = 0; n < 10; ++n) top->splashStars.ForEach([](const std::shared_ptr<TSplashStar>& star) { star->Update(); });
    }
}

void ShowAllSplashStars() {
    top->splashStars.ForEach([](const std::shared_ptr<TSplashStar>& star) { star->isHidden = 0; });
}
