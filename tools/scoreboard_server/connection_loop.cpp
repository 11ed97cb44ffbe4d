#include "connection_loop.hpp"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <list>
#include <vector>

namespace {

using SteadyClock = std::chrono::steady_clock;

// After its reply a connection is read until the client closes, so closing never throws the reply
// away with a reset; this long at most.
constexpr int kLingerMs = 1000;
constexpr int kIdlePollMs = 200;  // how often the stop flag is looked at
// While others wait, a connection that has sent nothing for this long gives up its slot to the next
// one: idle connections cannot keep the game's clients waiting for their whole request time.
constexpr int kSilentGraceMs = 200;

enum class TPhase { Reading, Writing, Lingering };

struct TConnection {
    int fd = -1;
    TPhase phase = TPhase::Reading;
    SteadyClock::time_point accepted, deadline;
    std::string received, reply;
    size_t sent = 0;
};

SteadyClock::time_point After(int ms) { return SteadyClock::now() + std::chrono::milliseconds(ms); }

void StartReply(TConnection& c, std::string reply, int ms) {
    c.phase = TPhase::Writing;
    c.reply = std::move(reply);
    c.deadline = After(ms);
}

// Moves the connection on by what its socket allows now; false once it is done with.
bool Advance(TConnection& c, const TConnectionLimits& limits, const std::function<std::string(const TRequest&)>& answer) {
    char chunk[4096];
    if (c.phase == TPhase::Reading) {
        const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (n < 0) return errno == EAGAIN || errno == EINTR;
        if (n == 0) return false;
        c.received.append(chunk, size_t(n));
        TRequest request;
        const TRequestRead read = ReadRequest(c.received, request);
        if (read == TRequestRead::Complete) StartReply(c, answer(request), limits.requestMs);
        if (read == TRequestRead::Bad) StartReply(c, Reply(400, "Bad Request", ""), limits.requestMs);
        if (read == TRequestRead::Incomplete) return true;
        c.received.clear();
    }
    if (c.phase == TPhase::Writing) {
        const ssize_t n = ::send(c.fd, c.reply.data() + c.sent, c.reply.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0) return errno == EAGAIN || errno == EINTR;
        c.sent += size_t(n);
        if (c.sent < c.reply.size()) return true;
        ::shutdown(c.fd, SHUT_WR);
        c.phase = TPhase::Lingering;
        c.deadline = std::min(c.deadline, After(kLingerMs));
        return true;
    }
    const ssize_t n = ::recv(c.fd, chunk, sizeof chunk, MSG_DONTWAIT);
    return n > 0 || (n < 0 && (errno == EAGAIN || errno == EINTR));
}

// Moves the connection on as far as its time and its socket's state allow; false once it is done with.
bool Step(TConnection& c, short revents, const TConnectionLimits& limits,
          const std::function<std::string(const TRequest&)>& answer) {
    if (SteadyClock::now() >= c.deadline) {
        // A client that keeps sending a little still runs out of time; one that has not sent its
        // whole request by then is told so, briefly.
        if (c.phase != TPhase::Reading) return false;
        StartReply(c, Reply(400, "Bad Request", ""), std::min(kLingerMs, limits.requestMs));
        return true;
    }
    return revents == 0 || Advance(c, limits, answer);
}

int MsUntil(SteadyClock::time_point when) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(when - SteadyClock::now()).count();
    return int(std::clamp<long long>(ms + 1, 0, kIdlePollMs));
}

using TConnections = std::list<TConnection>;

// The oldest connection that has sent nothing yet, or the end.
TConnections::iterator OldestSilent(TConnections& connections) {
    return std::find_if(connections.begin(), connections.end(),
                        [](const TConnection& c) { return c.phase == TPhase::Reading && c.received.empty(); });
}

// When a new connection can have a slot: at once (the clock's start) while there is room, else once
// the oldest silent connection's grace is over; never while every connection has sent something.
SteadyClock::time_point SlotFreeAt(TConnections& connections, const TConnectionLimits& limits) {
    if (connections.size() < limits.maxConnections) return SteadyClock::time_point{};
    const auto silent = OldestSilent(connections);
    if (silent == connections.end()) return SteadyClock::time_point::max();
    return silent->accepted + std::chrono::milliseconds(kSilentGraceMs);
}

}  // namespace

void ServeConnections(int listener, const TConnectionLimits& limits,
                      const std::function<std::string(const TRequest&)>& answer, const volatile std::sig_atomic_t& stop) {
    TConnections connections;
    std::vector<pollfd> polled;
    // Out of descriptors, accepting fails until a connection closes: the listener rests until then.
    SteadyClock::time_point acceptResumes{};
    while (!stop) {
        polled.clear();
        const SteadyClock::time_point acceptAt = std::max(SlotFreeAt(connections, limits), acceptResumes);
        const bool accepting = SteadyClock::now() >= acceptAt;
        int waitMs = accepting ? kIdlePollMs : MsUntil(acceptAt);
        polled.push_back({listener, short(accepting ? POLLIN : 0), 0});
        for (const TConnection& c : connections) {
            polled.push_back({c.fd, short(c.phase == TPhase::Writing ? POLLOUT : POLLIN), 0});
            waitMs = std::min(waitMs, MsUntil(c.deadline));
        }
        if (::poll(polled.data(), polled.size(), waitMs) < 0 && errno != EINTR) break;

        size_t i = 1;
        for (auto it = connections.begin(); it != connections.end(); ++i) {
            if (Step(*it, polled[i].revents, limits, answer)) {
                ++it;
            } else {
                ::close(it->fd);
                it = connections.erase(it);
                acceptResumes = SteadyClock::time_point{};
            }
        }
        while (SteadyClock::now() >= std::max(SlotFreeAt(connections, limits), acceptResumes)) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                // With no connection to close, it is tried again now and then.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM)
                    acceptResumes = connections.empty() ? After(kIdlePollMs) : SteadyClock::time_point::max();
                break;
            }
            if (connections.size() >= limits.maxConnections) {
                const auto silent = OldestSilent(connections);
                ::close(silent->fd);
                connections.erase(silent);
            }
            TConnection& c = connections.emplace_back();
            c.fd = fd;
            c.accepted = SteadyClock::now();
            c.deadline = After(limits.requestMs);
        }
    }
    for (TConnection& c : connections) ::close(c.fd);
}
