// The video virus: its face flashing over a virus cabinet, its taunt at the start of the virus
// level, its escape when the cabinet is cleared, and its destruction in the boss game.
#include <array>
#include <cmath>

#include "arcade/frontend/top.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/deck.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/geometry.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/runner/scene_drawing.hpp"
#include "minigame/runner/virus_frag.hpp"
#include "minigame/world/level.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

// The garbage letters that fill the screen as the virus dies: glyph frames of the arcade font
// strip (40 is blank) and their colours, column by column.
constexpr int kGridColumns = 22, kGridRows = 18, kBlankGlyph = 40;
// Holds the garbage screen as 22 columns of 18 cells: a glyph frame and a colour index for each
// cell.
struct TLetterGrid {
    std::array<std::array<int, kGridRows>, kGridColumns> glyph{}, color{};

    // Each cell gets a random glyph from 0 to 49 and stays visible only when RandInt(0, 120) is at
    // most k. So k 0 shows about 1 cell in 121, and k 120 shows every cell.
    void Scramble(int k) {
        for (int c = 0; c < kGridColumns; ++c)
            for (int r = 0; r < kGridRows; ++r) {
                glyph[c][r] = RandInt(0, 49);
                if (RandInt(0, 120) > k) glyph[c][r] = kBlankGlyph;
                color[c][r] = RandInt(0, 4);
            }
    }
    // Each call blanks each cell with chance (f - 1) / 60: none at f 1, and 29 in 60 at f 30.
    // Blanked cells stay blank, so the screen empties faster and faster.
    void Clear(int f) {
        for (auto& column : glyph)
            for (int& g : column)
                if (RandInt(1, 60) < f) g = kBlankGlyph;
    }
    void Render() const {
        GfxSetScale(3, 3);
        for (int c = 0; c < kGridColumns; ++c)
            for (int r = 0; r < kGridRows; ++r) {
                SetVirusColor(color[c][r]);
                // Cell centres run from x 12 to 516 and from y 12 to 420, 24 pixels apart.
                GfxDrawImage(animFontsArcade, float(12 + 24 * c), float(12 + 24 * r), glyph[c][r]);
            }
        GfxSetScale(1, 1);
        SetColorWhite();
    }
};

}  // namespace

// Draws nothing once the virus is dead.
int TMiniGame::RenderBigVirus() {
    if (virusIsDead) return 0;
    if (showVirusTimer->isOn()) {
        const float p = showVirusTimer->Progress();
        // The alpha peaks halfway through the show. For example, p 0.25 gives 0.8 * 0.25 = 0.2,
        // and p 0.5 gives 0.4.
        const float a = p <= 0.5f ? p : 1 - p;
        GfxSetAlpha(0.8f * a);
        DrawVirusFace(3, 270, 210);
        GfxSetAlpha(1);
        SetColorWhite();
    } else if (spawnShowVirusTimer->isTriggered()) {
        showVirusTimer->Start(1000);
        spawnShowVirusTimer->Start(9000);
    }
    return 0;
}

int TMiniGame::SceneVirusTaunt() {
    if (top) top->UpdateMusicVolume(0.5f);
    auto timer = CreateStartedTimer(2000, 0, 1);
    bool taunted = false;
    while (timer->isOn()) {
        const float p = timer->Progress();
        // The `taunted` flag lets the taunt sound play once, just after 20% of the 2000 ms has
        // passed.
        if (p > 0.2f && !taunted) {
            taunted = true;
            // A boss level always uses taunt 2; other levels draw 0 or 1 from the "VIRUS_TAUNT"
            // deck.
            const int i = isBoss ? 2 : RandFromDeck("VIRUS_TAUNT", 0, 1);
            MainSound(sndVirusTaunt[size_t(i)], 1.5f, 0);
        }
        // The face grows over the first 20% and fades over the last 20%. For example, p 0.1 gives
        // scale 1.5, and p 0.9 gives alpha 0.4.
        const float size = p < 0.2f ? p / 0.2f : 1;
        const float fade = p > 0.8f ? (1 - p) / 0.2f : 1;
        RenderSceneStart(1);
        GfxSetAlpha(0.8f * fade);
        DrawVirusFace(3 * size, 270, 210);
        ResetDrawState();
        RenderSceneEnd(1);
    }
    // Arms the flashes: RenderBigVirus first shows the face after this 9000 ms timer fires.
    spawnShowVirusTimer->Start(9000);
    if (isBoss) MainSound(sndCrowdOoh, 0.7f, 0);
    if (top) top->UpdateMusicVolume(1);
    return 0;
}

int TMiniGame::SceneVirusEscape() {
    if (top) top->UpdateMusicVolume(0.5f);
    // The face is drawn on top of the finished monitor.
    auto frame = [this](float scale, float rotation, float x) {
        RenderCabinet(0);
        currentLevel->RenderBackgrounds();
        currentLevel->RenderMaze();
        RenderCabinetEnd(1, 0);
        monitor->SetMonitorOrigin(0);
        GfxSetRotation(rotation);
        DrawVirusFace(scale, x, 210);
        GfxSetRotation(0);
        SetColorWhite();
        FlipFrame();
    };
    for (int i = 1; i <= 20; ++i) frame(3.0f * float(i) / 20, 0, 270);
    SysSleep(200);
    // The face tilts 1 to 10 degrees while it drifts left from x 265 to 220.
    for (int j = 1; j <= 10; ++j) frame(3, float(j), float(270 - 5 * j));
    for (int n = 0; n <= 80; ++n) {
        // A laugh plays at n 0, 16, 32 and 48. Its first value drops 1.1, 0.85, 0.6, 0.35, and its
        // second rises 0, 0.27, 0.53, 0.8.
        if (n % 16 == 0 && n <= 48) MainSound(sndVrsHa1, 1.1f - 0.75f * float(n) / 48, 0.8f * float(n) / 48);
        // The face runs right from x 220 to 1660, well past the screen edge.
        frame(3, 10, float(220 + 18 * n));
    }
    if (top) top->UpdateMusicVolume(1);
    return 0;
}

int TMiniGame::SceneVirusDeath() {
    monitor->hasClock = 0;
    monitor->blankHUD = 1;
    MainSound(sndMinigamePreexplode, 1.0f, 0);
    // With no profile the volume is 0, so the rumble set below stays silent.
    const float fxVolume = profile ? profile->fxVolume : 0;
    auto frame = [this](int shake, auto&& draw) {
        monitor->shakeX = shake;
        RenderCabinetStart(1);
        currentLevel->AnimateBackgrounds();
        currentLevel->RenderBackgrounds();
        draw();
        RenderCabinetEnd(0, 1);
    };
    auto cyclingFace = [](float dy) {
        SetCycleColor();
        DrawScaled(imgCommonVrsScreen, 3, 270, 210 + dy);
        SetColorWhite();
    };
    // It swells and turns from green to red.
    for (int i = 1; i <= 80; ++i) {
        const float p = float(i) / 80;
        frame(0, [&] {
            // The colour moves from green to red: at p 0.5 it is (108, 108, 0).
            GfxSetColor(int(216 * p), int(216 * (1 - p)), 0);
            DrawScaled(imgCommonVrsScreen, 3 * p, 270, 210);
            SetColorWhite();
        });
    }
    SndResumeChannel(bossRumbleChannel);
    for (int j = 1; j <= 60; ++j) {
        const float f = float(j) / 60;
        // The death sound plays once, on the tenth frame, chosen from the "VIRUS_DIE_SOUND" deck.
        if (j == 10) MainSound(sndVirusDeath[size_t(RandFromDeck("VIRUS_DIE_SOUND", 0, 1))], 1.0f, 0);
        // The shake, the rumble volume (up to 0.13 of the effects volume) and the jolt of the face
        // all grow with f.
        const int shake = int(float(RandInt(-3, 3)) * f);
        SndSetVolume(bossRumbleChannel, f * fxVolume * 0.13f);
        const float dy = float(RandInt(-16, 16)) * f;
        frame(shake, [&] { cyclingFace(dy); });
    }
    // The screen fills with garbage.
    TLetterGrid grid;
    MainSound(sndMinigameTextClutter, 0.3f, 0);
    for (int k = 0; k <= 120; ++k) {
        const float f = float(k) / 120;
        // The grid is rescrambled on k 0, 15, …, 120, nine times in all, with more letters showing
        // each time.
        if (k % 15 == 0) grid.Scramble(k);
        const int shake = int(float(RandInt(-4, 4)) * f);
        SndSetVolume(bossRumbleChannel, fxVolume * 0.13f);
        const float dy = float(RandInt(-16, 16)) * f;
        frame(shake, [&] {
            grid.Render();
            cyclingFace(dy);
        });
    }
    monitor->shakeX = 0;
    SndPauseChannel(bossRumbleChannel);
    // The 100 fragments start within 80 pixels of the centre and each heads straight away from it.
    virusFrags = std::make_shared<TList<TVirusFrag>>();
    for (int n = 0; n < 100; ++n) {
        auto frag = std::make_shared<TVirusFrag>();
        frag->x = float(270 + RandInt(-80, 80));
        frag->y = float(210 + RandInt(-80, 80));
        frag->angle = AngleBetween(270, 210, frag->x, frag->y);
        frag->speed = float(RandDouble(2, 8));
        frag->scale = float(RandInt(1, 4));
        frag->color = RandInt(0, 4);
        frag->rotSpeed = float(RandDouble(-4, 4));
        virusFrags->AddLast(frag);
    }
    MainSound(sndMinigameVrsExplode, 0.8f, 0);
    MainSound(sndArcadeEmerge, 0.3f, 0);
    for (int f = 1; f <= 240; ++f) {
        if (f == 70) MainSound(sndCrowdCheer, 0.7f, 0);
        frame(0, [&] {
            // The garbage is cleared only over the first 59 frames; the fragments keep flying for
            // all 240.
            if (f < 60) {
                grid.Clear(f);
                grid.Render();
            }
            virusFrags->ForEach([](const std::shared_ptr<TVirusFrag>& frag) {
                frag->Update();
                frag->Render(0);
            });
        });
    }
    // Replacing the list with an empty one drops every fragment before the scene returns.
    virusFrags = std::make_shared<TList<TVirusFrag>>();
    return 0;
}
