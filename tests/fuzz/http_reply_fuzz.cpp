// A scoreboard server's reply: the input is what a local server sends back to a real form POST; the
// reply's lines are then read as a score list, as the scoreboard does with a downloaded board.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include "arcade/scoreboard/board_reply.hpp"
#include "foundation/http_client.hpp"
#include "fuzz_support.hpp"

namespace {

int listener = -1;
int port = 0;
// The reply of the current input; the input may be freed only once its connection is closed.
std::mutex serving;
std::condition_variable connectionClosed;
std::string reply;
bool closed = true;

// The request ends with its body line; the reply goes out only once it has all arrived, so that
// the client never meets a reset while it is still sending.
void ReadRequest(int fd) {
    std::string request;
    char chunk[2048];
    for (;;) {
        const size_t headerEnd = request.find("\r\n\r\n");
        if (headerEnd != std::string::npos && request.size() > headerEnd + 4 && request.ends_with("\r\n")) return;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return;
        request.append(chunk, size_t(n));
    }
}

// One connection per HttpPost: the request read, the input sent, the stream closed.
void Serve() {
    for (;;) {
        int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) continue;
        std::string toSend;
        {
            std::lock_guard<std::mutex> lock(serving);
            toSend = reply;
        }
        ReadRequest(fd);
        for (size_t sent = 0; sent < toSend.size();) {
            ssize_t n = ::send(fd, toSend.data() + sent, toSend.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += size_t(n);
        }
        ::shutdown(fd, SHUT_WR);
        char rest[256];
        while (::recv(fd, rest, sizeof rest, 0) > 0) {
        }
        ::close(fd);
        std::lock_guard<std::mutex> lock(serving);
        closed = true;
        connectionClosed.notify_one();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    StartFuzzEngine(false);
    std::signal(SIGPIPE, SIG_IGN);
    listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(listener, 4) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("fuzz scoreboard server");
        std::abort();
    }
    port = ntohs(address.sin_port);
    // A local peer answers at once: short limits keep a reply that never ends from stalling the run.
    httpTimeouts = THttpTimeouts{1000, 1000, 2000};
    std::thread(Serve).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    {
        std::lock_guard<std::mutex> lock(serving);
        reply.assign(reinterpret_cast<const char*>(data), size);
        closed = false;
    }
    THash fields;
    fields.Add("initials", "ABC");
    HttpPost("127.0.0.1", "/board.php", port, fields);
    {
        std::unique_lock<std::mutex> lock(serving);
        connectionClosed.wait(lock, [] { return closed; });
    }
    HttpStatusText();
    TList<THiScore> scores;
    ReadBoardReply(HttpResponseLines(), scores);
    return 0;
}
