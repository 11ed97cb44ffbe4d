// The online scoreboard's screens on the front end: the board read from the server (state 11) and
// the entry of a new board's name (state 12), with the download that fills the board.
#include <algorithm>
#include <set>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/text_entry.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/scoreboard/board_reply.hpp"
#include "arcade/scoreboard/net_request.hpp"
#include "arcade/startup/program.hpp"
#include "core/game_result.hpp"
#include "core/profile.hpp"
#include "core/select_arrow.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/bmp_font.hpp"
#include "foundation/color.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/http_client.hpp"
#include "foundation/text_util.hpp"
#include "foundation/trace.hpp"
#include "foundation/web_hosts.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"

namespace {

// Five minutes. An unforced NetGetScores reuses the board for that long.
constexpr int kScoresFreshMs = 300000;
constexpr int kBoardNameMaxLength = 16;
constexpr int kKeyF = 70;

// The board's page on the scoreboard server, its name one path segment.
std::string BoardPageAddress(const std::string& board) {
    const int port = ProductWebPort();
    std::string address = "http://" + ProductWebHost();
    if (port != 80) address += ":" + std::to_string(port);
    return address + "/board/" + PercentEncodeSegment(board);
}

// The first entry is a champion's when the board holds at least two players and it has 100000 points.
bool FirstEntryIsAblaze(const TList<THiScore>& scores) {
    auto first = scores.Enumerate().Next();
    if (!first || first->score < 100000) return false;
    std::set<std::string> players;
    // Players are counted by distinct initials, so three entries all under "ABC" never set the
    // board ablaze.
    scores.ForEach([&](const std::shared_ptr<THiScore>& s) { players.insert(s->initials); });
    return players.size() >= 2;
}

void DrawFlames(int y) {
    GfxSetScale(3, 3);
    // The flame image alternates every 200 ms.
    const int frame = GameMillisecs() % 400 < 200 ? 1 : 0;
    for (int x : {256, 352, 368, 384, 400, 416, 512, 528, 544}) GfxDrawImage(animMenuFire, float(x), float(y - 4), frame);
    GfxSetScale(1, 1);
}

}  // namespace

int TTop::NetGetScores(int force, int minDelay) {
    Trace("NetGetScores: " + profile->scoreboardID);
    // lastScoreRefreshMS 0 means never loaded, so that case always downloads.
    if (!force && lastScoreRefreshMS > 0 && GameMillisecs() - lastScoreRefreshMS < kScoresFreshMs) return 1;
    ShowContactingServer(0);
    THash fields;
    fields.Add("scoreboardID", profile->scoreboardID);
    // On failure the old entries stay in hiscores.
    if (!NetRequest("/int/get_score.php", fields, minDelay)) return 0;
    ReadBoardReply(HttpResponseLines(), hiscores);
    lastScoreRefreshMS = GameMillisecs();
    // These reset the highlight; OfferScoreSubmission sets them again after a submission.
    lastScore = 0;
    lastInitials.clear();
    Trace("NetGetScores end");
    FlushAllInput();
    // Input from the waits is dropped, so the board does not act on a stale fire press.
    ConsumeFireHit();
    return 1;
}

int TTop::ScreenScoreboard() {
    Trace("ScreenScoreboard");
    menuScoreboard->Update();
    if (EscapeToScreen(GAMESTATE_MAIN_MENU)) return 1;
    ScreenshotStart();
    RenderScoreboard();
    ScreenshotEnd();
    // Alt+F asks to open the forum.
    const bool forumAsked = InputKeyHits(kKeyF) > 0 && AltDown();
    if (forumAsked && AskYesNo("OPEN FORUM IN BROWSER")) {
        OpenUrlWithNotice(MakerSiteAddress() + "/forum/index.php?r=sb");
    }
    if (InputFireHit() && Throttle("MENU_BUTTON", 300)) {
        PlayMenuHitSound();
        // Option 0 returns to the menu, 1 edits the board name, and any other opens the board's
        // web page.
        switch (menuScoreboard->option) {
            case 0: gameState = GAMESTATE_MAIN_MENU; break;
            case 1:
                InputClearKeys();
                // The name screen opens with the current board name for editing.
                newScoreboard = profile->scoreboardID;
                gameState = GAMESTATE_NEW_SCOREBOARD;
                break;
            default: OpenUrlWithNotice(BoardPageAddress(profile->scoreboardID)); break;
        }
    }
    return 1;
}

int TTop::RenderScoreboard() {
    RenderSplashBackground(1, 1, 1);
    DrawScreenTitle("SCOREBOARD", 143, 4);
    SetYellowColor();
    fontArcade2x->Draw(profile->scoreboardID, 400, 169, 1, 1);
    SetColorWhite();
    fontArcade2x->Draw("BACK TO MENU", 254, 205, 0, 1);
    fontArcade2x->Draw("JOIN NEW BOARD", 254, 225, 0, 1);
    fontArcade2x->Draw("STATS WEB PAGE", 254, 245, 0, 1);
    DrawSelectArrow(254, 205 + 20 * menuScoreboard->option);
    if (hiscores.Count() == 0) {
        SetCycleColor();
        fontArcade2x->Draw("NO SCORES YET!", 400, 315, 1, 1);
        SetColorWhite();
    }
    const bool ablaze = FirstEntryIsAblaze(hiscores);
    bool highlighted = false;
    int rank = 0;
    hiscores.ForEach([&](const std::shared_ptr<THiScore>& entry) {
        rank += 1;
        // Rank 1 is drawn at y 305, and the rows are 20 pixels apart.
        const int y = 285 + 20 * rank;
        if (rank == 1 && ablaze) DrawFlames(y);
        // Only the first entry matching the last submission is highlighted, even when the same
        // initials and score appear more than once.
        const bool mine = !highlighted && entry->initials == lastInitials && entry->score == lastScore;
        highlighted = highlighted || mine;
        if (mine) {
            SetCycleColor();
        } else {
            SetColorWhite();
        }
        fontArcade2x->Draw(std::to_string(rank), 254, y, 0, 1);
        // A board's server may send a negative score; its minus sign would push the digits over the initials.
        fontArcade2x->Draw(FormatScore5(std::max(0, entry->score)), 350, y, 0, 1);
        fontArcade2x->Draw(entry->initials, 510, y, 0, 1);
    });
    SetColorWhite();
    GfxSetScale(1, 1);
    RenderMonitorFrame();
    FlipFrame();
    return 0;
}

int TTop::ScreenNewScoreboard() {
    Trace("ScreenNewScoreboard");
    if (InputKeyHits(vk::RETURN) > 0) {
        FlushAllInput();
        // Surrounding blanks are dropped, so "  ab " is kept as "ab".
        newScoreboard = TrimBlanks(newScoreboard);
        if (newScoreboard.empty() && profile->scoreboardID.empty()) {
            gameState = GAMESTATE_MAIN_MENU;
            return 1;
        }
        // An unchanged name returns to the board without a download.
        if (newScoreboard != profile->scoreboardID) {
            // The old board's entries never show under the new name, even when its download fails.
            hiscores.Clear();
            lastScoreRefreshMS = 0;
            profile->scoreboardID = newScoreboard;
            profile->SaveOptions();
            // The result is ignored, and the board screen follows either way.
            NetGetScores(1, 1);
            onlineConsent = 1;
        }
        gameState = GAMESTATE_SCOREBOARD;
        return 1;
    }
    // Names are limited to 16 characters.
    newScoreboard = EditTextInput(newScoreboard, kBoardNameMaxLength, 0);
    // Escape goes back to the board if one is set, otherwise to the main menu.
    if (EscapeToScreen(profile->scoreboardID.empty() ? GAMESTATE_MAIN_MENU : GAMESTATE_SCOREBOARD)) return 1;
    RenderNewScoreboard();
    return 0;
}

int TTop::RenderNewScoreboard() {
    RenderSplashBackground(1, 1, 1);
    DrawScreenTitle("SCOREBOARD", 143, 4);
    SetOrangeColor();
    fontArcade2x->Draw("START A NEW BOARD OR", 400, 200, 1, 1);
    fontArcade2x->Draw("JOIN AN EXISTING ONE", 400, 225, 1, 1);
    SetColorWhite();
    fontArcade2x->Draw("NAME OF SCOREBOARD:", 400, 275, 1, 1);
    // The cursor "*" shows for the first 250 ms of every 500.
    fontArcade2x->Draw(newScoreboard + (GameMillisecs() % 500 <= 249 ? "*" : " "), 400, 325, 1, 1);
    RenderMonitorFrame();
    FlipFrame();
    return 0;
}
