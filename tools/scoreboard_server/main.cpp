// A local scoreboard server for trying the online scoreboard by hand and for the tests. It listens on
// 127.0.0.1, answers the game's two requests, checks every submitted score's checksum with the
// build's salt, and keeps the boards in a file.
//
//   scoreboard_server [--port N] [--store FILE] [--connections N] [--request-ms MS]
//
// Port 0 picks a free port. The only line printed on the standard output names the address, so a
// caller can read the port; everything else goes to the standard error stream.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "board_requests.hpp"
#include "board_store.hpp"
#include "connection_loop.hpp"
#include "server_log.hpp"

namespace {

constexpr int kListenBacklog = 1024;  // a burst of the game's clients waits here, not refused
// Open files besides the connections: the standard streams, the listener, the store's lock, an append
// to the store, and a few to spare.
constexpr rlim_t kOtherDescriptors = 8;

volatile std::sig_atomic_t stopRequested = 0;

int Usage() {
    std::fprintf(stderr,
                 "usage: scoreboard_server [--port N] [--store FILE] [--connections N] [--request-ms MS]\n"
                 "  --port 0 to 65535 (0 picks a free one), --connections 1 to 10000, --request-ms 1 to 600000\n");
    return 2;
}

// The option's number when it is a plain decimal from low to high.
bool ReadOption(const char* text, long low, long high, long& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtol(text, &end, 10);
    return errno == 0 && end != text && *end == '\0' && value >= low && value <= high;
}

// Descriptors 0, 1 and 2 that are closed are opened on /dev/null before anything else is opened: a
// socket or file given one of their numbers would be written to, or let go, as a standard stream.
bool OpenClosedStandardStreams() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        if (::open("/dev/null", O_RDWR) != fd) return false;  // open takes the lowest free number
    }
    return true;
}

// As many connections as asked, or as the limit of open files leaves room for (said when fewer).
size_t ConnectionsWithinFileLimit(size_t asked) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) return asked;
    const size_t room = limit.rlim_cur > kOtherDescriptors ? size_t(limit.rlim_cur - kOtherDescriptors) : 1;
    if (asked <= room) return asked;
    std::fprintf(stderr,
                 "serving at most %zu connections at once, not %zu: the limit of %llu open files allows no more\n", room,
                 asked, static_cast<unsigned long long>(limit.rlim_cur));
    return room;
}

void OnStopSignal(int) { stopRequested = 1; }

void HandleSignals() {
    struct sigaction stop{};
    stop.sa_handler = OnStopSignal;
    // A closed terminal ends it as Ctrl+C and SIGTERM do.
    for (int number : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(number, &stop, nullptr);
    // A reader that went away (of a log or of a reply) is a failed write, never the end of the server.
    std::signal(SIGPIPE, SIG_IGN);
}

// A non-blocking socket listening on 127.0.0.1 at the port; -1 when there is none.
int Listen(int& port) {
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, kListenBacklog) != 0 ||
        ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        const int failure = errno;
        if (listener >= 0) ::close(listener);
        errno = failure;
        return -1;
    }
    port = ntohs(address.sin_port);
    return listener;
}

// The address line, once; the standard output is then let go, so its reader sees the end of it.
void AnnounceAddress(int port, const std::string& storePath) {
    const std::string line = "scoreboard server on 127.0.0.1:" + std::to_string(port) + ", boards in " + storePath + "\n";
    if (::write(STDOUT_FILENO, line.data(), line.size()) < 0) LogLine("cannot write the address line");
    int nowhere = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (nowhere >= 0) {
        ::dup2(nowhere, STDOUT_FILENO);
        ::close(nowhere);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (!OpenClosedStandardStreams()) return 1;
    long port = 8080;
    std::string storePath = "scoreboards.txt";
    TConnectionLimits limits;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long value = 0;
        if (i + 1 >= argc) return Usage();
        const char* next = argv[++i];
        if (arg == "--port" && ReadOption(next, 0, 65535, value)) {
            port = value;
        } else if (arg == "--store" && *next) {
            storePath = next;
        } else if (arg == "--connections" && ReadOption(next, 1, 10000, value)) {
            limits.maxConnections = size_t(value);
        } else if (arg == "--request-ms" && ReadOption(next, 1, 600000, value)) {
            limits.requestMs = int(value);
        } else {
            return Usage();
        }
    }
    HandleSignals();
    limits.maxConnections = ConnectionsWithinFileLimit(limits.maxConnections);
    TBoardStore store;
    const std::string refusal = store.Open(storePath);
    // Until it serves, the server may wait for its standard error stream.
    if (!refusal.empty()) {
        std::fprintf(stderr, "%s; not starting over it\n", refusal.c_str());
        return 1;
    }
    if (store.LeftoversRemoved() > 0)
        std::fprintf(stderr, "removed %zu temporary files an interrupted save left\n", store.LeftoversRemoved());
    if (store.DamagedLinesSetAside() > 0)
        std::fprintf(stderr, "set aside %zu damaged lines of %s in %s.bad\n", store.DamagedLinesSetAside(),
                     storePath.c_str(), store.File().c_str());
    int boundPort = int(port);
    const int listener = Listen(boundPort);
    if (listener < 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%ld: %s\n", port, std::strerror(errno));
        return 1;
    }
    AnnounceAddress(boundPort, storePath);
    ServeConnections(listener, limits, [&store](const TRequest& request) { return Answer(store, request); }, stopRequested);
    ::close(listener);
    return 0;
}
