#pragma once
// Sending a finished game's score to the online scoreboard.
#include <string>

#include "core/game_result.hpp"
#include "foundation/list.hpp"
#include "foundation/record.hpp"

struct TGame1;

// The "detail" text: one "{id,Ns,Nm,Nb,SCOREp,checksum}" group per result, in order; none gives "".
std::string EncodeGameResults(const TList<TGameResult>& results);
// The 19 fields of the submission of the game's result under the initials, checksum included.
THash ScoreSubmissionFields(const TGame1& game, const std::string& initials);
// After a game's results were shown and before its local statistics are counted: asks "SUBMIT TO
// ONLINE SCOREBOARD"; on YES a board name is asked for when none is set, then the initials, the score
// is sent and the board read again. When all of that succeeds the submitted entry is highlighted and
// gameState becomes 11 (the scoreboard); any refusal or failure leaves gameState unchanged. Never throws
// on anything the server sends, so the caller's statistics are always counted.
void OfferScoreSubmission(TGame1& game);
