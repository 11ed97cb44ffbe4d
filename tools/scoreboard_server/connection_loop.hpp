#pragma once
// Serves many connections at once from one thread with poll: each connection reads its request,
// gets its answer and is closed, within its own time limits, while the others go on.
#include <csignal>
#include <functional>
#include <string>

#include "board_requests.hpp"

struct TConnectionLimits {
    // Beyond them, new connections wait in the listen backlog, or take the slot of the oldest one that
    // has sent nothing for a fifth of a second.
    size_t maxConnections = 64;
    int requestMs = 5000;        // to send the request, and as long again to take the reply
};

// Accepts on the listening socket (non-blocking) and serves until stop becomes non-zero.
void ServeConnections(int listener, const TConnectionLimits& limits,
                      const std::function<std::string(const TRequest&)>& answer, const volatile std::sig_atomic_t& stop);
