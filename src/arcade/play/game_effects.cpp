/*
 * Scatters small decorative pixels on the floor screen. InitHudPixels replaces hudPixels with a
 * fresh random set around the corners and edges, and RenderHudPixels only draws that list in dim
 * blue. SpawnWarpPixel adds a pixel near the selected cabinet's place on screen to warpPixels.
 * UpdateWarpPixels adds eight at a time while the warp timer runs, and WarpPixelSplash adds forty
 * falling ones at once. Each frame UpdateWarpPixels moves every pixel and drops it once its fade
 * timer triggers.
 */
#include <cmath>

#include "arcade/play/game.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

void AddHudPixel(TList<THudPixel>& pixels, int x, int y) {
    auto pixel = std::make_shared<THudPixel>();
    pixel->x = x;
    pixel->y = y;
    pixels.AddLast(pixel);
}

}  // namespace

// One to two pixels near each corner, none or one along the top and bottom edges.
int TGame1::InitHudPixels() {
    hudPixels.Clear();
    for (int corner = 1; corner <= 4; ++corner) {
        for (int n = RandInt(1, 2); n > 0; --n) {
            // x is one of 27, 42, 57 or 72 and y one of 30, 45, 60 or 75. Odd corners mirror x to
            // 800 - x and corners 3 and 4 mirror y to 601 - y, so corner 3 with x 42 and y 30
            // lands at 758, 571.
            int x = RandInt(1, 4) * 15 + 12;
            int y = RandInt(1, 4) * 15 + 15;
            if (corner >= 3) y = 601 - y;
            if (corner % 2 == 1) x = 800 - x;
            AddHudPixel(hudPixels, x, y);
        }
    }
    for (int edgeY : {10, 596})
        for (int n = RandInt(0, 1); n > 0; --n) AddHudPixel(hudPixels, RandInt(1, 30) * 20 + 100, edgeY);
    return 0;
}

int TGame1::RenderHudPixels() {
    for (const auto& pixel : hudPixels.ToVector()) {
        GfxSetColor(30, 30, 90);
        GfxDrawImage(imgArcadeHudPixel, float(pixel->x), float(pixel->y - 3), 0);
    }
    SetColorWhite();
    return 0;
}

std::shared_ptr<TWarpPixel> TGame1::SpawnWarpPixel(float speedScale, float gravity) {
    auto pixel = std::make_shared<TWarpPixel>();
    // With no selected cabinet the cabinet's offset counts as 0, so pixels start near screen x 408
    // minus the truncated camera.
    const float cabinetX = selected ? std::trunc(selected->x) : 0;
    pixel->x = 400 + cabinetX - std::trunc(cameraX) + 8 + float(RandInt(-4, 4));
    pixel->y = float(RandInt(-4, 4));
    pixel->speedX = float(RandDouble(-4, 4)) * speedScale;
    pixel->speedY = float(RandDouble(-4, 3)) * speedScale;
    pixel->gravity = gravity;
    pixel->color = RandInt(0, 2);
    pixel->fadeTimer->Start(400);
    // Splash pixels with gravity are restarted to live 850 ms instead of 400 and spin at a random
    // rate.
    if (gravity != 0) {
        pixel->fadeTimer->Start(850);
        pixel->rotSpeed = float(RandDouble(-3, 3));
    } else {
        pixel->rotSpeed = 3;
    }
    warpPixels.AddLast(pixel);
    return pixel;
}

int TGame1::UpdateWarpPixels() {
    if (warpTimer->isOn() && warpPixelSpawnTimer->isTriggered()) {
        for (int i = 0; i < 8; ++i) SpawnWarpPixel(1.0f, 0);
        // Restarting the spawn timer brings another batch of eight at its next trigger, for as
        // long as warpTimer stays on.
        warpPixelSpawnTimer->Start(0);
    }
    // The loop runs over a snapshot, so removing a faded pixel does not disturb it.
    for (const auto& pixel : warpPixels.ToVector()) {
        pixel->Update();
        if (pixel->fadeTimer->isTriggered()) warpPixels.Remove(pixel);
    }
    return 0;
}

int TGame1::WarpPixelSplash() {
    PlaySoundFX(sndArcadeEmerge, 0.6f, 0, 1);
    for (int i = 0; i < 40; ++i) SpawnWarpPixel(1.6f, 0.15f);
    return 0;
}
