// The arcade selection screen: the three arcades, the mystery mix and the 1-dollar dash down the
// left, the highlighted choice's 14 marquees on the right and its wins and best score below.
#include <map>
#include <string>

#include "arcade/frontend/arcade_select.hpp"
#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "core/countdown_clock.hpp"
#include "core/game_result.hpp"
#include "core/profile.hpp"
#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/deck.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "foundation/tuning.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

namespace {

// Key codes of E and U; with either Alt key held, ScreenSelectArcade reads them to open the erase
// and unlock prompts.
constexpr int kKeyE = 69, kKeyU = 85;
// Top-left marquee position; GetMarqueeX and GetMarqueeY step from it in two columns, so marquee 5
// lands at x 475 + 84 = 559, y 194 + 2 * 28 = 250.
constexpr int kMarqueeBaseX = 475, kMarqueeBaseY = 194;
// Y of each left-column line, indexed by the menu row value, so the arrow at kRowY[row] sits on
// the highlighted line.
constexpr int kRowY[4] = {212, 268, 302, 336};
// Centre of the LOCKED plate, over the right-hand panel.
constexpr int kLockedX = 516, kLockedY = 276;

// A number kept as text in the scores, read as the profile reads its numbers; missing counts as 0.
int StoredNumber(const std::map<std::string, std::string>& values, const std::string& key) {
    // The map is searched, not indexed, so a missing key adds no empty entry to the profile's
    // scores.
    auto found = values.find(key);
    return found == values.end() ? 0 : RtStringToInt(found->second);
}

// Either Alt key counts; the unlock and erase shortcuts both need it held.
bool AltHeld() { return InputKeyHeld(vk::LMENU) || InputKeyHeld(vk::RMENU); }

// The scores' key of the highlighted choice.
std::string StatisticsKey(int row, int arcade) {
    // The arcade index is 0-based and the key 1-based: index 0 gives "ARCADE1".
    if (row == kSelectArcade) return "ARCADE" + std::to_string(arcade + 1);
    // Every other row maps to "1DOLLAR"; DrawStatisticsLine never asks for the back row, which
    // shows totals instead.
    return row == kSelectMystery ? "MYSTERY" : "1DOLLAR";
}

void DrawStatisticsLine(int row, int arcade, int locked) {
    constexpr int y = 460;
    // Locked choices show what to win instead of numbers.
    if (locked) {
        SetColorWhite();
        // The arcade line prints the 0-based index of the locked arcade, which is the 1-based
        // number of the one before it: index 2 reads "WIN ARCADE 2 FIRST!".
        const std::string line =
            row == kSelectArcade ? "WIN ARCADE " + std::to_string(arcade) + " FIRST!" : "WIN ALL ARCADES FIRST!";
        fontArcade2x->Draw(line, 408, y, 1, 1);
        return;
    }
    // The back row keeps the profile's overall totals; any other row reads its own key from both
    // score maps, 0 where nothing is stored.
    int wins = profile->totalWins, hi = profile->totalHiscore;
    if (row != kSelectBack) {
        const std::string key = StatisticsKey(row, arcade);
        wins = StoredNumber(profile->arcadeWins, key);
        hi = StoredNumber(profile->arcadeHiScore, key);
    }
    SetOrangeColor();
    // Label and value x positions come by name from DynamicInt.
    fontArcade2x->Draw("WINS", DynamicInt("TIP_WINS_LABEL"), y, 0, 1);
    fontArcade2x->Draw("HI", DynamicInt("TIP_HI_LABEL"), y, 0, 1);
    SetColorWhite();
    fontArcade2x->Draw(std::to_string(wins), DynamicInt("TIP_WINS_VALUE"), y, 0, 1);
    fontArcade2x->Draw(FormatScore5(hi), DynamicInt("TIP_HI_VALUE"), y, 0, 1);
}

std::string Caption(int row, int arcade) {
    switch (row) {
        case kSelectBack: return "OVERALL STATISTICS";
        case kSelectArcade: return "ARCADE CHALLENGE " + std::to_string(arcade + 1);
        case kSelectMystery: return "LIKE, ZORBLY RANDOM";
        default: return "PLAY 4 OF YOUR CHOICE";
    }
}

// Draws the four rows, the arcade numbers with the cursor's box and the arrow; unlocked is the
// count from UnlockedArcades.
void DrawLeftColumn(int row, int arcade, int unlocked) {
    SetColorWhite();
    fontArcade2x->Draw("BACK TO MENU", 206, kRowY[kSelectBack], 0, 1);
    fontArcade2x->Draw("ARCADE", 206, kRowY[kSelectArcade], 0, 1);
    for (int i = 0; i < kArcadeCount; ++i) {
        const int x = 206 + DynamicInt("RECT_START_X") + i * DynamicInt("RECT_INT_X");
        // The highlighted arcade's number gets a blinking red box, drawn before the digit so the
        // digit stays on top.
        if (row == kSelectArcade && i == arcade) {
            SetBlinkRedColor();
            DrawRectCentered(float(x + 2), 267, 23, 24);
        }
        // Index i is playable when i <= unlocked, matching the lock test in ScreenSelectArcade:
        // with one arcade won, numbers 1 and 2 are white and 3 is orange.
        if (i <= unlocked) SetColorWhite();
        else SetColorScaled(255, 140, 0, 1);
        fontArcade2x->Draw(std::to_string(i + 1), x, kRowY[kSelectArcade], 1, 1);
    }
    // Mystery mix and 1-dollar dash both stay orange until every arcade is won.
    if (unlocked < kArcadeCount) SetColorScaled(255, 140, 0, 1);
    else SetColorWhite();
    fontArcade2x->Draw("MYSTERY MIX", 206, kRowY[kSelectMystery], 0, 1);
    fontArcade2x->Draw("1-DOLLAR DASH", 206, kRowY[kSelect1Dollar], 0, 1);
    SetColorWhite();
    DrawSelectArrow(206, kRowY[row]);
}

void DrawRightPanel(int row, int locked) {
    // The 1-dollar dash shows four tinted cabinet diagrams instead of marquees; locked, they are
    // drawn at half brightness and 18 px further left.
    if (row == kSelect1Dollar) {
        struct TDiagram {
            int x, y, r, g, b;
        };
        constexpr TDiagram diagrams[] = {{500, 224, 16, 16, 216},
                                         {570, 224, 180, 16, 180},
                                         {500, 328, 216, 16, 16},
                                         {570, 328, 16, 180, 16}};
        const float f = locked ? 0.5f : 1.0f;
        // Scale 3 for the diagrams, reset before returning so the caller's drawing is not scaled.
        GfxSetScale(3, 3);
        for (const TDiagram& d : diagrams) {
            SetColorScaled(d.r, d.g, d.b, f);
            GfxDrawImage(animCommonCabinetDiagram, float(d.x - (locked ? 18 : 0)), float(d.y), 4);
        }
        GfxSetScale(1, 1);
        return;
    }
    // Mystery mix gets a darker outer fill; the inner fill leaves a 3 px border, 426 to 607
    // outside against 429 to 604 inside.
    if (row == kSelectMystery) FillRectColored(0, 0, 64, 426, 175, 181, 206);
    else FillRectColored(8, 8, 108, 426, 175, 181, 206);
    FillRectColored(0, 0, 32, 429, 178, 175, 200);
}

// LOCKED on a dark plate framed like the statistics panel: the dimmed marquees behind it still carry
// bright lettering, which swallowed the bare word.
void DrawLockedSign() {
    // The plate is sized from the word's scaled width; the outer plate is 6 px wider and taller
    // than the inner, a 3 px frame like the statistics panel's.
    const float width = float(fontArcade2x->StringWidth("LOCKED")) * fontArcade2x->scale;
    GfxSetColor(8, 8, 108);
    DrawRectCentered(kLockedX, kLockedY, width + 26, 34);
    GfxSetColor(0, 0, 32);
    DrawRectCentered(kLockedX, kLockedY, width + 20, 28);
    SetColorWhite();
    fontArcade2x->Draw("LOCKED", kLockedX, kLockedY, 1, 1);
}

}  // namespace

// Counts won arcades from ARCADE1 upwards and stops at the first with no win, so wins on ARCADE1
// and ARCADE3 only give 1; the forced unlock gives all of them.
int UnlockedArcades(const TProfile& p) {
    if (p.forceArcadeUnlock == 1) return kArcadeCount;
    int unlocked = 0;
    while (unlocked < kArcadeCount && StoredNumber(p.arcadeWins, "ARCADE" + std::to_string(unlocked + 1)) != 0)
        ++unlocked;
    return unlocked;
}

// Builds a fresh arcade: up to kMysteryGames distinct games, fewer if the list is shorter, then
// one boss appended last as TArcade expects, with bossNum its index in bosses.
std::shared_ptr<TArcade> DealMysteryMix(const std::vector<std::string>& games, const std::vector<std::string>& bosses) {
    auto mix = std::make_shared<TArcade>();
    mix->id = "MYSTERY";
    mix->shortID = "MM";
    // One pass of a deck never repeats a card, so the games stay distinct.
    auto deck = CreateDeck(0, int(games.size()) - 1, 0);
    for (int k = 0; k < kMysteryGames && k < int(games.size()); ++k) mix->minigames.push_back(games[size_t(deck->Draw())]);
    mix->bossNum = CreateDeck(0, int(bosses.size()) - 1, 0)->Draw();
    mix->minigames.push_back(bosses[size_t(mix->bossNum)]);
    return mix;
}

// Colour first, then the rectangle; the colour stays set after the fill.
void FillRectColored(int r, int g, int b, float x, float y, float w, float h) {
    GfxSetColor(r, g, b);
    GfxFillRect(x, y, w, h);
}

// In treasure view a marquee is drawn at 0.75 alpha when its treasure is held and 0.25 otherwise,
// and a missing one also gets a cyan question mark at double scale.
void DrawSelectMarquee(const TImagePtr& image, int frame, float x, float y, int treasureView, int hasTreasure) {
    if (treasureView) GfxSetAlpha(hasTreasure ? 0.75f : 0.25f);
    GfxDrawImage(image, x, y, frame);
    GfxSetAlpha(1);
    if (!treasureView || hasTreasure) return;
    float sx = 1, sy = 1;
    // The caller's scale is saved and restored so the next marquee keeps its 0.8.
    GfxGetScale(sx, sy);
    GfxSetScale(2, 2);
    GfxSetColor(62, 214, 255);
    GfxDrawImage(imgCommonAwardQuestion, x, y, 0);
    GfxSetScale(sx, sy);
    // Colour back to white; callers set their own tint before each marquee.
    SetColorWhite();
}

// Two columns 84 px apart: even i on the left, odd i on the right.
int TTop::GetMarqueeX(int base, int i) { return base + (i % 2) * 84; }
// Rows 28 px apart, two marquees per row, so 14 marquees fill seven rows and the last, i = 13,
// sits at base + 168.
int TTop::GetMarqueeY(int base, int i) { return base + (i / 2) * 28; }

// Runs one frame: menus, Alt shortcuts, lock test, drawing, then the button; the arcade number
// menu moves only while its row is highlighted.
int TTop::ScreenSelectArcade() {
    Trace("ScreenSelectArcade");
    menuArcade->Update();
    if (menuArcade->option == kSelectArcade) menuArcadeNum->Update();
    // Cleared every frame and recomputed below, before RenderSelectArcade reads it.
    currentArcadeLocked = 0;
    // Both counts are read once before either prompt; the unlock prompt needs exactly one U hit
    // this frame, the erase prompt any number of E hits.
    const int unlockHits = InputKeyHits(kKeyU), eraseHits = InputKeyHits(kKeyE);
    if (AltHeld() && unlockHits == 1 &&
        AskYesNo(profile->forceArcadeUnlock == 1 ? "RE-LOCK UNFINISHED ARCADES" : "UNLOCK ALL ARCADES") == 1) {
        // Flips between 0 and 1 and saves at once; unlocked is computed after both shortcuts, so
        // this frame already shows the new state.
        profile->forceArcadeUnlock = 1 - profile->forceArcadeUnlock;
        profile->SaveScores();
    }
    if (AltHeld() && eraseHits > 0 && AskYesNo("ERASE ALL SCORES AND PROGRESS?") == 1) profile->EraseScores();
    const int unlocked = UnlockedArcades(*profile);
    const int row = menuArcade->option, arcade = menuArcadeNum->option;
    // Locked when the arcade index is past the unlocked count, or for mystery and 1-dollar while
    // any arcade is unwon: with unlocked 0, only arcade index 0 is open.
    if ((row == kSelectArcade && arcade > unlocked) ||
        ((row == kSelectMystery || row == kSelect1Dollar) && unlocked < kArcadeCount))
        currentArcadeLocked = 1;
    EscapeToScreen(GAMESTATE_MAIN_MENU);
    ScreenshotStart();
    RenderSelectArcade(unlocked);
    ScreenshotEnd();
    if (!MenuButtonHit()) return 0;
    // The hit sound plays for a locked choice too, which then leaves gameState unchanged.
    PlayMenuHitSound();
    if (row == kSelectBack) {
        gameState = GAMESTATE_MAIN_MENU;
        return 0;
    }
    if (currentArcadeLocked) return 0;
    if (row == kSelectArcade) {
        // bossNum is written on the arcade object held in arcades each time it is started.
        selectedArcade = arcades[size_t(arcade)];
        selectedArcade->bossNum = arcade;
        selectedPlayMode = PLAYMODE_ARCADE;
        gameState = GAMESTATE_START_GAME;
    } else if (row == kSelectMystery) {
        // A new mix is dealt on every press.
        selectedArcade = DealMysteryMix(allGames, allBosses);
        selectedPlayMode = PLAYMODE_MYSTERY;
        gameState = GAMESTATE_START_GAME;
    } else {
        // Picks made earlier (on this screen or for a 1-dollar game just played) are kept.
        auto dash = std::make_shared<TArcade>();
        // Only a list no longer than k1DollarPicks is carried over; a longer one leaves the dash
        // empty.
        if (selectedArcade && selectedArcade->minigames.size() <= size_t(k1DollarPicks))
            dash->minigames = selectedArcade->minigames;
        selectedArcade = dash;
        gameState = GAMESTATE_SELECT_1DOLLAR;
        // With carried-over picks both 1-dollar menus open on option 1, otherwise on 0; the grid
        // cursor always starts at 0.
        const int onUndo = dash->minigames.empty() ? 0 : 1;
        grid1Dollar->option = 0;
        menu1Dollar->option = onUndo;
        menu1DollarTools->option = onUndo;
    }
    return 0;
}

// Draws background, left column, right panel, the statistics plate with its 3 px frame, the
// statistics and caption, then the marquees for the row.
int TTop::RenderSelectArcade(int unlocked) {
    Trace("RenderSelectArcade");
    const int row = menuArcade->option, n = menuArcadeNum->option;
    const int locked = currentArcadeLocked;
    // The back row also shows the arcade last chosen on the arcade number menu.
    const TArcade& shown = *arcades[size_t(n)];
    RenderSplashBackground(1, 1, 1);
    DrawScreenTitle("SELECT ARCADE", 140, 4.2f);
    DrawLeftColumn(row, n, unlocked);
    DrawRightPanel(row, locked);
    GfxSetColor(8, 8, 108);
    DrawRectCentered(403, 444, 408, 86);
    GfxSetColor(0, 0, 32);
    DrawRectCentered(403, 444, 402, 80);
    DrawStatisticsLine(row, n, locked);
    SetYellowColor();
    fontArcade2x->Draw(Caption(row, n), 400, 431, 1, 1);

    // f halves the tint of everything on the right while locked.
    const float f = locked ? 0.5f : 1.0f;
    // The bezel is drawn at full size between the marquees, which are drawn smaller.
    auto monitorFrame = [locked] {
        // Locked screens skip it here; the frame is drawn after the LOCKED sign instead, so it
        // overlaps the sign.
        if (locked) return;
        GfxSetScale(1, 1);
        RenderMonitorFrame();
    };
    if (row == kSelectMystery) {
        // Tints cycle every five marquees: marquee 7 takes colours[2], red.
        constexpr int colours[5][3] = {{218, 218, 61}, {180, 16, 180}, {216, 16, 16}, {16, 180, 16}, {16, 16, 216}};
        GfxSetScale(0.8f, 0.8f);
        for (int i = 0; i < kArcadeGames; ++i) {
            SetColorScaled(colours[i % 5][0], colours[i % 5][1], colours[i % 5][2], f);
            GfxDrawImage(animMenuMarqueeOther, float(GetMarqueeX(kMarqueeBaseX, i)),
                         float(GetMarqueeY(kMarqueeBaseY, i)), 0);
        }
        monitorFrame();
    } else if (row == kSelectBack || row == kSelectArcade) {
        monitorFrame();
        GfxSetScale(0.8f, 0.8f);
        // TAB turns on treasure view, never on a locked screen.
        const int treasureView = InputKeyHeld(vk::TAB) && !locked ? 1 : 0;
        // Until the arcade is won, its last marquee, the boss, is replaced by a generic red one.
        const int bossHidden = StoredNumber(profile->arcadeWins, shown.id) == 0 ? 1 : 0;
        // Stops early if the arcade lists fewer than kArcadeGames.
        for (int i = 0; i < kArcadeGames && i < int(shown.minigames.size()); ++i) {
            const float x = float(GetMarqueeX(kMarqueeBaseX, i)), y = float(GetMarqueeY(kMarqueeBaseY, i));
            const int has = profile->HasTreasure(shown.minigames[size_t(i)]);
            if (i == kArcadeGames - 1 && bossHidden) {
                SetColorScaled(216, 16, 16, f);
                DrawSelectMarquee(animMenuMarqueeOther, 0, x, y, treasureView, has);
            } else {
                SetColorScaled(255, 255, 255, f);
                DrawSelectMarquee(shown.MarqueeImage(i), 0, x, y, treasureView, has);
            }
        }
    } else {
        monitorFrame();
    }
    GfxSetScale(1, 1);
    // Locked screens get the sign at scale 1 and then the frame over everything.
    if (locked) {
        DrawLockedSign();
        RenderMonitorFrame();
    }
    SetColorWhite();
    FlipFrame();
    return 0;
}
