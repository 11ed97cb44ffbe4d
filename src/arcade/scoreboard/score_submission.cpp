/*
 * Builds and sends a finished game's score. OfferScoreSubmission runs the dialog: board name, then
 * initials, then NetAddScore, then a forced NetGetScores. NetAddScore shows the contacting frame
 * and posts the hash from ScoreSubmissionFields, which embeds EncodeGameResults as "detail" and
 * signs the fields last.
 */
#include "arcade/scoreboard/score_submission.hpp"

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "arcade/scoreboard/net_request.hpp"
#include "arcade/scoreboard/score_checksum.hpp"
#include "core/countdown_clock.hpp"
#include "core/profile.hpp"
#include "foundation/error_report.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "platform/date_time.hpp"
#include "platform/input.hpp"

std::string EncodeGameResults(const TList<TGameResult>& results) {
    std::string detail;
    results.ForEach([&](const std::shared_ptr<TGameResult>& r) {
        // Example: a result "pong" with 42 s, 1 mistake, 0 bonuses, score "900" and checksum "c"
        // gives "{pong,42s,1m,0b,900p,c}".
        detail += "{" + r->minigameID + "," + std::to_string(r->numSecs) + "s," + std::to_string(r->numMistakes) +
                  "m," + std::to_string(r->numBonuses) + "b," + r->score + "p," + r->checksum + "}";
    });
    return detail;
}

THash ScoreSubmissionFields(const TGame1& game, const std::string& initials) {
    // An out-of-range handicap falls back to index 2 before handicapExtraMinutes is indexed.
    const int handicap = profile->timeHandicap >= 0 && profile->timeHandicap < kHandicapCount ? profile->timeHandicap : 2;
    THash fields;
    fields.Add("admin", "0");
    fields.Add("arcadeID", game.arcade ? game.arcade->shortID : "");
    fields.Add("date", SysDateText() + " " + SysTimeText());
    fields.Add("detail", EncodeGameResults(game.gameResults));
    fields.Add("initials", initials);
    fields.Add("installerTag", "");
    fields.Add("numBonuses", std::to_string(game.numBonuses));
    fields.Add("numPerfects", std::to_string(game.numPerfectGames));
    fields.Add("score", std::to_string(game.score));
    fields.Add("scoreboardID", profile->scoreboardID);
    fields.Add("timeHandicap", std::to_string(handicapExtraMinutes[size_t(handicap)]));
    fields.Add("timeLeftSecs", std::to_string(game.clock->numSecsLeft));
    // The totals sent already include this game, which is not yet counted in the profile.
    fields.Add("totalAttempts", std::to_string(AddSaturated(profile->totalAttempts, 1)));
    fields.Add("totalTreasures", std::to_string(profile->treasures.size()));
    fields.Add("totalWins", std::to_string(AddSaturated(profile->totalWins, game.isWon ? 1 : 0)));
    fields.Add("versionAudience", buildType);
    fields.Add("versionNum", kScoreVersionNum);
    fields.Add("versionVendor", kScoreVersionVendor);
    // This must come last, because ScoreChecksum reads the fields already in the hash.
    fields.Add("checksum", ScoreChecksum(checksumSalt, fields));
    return fields;
}

int TGame1::NetAddScore(const std::string& initials) {
    Trace("NetAddScore");
    ShowContactingServer(0);
    return NetRequest("/int/add_score.php", ScoreSubmissionFields(*this, initials), 1);
}

void OfferScoreSubmission(TGame1& game) {
    if (!AskYesNo("SUBMIT TO ONLINE SCOREBOARD")) return;
    if (profile->scoreboardID.empty()) {
        // The name screen picks the next screen as it is left; here only a whole submission does.
        const int endState = gameState;
        InputClearKeys();
        // Drives the name screen one frame per call until it returns 1, which happens on Return or
        // Escape.
        while (!top->ScreenNewScoreboard()) {
        }
        gameState = endState;
    }
    // Leaving the name empty or escaping ends the offer.
    if (profile->scoreboardID.empty()) return;
    onlineConsent = 1;
    if (!EnterInitials()) return;
    if (!game.NetAddScore(profile->initials)) return;
    if (!top->NetGetScores(1, 0)) return;
    // These are set after NetGetScores, because it resets both and they pick the entry that
    // RenderScoreboard highlights.
    top->lastScore = game.score;
    top->lastInitials = profile->initials;
    gameState = GAMESTATE_SCOREBOARD;
}
