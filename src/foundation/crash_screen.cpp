/*
 * Ends the program after a fatal error. A first screen reports the bug while the support snapshot
 * is written; then the display reopens as a 600x300 window that shows the wrapped message and a
 * button. A click opens the support page and ends the program, while Escape or closing the window
 * ends it directly. Hooks set by higher layers pause sounds, report the loading state, let tools
 * take the message in place of the screen, and let tests replace the ending.
 */
#include "foundation/crash_screen.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "foundation/data_place.hpp"
#include "foundation/drawing.hpp"
#include "foundation/error_report.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_input.hpp"
#include "foundation/text_util.hpp"
#include "foundation/window.hpp"
#include "platform/builtin_font.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "platform/text.hpp"

std::function<void()> crashPauseSounds;
std::function<int()> crashLoadingComplete;

namespace {

std::function<void()> crashEndForTests;
std::function<void(const std::string&)> fatalHandlerForTools;

[[noreturn]] void EndFromCrashScreen() {
    if (crashEndForTests) {
        crashEndForTests();
        std::abort();  // the test's end must throw
    }
    EndProgramByHook();
}

void Present() { GfxFlip(-1); }

void ClearWithOutline() {
    GfxSetClsColor(10, 16, 0);
    GfxClear();
    GfxSetColor(93, 133, 23);
    GfxSetLineWidth(16);
    DrawRectOutline(0, 0, float(GfxWidth()), float(GfxHeight()));
    GfxSetLineWidth(1);
}

void TextAtScale(const std::string& text, float scale, float x, float y) {
    GfxSetScale(scale, scale);
    DrawTextCentered(text, x, y);
    GfxSetScale(1, 1);
}

// The message under the headings: a line at y 145, more lines below it, and the button under the
// last line (at y 205 for a short message). A message too long for the window ends in "..." on its
// last line; the support page holds all of it.
constexpr float kMessageY = 145, kLineStep = 14, kButtonY = 205, kButtonBelowLine = 46, kLowestButtonY = 268;

std::vector<std::string> MessageLines(const std::string& message) {
    // The column count is how many built-in glyphs fit in the width less a 64-pixel margin.
    const size_t columns = size_t(GfxWidth() - 64) / kBuiltInGlyphWidth;
    std::vector<std::string> lines = WrapText(message, columns);
    // (268 - 46 - 145) / 14 is 5.5, which truncates to 5, plus 1 gives at most six lines, keeping
    // the button at or above y 261.
    const size_t most = size_t((kLowestButtonY - kButtonBelowLine - kMessageY) / kLineStep) + 1;
    if (lines.size() > most) {
        lines.resize(most);
        // The last kept line is cut to columns - 3 characters so the dots still fit the width.
        lines.back() = lines.back().substr(0, columns - 3) + "...";
    }
    return lines;
}

void DrawCrashPass(const std::vector<std::string>& message, float cx) {
    ClearWithOutline();
    GfxSetColor(152, 221, 33);
    FontSelect(nullptr);
    TextAtScale("ZORBLY BOGUS!", 3, cx, 80);
    TextAtScale("Sorry, but there seems to be a problem:", 1, cx, 125);
    GfxSetColor(255, 255, 255);
    float y = kMessageY;
    for (const std::string& line : message) {
        DrawTextCentered(line, cx, y);
        y += kLineStep;
    }
    // y is one step past the last line. Six lines leave y at 229, putting the button at 215 + 46 =
    // 261; one line gives 191, so the floor of 205 wins.
    const float buttonY = std::max(kButtonY, y - kLineStep + kButtonBelowLine);
    GfxSetColor(93, 133, 23);
    DrawRectCentered(cx + 3, buttonY + 3, 200, 30);
    GfxSetColor(187, 231, 112);
    DrawRectCentered(cx, buttonY, 200, 30);
    GfxSetColor(39, 57, 7);
    DrawTextCentered("GET ASSISTANCE", cx, buttonY + 2);
}

[[noreturn]] void OpenSupportPageAndEnd(float cx) {
    ClearWithOutline();
    GfxSetColor(152, 221, 33);
    TextAtScale("OPENING BROWSER", 2, cx, 145);
    Present();
    SysSleep(500);
    SysOpenUrl(kSupportSnapshotPath);
    SysSleep(1000);
    EndFromCrashScreen();
}

std::string TextOf(std::exception_ptr caught) {
    try {
        // A null pointer skips the rethrow and falls through to the generic text, as does any
        // exception not derived from std::exception.
        if (caught) std::rethrow_exception(caught);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
    }
    return "Unknown exception";
}

}  // namespace

void ShowCrashScreen(const std::string& message) {
    // A tool's handler does not return, so the screen below is shown only when no handler is set.
    if (fatalHandlerForTools) fatalHandlerForTools(message);
    // Said where a terminal or a session log keeps it, and in the exit code, not only on the screen.
    std::fprintf(stderr, "%s\n", message.c_str());
    programExitCode = 1;
    if (crashPauseSounds) crashPauseSounds();
    ResetDrawStateFull();
    ClearWithOutline();
    GfxSetColor(152, 221, 33);
    FontSelect(nullptr);
    // Without the loader's hook, or before loading has completed, the notice is drawn at scale 1
    // instead of 3.
    int loaded = crashLoadingComplete ? crashLoadingComplete() : 0;
    TextAtScale("WOW, YOU FOUND A BUG!", loaded == 1 ? 3.0f : 1.0f, float(GfxWidth() / 2), float(GfxHeight() / 2 - 8));
    Present();
    SysSleep(1500);
    try {
        // A failure here is only printed; the screen and its button go on.
        WriteSupportSnapshot(message);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());  // the screen goes on without its page
    }
    for (int i = 0; i < 2; ++i) {
        GfxClear();
        Present();
    }
    GfxOpenDisplay(600, 300, 0, 60, 0);
    CenterWindow();
    ShowPointer();
    const float cx = float(GfxWidth() / 2);
    const std::vector<std::string> lines = MessageLines(message);
    // Input pending from before the crash is flushed, so a stale click or Escape does not end the
    // screen at once.
    FlushAllInput();
    for (;;) {
        DrawCrashPass(lines, cx);
        Present();
        SysSleep(5);
        // Both endings never return, so the loop is left only through them.
        if (InputMouseHits(1) > 0) OpenSupportPageAndEnd(cx);
        if (InputKeyHits(vk::ESCAPE) > 0 || AppCloseRequested()) EndFromCrashScreen();
    }
}

void FatalError(const std::string& message) { ShowCrashScreen(WithDataPlace(message)); }

void CatchException(std::exception_ptr caught) { ShowCrashScreen(TextOf(caught)); }

int DebugStop(const std::string& message, const std::string& extra1, const std::string& extra2,
              const std::string& extra3, const std::string& extra4) {
    std::string text = message;
    // Empty extras are skipped, so DebugStop("a", "", "b") prints "a, b".
    for (const std::string* extra : {&extra1, &extra2, &extra3, &extra4})
        if (!extra->empty()) text += ", " + *extra;
    std::printf(" * %s * \n", text.c_str());
    std::fflush(stdout);
    GfxSetColor(255, 255, 255);
    FontSelect(nullptr);
    GfxDrawText("STOP: " + text, 50, float(GfxHeight() - 50));
    Present();
    // Earlier key input is cleared first, so the pause waits for a fresh Space.
    InputClearKeys();
    do {
        SysSleep(2);
        // Escape leaves through std::exit at once, not through the crash screen's orderly ending.
        if (InputKeyHits(vk::ESCAPE) > 0) std::exit(0);
    } while (InputKeyHits(vk::SPACE) == 0);
    return 1;
}

void SetFatalErrorHandlerForTools(std::function<void(const std::string&)> handler) {
    fatalHandlerForTools = std::move(handler);
}

void SetCrashScreenEndForTests(std::function<void()> end) { crashEndForTests = std::move(end); }
