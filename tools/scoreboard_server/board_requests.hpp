#pragma once
// The two requests of the game's scoreboard client, read from what a connection has sent so far and
// answered from the store: a board's best entries, and a signed score to add.
#include <string>

class TBoardStore;

struct TRequest {
    std::string method, path, body;
};

enum class TRequestRead { Incomplete, Complete, Bad };

// The request line and the body of Content-length bytes, once all of it has arrived. Bad when the
// header or the body is larger than any request of the game, or the request line is malformed.
TRequestRead ReadRequest(const std::string& received, TRequest& request);
// The whole HTTP/1.0 reply.
std::string Reply(int status, const std::string& reason, const std::string& body);
// The reply to a complete request; accepted and refused scores are logged.
std::string Answer(TBoardStore& store, const TRequest& request);
