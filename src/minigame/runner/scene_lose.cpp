// A lost minigame: "GAME OVER" in the 1-dollar mode, otherwise the hero's life marker caged by the
// virus, which swells over the screen into static.
#include "arcade/frontend/top.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "foundation/game_clock.hpp"
#include "minigame/config/checksum.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/runner/scene_drawing.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

// Runs two timed stretches of the same frame loop: 1200 ms of "GAME OVER", then a 500 ms rest.
// Each frame shakes the picture by up to 16 pixels either way while the shake timer runs.
int TMiniGame::Scene1DollarLose() {
    if (top) top->FadeMusic(1000);
    auto frames = [this](const std::shared_ptr<TTimer1>& timer) {
        while (timer->isOn()) {
            monitor->shakeX = shakeTimer->isOn() ? RandInt(-16, 16) : 0;
            RenderCabinetStart(0);
            SetYellowColor();
            fontArcade4xB->Draw("GAME OVER", 270, 200, 1, 1);
            SetColorWhite();
            RenderCabinetEnd(0, 1);
        }
    };
    frames(CreateStartedTimer(1200, 0, 1));
    // The rest timer starts before the checksum is computed, so the time the checksum takes counts
    // towards the 500 ms instead of being added to it.
    auto rest = CreateStartedTimer(500, 0, 1);
    checksum = ComputeMinigameChecksum(minigameID);
    frames(rest);
    // Without this reset, the last random shake offset would stay on the monitor into whatever is
    // drawn next.
    monitor->shakeX = 0;
    return 0;
}

int TMiniGame::SceneLose() {
    bool shaking = true;  // the first two steps shake while the shake timer runs
    auto frame = [&](auto&& draw) {
        // `shaking` is captured by reference, so setting it false later stops the shake for every
        // later frame.
        monitor->shakeX = shaking && shakeTimer->isOn() ? RandInt(-16, 16) : 0;
        RenderCabinetStart(0);
        draw();
        SetColorWhite();
        // The marker's fall sets a rotation inside `draw`; resetting it here keeps the cabinet's
        // end from being drawn turned.
        GfxSetRotation(0);
        RenderCabinetEnd(0, 1);
    };
    auto marker = [] { DrawScaled(imgCommonLifeMarker, 9, 270, 210); };
    auto cage = [](float y) { DrawScaled(imgMinigameCage, 9, 270, y); };
    auto face = [](float scale, float x) { DrawVirusFace(scale, x, 210); };

    chickStartTimer->Stop();
    auto opening = CreateStartedTimer(500, 0, 1);
    while (opening->isOn()) frame([] {});
    // The marker falls to the centre, turning.
    float rotation = 0;
    for (int i = 1; i <= 30; ++i) {
        // The marker turns 60 degrees on every fifth frame: 60 at i 5, up to 300 at i 25. From i
        // 26 it is forced upright, so the last five frames show it still.
        if (i % 5 == 0) rotation += 60;
        if (i > 25) rotation = 0;
        frame([&] {
            GfxSetRotation(rotation);
            // The y runs from 210 - 29/30 * 250 ≈ -32 at i 1, above the screen, down to 210 at i
            // 30.
            DrawScaled(imgCommonLifeMarker, 9, 270, 210 - float(30 - i) / 30 * 250);
        });
    }
    shaking = false;
    frame(marker);
    // The 700 ms pause is timed from before the checksum, and only the remainder is slept, so the
    // checksum does not lengthen it.
    auto still = CreateRunningTimer(700, 0, 1);
    checksum = ComputeMinigameChecksum(minigameID);
    if (still->isOn()) SysSleep(still->currentDuration - still->ElapsedMS());
    // The cage drops over it and rattles.
    for (int i = 1; i <= 30; ++i)
        frame([&] {
            marker();
            // The cage drops from y -80 at i 1 to 210 at i 30, in steps of 10.
            cage(float(210 - 10 * (30 - i)));
        });
    MainSound(sndMinigameLose, 1.0f, 0);
    for (int i = 1; i <= 10; ++i) {
        // Frames 1 to 9 jolt the cage by -4, 0 or +4 pixels, and frame 10 puts it back at rest.
        const float dy = i < 10 ? float(RandInt(-1, 1) * 4) : 0;
        frame([&] {
            marker();
            cage(210 + dy);
        });
    }
    // The virus slides in from the right and swells over the screen.
    SysSleep(400);
    for (int i = 1; i <= 40; ++i)
        frame([&] {
            marker();
            cage(210);
            // The face starts at x 270 + 39/40 * 600 = 855, off the right side, and reaches 270.
            face(3, 270 + float(40 - i) / 40 * 600);
        });
    SysSleep(400);
    for (int i = 1; i <= 50; ++i)
        frame([&] {
            marker();
            cage(210);
            // The scale grows with the square of i: 3.0083 at i 1, about 23.8 at i 50.
            face(3 + float(i * i) / 120, 270);
        });
    ResumeChannelFX(whiteNoiseChannel, 0.5f);
    auto noise = CreateStartedTimer(1500, 0, 1);
    for (int n = 1; noise->isOn(); ++n)
        frame([n] {
            GfxSetColor(32, 255, 32);
            DrawStatic(n);
        });
    SndPauseChannel(whiteNoiseChannel);
    return 0;
}
