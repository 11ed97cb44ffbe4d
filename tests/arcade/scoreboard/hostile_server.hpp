#pragma once
// A scoreboard server that misbehaves on purpose, on a free port of 127.0.0.1, run by a thread of the
// test: every connection it accepts meets the same behaviour, a few steps on a TConnection. Every wait
// is bounded, so a client that never lets go cannot keep the test running.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

class TConnection {
public:
    using Clock = std::chrono::steady_clock;

    TConnection(int fd, const std::atomic<bool>& stop, Clock::time_point until) : fd(fd), stop(stop), until(until) {}

    // The client's request, up to the end of its body and the two blank lines after it.
    void ReadRequest() {
        std::string request;
        char chunk[4096];
        for (;;) {
            const size_t header = request.find("\r\n\r\n");
            const size_t field = request.find("Content-length: ");
            if (header != std::string::npos && field != std::string::npos &&
                request.size() >= header + 8 + std::strtoul(request.c_str() + field + 16, nullptr, 10)) {
                return;
            }
            if (!Wait(POLLIN, 200)) return;
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) return;
            request.append(chunk, size_t(n));
        }
    }
    // False once the client is gone.
    bool Send(const std::string& data) {
        for (size_t sent = 0; sent < data.size();) {
            if (!Going()) return false;
            if (!Wait(POLLOUT, 20)) continue;
            const ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return false;
            sent += size_t(n);
        }
        return true;
    }
    // One byte, then a pause, and so on.
    void Drip(const std::string& data, int pauseMs) {
        for (char c : data) {
            if (!Send(std::string(1, c))) return;
            std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
        }
    }
    // The pattern again and again, as fast as the client takes it, until it lets go.
    void Flood(const std::string& pattern) {
        std::string block;
        while (block.size() < 16384) block += pattern;
        while (Send(block)) {
        }
    }
    // Nothing more, with the connection open, until the client lets go.
    void Hold() {
        char chunk[4096];
        while (Going()) {
            if (Wait(POLLIN, 20) && ::recv(fd, chunk, sizeof chunk, 0) <= 0) return;
        }
    }
    // The connection broken off with a reset, once the client has had time to read what was sent.
    void Reset(int afterMs = 50) {
        std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
        linger hard{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &hard, sizeof hard);
    }
    // An orderly end: what the client still sends is read, so closing sends no reset.
    void Finish() {
        ::shutdown(fd, SHUT_WR);
        char chunk[4096];
        while (Wait(POLLIN, 200) && ::recv(fd, chunk, sizeof chunk, 0) > 0) {
        }
    }

private:
    bool Going() const { return !stop && Clock::now() < until; }
    bool Wait(short events, int ms) {
        pollfd p{fd, events, 0};
        return ::poll(&p, 1, ms) > 0;
    }

    int fd;
    const std::atomic<bool>& stop;
    Clock::time_point until;
};

class THostileServer {
public:
    using TBehaviour = std::function<void(TConnection&)>;

    // With no behaviour the server never accepts: its one-place queue is filled at once, so a client's
    // connection attempt gets no answer at all.
    explicit THostileServer(TBehaviour behaviour) : behaviour(std::move(behaviour)) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ::bind(listener, reinterpret_cast<sockaddr*>(&address), size);
        ::listen(listener, this->behaviour ? 8 : 0);
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        port = ntohs(address.sin_port);
        if (!this->behaviour) {
            filler = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
            ::connect(filler, reinterpret_cast<sockaddr*>(&address), sizeof address);
            return;
        }
        worker = std::thread([this] { Serve(); });
    }
    ~THostileServer() {
        stop = true;
        if (worker.joinable()) worker.join();
        if (filler >= 0) ::close(filler);
        ::close(listener);
    }
    int Port() const { return port; }
    int Connections() const { return connections; }
    // The longest a connection lasted, from its acceptance to the end of the behaviour (which waits
    // for the client to let go wherever it holds the line open); read once the connection in hand,
    // if any, has ended.
    int LongestConnectionMs() const {
        for (int i = 0; i < 300 && serving; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return longestMs;
    }

private:
    using Clock = TConnection::Clock;

    void Serve() {
        // Far longer than any client time limit: a client without one would be caught waiting.
        const auto until = Clock::now() + std::chrono::seconds(30);
        while (!stop && Clock::now() < until) {
            pollfd p{listener, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            const int fd = ::accept(listener, nullptr, nullptr);
            if (fd < 0) continue;
            serving = true;
            connections += 1;
            const auto accepted = Clock::now();
            TConnection connection(fd, stop, until);
            behaviour(connection);
            const int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - accepted).count());
            longestMs = std::max(longestMs.load(), ms);
            ::close(fd);
            serving = false;
        }
    }

    TBehaviour behaviour;
    int listener = -1;
    int filler = -1;
    int port = 0;
    std::atomic<bool> stop = false;
    std::atomic<bool> serving = false;
    std::atomic<int> connections = 0;
    std::atomic<int> longestMs = 0;
    std::thread worker;
};
