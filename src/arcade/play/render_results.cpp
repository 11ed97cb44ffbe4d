// The elements of the results screen: title, the cabinet diagram of the games won or played perfectly,
// the bonus letters and the final score, all in monitor-screen coordinates.
#include <cmath>
#include <string>

#include "arcade/frontend/game_state.hpp"
#include "arcade/play/game.hpp"
#include "core/game_result.hpp"
#include "core/shared_media.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"

namespace {

// Horizontal centre of every line on the results screen.
constexpr int kCentreX = 270;
constexpr int kAllBonuses = 17;  // every letter of BONUS, EXTRA and AWESOME

void SetResultsYellow() { GfxSetColor(255, 240, 0); }

void DrawCentred(const std::shared_ptr<TBmpFont>& font, const std::string& text, int x, int y) {
    font->Draw(text, x, y, 1, 1);
}

// A won game's entry is its multiplier, lit as a plain, double or triple cabinet; "0" stays unlit.
int CabinetFrameOf(const std::string& entry) {
    return entry.size() == 1 && entry[0] >= '0' && entry[0] <= '3' ? entry[0] - '0' : 0;
}

}  // namespace

int TGame1::RenderGameOverTitle(const std::string& title, int y) {
    SetResultsYellow();
    // "THE END" is drawn a little left of the shared centre.
    DrawCentred(fontArcade4x, title, title == "THE END" ? 264 : kCentreX, y - 70);
    SetColorWhite();
    return 0;
}

// Returns 1 once at least as many cabinets are lit as games counted, which tells the caller the
// diagram has caught up.
int TGame1::RenderGameOverDiagram(int y, float progress) {
    const bool oneDollar = playMode == PLAYMODE_1DOLLAR;
    // The 1-dollar dash shows 4 cabinets, other modes 13 (three rows of four and the boss).
    const int full = oneDollar ? 4 : 13;
    const bool victory = gameState == GAMESTATE_GAME_WON;
    // A won game counts perfect games; otherwise the games won.
    const int count = victory ? numPerfectGames : numGamesWon;
    std::string caption = victory ? "PERFECT GAMES" : "GAMES WON";
    SetResultsYellow();
    if (count == 0) {
        DrawCentred(fontArcade2x, caption, kCentreX, y - 10);
        SetColorWhite();
        if (progress >= 0.5f) DrawCentred(fontArcade2x, "NONE!", kCentreX, y + 32);
        return 0;
    }
    // The special caption needs every cabinet perfect, and shows only in the diagram's last stage.
    if (progress >= 0.6f && numPerfectGames >= full) {
        caption = oneDollar ? "5000 PTS" : "ZORBLY PERFECT!";
        SetCycleColor();
    }
    DrawCentred(fontArcade2x, caption, kCentreX, y - 10);
    SetColorWhite();
    if (progress < 0.3f) return 0;
    // Cabinets light one by one between progress 0.3 and 0.6, e.g. with 13 cabinets at 0.45: (0.15
    // / 0.3) * 13 = 6.5, truncated to 6.
    const int mayLight = progress >= 0.6f ? full : int(std::trunc((progress - 0.3f) / 0.3f * float(full)));
    int lit = 0;
    float x = oneDollar ? 234 : 111;
    for (int i = 0; i < full; ++i) {
        // Adds a 12-pixel gap before cabinets 4, 8 and 12.
        if (i == 4 || i == 8 || i == 12) x += 12;  // the rows and the boss stand apart
        int frame = 0;
        // Cabinets past the end of the history, or not yet reached, stay unlit (frame 0).
        if (size_t(i) < perfectHistory.size() && i < mayLight) frame = CabinetFrameOf(perfectHistory[size_t(i)]);
        if (frame > 0) ++lit;
        // Only the thirteenth cabinet of the full diagram is the boss, drawn half as large again
        // and shifted 8 pixels right.
        const bool boss = full == 13 && i == 12;
        if (boss) GfxSetScale(1.5f, 1.5f);
        GfxDrawImage(animCommonCabinetDiagram, boss ? x + 8 : x, float(y + 32), frame);
        if (boss) GfxSetScale(1, 1);
        x += 24;
    }
    return lit >= count ? 1 : 0;
}

int TGame1::RenderGameOverBonuses(int y, float progress) {
    // The caption changes only after half the progress, and only when every bonus was collected.
    if (progress > 0.5f && numBonuses == kAllBonuses) {
        SetCycleColor();
        DrawCentred(fontArcade2x, "ALL BONUSES!", kCentreX, y + 95);
    } else {
        SetResultsYellow();
        DrawCentred(fontArcade2x, "BONUSES", kCentreX, y + 95);
    }
    SetColorWhite();
    // The bonus count appears only in the second half.
    if (progress < 0.5f) return 0;
    if (numBonuses == 0)
        DrawCentred(fontArcade2x, "NONE!", kCentreX, y + 130);
    else
        DrawCentred(fontArcade4x, std::to_string(numBonuses), kCentreX, y + 130);
    return 0;
}

int TGame1::RenderGameOverScoreTitle(int y, int allowFlipped) {
    // The flipped caption needs the caller's permission and a score of at least 100000.
    if (allowFlipped == 1 && score >= 100000) {
        SetCycleColor();
        DrawCentred(fontArcade2x, "FLIPPED SCORE!", kCentreX, y + 195);
    } else {
        SetResultsYellow();
        DrawCentred(fontArcade2x, "FINAL SCORE", kCentreX, y + 195);
    }
    SetColorWhite();
    return 0;
}

int TGame1::RenderGameOverScore(int y) {
    SetColorWhite();
    DrawCentred(fontArcade4x, FormatScore5(score), kCentreX, y + 230);
    return 0;
}
