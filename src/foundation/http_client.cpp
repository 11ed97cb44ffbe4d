#include "foundation/http_client.hpp"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "foundation/game_clock.hpp"
#include "foundation/number_text.hpp"
#include "foundation/text_util.hpp"

int httpStatus = 0;
std::string httpStatusWords;
std::vector<std::string> httpResponseLines;
bool httpReplyComplete = false;
THttpTimeouts httpTimeouts;

namespace {

using SteadyClock = std::chrono::steady_clock;

// A point in time that a wait must not pass.
class TDeadline {
public:
    explicit TDeadline(int ms) : end(SteadyClock::now() + std::chrono::milliseconds(ms)) {}
    int RemainingMs() const {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count();
        return left > 0 ? int(left) : 0;
    }
    // The shorter of ms and the time left.
    int Cap(int ms) const { return std::min(ms, RemainingMs()); }

private:
    SteadyClock::time_point end;
};

class TSocket {
public:
    TSocket() : fd(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
    ~TSocket() {
        if (fd >= 0) ::close(fd);
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    int Fd() const { return fd; }

private:
    int fd;
};

enum class TStep { Done, Failed, TimedOut };

// Waits until the socket is ready for the events, at most ms milliseconds.
TStep WaitFor(int fd, short events, int ms) {
    pollfd p{fd, events, 0};
    for (;;) {
        int n = ::poll(&p, 1, ms);
        if (n > 0) return TStep::Done;
        if (n == 0) return TStep::TimedOut;
        if (errno != EINTR) return TStep::Failed;
    }
}

// The host's first IPv4 address. The system look-up runs on its own thread so a resolver that does
// not answer costs at most the time limit; a late answer is dropped.
TStep LookUpIPv4(const std::string& host, int ms, in_addr& address) {
    if (::inet_pton(AF_INET, host.c_str(), &address) == 1) return TStep::Done;
    struct TShared {
        std::mutex mutex;
        std::condition_variable answered;
        bool done = false;
        bool found = false;
        in_addr address{};
    };
    auto shared = std::make_shared<TShared>();
    std::thread([shared, host] {
        addrinfo hints{};
        hints.ai_family = AF_INET;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        bool found = ::getaddrinfo(host.c_str(), nullptr, &hints, &list) == 0 && list;
        std::lock_guard lock(shared->mutex);
        if (found) shared->address = reinterpret_cast<sockaddr_in*>(list->ai_addr)->sin_addr;
        if (list) ::freeaddrinfo(list);
        shared->found = found;
        shared->done = true;
        shared->answered.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    if (!shared->answered.wait_for(lock, std::chrono::milliseconds(ms), [&] { return shared->done; })) {
        return TStep::TimedOut;
    }
    if (!shared->found) return TStep::Failed;
    address = shared->address;
    return TStep::Done;
}

TStep Connect(int fd, const in_addr& address, int port, int ms) {
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(uint16_t(port));
    peer.sin_addr = address;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&peer), sizeof peer) == 0) return TStep::Done;
    if (errno != EINPROGRESS && errno != EINTR) return TStep::Failed;
    TStep waited = WaitFor(fd, POLLOUT, ms);
    if (waited != TStep::Done) return waited;
    int error = 0;
    socklen_t size = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return TStep::Failed;
    return TStep::Done;
}

TStep SendAll(int fd, const std::string& data, const TDeadline& deadline) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n > 0) {
            sent += size_t(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            TStep waited = WaitFor(fd, POLLOUT, deadline.Cap(httpTimeouts.ioMs));
            if (waited != TStep::Done) return waited;
            continue;
        }
        return TStep::Failed;
    }
    return TStep::Done;
}

// How reading one line ended.
enum class TLineRead { Line, EndOfStream, TimedOut, Broken, OverLimit };

// Reads the reply line by line, within the time limits, the line length limit and the bound on the
// bytes of a reply.
class TReplyReader {
public:
    TReplyReader(int fd, const TDeadline& deadline) : fd(fd), deadline(deadline) {}

    // The next line without its LF and CRs. A last line without LF still counts as a line.
    TLineRead ReadLine(std::string& line) {
        line.clear();
        bool any = false;
        for (;;) {
            if (pos == buffer.size()) {
                TLineRead filled = Fill();
                if (filled == TLineRead::EndOfStream && any) return TLineRead::Line;
                if (filled != TLineRead::Line) return filled;
            }
            char c = buffer[pos++];
            any = true;
            if (c == '\n') return TLineRead::Line;
            if (c == '\r') continue;
            if (line.size() == size_t(kHttpMaxLineBytes)) return TLineRead::OverLimit;
            line += c;
        }
    }

private:
    TLineRead Fill() {
        char chunk[4096];
        for (;;) {
            // A peer that never lets the socket run dry must not outlast the exchange's limit either.
            if (deadline.RemainingMs() == 0) return TLineRead::TimedOut;
            if (received >= size_t(kHttpMaxReplyBytes)) return TLineRead::OverLimit;
            ssize_t n = ::recv(fd, chunk, std::min(sizeof chunk, size_t(kHttpMaxReplyBytes) - received), 0);
            if (n > 0) {
                received += size_t(n);
                buffer.assign(chunk, size_t(n));
                pos = 0;
                return TLineRead::Line;
            }
            if (n == 0) return TLineRead::EndOfStream;
            if (errno == EINTR) continue;
            if (errno != EAGAIN && errno != EWOULDBLOCK) return TLineRead::Broken;
            TStep waited = WaitFor(fd, POLLIN, deadline.Cap(httpTimeouts.ioMs));
            if (waited == TStep::TimedOut) return TLineRead::TimedOut;
            if (waited == TStep::Failed) return TLineRead::Broken;
        }
    }

    int fd;
    const TDeadline& deadline;
    std::string buffer;
    size_t pos = 0;
    size_t received = 0;
};

// The code of a status line: the integer value of its second word, 0 when it has none.
int StatusCodeOf(const std::string& line) {
    TTokenList words = Tokenize(line, " ");
    return words.Count() >= 2 ? RtStringToInt(words.ValueAtIndex(1)) : 0;
}

// The reason words of a status line: what follows its code, "" when nothing does.
std::string StatusWordsOf(const std::string& line) {
    const size_t code = line.find_first_not_of(' ', line.find(' '));
    const size_t words = line.find_first_not_of(' ', line.find(' ', code));
    if (code == std::string::npos || words == std::string::npos) return "";
    return line.substr(words, line.find_last_not_of(' ') + 1 - words);
}

std::string BuildRequest(const std::string& host, const std::string& path, const std::string& body) {
    std::string request;
    for (const std::string& line : {"POST " + path + " HTTP/1.0", std::string("Accept: */*"), "Host: " + host,
                                    std::string("Content-type: application/x-www-form-urlencoded"),
                                    std::string("User-agent: Quarxel/1.0"),
                                    "Content-length: " + std::to_string(body.size()), std::string("Pragma: no-cache"),
                                    std::string("Connection: close"), std::string(), body, std::string()}) {
        request += line;
        request += "\r\n";
    }
    return request;
}

struct TReply {
    int status = 0;
    std::string statusWords;
    bool statusLineSeen = false;
    bool timedOut = false;
    bool junk = false;
    bool broken = false;
    bool complete = false;
    std::vector<std::string> lines;
};

// Header lines up to the first empty one, then body lines up to an end marker or the end of the
// stream. A reply whose first line is not a status line has no header: it is all body.
void ReadReply(TReplyReader& reader, TReply& reply) {
    bool inHeader = true;
    int headerLines = 0;
    std::string line;
    for (;;) {
        TLineRead got = reader.ReadLine(line);
        if (got != TLineRead::Line) {
            reply.complete = got == TLineRead::EndOfStream;
            reply.timedOut = got == TLineRead::TimedOut;
            reply.junk = got == TLineRead::OverLimit;
            reply.broken = got == TLineRead::Broken;
            return;
        }
        if (inHeader) {
            if (++headerLines > kHttpMaxHeaderLines) {
                reply.junk = true;
                return;
            }
            if (line.starts_with("HTTP/")) {
                reply.statusLineSeen = true;
                reply.status = StatusCodeOf(line);
                reply.statusWords = StatusWordsOf(line);
                continue;
            }
            if (line.empty()) {
                inHeader = false;
                continue;
            }
            if (headerLines > 1) continue;  // a header line
            inHeader = false;
        }
        if (line == "<end>" || line == "</response>") {
            reply.complete = true;
            return;
        }
        if (line.empty()) continue;
        if (reply.lines.size() == size_t(kHttpMaxLines)) return;  // more body than is kept: partial
        reply.lines.push_back(line);
    }
}

void Exchange(const std::string& host, const std::string& path, int port, const std::string& body, int start,
              TReply& reply) {
    TDeadline whole(httpTimeouts.totalMs);
    TDeadline connecting(whole.Cap(httpTimeouts.connectMs));
    in_addr address{};
    TStep step = LookUpIPv4(host, connecting.RemainingMs(), address);
    // A socket the system cannot give is a failed request like any other, not a reason to stop the game.
    TSocket socket;
    if (step == TStep::Done && socket.Fd() < 0) step = TStep::Failed;
    if (step == TStep::Done) step = Connect(socket.Fd(), address, port, connecting.RemainingMs());
    if (step == TStep::Done) step = SendAll(socket.Fd(), BuildRequest(host, path, body), whole);
    int sentMs = GameMillisecs() - start;
    if (step == TStep::Done) {
        TReplyReader reader(socket.Fd(), whole);
        ReadReply(reader, reply);
    } else {
        reply.timedOut = step == TStep::TimedOut;
    }
    if (reply.timedOut) {
        reply.status = HTTP_TIMED_OUT;
    } else if (reply.junk) {
        reply.status = HTTP_JUNK_RESPONSE;
    } else if (reply.broken && (reply.statusLineSeen || !reply.lines.empty())) {
        // Broken off partway: what arrived is only the start of the reply (a board without its last rows).
        reply.status = HTTP_CONNECTION_BROKEN;
    } else if (reply.status != 0) {
        return;
    } else if (!reply.lines.empty() || reply.statusLineSeen) {
        reply.status = HTTP_JUNK_RESPONSE;
    } else if (sentMs > 5000) {
        reply.status = HTTP_TIMED_OUT;
    } else {
        reply.status = HTTP_SERVER_NOT_FOUND;
    }
}

bool StandsAsItIs(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '*';
}

std::string FormEncode(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (StandsAsItIs(c)) {
            out += char(c);
        } else if (c == ' ') {
            out += '+';
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

int HttpPost(const std::string& host, const std::string& path, int port, const THash& fields) {
    httpResponseLines.clear();
    httpStatus = 0;
    httpStatusWords.clear();
    httpReplyComplete = false;
    int start = GameMillisecs();
    TReply reply;
    Exchange(host, path, port, EncodeFormFields(fields), start, reply);
    httpStatus = reply.status;
    if (reply.status > 0) httpStatusWords = std::move(reply.statusWords);
    httpResponseLines = std::move(reply.lines);
    httpReplyComplete = reply.complete;
    return httpStatus == 200 ? 1 : 0;
}

std::string EncodeFormFields(const THash& fields) {
    std::string body;
    for (const std::string& key : fields.Keys()) {
        if (!body.empty()) body += '&';
        body += FormEncode(key) + "=" + FormEncode(fields.Get(key));
    }
    return body;
}

std::string HttpStatusText() {
    switch (httpStatus) {
        case 0: return "Unknown";
        case 200: return "OK";
        case 404: return "Page Not Found";
        case HTTP_TIMED_OUT: return "Connection Timed Out";
        case HTTP_SERVER_NOT_FOUND: return "Server Not Found";
        case HTTP_JUNK_RESPONSE: return "Junk Response";
        case HTTP_CONNECTION_BROKEN: return "Connection Broken";
        default: return httpStatusWords.empty() ? std::to_string(httpStatus) : httpStatusWords;
    }
}

const std::vector<std::string>& HttpResponseLines() { return httpResponseLines; }

int HttpSucceeded() { return httpStatus == 200 ? 1 : 0; }

bool HttpReplyComplete() { return httpReplyComplete; }
