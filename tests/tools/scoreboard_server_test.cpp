// The scoreboard server as an operator runs it: stores it must not start over (unreadable, or taken
// by another server), damaged lines and leftovers of a killed save, links and byte-order marks,
// signed numbers kept exactly, many clients at once (idle, dripping, bursting, more than it has
// files for), closed standard streams, signals, and readers of its output that go away or never read.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "../arcade/scoreboard/raw_client.hpp"
#include "../arcade/scoreboard/server_process.hpp"
#include "arcade/scoreboard/score_checksum.hpp"
#include "arcade/startup/program.hpp"
#include "foundation/http_client.hpp"
#include "test_support.hpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A submission as the game signs it, with the score and seconds given as text.
std::string Submission(const std::string& initials, const std::string& score, const std::string& secs = "30",
                       const std::string& board = "Club") {
    THash fields;
    for (const char* key : {"admin", "arcadeID", "date", "detail", "installerTag", "numBonuses", "numPerfects",
                            "timeHandicap", "totalAttempts", "totalTreasures", "totalWins", "versionAudience"})
        fields.Add(key, "0");
    fields.Add("initials", initials);
    fields.Add("score", score);
    fields.Add("scoreboardID", board);
    fields.Add("timeLeftSecs", secs);
    fields.Add("versionNum", kScoreVersionNum);
    fields.Add("versionVendor", kScoreVersionVendor);
    fields.Add("checksum", ScoreChecksum(BuildChecksumSalt(), fields));
    return Post("/int/add_score.php", EncodeFormFields(fields));
}

// The board's reply lines between the header and the end marker.
std::vector<std::string> BoardLines(int port, const std::string& board = "Club") {
    const std::string reply = ReplyFor(port, Post("/int/get_score.php", "scoreboardID=" + board));
    std::vector<std::string> lines;
    std::istringstream in(reply.substr(reply.find("\r\n\r\n") + 4));
    for (std::string line; std::getline(in, line) && line != "<end>\r";) lines.push_back(line.substr(0, line.size() - 1));
    return lines;
}

int ElapsedMs(Clock::time_point begin) {
    return int(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - begin).count());
}

// The processor time the process has used, in clock ticks.
long CpuTicksOf(pid_t pid) {
    std::istringstream stat(ReadText("/proc/" + std::to_string(pid) + "/stat"));
    std::string field;
    // The name in field 2 is in parentheses and may hold blanks; user and system time are 14 and 15.
    std::getline(stat, field, ')');
    long user = 0, system = 0;
    for (int i = 3; i <= 13; ++i) stat >> field;
    stat >> user >> system;
    return user + system;
}

// The share of one core the process uses over the next second.
double CoreShareOverASecond(pid_t pid) {
    const long before = CpuTicksOf(pid);
    ::usleep(1000000);
    return double(CpuTicksOf(pid) - before) / double(::sysconf(_SC_CLK_TCK));
}

class ScoreboardServerTest : public ::testing::Test {
protected:
    std::string Store() const { return work.Path() + "/boards.txt"; }
    TScopedWorkDir work{true};
};

TEST_F(ScoreboardServerTest, AStoreItCannotReadWholeIsNeverStartedOver) {
    fs::create_directory(work.Path() + "/folder");
    WriteText(work.Path() + "/plain", "Club ZAP 1 1\n");
    WriteText(work.Path() + "/private", "Club ZAP 1 1\n");
    fs::permissions(work.Path() + "/private", fs::perms::none);
    struct TCase {
        std::string store, says;
    };
    ::mkfifo((work.Path() + "/pipe").c_str(), 0600);
    std::vector<TCase> cases = {{work.Path() + "/folder", "not a file"},
                                {work.Path() + "/pipe", "not a file"},
                                {work.Path() + "/plain/boards.txt", "Not a directory"}};
    // Permissions do not stop the superuser, who reads every file.
    if (::geteuid() != 0) cases.push_back({work.Path() + "/private", "Permission denied"});
    for (const TCase& c : cases) {
        TServerProcess server(c.store);
        EXPECT_EQ(server.Port(), 0) << c.store;
        EXPECT_EQ(server.ExitCode(10000), 1) << c.store;
        EXPECT_EQ(server.ReadLine(1000), "cannot read the store " + c.store + ": " + c.says + "; not starting over it");
    }
    EXPECT_EQ(ReadText(work.Path() + "/plain"), "Club ZAP 1 1\n");
}

TEST_F(ScoreboardServerTest, ASecondServerOnTheSameStoreIsTurnedAway) {
    WriteText(Store(), "Club ZAP 500 30\n");
    fs::create_symlink(Store(), work.Path() + "/alias.txt");
    {
        TServerProcess first(Store());
        ASSERT_GT(first.Port(), 0);
        // A damaged line that a second server would set aside by rewriting the file.
        std::ofstream(Store(), std::ios::app) << "Club ZAP -1 30\n";
        for (const std::string& store : {Store(), work.Path() + "/alias.txt"}) {
            TServerProcess second(store);
            EXPECT_EQ(second.Port(), 0) << store;
            EXPECT_EQ(second.ExitCode(10000), 1) << store;
            EXPECT_EQ(second.ReadLine(1000), "the store " + store + " is in use by another scoreboard server (it holds " +
                                                 Store() + ".lock); not starting over it");
        }
        EXPECT_EQ(StatusLineFor(first.Port(), Submission("CAT", "450")), "HTTP/1.0 200 OK");
        EXPECT_EQ(ReadText(Store()), "Club ZAP 500 30\nClub ZAP -1 30\nClub CAT 450 30\n");
        EXPECT_FALSE(fs::exists(Store() + ".bad"));
    }
    // The lock goes with the server that held it.
    TServerProcess next(Store());
    EXPECT_GT(next.Port(), 0);
}

TEST_F(ScoreboardServerTest, AStoreThatIsALinkStaysOneAndItsFileIsTheOneKept) {
    fs::create_directory(work.Path() + "/kept");
    const std::string real = work.Path() + "/kept/boards.txt";
    WriteText(real, "Club ZAP 500 30\nbroken\n");
    fs::create_symlink(real, Store());
    TServerProcess server(Store());
    ASSERT_GT(server.Port(), 0);
    EXPECT_EQ(server.ReadLine(2000), "set aside 1 damaged lines of " + Store() + " in " + real + ".bad");
    EXPECT_EQ(StatusLineFor(server.Port(), Submission("CAT", "450")), "HTTP/1.0 200 OK");
    EXPECT_TRUE(fs::is_symlink(Store()));
    EXPECT_EQ(ReadText(real), "Club ZAP 500 30\nClub CAT 450 30\n");
    EXPECT_EQ(ReadText(real + ".bad"), "broken\n");
    EXPECT_TRUE(fs::exists(real + ".lock"));
}

TEST_F(ScoreboardServerTest, AStoreIsReadAsTheGameReadsItsTextFiles) {
    // A byte-order mark, and lines ended by CR LF and by a lone CR, as an editor may leave them.
    const std::string text = "\xEF\xBB\xBF" "Club ZAP 500 30\r\nClub BOB 400 20\rClub AMY 300 10\r\n";
    WriteText(Store(), text);
    TServerProcess server(Store());
    ASSERT_GT(server.Port(), 0);
    const std::vector<std::string> served = {"<score>ZAP,500,30</score>", "<score>BOB,400,20</score>",
                                             "<score>AMY,300,10</score>"};
    EXPECT_EQ(BoardLines(server.Port()), served);
    EXPECT_EQ(ReadText(Store()), text);
    EXPECT_FALSE(fs::exists(Store() + ".bad"));
}

TEST_F(ScoreboardServerTest, DamagedLinesAreSetAsideAndTheStoreKeepsItsMode) {
    const std::vector<std::string> damaged = {
        "Club ZAP -5 30",           "Club ZAP 99999999999 1", "Club ZAP 12", "Club Z%2CP 10 1",
        "Club ZAP 7 1 more",        "Club ZAP 007 1",         "Club ZAP 9 x",
    };
    std::string text = "Club ZAP 500 30\n\n";
    for (const std::string& line : damaged) text += line + "\n";
    text += "Club BOB 400 20\nClub AMY 30";  // the last line cut short by a kill
    WriteText(Store(), text);
    fs::permissions(Store(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    WriteText(Store() + ".bad", "earlier\n");
    // What a save killed before its rename leaves, beside files that only look alike.
    for (const char* name : {"boards.txt.tmp-Ab12Cd", "boards.txt.tmp-short", "other.txt.tmp-Ab12Cd"})
        WriteText(work.Path() + "/" + name, "x");

    TServerProcess server(Store());
    ASSERT_GT(server.Port(), 0);
    EXPECT_EQ(server.ReadLine(2000), "removed 1 temporary files an interrupted save left");
    EXPECT_EQ(server.ReadLine(2000), "set aside 8 damaged lines of " + Store() + " in " + Store() + ".bad");
    std::string setAside = "earlier\n";
    for (const std::string& line : damaged) setAside += line + "\n";
    EXPECT_EQ(ReadText(Store() + ".bad"), setAside + "Club AMY 30\n");
    EXPECT_EQ(ReadText(Store()), "Club ZAP 500 30\nClub BOB 400 20\n");
    EXPECT_FALSE(fs::exists(work.Path() + "/boards.txt.tmp-Ab12Cd"));
    EXPECT_TRUE(fs::exists(work.Path() + "/boards.txt.tmp-short"));
    EXPECT_TRUE(fs::exists(work.Path() + "/other.txt.tmp-Ab12Cd"));
    EXPECT_EQ(BoardLines(server.Port()), (std::vector<std::string>{"<score>ZAP,500,30</score>", "<score>BOB,400,20</score>"}));

    // A save adds its line to the same file, which keeps its mode.
    struct stat before{}, after{};
    ASSERT_EQ(::stat(Store().c_str(), &before), 0);
    EXPECT_EQ(StatusLineFor(server.Port(), Submission("CAT", "450")), "HTTP/1.0 200 OK");
    ASSERT_EQ(::stat(Store().c_str(), &after), 0);
    EXPECT_EQ(ReadText(Store()), "Club ZAP 500 30\nClub BOB 400 20\nClub CAT 450 30\n");
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0640u);
}

TEST_F(ScoreboardServerTest, ABoardServesItsBestFortyEarlierFirstAmongEquals) {
    // Entry i scores i / 2, so every score but the highest is held by two entries.
    std::string text;
    for (int i = 0; i < 45; ++i) text += "Club P" + std::to_string(i) + " " + std::to_string(i / 2) + " 1\n";
    WriteText(Store(), text);
    TServerProcess server(Store());
    ASSERT_GT(server.Port(), 0);
    // Equal to the last one served, a new entry comes after it; above it, it takes its place.
    EXPECT_EQ(StatusLineFor(server.Port(), Submission("LATE", "3")), "HTTP/1.0 200 OK");
    EXPECT_EQ(StatusLineFor(server.Port(), Submission("TOP", "22")), "HTTP/1.0 200 OK");
    std::vector<std::string> expected = {"<score>P44,22,1</score>", "<score>TOP,22,30</score>"};
    for (int score = 21; expected.size() < 40; --score) {
        for (int i : {2 * score, 2 * score + 1})
            if (expected.size() < 40) expected.push_back("<score>P" + std::to_string(i) + "," + std::to_string(score) + ",1</score>");
    }
    EXPECT_EQ(BoardLines(server.Port()), expected);
    // Every entry stays in the file.
    EXPECT_EQ(ReadText(Store()), text + "Club LATE 3 30\nClub TOP 22 30\n");
}

TEST_F(ScoreboardServerTest, NumbersTheGameNeverSendsAreRefusedAndTheSignedOneIsKept) {
    TServerProcess server(Store());
    ASSERT_GT(server.Port(), 0);
    const std::pair<std::string, std::string> refused[] = {
        {"-5", "30"}, {"2147483648", "30"}, {"99999999999", "30"}, {"007", "30"}, {"+5", "30"}, {"5", "-1"}, {"5", ""},
    };
    for (const auto& [score, secs] : refused)
        EXPECT_EQ(StatusLineFor(server.Port(), Submission("ZAP", score, secs)), "HTTP/1.0 400 Bad Request") << score << " " << secs;
    EXPECT_EQ(StatusLineFor(server.Port(), Submission("ZAP", "2147483647", "0")), "HTTP/1.0 200 OK");
    EXPECT_EQ(BoardLines(server.Port()), std::vector<std::string>{"<score>ZAP,2147483647,0</score>"});
    EXPECT_EQ(ReadText(Store()), "Club ZAP 2147483647 0\n");
}

TEST_F(ScoreboardServerTest, IdleAndDrippingClientsDoNotHoldUpOthers) {
    // Far longer than the test takes, so none of them can have been waited out.
    TServerProcess server(Store(), {"--request-ms", "60000"});
    ASSERT_GT(server.Port(), 0);
    std::vector<int> idle;
    for (int i = 0; i < 14; ++i) idle.push_back(ConnectToServer(server.Port()));
    for (size_t i = 0; i < 4; ++i) ::send(idle[i], "P", 1, MSG_NOSIGNAL);  // a request begun, never ended
    EXPECT_EQ(StatusLineFor(server.Port(), Submission("ZAP", "10")), "HTTP/1.0 200 OK");
    EXPECT_EQ(BoardLines(server.Port()).size(), 1u);
    // Each is still open and unanswered.
    for (int fd : idle) {
        pollfd p{fd, POLLIN, 0};
        EXPECT_EQ(::poll(&p, 1, 0), 0);
        ::close(fd);
    }
}

TEST_F(ScoreboardServerTest, ConnectionsPastTheBoundWaitAndEachRunsOutOfTime) {
    TServerProcess server(Store(), {"--connections", "2", "--request-ms", "300"});
    ASSERT_GT(server.Port(), 0);
    auto begin = Clock::now();
    const int begun[] = {ConnectToServer(server.Port()), ConnectToServer(server.Port())};
    for (int fd : begun) ::send(fd, "P", 1, MSG_NOSIGNAL);
    // The third waits in the backlog until one of the two runs out of time.
    EXPECT_EQ(StatusLineFor(server.Port(), Post("/int/get_score.php", "scoreboardID=Club")), "HTTP/1.0 200 OK");
    EXPECT_GE(ElapsedMs(begin), 250);
    for (int fd : begun) {
        const std::string answer = ReceiveAll(fd, 3000);
        EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.0 400 Bad Request");
        ::close(fd);
    }
    // A byte now and then earns no more time.
    begin = Clock::now();
    const int dripping = ConnectToServer(server.Port());
    std::string answer;
    for (int i = 0; i < 100 && answer.empty(); ++i) {
        ::send(dripping, "P", 1, MSG_NOSIGNAL);
        answer = ReceiveAll(dripping, 50);
    }
    EXPECT_EQ(answer.substr(0, answer.find("\r\n")), "HTTP/1.0 400 Bad Request");
    EXPECT_GE(ElapsedMs(begin), 250);
    EXPECT_LT(ElapsedMs(begin), 3000);
    ::close(dripping);
}

TEST_F(ScoreboardServerTest, ConnectionsThatSendNothingGiveUpTheirSlotsToWaitingOnes) {
    // With the usual bound and time limit, idle connections far beyond the bound.
    TServerProcess server(Store());
    ASSERT_GT(server.Port(), 0);
    std::vector<int> idle;
    for (int i = 0; i < 200; ++i) idle.push_back(ConnectToServer(server.Port()));
    const auto begin = Clock::now();
    EXPECT_EQ(StatusLineFor(server.Port(), Submission("ZAP", "10")), "HTTP/1.0 200 OK");
    EXPECT_LT(ElapsedMs(begin), 2000);
    // The first ones were let go, unanswered.
    pollfd p{idle[0], POLLIN, 0};
    char byte = 0;
    EXPECT_TRUE(::poll(&p, 1, 1000) == 1 && ::recv(idle[0], &byte, 1, 0) == 0);
    for (int fd : idle) ::close(fd);
}

TEST_F(ScoreboardServerTest, MoreConnectionsThanOpenFilesAllowNeitherSpinNorStopTheServer) {
    struct TCase {
        TServerLaunch launch;
        std::string says;
    };
    // Told to serve more than its limit of open files allows; then with most of them taken before it
    // starts, so that accepting runs out of files all the same.
    const TCase cases[] = {
        {{.closedStreams = {}, .fileLimit = 32, .inheritedFiles = 0},
         "serving at most 24 connections at once, not 200: the limit of 32 open files allows no more"},
        {{.closedStreams = {}, .fileLimit = 64, .inheritedFiles = 40},
         "serving at most 56 connections at once, not 200: the limit of 64 open files allows no more"},
    };
    for (const TCase& c : cases) {
        TServerProcess server(Store(), {"--connections", "200", "--request-ms", "300"}, c.launch);
        ASSERT_GT(server.Port(), 0);
        EXPECT_EQ(server.ReadLine(2000), c.says);
        std::vector<int> waiting;
        for (int i = 0; i < 40; ++i) waiting.push_back(ConnectToServer(server.Port()));
        EXPECT_LT(CoreShareOverASecond(server.Pid()), 0.3) << c.says;
        for (int fd : waiting) ::close(fd);
        EXPECT_EQ(StatusLineFor(server.Port(), Submission("ZAP", "10")), "HTTP/1.0 200 OK") << c.says;
    }
}

TEST_F(ScoreboardServerTest, StartedWithStandardStreamsClosedItServes) {
    for (const std::vector<int>& closed : {std::vector<int>{1}, std::vector<int>{0, 1, 2}}) {
        TServerProcess server(Store(), {}, {.closedStreams = closed});
        ASSERT_GT(server.Port(), 0) << closed.size();
        // Nothing it means for its log reaches a client.
        EXPECT_EQ(StatusLineFor(server.Port(), Submission("ZAP", std::to_string(closed.size()))), "HTTP/1.0 200 OK");
        EXPECT_LT(CoreShareOverASecond(server.Pid()), 0.3) << closed.size();
    }
    EXPECT_EQ(ReadText(Store()), "Club ZAP 1 30\nClub ZAP 3 30\n");
}

TEST_F(ScoreboardServerTest, ACloseOfItsTerminalEndsItAsTheOtherStopSignalsDo) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
        TServerProcess server(Store());
        ASSERT_GT(server.Port(), 0);
        ::kill(server.Pid(), signal);
        EXPECT_EQ(server.ExitCode(10000), 0) << signal;
    }
}

TEST_F(ScoreboardServerTest, ABurstOfSubmissionsIsAnsweredWhole) {
    TServerProcess server(Store());
    ASSERT_GT(server.Port(), 0);
    constexpr int kClients = 200;
    std::vector<int> clients;
    for (int i = 0; i < kClients; ++i) clients.push_back(ConnectToServer(server.Port()));
    for (int i = 0; i < kClients; ++i) {
        const std::string request = Submission("P" + std::to_string(i), std::to_string(i));
        ::send(clients[size_t(i)], request.data(), request.size(), MSG_NOSIGNAL);
    }
    int answered = 0;
    for (int fd : clients) {
        const std::string reply = ReceiveAll(fd, 10000);
        answered += reply.starts_with("HTTP/1.0 200 OK");
        ::close(fd);
    }
    EXPECT_EQ(answered, kClients);
    std::ifstream in(Store());
    int lines = 0;
    for (std::string line; std::getline(in, line);) lines += 1;
    EXPECT_EQ(lines, kClients);
}

TEST_F(ScoreboardServerTest, ReadersThatStopReadingOrGoAwayNeverStopTheServer) {
    TServerProcess server(Store());
    ASSERT_GT(server.Port(), 0);
    server.CloseOutput();
    // A log nobody reads fills its pipe: requests are answered all the same.
    ASSERT_GT(::fcntl(server.LogPipe(), F_SETPIPE_SZ, 8192), 0);
    const std::string unsigned_ = Post("/int/add_score.php", "initials=ZAP&score=10");
    for (int i = 0; i < 400; ++i) ASSERT_EQ(StatusLineFor(server.Port(), unsigned_), "HTTP/1.0 403 Forbidden") << i;
    // Read again, it says how much it could not write.
    while (!server.ReadLine(200).empty()) {
    }
    EXPECT_EQ(StatusLineFor(server.Port(), unsigned_), "HTTP/1.0 403 Forbidden");
    const std::string notice = server.ReadLine(2000);
    EXPECT_TRUE(notice.starts_with("(") && notice.ends_with(" log lines could not be written)")) << notice;
    EXPECT_EQ(server.ReadLine(2000), "refused a score: wrong fields");
    // Nobody reads the log any more.
    server.CloseLog();
    for (int i = 0; i < 20; ++i) EXPECT_EQ(StatusLineFor(server.Port(), unsigned_), "HTTP/1.0 403 Forbidden") << i;
    EXPECT_EQ(StatusLineFor(server.Port(), Submission("ZAP", "10")), "HTTP/1.0 200 OK");
    EXPECT_EQ(server.ExitCode(0), -1);
}

}  // namespace
