/*
 * Tests the HTTP POST client against a real loopback socket. Each networked test starts a
 * TLoopbackPeer whose thread accepts one connection, collects the request and sends a scripted
 * reply, then closes, stalls, trickles or floods. HttpClientTest swaps the global httpTimeouts for
 * generous limits in SetUp and restores them in TearDown, so a test that tightens them cannot
 * affect the next one. After each HttpPost the tests read the client's shared globals (httpStatus,
 * httpResponseLines, HttpStatusText, HttpReplyComplete), which every call overwrites. Form
 * encoding, status wording and the environment-driven web host settings are checked without a
 * socket.
 */
#include "foundation/http_client.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "foundation/web_hosts.hpp"

namespace {

using SteadyClock = std::chrono::steady_clock;

// Pairs are added in std::map key order, so {{"b", "2"}, {"a", "1"}} is added as a first, then b.
THash Fields(const std::map<std::string, std::string>& pairs) {
    THash hash;
    for (const auto& [key, value] : pairs) hash.Add(key, value);
    return hash;
}

// A one-connection server on 127.0.0.1 run by a thread: it reads the request, sends the reply, then
// closes, holds the connection, trickles a byte every few milliseconds or floods it with one endless
// line. Every wait is bounded, so a broken client cannot keep the test running.
class TLoopbackPeer {
public:
    // After the reply, Reply closes at once. Silent keeps reading until the client closes or time
    // runs out. Trickle sends "x" every 20 ms. EndlessLine sends 4096-byte blocks of 'A' with no
    // line end.
    enum TMode { Reply, Silent, Trickle, EndlessLine };

    TLoopbackPeer(TMode mode, std::string reply = "") : mode(mode), reply(std::move(reply)) {
        // The zeroed sin_port asks the kernel for any free port, and getsockname reads the chosen
        // one back. A backlog of 1 is enough for the single connection.
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (::bind(listener, reinterpret_cast<sockaddr*>(&address), size) != 0 || ::listen(listener, 1) != 0 ||
            ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
            // This is a non-fatal failure, so construction goes on and the thread still starts.
            ADD_FAILURE() << "cannot listen on the loopback address";
        }
        port = ntohs(address.sin_port);
        // The thread starts last, once listener and port are set, because Serve reads them from
        // the other thread.
        worker = std::thread([this] { Serve(); });
    }
    // Joining before closing the listener means Serve never polls or accepts on a closed
    // descriptor.
    ~TLoopbackPeer() {
        if (worker.joinable()) worker.join();
        ::close(listener);
    }
    int Port() const { return port; }
    // The bytes the client sent; read once the client has returned.
    std::string Request() {
        // Joining first makes the request fully collected and safe to read from this thread.
        if (worker.joinable()) worker.join();
        return request;
    }

private:
    // One budget for a whole Serve run, counted from its start and shared by accept, reading and
    // the post-reply mode.
    static constexpr int kLimitMs = 3000;

    bool Wait(int fd, short events, SteadyClock::time_point end) {
        // Every wait measures against the same end point, so however many waits Serve makes,
        // together they last no longer than kLimitMs. It returns false once time is up or poll
        // reports nothing.
        int left = int(std::chrono::duration_cast<std::chrono::milliseconds>(end - SteadyClock::now()).count());
        pollfd p{fd, events, 0};
        return left > 0 && ::poll(&p, 1, left) > 0;
    }

    bool RequestComplete() const {
        size_t header = request.find("\r\n\r\n");
        // This is the exact header spelling the client sends. Its 16 characters are what the
        // strtoul offset skips.
        size_t field = request.find("Content-length: ");
        if (header == std::string::npos || field == std::string::npos) return false;
        size_t length = std::strtoul(request.c_str() + field + 16, nullptr, 10);
        // The client follows the body with "\r\n\r\n". For a body "a=1&b=2" (length 7), the
        // request is complete at header end + 4 + 7 + 4 bytes.
        return request.size() >= header + 4 + length + 4;
    }

    void Serve() {
        auto end = SteadyClock::now() + std::chrono::milliseconds(kLimitMs);
        if (!Wait(listener, POLLIN, end)) return;
        int fd = ::accept(listener, nullptr, nullptr);
        if (fd < 0) return;
        char chunk[4096];
        // The loop ends on a complete request, on the client closing, or at the deadline. The
        // reply is sent in every case.
        while (!RequestComplete() && Wait(fd, POLLIN, end)) {
            ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n <= 0) break;
            request.append(chunk, size_t(n));
        }
        ::send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
        if (mode == Trickle) {
            // Sending fails once the client closes, which ends the trickle. Otherwise it goes on
            // until the shared deadline.
            while (SteadyClock::now() < end && ::send(fd, "x", 1, MSG_NOSIGNAL) > 0) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        } else if (mode == EndlessLine) {
            std::string junk(4096, 'A');
            // Waiting for POLLOUT means a client that stops reading ends the flood at the deadline
            // rather than blocking send.
            while (Wait(fd, POLLOUT, end) && ::send(fd, junk.data(), junk.size(), MSG_NOSIGNAL) > 0) {
            }
        } else if (mode == Silent) {
            // Silent: hold the connection until the client gives up.
            while (Wait(fd, POLLIN, end) && ::recv(fd, chunk, sizeof chunk, 0) > 0) {
            }
        }
        ::close(fd);
    }

    TMode mode;
    std::string reply;
    int listener = -1;
    int port = 0;
    std::string request;
    std::thread worker;
};

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // httpTimeouts is global client state. Saving it lets tests such as
        // RepliesFromABrokenOrHostilePeer change it freely.
        saved = httpTimeouts;
        httpTimeouts = kPatient;
    }
    void TearDown() override { httpTimeouts = saved; }

    // Posts to the peer and answers the milliseconds the call took.
    int PostTo(int port) {
        auto begin = SteadyClock::now();
        // The return value is ignored here; callers inspect the client's globals instead.
        HttpPost("127.0.0.1", "/board/get.php", port, Fields({{"a", "1"}}));
        return int(std::chrono::duration_cast<std::chrono::milliseconds>(SteadyClock::now() - begin).count());
    }

    // Long enough for a peer's thread that a busy machine starts late; short enough for a failing test.
    static constexpr THttpTimeouts kPatient{5000, 5000, 5000};
    THttpTimeouts saved;
};

TEST(FormEncodingTest, FieldsInKeyOrderWithEveryOtherByteEscaped) {
    EXPECT_EQ(EncodeFormFields(Fields({{"b", "2"}, {"a", "1"}})), "a=1&b=2");
    // '&' becomes %26, a space becomes '+', and ':' becomes %3A.
    EXPECT_EQ(EncodeFormFields(Fields({{"v", "A&B C:D"}})), "v=A%26B+C%3AD");
    EXPECT_EQ(EncodeFormFields(Fields({{"k", ""}})), "k=");
    EXPECT_EQ(EncodeFormFields(THash()), "");
    // '-', '.', '_' and '*' pass through, while '~', a high byte and a newline become uppercase
    // %XX. '+' becomes %2B so it is not read back as a space, and the '=' inside a key is escaped
    // too.
    EXPECT_EQ(EncodeFormFields(Fields({{"x=y", "-._*~\xff\n+"}})), "x%3Dy=-._*%7E%FF%0A%2B");
}

TEST(HttpStatusTextTest, WordsForTheKnownOutcomes) {
    const std::pair<int, const char*> cases[] = {{0, "Unknown"}, {200, "OK"}, {404, "Page Not Found"},
                                                 {-1, "Connection Timed Out"}, {-2, "Server Not Found"},
                                                 {-3, "Junk Response"}, {500, "500"}};
    // Clearing the words remembered from earlier replies leaves only the fixed names. A status
    // such as 500 with no words then falls back to its number.
    httpStatusWords.clear();
    for (const auto& [status, text] : cases) {
        // HttpStatusText reads the global httpStatus, so setting it is enough and no request is
        // needed.
        httpStatus = status;
        EXPECT_EQ(HttpStatusText(), text) << status;
    }
}

TEST_F(HttpClientTest, OtherCodesAreNamedByTheirStatusLinesWordsOrTheNumber) {
    // Trailing spaces are trimmed while inner double spaces stay. A missing word gives the number,
    // and 404 keeps its fixed name rather than the server's words.
    const std::pair<std::string, std::string> cases[] = {
        {"HTTP/1.0 500 Internal Server Error", "Internal Server Error"},
        {"HTTP/1.1 503 Busy  Now  ", "Busy  Now"},
        {"HTTP/1.0 502", "502"},
        {"HTTP/1.0 404 Gone Away", "Page Not Found"},
    };
    for (const auto& [statusLine, text] : cases) {
        // The peer is destroyed at the end of each iteration, which joins its thread.
        TLoopbackPeer peer(TLoopbackPeer::Reply, statusLine + "\r\n\r\nbody\r\n");
        PostTo(peer.Port());
        EXPECT_EQ(HttpStatusText(), text) << statusLine;
    }
    // The words of an earlier reply never name a later outcome.
    TLoopbackPeer error(TLoopbackPeer::Reply, "HTTP/1.0 500 Internal Server Error\r\n\r\n");
    PostTo(error.Port());
    TLoopbackPeer wordless(TLoopbackPeer::Reply, "HTTP/1.0 501\r\n\r\n");
    PostTo(wordless.Port());
    // A wordless 501 that follows a 500 with words must read "501", which shows the words are
    // reset on every call.
    EXPECT_EQ(HttpStatusText(), "501");
}

TEST_F(HttpClientTest, GoodReplySendsTheExactRequestAndKeepsTheBody) {
    // Only "<response>", "line one" and "line two" are kept. The blank line is dropped, a bare
    // "\n" ends a line like "\r\n", and "<end>" ends the body, so neither it nor anything after it
    // is kept.
    TLoopbackPeer peer(TLoopbackPeer::Reply,
                       "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\n<response>\r\n\r\nline one\r\n"
                       "line two\n<end>\r\nafter the end\r\n");
    EXPECT_EQ(HttpPost("127.0.0.1", "/board/get.php", peer.Port(), Fields({{"b", "2"}, {"a", "1"}})), 1);
    EXPECT_EQ(httpStatus, 200);
    EXPECT_EQ(HttpSucceeded(), 1);
    EXPECT_EQ(HttpResponseLines(), (std::vector<std::string>{"<response>", "line one", "line two"}));
    EXPECT_TRUE(HttpReplyComplete());
    // The fields arrive as a then b. Content-length counts only "a=1&b=2" (7 bytes), and an extra
    // "\r\n\r\n" follows the body.
    EXPECT_EQ(peer.Request(),
              "POST /board/get.php HTTP/1.0\r\nAccept: */*\r\nHost: 127.0.0.1\r\n"
              "Content-type: application/x-www-form-urlencoded\r\nUser-agent: Quarxel/1.0\r\n"
              "Content-length: 7\r\nPragma: no-cache\r\nConnection: close\r\n\r\na=1&b=2\r\n\r\n");
}

// "l<from>\r\n" up to "l<to>\r\n", and the same lines as the client keeps them.
std::string NumberedLines(int from, int to) {
    std::string text;
    for (int i = from; i <= to; ++i) text += "l" + std::to_string(i) + "\r\n";
    return text;
}
// The same lines without their CRLF, as the client keeps them.
std::vector<std::string> Numbered(int from, int to) {
    std::vector<std::string> lines;
    for (int i = from; i <= to; ++i) lines.push_back("l" + std::to_string(i));
    return lines;
}

TEST_F(HttpClientTest, RepliesFromABrokenOrHostilePeer) {
    const std::string ok = "HTTP/1.0 200 OK\r\n\r\n";
    std::string headers;
    // Together with the status line and the blank line, all kHttpMaxHeaderLines of these overrun
    // the header bound by two lines. The "too many header lines" case uses that overrun.
    for (int i = 0; i < kHttpMaxHeaderLines; ++i) headers += "X-Pad: " + std::to_string(i) + "\r\n";
    // Status line, blank line and the rest of the header lines fill the header's bound exactly.
    std::string fullHeader = "HTTP/1.0 200 OK\r\n" + headers.substr(headers.find("X-Pad: 2\r\n")) + "\r\n";
    // A line of exactly kHttpMaxLineBytes is accepted. Appending one more "B" makes the reply
    // junk.
    const std::string longest(kHttpMaxLineBytes, 'B');
    // Lines kept before a failure stay in the result. For example, "over-long line" still keeps
    // "first" while its status is junk and the reply is incomplete.
    const struct {
        const char* name;
        TLoopbackPeer::TMode mode;
        std::string reply;
        int status;
        std::vector<std::string> lines;
        bool complete;
    } cases[] = {
        {"not found", TLoopbackPeer::Reply, "HTTP/1.0 404 Not Found\r\nServer: x\r\n\r\nx\r\n", 404, {"x"}, true},
        {"no status line", TLoopbackPeer::Reply, "hello\r\n", HTTP_JUNK_RESPONSE, {"hello"}, true},
        {"no status word", TLoopbackPeer::Reply, "HTTP/1.0\r\n\r\n", HTTP_JUNK_RESPONSE, {}, true},
        {"status not a number", TLoopbackPeer::Reply, "HTTP/1.0 abc\r\n\r\nbody\r\n", HTTP_JUNK_RESPONSE, {"body"},
         true},
        {"closing tag ends the body", TLoopbackPeer::Reply, "HTTP/1.1 200 OK\r\n\r\na\r\n</response>\r\nb\r\n", 200,
         {"a"}, true},
        {"last line without LF", TLoopbackPeer::Reply, ok + "tail", 200, {"tail"}, true},
        {"body lines up to the limit", TLoopbackPeer::Reply, ok + "\r\n" + NumberedLines(1, kHttpMaxLines), 200,
         Numbered(1, kHttpMaxLines), true},
        {"body past the limit is partial", TLoopbackPeer::Reply, ok + NumberedLines(1, kHttpMaxLines + 10), 200,
         Numbered(1, kHttpMaxLines), false},
        {"header lines do not count against the body", TLoopbackPeer::Reply, fullHeader + "body\r\n", 200, {"body"},
         true},
        {"too many header lines", TLoopbackPeer::Reply, "HTTP/1.0 200 OK\r\n" + headers + "\r\nbody\r\n",
         HTTP_JUNK_RESPONSE, {}, false},
        {"longest line", TLoopbackPeer::Reply, ok + longest + "\r\n", 200, {longest}, true},
        {"over-long line", TLoopbackPeer::Reply, ok + "first\r\n" + longest + "B\r\nlast\r\n", HTTP_JUNK_RESPONSE,
         {"first"}, false},
        // Blank lines are not kept, so only the bound on the bytes of a reply ends a run of them.
        {"blank lines past the reply's bound", TLoopbackPeer::Reply,
         ok + "first\r\n" + std::string(kHttpMaxReplyBytes, '\n') + "late\r\n", HTTP_JUNK_RESPONSE, {"first"}, false},
        {"endless line without a status", TLoopbackPeer::EndlessLine, "", HTTP_JUNK_RESPONSE, {}, false},
        {"endless line after a status", TLoopbackPeer::EndlessLine, ok, HTTP_JUNK_RESPONSE, {}, false},
        {"silent peer", TLoopbackPeer::Silent, "", HTTP_TIMED_OUT, {}, false},
        {"silence after a status", TLoopbackPeer::Silent, ok + "first\r\n", HTTP_TIMED_OUT, {"first"}, false},
        {"trickle after a status", TLoopbackPeer::Trickle, ok + "first\r\n", HTTP_TIMED_OUT, {"first"}, false},
    };
    for (const auto& c : cases) {
        // Only the cases that wait for a timeout get the short limits: on a busy machine the peer's
        // thread may be late by more than them, which must not turn a reply into a timeout.
        const bool waits = c.mode == TLoopbackPeer::Silent || c.mode == TLoopbackPeer::Trickle;
        // A trickle never lets the peer go quiet for long, so the tightened limits must still end
        // the exchange well before the peer's own 3 s limit.
        httpTimeouts = waits ? THttpTimeouts{1000, 600, 1200} : kPatient;
        TLoopbackPeer peer(c.mode, c.reply);
        int ms = PostTo(peer.Port());
        EXPECT_EQ(httpStatus, c.status) << c.name;
        // Success is expected exactly when the expected status is 200.
        EXPECT_EQ(HttpSucceeded(), c.status == 200 ? 1 : 0) << c.name;
        EXPECT_EQ(httpResponseLines, c.lines) << c.name;
        EXPECT_EQ(HttpReplyComplete(), c.complete) << c.name;
        // Every exchange ends near the whole-exchange limit at the latest (with room for a busy machine).
        EXPECT_LT(ms, httpTimeouts.totalMs + 2000) << c.name;
    }
}

TEST_F(HttpClientTest, UnreachableServersAreNotFound) {
    int closedPort;
    {
        // The socket is bound to a free port and closed without listening, so connecting to that
        // port is refused.
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), size), 0);
        ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size), 0);
        closedPort = ntohs(address.sin_port);
        ::close(fd);
    }
    // This stale value shows that a failed post clears the lines left by an earlier call.
    httpResponseLines = {"stale"};
    EXPECT_EQ(HttpPost("127.0.0.1", "/", closedPort, THash()), 0);
    EXPECT_EQ(httpStatus, HTTP_SERVER_NOT_FOUND);
    EXPECT_TRUE(httpResponseLines.empty());
    {
        // No socket to be had (every descriptor in use): a failed request, not the end of the game.
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        rlimit none = saved;
        // A descriptor limit of zero makes every attempt to open a socket fail.
        none.rlim_cur = 0;
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
        int answer = HttpPost("127.0.0.1", "/", closedPort, THash());
        // The limit is restored before any check, so failure messages and later tests have
        // descriptors again.
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
        EXPECT_EQ(answer, 0);
        EXPECT_EQ(httpStatus, HTTP_SERVER_NOT_FOUND);
    }
    // The .invalid top-level domain is reserved never to resolve, so the name lookup fails without
    // reaching any server.
    EXPECT_EQ(HttpPost("no-such-host.invalid", "/", 80, THash()), 0);
    EXPECT_EQ(httpStatus, HTTP_SERVER_NOT_FOUND);
    EXPECT_EQ(HttpStatusText(), "Server Not Found");
}

TEST(WebHostsTest, EnvironmentOverridesTheBuildSettings) {
    // Both variables are unset so the build settings apply, which here give a host ending in
    // ".invalid" on port 80.
    unsetenv("QUARXEL_WEB_HOST");
    unsetenv("QUARXEL_MAKER_SITE");
    EXPECT_TRUE(ProductWebHost().ends_with(".invalid")) << ProductWebHost();
    EXPECT_EQ(ProductWebPort(), 80);
    // A "host:port" value is split into the host and the port.
    setenv("QUARXEL_WEB_HOST", "127.0.0.1:8123", 1);
    // The trailing slash is dropped from the maker address.
    setenv("QUARXEL_MAKER_SITE", "http://maker.test/", 1);
    EXPECT_EQ(ProductWebHost(), "127.0.0.1");
    EXPECT_EQ(ProductWebPort(), 8123);
    EXPECT_EQ(MakerSiteAddress(), "http://maker.test");
    // The variables are unset again so later tests see the build settings.
    unsetenv("QUARXEL_WEB_HOST");
    unsetenv("QUARXEL_MAKER_SITE");
}

}  // namespace
