/*
 * Turns the raw bytes a connection has sent into a request, then answers the two scoreboard
 * requests over HTTP/1.0. ReadRequest waits until the header and its declared body have both
 * arrived. Answer accepts only POST and decodes the form body, which must have strictly ascending
 * keys. It then routes by path: one request lists a board's best entries, the other checks a
 * submitted score. A checked score is appended through TBoardStore and logged, whether it is
 * accepted or refused.
 */
#include "board_requests.hpp"

#include <algorithm>
#include <iterator>

#include "arcade/scoreboard/board_reply.hpp"
#include "arcade/scoreboard/score_checksum.hpp"
#include "board_store.hpp"
#include "foundation/number_text.hpp"
#include "foundation/record.hpp"
#include "server_log.hpp"

namespace {

// A header still missing its blank line past this many bytes is Bad rather than Incomplete.
constexpr size_t kMaxHeaderBytes = 16384;
constexpr size_t kMaxBodyBytes = 16384;

// AddScore requires exactly these keys, no more and no fewer.
const char* const kSubmissionKeys[] = {"admin",       "arcadeID",     "checksum",      "date",           "detail",
                                       "initials",    "installerTag", "numBonuses",    "numPerfects",    "score",
                                       "scoreboardID", "timeHandicap", "timeLeftSecs", "totalAttempts",  "totalTreasures",
                                       "totalWins",   "versionAudience", "versionNum", "versionVendor"};

// The key begins with a newline, so a match is only ever found on a line after the request line.
// If the key is missing, or RtStringToInt gives a negative number, the length counts as 0.
size_t ContentLength(const std::string& header) {
    const std::string key = "\ncontent-length:";
    std::string lower;
    for (char c : header) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    size_t at = lower.find(key);
    if (at == std::string::npos) return 0;
    return size_t(std::max(0, RtStringToInt(header.substr(at + key.size(), 12))));
}

// The form's fields; false when a key repeats or the keys are not in ascending order.
bool DecodeForm(const std::string& body, THash& fields) {
    // An empty body gives no fields and true. A pair without '=' has an empty value.
    std::string previous;
    bool first = true;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t amp = body.find('&', start);
        std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        size_t eq = pair.find('=');
        std::string key = DecodeFormText(pair.substr(0, eq));
        std::string value = eq == std::string::npos ? "" : DecodeFormText(pair.substr(eq + 1));
        // Keys are compared after decoding, and the comparison is strict, so a repeated key is
        // refused. For example, "b=1&a=2" fails. A trailing '&' also fails, because it adds an
        // empty key after a non-empty one.
        if (!first && key <= previous) return false;
        fields.Add(key, value);
        previous = key;
        first = false;
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return true;
}

std::string ServeBoard(const TBoardStore& store, const THash& fields) {
    std::string body;
    // An unknown board gives an empty list, so the reply holds only "<end>".
    for (const TBoardEntry& e : store.Best(fields.Get("scoreboardID"))) {
        body += "<score>" + e.initials + "," + std::to_string(e.score) + "," + std::to_string(e.timeLeftSecs) +
                "</score>\r\n";
    }
    return Reply(200, "OK", body + "<end>\r\n");
}

std::string Refuse(int status, const std::string& reason, const std::string& why) {
    LogLine("refused a score: " + why);
    return Reply(status, reason, why + "\r\n");
}

std::string AddScore(TBoardStore& store, const THash& fields) {
    // The size check and the presence loop together require the exact key set.
    if (fields.map.size() != std::size(kSubmissionKeys)) return Refuse(403, "Forbidden", "wrong fields");
    for (const char* key : kSubmissionKeys)
        if (!fields.map.count(key)) return Refuse(403, "Forbidden", std::string("missing ") + key);
    // The game sends its counts as plain decimals of 0 and up; the entry keeps exactly the signed value.
    TBoardEntry entry{fields.Get("initials")};
    if (!ReadCount(fields.Get("score"), entry.score) || !ReadCount(fields.Get("timeLeftSecs"), entry.timeLeftSecs))
        return Refuse(400, "Bad Request", "bad numbers");
    // The checksum covers the fields with the build's salt and is compared as text with the sent
    // one.
    if (ScoreChecksum(QUARXEL_CHECKSUM_SALT, fields) != fields.Get("checksum"))
        return Refuse(403, "Forbidden", "bad checksum");
    const std::string board = fields.Get("scoreboardID");
    const std::string fault = EntryFault(board, entry);
    if (!fault.empty()) return Refuse(403, "Forbidden", fault);
    const std::string failure = store.Add(board, entry);
    // The entry is kept in memory only once it is on disk, so on failure the boards stay
    // unchanged.
    if (!failure.empty()) {
        LogLine("not saved: " + failure);
        return Reply(500, "Internal Server Error", "not saved\r\n");
    }
    LogLine("added " + entry.initials + " " + std::to_string(entry.score) + " to board " + PercentEncodeSegment(board));
    return Reply(200, "OK", "<end>\r\n");
}

}  // namespace

TRequestRead ReadRequest(const std::string& received, TRequest& request) {
    const size_t headerEnd = received.find("\r\n\r\n");
    // Without a blank line, the request is Bad past the limit; otherwise it waits for more bytes.
    if (headerEnd == std::string::npos)
        return received.size() > kMaxHeaderBytes ? TRequestRead::Bad : TRequestRead::Incomplete;
    const size_t wanted = ContentLength(received.substr(0, headerEnd));
    if (wanted > kMaxBodyBytes) return TRequestRead::Bad;
    // The header, the 4-byte separator and the whole body must all be present. Any bytes beyond
    // the body are ignored.
    if (received.size() < headerEnd + 4 + wanted) return TRequestRead::Incomplete;
    const std::string line = received.substr(0, received.find("\r\n"));
    // In "POST /x HTTP/1.0" the first and last spaces bound the path. A line with a single space
    // has both at the same place and is Bad.
    const size_t space1 = line.find(' '), space2 = line.rfind(' ');
    if (space1 == std::string::npos || space2 == space1) return TRequestRead::Bad;
    request.method = line.substr(0, space1);
    request.path = line.substr(space1 + 1, space2 - space1 - 1);
    request.body = received.substr(headerEnd + 4, wanted);
    return TRequestRead::Complete;
}

std::string Reply(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\nContent-Type: text/plain\r\n\r\n" + body;
}

std::string Answer(TBoardStore& store, const TRequest& request) {
    THash fields;
    if (request.method != "POST") return Reply(405, "Method Not Allowed", "");
    // Decoding runs before routing, so a body with misordered keys gets 400 even on an unknown
    // path.
    if (!DecodeForm(request.body, fields)) return Reply(400, "Bad Request", "fields out of order\r\n");
    if (request.path == "/int/get_score.php") return ServeBoard(store, fields);
    if (request.path == "/int/add_score.php") return AddScore(store, fields);
    return Reply(404, "Not Found", "");
}
