/*
 * Handles one round trip to the scoreboard server and the full-screen frames shown around it.
 * NetRequest posts through HttpPost while a one-second timer keeps the frame up. On failure it
 * reports the error, shows ShowConnectionError, asks to retry, redraws ShowContactingServer and
 * calls itself again. ShowContactingServer draws and flips a single frame. On a profile's first
 * connection it calls itself once more with the firewall hint, then clears and saves the flag.
 */
#include "arcade/scoreboard/net_request.hpp"

#include <cstdio>

#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/http_client.hpp"
#include "foundation/trace.hpp"
#include "foundation/web_hosts.hpp"
#include "platform/clock.hpp"

int onlineConsent = 0;

int NetRequest(const std::string& path, const THash& fields, int minDelay) {
    std::shared_ptr<TTimer1> minimum = CreateRunningTimer(1000, 0, 1);
    // Stopping the timer makes the wait loop below end at once.
    if (!minDelay) minimum->Stop();
    int ok = HttpPost(ProductWebHost(), path, ProductWebPort(), fields);
    while (minimum->isOn()) SysSleep(2);
    if (!ok) {
        const std::string note = "Bad response: " + HttpStatusText();
        AddNote(note);
        // The note reaches only an error report; a running game also says it, with the status behind it.
        std::fprintf(stderr, "Scoreboard server: %s (status %d)\n", note.c_str(), httpStatus);
        ShowConnectionError();
        if (AskYesNo("TRY CONNECTING AGAIN")) {
            ShowContactingServer(0);
            // Every retry uses the minimum delay, and retries continue for as long as the player
            // answers yes.
            ok = NetRequest(path, fields, 1);
        }
    }
    return ok;
}

void ShowContactingServer(int withHint) {
    RenderSplashBackground(0, 0, 1);
    SetColorWhite();
    const int firstContact = profile->isFirstConnect == 1;
    // On first contact the lines start higher and closer together, so the hint at steps 4 to 6
    // ends at 230 + 144 = 374.
    const int y0 = firstContact ? 230 : 280;
    const int step = firstContact ? 24 : 40;
    fontArcade2x->Draw("CONTACTING", 400, y0, 1, 1);
    fontArcade2x->Draw("SCOREBOARD SERVER", 400, y0 + step, 1, 1);
    if (withHint) {
        SetOrangeColor();
        fontArcade2x->Draw("IF THERE IS A DELAY,", 400, y0 + 4 * step, 1, 1);
        fontArcade2x->Draw("PRESS ALT-TAB AND", 400, y0 + 5 * step, 1, 1);
        fontArcade2x->Draw("CHECK YOUR FIREWALL", 400, y0 + 6 * step, 1, 1);
    }
    SetColorWhite();
    RenderMonitorFrame();
    FlipFrame();
    if (withHint) {
        SysSleep(2200);
        // Once the hint has been shown, later contacts skip it and the extra second.
        profile->isFirstConnect = 0;
        profile->SaveState();
    } else if (firstContact) {
        SysSleep(1000);
        // This call takes the hint branch, so the recursion stops there.
        ShowContactingServer(1);
    }
    // Input pressed during the sleeps is discarded.
    FlushAllInput();
}

void ShowConnectionError() {
    RenderSplashBackground(0, 0, 1);
    SetColorWhite();
    fontArcade2x->Draw("SORRY, THERE WAS A PROBLEM", 400, 280, 1, 1);
    fontArcade2x->Draw("CONNECTING TO THE SERVER", 400, 320, 1, 1);
    RenderMonitorFrame();
    FlipFrame();
    SysSleep(2000);
    FlushAllInput();
}
