// The time limit: five lines from 14 minutes on the easiest level to 10 on the hardest, with the
// time bonus each second left earns at the level under the cursor.
#include <string>

#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/frame.hpp"
#include "foundation/trace.hpp"

namespace {

int HandicapLineY(int k) { return 230 + 30 * k; }

}  // namespace

int TTop::ScreenHandicap() {
    Trace("ScreenHandicap");
    menuHandicap->Update();
    // Going back leaves the time limit as it was; a choice is saved with the options.
    EscapeToScreen(GAMESTATE_OPTIONS);
    if (MenuButtonHit()) {
        profile->timeHandicap = menuHandicap->option;
        gameState = GAMESTATE_OPTIONS;
        PlayMenuHitSound();
    }
    ScreenshotStart();
    RenderHandicap();
    ScreenshotEnd();
    return 0;
}

int TTop::RenderHandicap() {
    Trace("RenderHandicap");
    RenderSplashBackground(1, 1, 1);
    DrawScreenTitle("TIME LIMIT", 170, 4);
    SetColorWhite();
    for (int k = 0; k < kHandicapCount; ++k) {
        fontArcade2x->Draw(std::to_string(12 + handicapExtraMinutes[size_t(k)]) + " MINS", 282, HandicapLineY(k), 0, 1);
        fontArcade2x->Draw(handicapNames[size_t(k)], 422, HandicapLineY(k), 0, 1);
    }
    SetOrangeColor();
    fontArcade2x->Draw("TIME BONUS:", 400, 410, 1, 1);
    SetColorWhite();
    fontArcade2x->Draw(std::to_string(handicapPointsPerSecond[size_t(menuHandicap->option)]) + " PTS PER SECOND", 400,
                       440, 1, 1);
    DrawSelectArrow(282, HandicapLineY(menuHandicap->option));
    RenderMonitorFrame();
    FlipFrame();
    return 0;
}
