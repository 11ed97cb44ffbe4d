#pragma once
// One HTTP/1.0 form POST per call over a TCP connection; the outcome stays in two globals.
// A dead, slow or hostile peer can neither crash nor freeze the game: every step has a time limit and
// every failure becomes one of the local outcome codes.
#include <string>
#include <vector>

#include "foundation/record.hpp"

// Status of the last request: the server's code, 0 before any outcome, or a local outcome.
constexpr int HTTP_TIMED_OUT = -1;
constexpr int HTTP_SERVER_NOT_FOUND = -2;
constexpr int HTTP_JUNK_RESPONSE = -3;
// The connection broke (a reset) after part of the reply had arrived.
constexpr int HTTP_CONNECTION_BROKEN = -4;

extern int httpStatus;
// The words after the code in the last reply's status line ("Internal Server Error"), "" for a local
// outcome or a status line with none.
extern std::string httpStatusWords;
extern std::vector<std::string> httpResponseLines;
// Whether the last reply was read to its end (an end marker or the end of the stream) within every
// limit. A reply cut short (by a limit or a broken connection) keeps what arrived, and its status
// says whether it failed.
extern bool httpReplyComplete;

// Time limits of one exchange, in milliseconds: connecting (look-up included), each wait for data
// to send or to read, and the whole exchange.
struct THttpTimeouts {
    int connectMs = 5000;
    int ioMs = 5000;
    int totalMs = 15000;
};
extern THttpTimeouts httpTimeouts;

// Bounds on a reply. The body keeps at most kHttpMaxLines lines: past them reading stops and the
// reply is partial. More header lines than kHttpMaxHeaderLines (status line included), a line longer
// than kHttpMaxLineBytes, or more than kHttpMaxReplyBytes in all before reading stops (blank lines and
// carriage returns included, which are not kept) makes the reply junk. Together they bound the memory
// a reply takes and how much of a flood is read; the whole-exchange time limit bounds how long.
constexpr int kHttpMaxLines = 50;
constexpr int kHttpMaxHeaderLines = 100;
constexpr int kHttpMaxLineBytes = 4096;
constexpr int kHttpMaxReplyBytes = 1 << 20;

// Posts the fields to host:port at path; 1 when the status is 200. A time-out, or a connection
// broken before the end of the stream, is a failure whatever has arrived.
int HttpPost(const std::string& host, const std::string& path, int port, const THash& fields);
// key=value pairs in ascending key order joined with "&", form-encoded byte by byte.
std::string EncodeFormFields(const THash& fields);
// Fixed words for 0, 200, 404 and the local outcomes ("Connection Broken" for a reply broken off); for any other code the status line's words, or
// the code itself when the line had none.
std::string HttpStatusText();
const std::vector<std::string>& HttpResponseLines();
int HttpSucceeded();
bool HttpReplyComplete();
