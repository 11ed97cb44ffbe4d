// A local scoreboard server for trying the online scoreboard by hand and for the tests. It listens on
// 127.0.0.1, answers the game's two requests one connection at a time, checks every submitted score's
// checksum with the build's salt, and keeps the boards in a file.
//
//   scoreboard_server [--port N] [--store FILE]
//
// Port 0 picks a free port. The first line printed names the address, so a caller can read the port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "arcade/scoreboard/board_reply.hpp"
#include "arcade/scoreboard/score_checksum.hpp"
#include "board_store.hpp"
#include "foundation/number_text.hpp"
#include "foundation/record.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr int kRequestLimitMs = 5000;  // a client gets this long to send its request
constexpr size_t kMaxHeaderBytes = 16384;
constexpr size_t kMaxBodyBytes = 16384;
constexpr size_t kEntriesServed = 40;  // the game reads 50 lines, status and headers included
constexpr size_t kMaxBoardName = 64;
constexpr size_t kMaxInitials = 16;

volatile std::sig_atomic_t stopRequested = 0;

const char* const kSubmissionKeys[] = {"admin",       "arcadeID",     "checksum",      "date",           "detail",
                                       "initials",    "installerTag", "numBonuses",    "numPerfects",    "score",
                                       "scoreboardID", "timeHandicap", "timeLeftSecs", "totalAttempts",  "totalTreasures",
                                       "totalWins",   "versionAudience", "versionNum", "versionVendor"};

struct TRequest {
    std::string method, path, body;
};

int MsLeft(SteadyClock::time_point end) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count();
    return left > 0 ? int(left) : 0;
}

bool WaitReadable(int fd, SteadyClock::time_point end) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, MsLeft(end)) > 0;
}

size_t ContentLength(const std::string& header) {
    const std::string key = "\ncontent-length:";
    std::string lower;
    for (char c : header) lower += char(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    size_t at = lower.find(key);
    if (at == std::string::npos) return 0;
    return size_t(std::max(0, RtStringToInt(header.substr(at + key.size(), 12))));
}

// The request line and the body of Content-length bytes, within the time and size limits.
bool ReadRequest(int fd, TRequest& request) {
    auto end = SteadyClock::now() + std::chrono::milliseconds(kRequestLimitMs);
    std::string data;
    size_t headerEnd = std::string::npos;
    size_t wanted = 0;
    char chunk[4096];
    for (;;) {
        if (headerEnd == std::string::npos) {
            headerEnd = data.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                wanted = ContentLength(data.substr(0, headerEnd));
                if (wanted > kMaxBodyBytes) return false;
            } else if (data.size() > kMaxHeaderBytes) {
                return false;
            }
        }
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) break;
        if (!WaitReadable(fd, end)) return false;
        ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n <= 0) return false;
        data.append(chunk, size_t(n));
    }
    std::string line = data.substr(0, data.find("\r\n"));
    size_t space1 = line.find(' '), space2 = line.rfind(' ');
    if (space1 == std::string::npos || space2 == space1) return false;
    request.method = line.substr(0, space1);
    request.path = line.substr(space1 + 1, space2 - space1 - 1);
    request.body = data.substr(headerEnd + 4, wanted);
    return true;
}

// The form's fields; false when a key repeats or the keys are not in ascending order.
bool DecodeForm(const std::string& body, THash& fields) {
    std::string previous;
    bool first = true;
    size_t start = 0;
    while (start <= body.size() && !body.empty()) {
        size_t amp = body.find('&', start);
        std::string pair = body.substr(start, amp == std::string::npos ? std::string::npos : amp - start);
        size_t eq = pair.find('=');
        std::string key = DecodeFormText(pair.substr(0, eq));
        std::string value = eq == std::string::npos ? "" : DecodeFormText(pair.substr(eq + 1));
        if (!first && key <= previous) return false;
        fields.Add(key, value);
        previous = key;
        first = false;
        if (amp == std::string::npos) break;
        start = amp + 1;
    }
    return true;
}

bool IsDecimal(const std::string& text) {
    size_t i = text.starts_with('-') ? 1 : 0;
    if (i == text.size() || text.size() > 11) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

std::string Reply(int status, const std::string& reason, const std::string& body) {
    return "HTTP/1.0 " + std::to_string(status) + " " + reason + "\r\nContent-Type: text/plain\r\n\r\n" + body;
}

std::string ServeBoard(const TBoardStore& store, const THash& fields) {
    std::string body;
    for (const TBoardEntry& e : store.Best(fields.Get("scoreboardID"), kEntriesServed)) {
        body += "<score>" + e.initials + "," + std::to_string(e.score) + "," + std::to_string(e.timeLeftSecs) +
                "</score>\r\n";
    }
    return Reply(200, "OK", body + "<end>\r\n");
}

// Why a submission is refused, or "" when it is good.
std::string CheckSubmission(const THash& fields) {
    if (fields.map.size() != std::size(kSubmissionKeys)) return "wrong fields";
    for (const char* key : kSubmissionKeys)
        if (!fields.map.count(key)) return std::string("missing ") + key;
    if (ScoreChecksum(QUARXEL_CHECKSUM_SALT, fields) != fields.Get("checksum")) return "bad checksum";
    const std::string board = fields.Get("scoreboardID"), initials = fields.Get("initials");
    if (board.empty() || board.size() > kMaxBoardName) return "bad board name";
    // Initials go back into the reply lines, so they hold nothing that could break a line apart.
    if (initials.empty() || initials.size() > kMaxInitials) return "bad initials";
    for (char c : initials)
        if (!((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'))) return "bad initials";
    if (!IsDecimal(fields.Get("score")) || !IsDecimal(fields.Get("timeLeftSecs"))) return "bad numbers";
    return "";
}

std::string AddScore(TBoardStore& store, const THash& fields) {
    std::string refused = CheckSubmission(fields);
    if (!refused.empty()) {
        std::printf("refused a score: %s\n", refused.c_str());
        return Reply(403, "Forbidden", refused + "\r\n");
    }
    TBoardEntry entry{fields.Get("initials"), RtStringToInt(fields.Get("score")),
                      RtStringToInt(fields.Get("timeLeftSecs"))};
    if (!store.Add(fields.Get("scoreboardID"), entry)) return Reply(500, "Internal Server Error", "not saved\r\n");
    std::printf("added %s %d to board %s\n", entry.initials.c_str(), entry.score,
                PercentEncodeSegment(fields.Get("scoreboardID")).c_str());
    return Reply(200, "OK", "<end>\r\n");
}

std::string Answer(TBoardStore& store, const TRequest& request) {
    THash fields;
    if (request.method != "POST") return Reply(405, "Method Not Allowed", "");
    if (!DecodeForm(request.body, fields)) return Reply(400, "Bad Request", "fields out of order\r\n");
    if (request.path == "/int/get_score.php") return ServeBoard(store, fields);
    if (request.path == "/int/add_score.php") return AddScore(store, fields);
    return Reply(404, "Not Found", "");
}

// Sends the reply, then reads what the client still sends (its closing blank lines) until it closes,
// so closing never throws the reply away with a reset.
void Finish(int fd, const std::string& reply) {
    ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
    ::shutdown(fd, SHUT_WR);
    auto end = SteadyClock::now() + std::chrono::milliseconds(1000);
    char chunk[512];
    while (WaitReadable(fd, end) && ::recv(fd, chunk, sizeof chunk, 0) > 0) {
    }
    ::close(fd);
}

int Usage() {
    std::fprintf(stderr, "usage: scoreboard_server [--port N] [--store FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int port = 8080;
    std::string storePath = "scoreboards.txt";
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--port" && i + 1 < argc) {
            port = std::atoi(argv[++i]);
            if (port < 0 || port > 65535) return Usage();
        } else if (arg == "--store" && i + 1 < argc) {
            storePath = argv[++i];
        } else {
            return Usage();
        }
    }
    std::signal(SIGINT, [](int) { stopRequested = 1; });
    std::signal(SIGTERM, [](int) { stopRequested = 1; });
    TBoardStore store(storePath);
    int listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int yes = 1;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(uint16_t(port));
    socklen_t size = sizeof address;
    if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener, 8) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        std::fprintf(stderr, "cannot listen on 127.0.0.1:%d: %s\n", port, std::strerror(errno));
        return 1;
    }
    std::printf("scoreboard server on 127.0.0.1:%d, boards in %s\n", ntohs(address.sin_port), storePath.c_str());
    std::fflush(stdout);
    while (!stopRequested) {
        pollfd p{listener, POLLIN, 0};
        if (::poll(&p, 1, 200) <= 0) continue;
        int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        TRequest request;
        if (ReadRequest(fd, request)) {
            Finish(fd, Answer(store, request));
        } else {
            Finish(fd, Reply(400, "Bad Request", ""));
        }
        std::fflush(stdout);
    }
    ::close(listener);
    return 0;
}
