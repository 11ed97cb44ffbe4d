// The scoreboard driven the way the game drives it (a score offered at the end of a game, then the
// board read back) against servers that stall, lie, flood, break off or answer junk. Every case must
// end within the client's time limits, in the error frame with the note that names the failure or in a
// board that can be drawn, and the client must let go of a flood at once instead of reading it all.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <tuple>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "arcade/scoreboard/hiscore.hpp"
#include "arcade/scoreboard/net_request.hpp"
#include "arcade/scoreboard/score_submission.hpp"
#include "core/profile.hpp"
#include "foundation/http_client.hpp"
#include "foundation/trace.hpp"
#include "hostile_server.hpp"
#include "scoreboard_fixture.hpp"
#include "submitting_player.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::string_literals;

int MsSince(Clock::time_point begin) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count());
}

const std::string kOk = "HTTP/1.0 200 OK\r\n\r\n";

std::string Repeat(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// The common behaviours: the request read, then the reply sent and the connection ended one way.
THostileServer::TBehaviour Replies(std::string reply) {
    return [reply](TConnection& c) {
        c.ReadRequest();
        c.Send(reply);
        c.Finish();
    };
}
THostileServer::TBehaviour RepliesThenHolds(std::string reply) {
    return [reply](TConnection& c) {
        c.ReadRequest();
        c.Send(reply);
        c.Hold();
    };
}
THostileServer::TBehaviour RepliesThenFloods(std::string reply, std::string pattern) {
    return [reply, pattern](TConnection& c) {
        c.ReadRequest();
        c.Send(reply);
        c.Flood(pattern);
    };
}

class HostileServerTest : public TScoreboardFixture {
protected:
    void SetUp() override {
        TScoreboardFixture::SetUp();
        httpTimeouts = kPatient;
    }

    // Offers the game's score as the end of a game does; answers the milliseconds it took.
    int OfferScore() {
        crashNotes.clear();
        traceList.clear();
        top->hiscores.Clear();
        top->lastScoreRefreshMS = 0;
        gameState = GAMESTATE_GAME_LOST;
        PlayAlongWithTheSubmission();
        const auto begin = Clock::now();
        EXPECT_NO_THROW(OfferScoreSubmission(*game));
        return MsSince(begin);
    }
    std::vector<std::string> Notes() const {
        std::vector<std::string> notes;
        std::copy_if(crashNotes.begin(), crashNotes.end(), std::back_inserter(notes),
                     [](const std::string& n) { return n.starts_with("Bad response: "); });
        return notes;
    }

    // The game's own limits scaled down about tenfold, for the cases that wait for them; the others
    // get long ones, so that a busy machine starting the server's thread late cannot turn a reply
    // into a time-out.
    static constexpr THttpTimeouts kShort{500, 300, 800};
    static constexpr THttpTimeouts kPatient{5000, 5000, 5000};
};

// The board's entries: initials, score, seconds left.
using TBoard = std::vector<std::tuple<std::string, int, int>>;

TBoard Board() {
    TBoard board;
    top->hiscores.ForEach([&](const std::shared_ptr<THiScore>& s) { board.emplace_back(s->initials, s->score, s->timeLeftSecs); });
    return board;
}

// What the player is told: the note of the error frame, or none when the board shows.
constexpr const char* kShown = nullptr;

struct THostileCase {
    const char* name;
    THostileServer::TBehaviour behaviour;
    const char* note;  // the note after "Bad response: ", kShown when the board is shown
    size_t entries;    // on the board when it is shown
    bool flood = false;  // the server never stops sending: the client must let go well before its limit
    std::function<void(const TBoard&)> board = nullptr;  // further checks of the board shown
};

TEST_F(HostileServerTest, EveryMisbehaviourEndsInTheErrorFrameOrABoardWithinTheLimits) {
    std::string manyRows = kOk;
    for (int i = 0; i < 3000; ++i) manyRows += "<score>AAA," + std::to_string(i) + ",1</score>\r\n";
    std::string junk;
    for (int i = 0; i < 3000; ++i) junk += char((i * 37 + 11) % 256);
    const std::string scoreLine = "<score>ABC,12345,30</score>\r\n";
    const std::string withLength = "HTTP/1.0 200 OK\r\nContent-Length: ";
    const THostileCase cases[] = {
        // Stalls.
        {"accepts and never answers", RepliesThenHolds(""), "Connection Timed Out", 0},
        {"never ends its header", RepliesThenHolds("HTTP/1.0 200 OK\r\n"), "Connection Timed Out", 0},
        {"never ends its body", RepliesThenHolds(kOk + scoreLine), "Connection Timed Out", 0},
        {"one byte at a time, each within the wait for data",
         [&](TConnection& c) {
             c.ReadRequest();
             c.Drip(kOk + Repeat(scoreLine, 10), 100);
         },
         "Connection Timed Out", 0},
        {"never accepts", nullptr, "Connection Timed Out", 0},
        // Lying or endless headers.
        {"huge header line", Replies("HTTP/1.0 200 OK\r\nX-Big: " + std::string(1 << 20, 'h') + "\r\n\r\n" + scoreLine),
         "Junk Response", 0},
        {"endless headers", RepliesThenFloods("HTTP/1.0 200 OK\r\n", "X-More: yes\r\n"), "Junk Response", 0, true},
        {"Content-Length beyond the body, held open", RepliesThenHolds(withLength + "5000\r\n\r\n" + scoreLine),
         "Connection Timed Out", 0},
        {"Content-Length beyond the body, closed", Replies(withLength + "5000\r\n\r\n" + scoreLine), kShown, 1},
        {"Content-Length short of the body", Replies(withLength + "3\r\n\r\n" + scoreLine + scoreLine), kShown, 2},
        {"Content-Length negative", Replies(withLength + "-7\r\n\r\n" + scoreLine), kShown, 1},
        {"Content-Length absurd", Replies(withLength + "99999999999999999999999\r\n\r\n" + scoreLine), kShown, 1},
        // Chunked replies are not decoded: the size lines are ignored as other lines are, and a score
        // line that a chunk cuts in two is lost.
        {"chunked", Replies("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1d\r\n" + scoreLine + "0\r\n\r\n"),
         kShown, 1},
        {"broken chunks", Replies("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n<score>AB\r\n-3\r\nC,1,1</score>\r\n"),
         kShown, 0},
        // Other statuses.
        {"redirect to another host", Replies("HTTP/1.0 302 Found\r\nLocation: http://elsewhere.invalid/\r\n\r\n"), "Found", 0},
        {"server error with a body", Replies("HTTP/1.0 500 Internal Server Error\r\n\r\n" + scoreLine), "Internal Server Error", 0},
        {"not found with a body", Replies("HTTP/1.0 404 Not Found\r\n\r\n<html>gone</html>\r\n"), "Page Not Found", 0},
        {"no status word", Replies("HTTP/1.0\r\n\r\n" + scoreLine), "Junk Response", 0},
        {"no status line", Replies(scoreLine), "Junk Response", 0},
        {"binary junk", Replies(junk), "Junk Response", 0},
        // Floods.
        {"endless line", RepliesThenFloods(kOk, "<score>"), "Junk Response", 0, true},
        {"thousands of rows", Replies(manyRows), kShown, size_t(kHttpMaxLines)},
        {"endless rows", RepliesThenFloods(kOk, scoreLine), kShown, size_t(kHttpMaxLines), true},
        // Blank lines and carriage returns are not kept, so only the bound on a reply's bytes ends them;
        // a peer that never let the socket run dry used to outlast the time limit, too.
        {"megabytes of blank lines before the rows", Replies(kOk + std::string(4 << 20, '\n') + scoreLine),
         "Junk Response", 0},
        {"endless blank lines", RepliesThenFloods(kOk, "\r\n"), "Junk Response", 0, true},
        {"endless carriage returns", RepliesThenFloods(kOk, "\r"), "Junk Response", 0, true},
        // Broken off.
        {"closes at once", [](TConnection&) {}, "Server Not Found", 0},
        {"resets at once", [](TConnection& c) { c.Reset(0); }, "Server Not Found", 0},
        {"resets mid-reply",
         [&](TConnection& c) {
             c.ReadRequest();
             c.Send(kOk + scoreLine + "<score>B,");
             c.Reset();
         },
         "Connection Broken", 0},
        // Hostile fields.
        {"short score line", Replies(kOk + "<score>A,1</score>\r\n<score>,,</score>\r\n" + scoreLine), kShown, 1},
        {"huge and negative numbers",
         Replies(kOk + "<score>A,123456789012345,-99999999999</score>\r\n<score>B,-2147483648,-1</score>\r\n"), kShown, 2,
         false,
         [](const TBoard& b) {
             EXPECT_EQ(b, (TBoard{{"A", INT32_MAX, INT32_MIN}, {"B", INT32_MIN, -1}}));
         }},
        {"control characters and high bytes",
         Replies(kOk + "<score>\x01\x1b[2J\x7f\x80\xff,5,5</score>\r\n<score>A\0B,6,6</score>\r\n"s), kShown, 2,
         false,
         [](const TBoard& b) {
             EXPECT_EQ(b, (TBoard{{"\x01\x1b[2J\x7f\x80\xff", 5, 5}, {"A\0B"s, 6, 6}}));
         }},
        // Only the first twenty or so characters of a name fit on the screen; drawing thousands of
        // them on every frame made each frame of the board four times slower.
        {"very long names", Replies(kOk + Repeat("<score>" + std::string(4000, 'W') + ",1,1</score>\r\n", 60)), kShown,
         size_t(kHttpMaxLines), false,
         [](const TBoard& b) {
             for (const auto& entry : b) EXPECT_EQ(std::get<0>(entry).size(), 64u);
         }},
    };
    for (const THostileCase& c : cases) {
        SCOPED_TRACE(c.name);
        const bool waits = c.note && c.note == std::string("Connection Timed Out");
        httpTimeouts = waits ? kShort : kPatient;
        THostileServer server(c.behaviour);
        UseServerOn(server.Port());
        const int ms = OfferScore();
        // The game never waits past its whole-exchange limit per request (two requests when the board
        // is read back), with room for a busy machine.
        EXPECT_LT(ms, 2 * httpTimeouts.totalMs + 1500);
        EXPECT_LT(server.LongestConnectionMs(), httpTimeouts.totalMs + 1000);
        if (c.flood) {
            EXPECT_LT(server.LongestConnectionMs(), httpTimeouts.totalMs / 2);
        }
        // No redirect is followed.
        EXPECT_LE(server.Connections(), 2);
        if (c.note == kShown) {
            EXPECT_EQ(gameState, GAMESTATE_SCOREBOARD);
            EXPECT_EQ(Notes(), std::vector<std::string>{});
            EXPECT_EQ(top->hiscores.Count(), c.entries);
            top->RenderScoreboard();
            if (c.board) c.board(Board());
        } else {
            EXPECT_EQ(gameState, GAMESTATE_GAME_LOST);
            EXPECT_EQ(Notes(), std::vector<std::string>{"Bad response: " + std::string(c.note)});
        }
        size_t kept = 0;
        for (const std::string& line : HttpResponseLines()) kept += line.size();
        EXPECT_LE(kept, size_t(kHttpMaxLines * kHttpMaxLineBytes));
    }
}

TEST_F(HostileServerTest, ServersThatCannotBeReachedAreNotFound) {
    int closedPort;
    {
        THostileServer gone([](TConnection&) {});
        closedPort = gone.Port();
    }
    for (const std::string& host : {"127.0.0.1:" + std::to_string(closedPort), std::string("no-such-host.invalid:80")}) {
        SCOPED_TRACE(host);
        UseServer(host);
        ::testing::internal::CaptureStderr();
        OfferScore();
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(gameState, GAMESTATE_GAME_LOST);
        EXPECT_EQ(Notes(), std::vector<std::string>{"Bad response: Server Not Found"});
        EXPECT_NE(said.find("Scoreboard server: Bad response: Server Not Found (status -2)\n"), std::string::npos) << said;
    }
}

}  // namespace
