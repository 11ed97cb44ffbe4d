/*
 * Modal front-end prompts, each running its own loop of frames: it reads input first, then draws
 * on the splash background, then EndPromptFrame presents. AskYesNo and EnterInitials return only
 * when answered or escaped. The message screens draw a single frame and return, leaving it shown.
 */
#include "arcade/frontend/prompts.hpp"

#include "arcade/frontend/splash_frame.hpp"
#include "core/profile.hpp"
#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

namespace {

constexpr int kKeyY = 89, kKeyN = 78;

// Resets the scale left at 1.5 by the yes/no arrow before the monitor frame is drawn and the frame
// presented.
void EndPromptFrame() {
    GfxSetScale(1, 1);
    RenderMonitorFrame();
    FlipFrame();
}

}  // namespace

int AskYesNo(const std::string& question) {
    // Flushing first keeps the press that opened the question from answering it.
    FlushAllInput();
    InputClearKeys();
    // Starts on NO, so fire without moving answers 0.
    int answer = 0;
    for (;;) {
        GfxSetScale(1, 1);
        SetColorWhite();
        // Unthrottled, but a held direction changes the answer and plays the sound only once.
        if (InputRight() && answer == 0) {
            answer = 1;
            PlayMenuMoveSound();
        } else if (InputLeft() && answer == 1) {
            answer = 0;
            PlayMenuMoveSound();
        }
        // Escape is read before fire, and the Y or N keys answer whatever the cursor shows.
        if (InputKeyHits(vk::ESCAPE) > 0) return 0;
        if (InputFireHit()) {
            PlayMenuHitSound();
            return answer;
        }
        if (InputKeyHits(kKeyY) > 0) {
            PlayMenuHitSound();
            return 1;
        }
        if (InputKeyHits(kKeyN) > 0) {
            PlayMenuHitSound();
            return 0;
        }
        RenderSplashBackground(1, 1, 1);
        SetColorWhite();
        fontArcade2x->Draw(question, 400, 260, 1, 1);
        fontArcade3x->Draw("NO", 320, 304, 0, 1);
        fontArcade3x->Draw("YES", 450, 304, 0, 1);
        GfxSetScale(1.5f, 1.5f);
        if (answer == 1) {
            DrawSelectArrow(440, 302);
        } else {
            DrawSelectArrow(308, 302);
        }
        EndPromptFrame();
    }
}

int EnterInitials() {
    int letters[3] = {0, 0, 0};
    // Stored initials are used only when exactly three long; a letter outside A to Z starts at A.
    if (profile->initials.size() == 3) {
        Trace("assigning initial chars");
        for (int j = 0; j < 3; ++j) {
            const char c = profile->initials[size_t(j)];
            letters[j] = c >= 'A' && c <= 'Z' ? c - 'A' : 0;
        }
    }
    Trace("enter initials");
    InputClearKeys();
    int cursor = 0;
    for (;;) {
        if (InputKeyHits(vk::ESCAPE) > 0) return 0;
        // Fire and every direction share the "INITIALS" throttle. The else-if chain acts on only
        // one input per frame, fire first.
        if (InputFireHit() && Throttle("INITIALS", 120)) {
            // Fire on the third letter confirms; on the others it steps right.
            if (cursor == 2) {
                const std::string chosen = {char('A' + letters[0]), char('A' + letters[1]), char('A' + letters[2])};
                if (chosen != profile->initials) {
                    profile->initials = chosen;
                    profile->SaveOptions();
                }
                PlayMenuHitSound();
                FlushAllInput();
                return 1;
            }
            PlayMenuMoveSound();
            cursor += 1;
        } else if (InputRight() && Throttle("INITIALS", 120)) {
            if (cursor < 2) {
                cursor += 1;
                PlayMenuMoveSound();
            }
        } else if (InputLeft() && Throttle("INITIALS", 120)) {
            if (cursor > 0) {
                cursor -= 1;
                PlayMenuMoveSound();
            }
        } else if (InputUp() && Throttle("INITIALS", 120)) {
            // Up goes to the next letter, Z wrapping to A; down adds 25 mod 26, so A (0) goes to Z
            // (25).
            letters[cursor] = (letters[cursor] + 1) % 26;
            PlayMenuMoveSound();
        } else if (InputDown() && Throttle("INITIALS", 120)) {
            letters[cursor] = (letters[cursor] + 25) % 26;
            PlayMenuMoveSound();
        }
        RenderSplashBackground(1, 1, 1);
        SetColorWhite();
        fontArcade2x->Draw("ENTER INITIALS:", 400, 260, 1, 1);
        for (int j = 0; j < 3; ++j) {
            SetYellowColor();
            if (j == cursor) {
                if (GameMillisecs() % 300 < 150) SetColorWhite();
                // The underline of the current letter blinks between white and yellow, each half
                // of 300 ms.
                DrawRectCentered(float(362 + 40 * j), 326, 26, 3);
            }
            fontArcade4x->Draw(std::string(1, char('A' + letters[j])), 360 + 40 * j, 300, 1, 1);
        }
        SetColorWhite();
        EndPromptFrame();
    }
}

void ShowMessageScreen(const std::string& text, int large) {
    RenderSplashBackground(0, 0, 1);
    SetColorWhite();
    (large == 1 ? fontArcade3x : fontArcade2x)->Draw(text, 400, 280, 1, 1);
    EndPromptFrame();
}

void ShowOpeningBrowser() { ShowMessageScreen("OPENING WEB BROWSER", 0); }

void ShowTwoLineMessage(const std::string& line1, const std::string& line2) {
    RenderSplashBackground(0, 0, 1);
    SetColorWhite();
    fontArcade2x->Draw(line1, 400, 270, 1, 1);
    fontArcade2x->Draw(line2, 400, 320, 1, 1);
    EndPromptFrame();
}
