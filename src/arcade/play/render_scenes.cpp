// The short screens that stop the floor: the pause, the time bonus paid at the end of the third row,
// and the chequered flag of the 1-dollar dash's finish.
#include <string>

#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "foundation/tuning.hpp"
#include "platform/clock.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"
#include "platform/text.hpp"

namespace {

constexpr int kKeyP = 'P';
constexpr int kNormalHandicap = 2;  // the 1-dollar dash always pays the normal rate
constexpr int kFinishLineMS = 1500;

void DrawText(const std::shared_ptr<TFont>& font, const std::string& text, float y) {
    FontSelect(font);
    DrawTextCentered(text, 400, y);
}

}  // namespace

// The 1-dollar dash uses the normal rate. Otherwise the profile's handicap picks the rate, and a
// missing profile or an out-of-range handicap falls back to the normal one.
int TGame1::GetTimeBonus() {
    if (playMode == PLAYMODE_1DOLLAR) return handicapPointsPerSecond[kNormalHandicap];
    const int handicap = profile ? profile->timeHandicap : kNormalHandicap;
    return handicapPointsPerSecond[size_t(handicap >= 0 && handicap < kHandicapCount ? handicap : kNormalHandicap)];
}

int TGame1::RenderTimeBonus() {
    Bench("RenderTimeBonus");
    RenderNewRowBackground();
    GfxSetColor(62, 214, 255);
    DrawText(fontBauhs48, "TIME BONUS", DynamicFloat("TIME_BONUS_TITLE"));
    SetColorWhite();
    const int secs = clock->numSecsLeft;
    // No seconds left (or a negative count) pays nothing.
    if (secs <= 0) {
        DrawText(fontBauhs56, "Zilch!", DynamicFloat("TIME_BONUS_ZILCH"));
    } else {
        const int perSec = GetTimeBonus();
        // The total is the rate times the seconds left. The detail line shows the parts, e.g. 1
        // second gives "1 Sec  x  N Pts" with N the rate.
        DrawText(fontBauhs56, std::to_string(perSec * secs), DynamicFloat("TIME_BONUS_VALUE"));
        const std::string detail =
            std::to_string(secs) + " " + (secs == 1 ? "Sec" : "Secs") + "  x  " + std::to_string(perSec) + " Pts";
        DrawText(fontBauhs18, detail, DynamicFloat("TIME_BONUS_DETAIL"));
    }
    // The prompt blinks only once the shown score has reached its target, that is, once the bonus
    // is counted in.
    if (targetScore == score) {
        if (GameMillisecs() % 500 < 250) SetHighlightColor(1.5f);
        DrawText(fontBauhs18, "Press FIRE to Continue", DynamicFloat("TIME_BONUS_CONTINUE"));
        SetColorWhite();
    }
    Bench("RenderTimeBonus");
    return 0;
}

// Blocks in its own loop until fire, escape or P. Timers and sounds are paused first and resumed
// after, and input is flushed on both sides so presses from before or during the pause carry no
// further.
int TGame1::RenderPause() {
    Trace("RenderPause");
    FlushAllInput();
    PauseAllTimers();
    if (top) top->PauseAllSounds(this, 0);
    for (;;) {
        // Redraws the floor without flipping, then darkens it and writes the word over it before
        // flipping once.
        Render(0);
        GfxSetColor(0, 0, 2);
        GfxSetAlpha(0.5f);
        GfxFillRect(0, 97, 800, 392);
        GfxSetAlpha(1);
        FontSelect(fontBauhs56);
        // A dark copy 4 pixels down and left gives the word its shadow.
        GfxSetColor(0, 0, 4);
        DrawTextCentered("PAUSED", 396, 295);
        SetColorWhite();
        DrawTextCentered("PAUSED", 400, 291);
        SysSleep(10);
        FlipFrame();
        if (InputFireOrEscape() || InputKeyHits(kKeyP) > 0) break;
    }
    ResumeAllTimers();
    if (top) top->ResumeAllSounds(this);
    // Restarts the idle timers once play resumes.
    ResetIdleTimers();
    FlushAllInput();
    return 0;
}

// Blocks for kFinishLineMS while drawing the flag and text. Keys and fire hits are cleared before
// and after, so no press reaches the next screen. Music and ambient sound are paused here and not
// resumed.
int TGame1::SceneFinishLine(const std::string& text, int small) {
    InputClearKeys();
    ConsumeFireHit();
    if (top) {
        top->PauseMusic();
        top->PauseAmbientSound();
    }
    PlaySoundFX(sndArcadeFinishLine, 0.3f, 0, 1);
    auto timer = CreateRunningTimer(kFinishLineMS, 0, 1);
    while (timer->isOn()) {
        RenderHUDStart();
        RenderNewRowBackground();
        GfxSetScale(9, 9);
        GfxDrawImage(imgArcadeCheckeredFlag, 400, 255, 0);
        GfxSetScale(1, 1);
        SetColorWhite();
        // small picks the smaller font, for text that would not fit otherwise.
        FontSelect(small ? fontBauhs32 : fontBauhs48);
        DrawTextCentered(text, 402, 360);
        ResetViewport();
        RenderHUDEnd(1);
    }
    InputClearKeys();
    ConsumeFireHit();
    return 0;
}
