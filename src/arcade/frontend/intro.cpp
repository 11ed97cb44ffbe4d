/*
 * Plays the start-up intro as a chain of timed phases, each a loop of frames that clear, draw,
 * flip and then test fire or ESC; the first skip unwinds the chain and Play returns what that skip
 * recorded. Phases are counted as they start, so a skip during kZoomPhase still reports a finished
 * intro while any earlier skip reports 0. WarmUpIntroImages draws the same images once beforehand,
 * and PlayIntro clears stars and music and runs a fresh TIntroPlayer.
 */
#include "arcade/frontend/intro.hpp"

#include <cmath>
#include <functional>

#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/splash_stars.hpp"
#include "arcade/frontend/top.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "minigame/monitor/monitor.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/text.hpp"

namespace {

// The phase number of ZoomToMonitor's first timed phase: the mascot drop is phase 1, the maker
// logo 2 to 10, the game logo 11 to 18, the hero 19 to 25.
constexpr int kZoomPhase = 26;

void SetMascotColor() { GfxSetColor(173, 7, 46); }

void Stars() { UpdateSplashStars(1, 1.425f, 1); }

// Scale goes back to 1 afterwards, so a caller that needs its own scale sets it again, as
// ZoomToMonitor does.
void DrawScaled(const TImagePtr& image, float x, float y, float scale) {
    GfxSetScale(scale, scale);
    GfxDrawImage(image, x, y, 0);
    GfxSetScale(1, 1);
}

void GameLogo() { GfxDrawImage(imgIntroLogoClean, 400, 230, 0); }

// Rotation and colour are reset so the green tint and tilt do not reach later draws.
void Virus(float x, float y, float rotation) {
    GfxSetColor(0, 216, 0);
    GfxSetRotation(rotation);
    GfxDrawImage(imgCommonVrsScreen, x, y, 0);
    GfxSetRotation(0);
    SetColorWhite();
}

void Hero(int frame) { GfxDrawImage(animIntroPelloxIntro, 400, 400, frame); }

void StarringTexts() {
    FontSelect(fontBauhs18B);
    DrawTextCentered("STARRING", 400, 490);
    FontSelect(fontBauhs26);
    DrawTextCentered("JOYSTICK  PELLOX", 400, 516);
}

// The width grows to 174 in the first red-line phase, then shrinks to 154.
void RedLine(float width) {
    SetMascotColor();
    DrawRectCentered(400, 300, width, 6);
    SetColorWhite();
}

// Runs the phases in turn; fire or ESC after a frame ends the whole intro at once.
class TIntroPlayer {
public:
    int Play();

private:
    // One frame: cleared, drawn, presented, then the skip test. False when the player skipped.
    bool Frame(const std::function<void()>& draw, bool canSkip = true) {
        // Draw state is reset before and after the draw so nothing a phase sets reaches the next
        // frame.
        ResetDrawState();
        GfxClear();
        draw();
        ResetDrawState();
        FlipFrame();
        // With canSkip false, input is not tested at all.
        if (!canSkip || !InputFireOrEscape()) return true;
        // A skip during the first zoom phase still counts as a finished intro.
        result = phase == kZoomPhase ? 1 : 0;
        return false;
    }
    // A timed phase: frames while its timer runs; draw gets the timer.
    bool Timed(int ms, const std::function<void(TTimer1&)>& draw, int steps = 1) {
        // Counted before the first frame, so a skip on that frame is charged to this phase.
        ++phase;
        auto timer = CreateRunningTimer(ms, 0, steps);
        while (timer->isOn())
            if (!Frame([&] { draw(*timer); })) return false;
        return true;
    }
    // Blocks without drawing frames, so it cannot be skipped, yet it counts as a phase.
    void Pause(int ms) {
        ++phase;
        SysSleep(ms);
    }
    bool MascotDrop();
    bool MakerLogo();
    bool GameLogoAndVirus();
    bool HeroScenes();
    bool ZoomToMonitor();

    int phase = 0;
    // Stays 1 unless Frame records a skip.
    int result = 1;
};

// The && chain stops at the first phase that reports a skip.
int TIntroPlayer::Play() {
    if (MascotDrop() && MakerLogo() && GameLogoAndVirus() && HeroScenes() && ZoomToMonitor()) return 1;
    return result;
}

bool TIntroPlayer::MascotDrop() {
    ++phase;
    // Each frame adds 0.5 to the fall speed and moves 2 px right; the first impact comes on frame
    // 33 at speed 17.5 and rebounds at -5.25, a loud bounce; the next lands at 4.75 and rebounds
    // at -1.425, above -5, so the mascot rests on frame 53 at x 294 + 106 = 400.
    float x = 294, y = -10, vy = 1;
    bool resting = false;
    while (!resting) {
        vy += 0.5f;
        y += vy;
        x += 2;
        if (y >= 300) {
            y = 300;
            // The rebound keeps 30% of the speed, reversed.
            vy = -0.3f * vy;
            if (vy <= -5) {
                PlaySoundFX(sndMenuGribbleBounce, 1, 0, 1);
            } else {
                vy = 0;
                PlaySoundFX(sndMenuGribbleBounce, 0.6f, 0, 1);
                resting = true;
            }
        }
        // The frame in which the mascot comes to rest cannot be skipped.
        if (!Frame([&] { SetMascotColor(); GfxDrawImage(imgIntroGribble, std::floor(x), std::floor(y), 0); }, !resting))
            return false;
    }
    return true;
}

// Half a second of black first, then the red line, the maker's logo unfolding, and its pulses.
bool TIntroPlayer::MakerLogo() {
    Pause(500);
    if (!Timed(300, [](TTimer1& t) { RedLine(174 * t.Progress()); })) return false;
    if (!Timed(50, [](TTimer1& t) { RedLine(174 - 20 * t.Progress()); })) return false;
    Pause(150);
    // The star timer starts 150 ms before the first phase that draws stars.
    top->splashStarTimer->Start(150);
    if (!Timed(250, [](TTimer1& t) {
            Stars();
            // The logo unfolds vertically from 2.5% of its height.
            GfxSetScale(1, 0.025f + 0.975f * t.Progress());
            GfxDrawImage(imgIntroVontaroLogoB, 400, 300, 0);
        }))
        return false;
    if (!Timed(700, [](TTimer1&) { Stars(); GfxDrawImage(imgIntroVontaroLogo, 400, 300, 0); })) return false;
    // The intro track starts right before the six pulses that follow, 400 ms each; each pulse
    // starts at scale 1.03 and eases to 1.
    top->NewTrack("tovrin_intro.ogg", 0);
    top->StartMusic();
    // The logo pulses once in every sixth of the phase, on the beat.
    if (!Timed(2400, [](TTimer1& t) { Stars(); DrawScaled(imgIntroVontaroLogoB, 400, 300, 1 + (1 - t.StepProgress()) * 0.03f); }, 6))
        return false;
    if (!Timed(1100, [](TTimer1&) {
            Stars();
            GfxDrawImage(imgIntroVontaroLogo, 400, 300, 0);
            FontSelect(fontBauhs20);
            DrawTextCentered("PRESENTS", 400, 394);
        }))
        return false;
    return Timed(1200, [](TTimer1& t) {
        Stars();
        const float p = t.Progress();
        // Over the last phase the logo darkens from white to black, turns once and shrinks to
        // nothing.
        const int c = int(255 * (1 - p));
        GfxSetColor(c, c, c);
        GfxSetRotation(360 * p);
        DrawScaled(imgIntroVontaroLogoB, 400, 300, 1 - p);
    });
}

bool TIntroPlayer::GameLogoAndVirus() {
    if (!Timed(100, [](TTimer1&) { Stars(); })) return false;
    if (!Timed(1000, [](TTimer1& t) {
            Stars();
            // The logo rises from y 300 to 230 while growing from nothing, ending where GameLogo
            // draws it.
            DrawScaled(imgIntroLogoClean, 400, 300 - 70 * t.Progress(), t.Progress());
        }))
        return false;
    if (!Timed(1700, [](TTimer1&) { Stars(); GameLogo(); })) return false;
    // The virus slides in from x 0 to 500 tilted 20 degrees, pauses, slides back to 400 tilted the
    // other way and settles.
    if (!Timed(600, [](TTimer1& t) { Stars(); GameLogo(); Virus(500 * t.Progress(), 400, 20); })) return false;
    if (!Timed(200, [](TTimer1&) { Stars(); GameLogo(); Virus(500, 400, 0); })) return false;
    if (!Timed(350, [](TTimer1& t) { Stars(); GameLogo(); Virus(500 - 100 * t.Progress(), 400, -20); })) return false;
    if (!Timed(300, [](TTimer1&) { Stars(); GameLogo(); Virus(400, 400, 0); })) return false;
    // The virus shudders: every fifth frame of the first half it jumps 4 px to the left.
    int frame = 0;
    // The frame counter is captured by reference; it lives in this function for as long as Timed
    // runs the lambda.
    return Timed(1200, [&](TTimer1& t) {
        Stars();
        GameLogo();
        const bool shudder = t.Progress() < 0.5f && frame % 5 == 0;
        Virus(shudder ? 396 : 400, 400, 0);
        ++frame;
    });
}

bool TIntroPlayer::HeroScenes() {
    if (!Timed(400, [](TTimer1& t) {
            GameLogo();
            Virus(400, 400, 0);
            GfxSetRotation(-30);
            GfxDrawImage(animIntroPelloxIntro, 400, 400 * t.Progress(), 1);
            GfxSetRotation(0);
        }))
        return false;
    // Plays between the hero's drop to y 400 and the virus falling away.
    PlaySoundFX(sndMenuHitvrs, 0.5f, 0, 1);
    if (!Timed(500, [](TTimer1& t) {
            GameLogo();
            // The virus falls 250 px while spinning two full turns.
            Virus(400, 400 + 250 * t.Progress(), 720 * t.Progress());
            Hero(0);
        }))
        return false;
    auto starring = [](TTimer1&) { GameLogo(); Hero(0); StarringTexts(); };
    if (!Timed(600, starring)) return false;
    if (!Timed(1600, [](TTimer1& t) {
            GameLogo();
            // Frames 2 and 1 swap every 150 ms.
            Hero(t.ElapsedMS() % 300 < 150 ? 2 : 1);
            StarringTexts();
        }))
        return false;
    if (!Timed(1200, starring)) return false;
    if (!Timed(500, [](TTimer1& t) {
            GameLogo();
            // Hero and texts fade out over the phase; alpha is reset so later draws are opaque.
            GfxSetAlpha(1 - t.Progress());
            Hero(0);
            StarringTexts();
            GfxSetAlpha(1);
        }))
        return false;
    return Timed(500, [](TTimer1&) { Stars(); GameLogo(); });
}

bool TIntroPlayer::ZoomToMonitor() {
    // The monitor frame closes in from 1.425 times its size.
    if (!Timed(750, [](TTimer1& t) {
            const float p = t.Progress();
            // Scale eases from 1.425 to 1 while the logo shrinks from 1.125 to 0.8, the size the
            // last phase keeps.
            const float s = 1 + (1 - p) * 0.425f;
            GfxSetScale(s, s);
            RenderSplashBackground(1, 0, s);
            GfxSetAlpha(0.8f);
            DrawScaled(imgIntroLogo, 400, 230, 0.8f + (1 - p) * 0.325f);
            GfxSetAlpha(1);
            // DrawScaled left the scale at 1, so s is set again for the monitor's end.
            GfxSetScale(s, s);
            top->splashMonitor->RenderEnd();
        }))
        return false;
    return Timed(250, [](TTimer1&) {
        RenderSplashBackground(1, 0, 1);
        DrawScaled(imgIntroLogo, 400, 230, 0.8f);
        RenderMonitorFrame();
    });
}

}  // namespace

// Ten passes, s = 1 to 91, draw each intro image at a spread of scales: the logos go from about
// 0.997 to 0.704, the maker's logo and the ball from 0.01 to 0.91. Nothing is flipped unless the
// passes outlast the one-second timer.
void WarmUpIntroImages() {
    GfxSetBlend(BLEND_ALPHA);
    auto timer = CreateRunningTimer(1000, 0, 1);
    bool slow = false;
    GfxClear();
    for (int s = 1; s <= 91; s += 10) {
        GfxClear();
        SetMascotColor();
        GfxDrawImage(imgIntroGribble, 400, 250, 0);
        SetColorWhite();
        const float logoScale = 0.675f + (1 - float(s) / 100) * 0.325f;
        DrawScaled(imgIntroLogoClean, 400, 250, logoScale);
        DrawScaled(imgIntroLogo, 400, 250, logoScale);
        DrawScaled(imgIntroVontaroLogoB, 400, 250, float(s) / 100);
        DrawScaled(imgIntroBall, 400, 250, float(s) / 100);
        RenderSplashBackground(1, 0, 1);
        // A machine this slow gets a word, and the passes left are shown as they come.
        if (!slow && !timer->isOn()) {
            slow = true;
            AddNote("Delayed Presplash Warmup");
        }
        if (slow) {
            GfxSetColor(96, 96, 96);
            GfxSetScale(1, 1);
            FontSelect(fontBauhs24);
            DrawTextCentered("PLEASE WAIT...", 400, 280);
            FlipScreen(0);
        }
    }
    // A slow warm-up ends with a second of the wait text and a second of black.
    if (slow) {
        SysSleep(1000);
        GfxClear();
        FlipScreen(0);
        SysSleep(1000);
    }
    GfxClear();
    ResetDrawStateFull();
}

// Stars are cleared and music stopped so the intro starts from black and silence; a fresh player
// starts at phase 0.
int PlayIntro() {
    Trace("PlayIntro");
    top->splashStars.Clear();
    GfxSetClsColor(0, 0, 0);
    GfxClear();
    FlipScreen(-1);
    GfxSetBlend(BLEND_ALPHA);
    top->StopMusic();
    TIntroPlayer player;
    return player.Play();
}
