// The online scoreboard against the real local server: submissions signed and checked, boards read
// and shown, retries, the first contact's hint and the board's page. Misbehaving servers have their
// own suite (hostile_server_test.cpp).
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "arcade/scoreboard/board_reply.hpp"
#include "arcade/scoreboard/net_request.hpp"
#include "arcade/scoreboard/score_checksum.hpp"
#include "arcade/scoreboard/score_submission.hpp"
#include "core/profile.hpp"
#include "foundation/error_report.hpp"
#include "foundation/http_client.hpp"
#include "foundation/md5.hpp"
#include "foundation/trace.hpp"
#include "platform/date_time.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "raw_client.hpp"
#include "server_process.hpp"
#include "scoreboard_fixture.hpp"
#include "submitting_player.hpp"
#include "test_support.hpp"

namespace {

// Builds a TGameResult with each field that EncodeGameResults writes, storing the values as given.
// A secs of -1 is kept and comes out as "-1s" in the detail string.
std::shared_ptr<TGameResult> Result(const std::string& id, int secs, int mistakes, int bonuses, const std::string& score,
                                    const std::string& checksum) {
    auto r = std::make_shared<TGameResult>();
    r->minigameID = id;
    r->numSecs = secs;
    r->numMistakes = mistakes;
    r->numBonuses = bonuses;
    r->score = score;
    r->checksum = checksum;
    return r;
}

// Gives each test a fixed profile, game, clock and date, so the submission fields and their
// checksum are the same on every run.
class ScoreboardTest : public TScoreboardFixture {
protected:
    void SetUp() override {
        TScoreboardFixture::SetUp();
        // The submission reports these as 8 and 3, so the game being submitted is counted as one
        // more attempt and, because isWon is 1, one more win.
        profile->totalAttempts = 7;
        profile->totalWins = 2;
        // Empties the board and zeroes the refresh time and the last score, so what a test finds
        // there came from the server during that test.
        top->hiscores.Clear();
        top->lastScoreRefreshMS = 0;
        top->lastScore = 0;
        top->lastInitials.clear();
        crashNotes.clear();
        // CurrentSubmissionPhase searches the trace names from the newest back, so traces left by
        // an earlier test would make it skip the submission question.
        traceList.clear();
        // Consent starts at 0 so a test can see the submission or the board screen set it to 1.
        onlineConsent = 0;
        gameState = GAMESTATE_GAME_LOST;
        // The fixed local time becomes the "date" field and so part of the signed string. TearDown
        // passes nullopt to go back to the real clock.
        SetLocalDateTimeForTests(TLocalDateTime{2013, 3, 5, 14, 2, 11});
        game->numBonuses = 4;
        game->numPerfectGames = 1;
        game->isWon = 1;
        // This becomes the timeLeftSecs field of the submission.
        game->clock->numSecsLeft = 30;
        // Adding hogger and then pizzaroids fixes the brace-group order of the detail string that
        // the signature test expects.
        game->gameResults.AddLast(Result("hogger", 35, 0, 2, "800x2", "1a2b3c4d"));
        game->gameResults.AddLast(Result("pizzaroids", -1, 1, 0, "0", "99aa88bb"));
    }
    void TearDown() override {
        TScoreboardFixture::TearDown();
        // Clears the hooks, because the fixture's setup does not reset them and the next test
        // would inherit them.
        SetLocalDateTimeForTests(std::nullopt);
        SetUrlOpenerForTests(nullptr);
    }

    // N to every question: the retry is declined.
    void DeclineRetries() {
        // The hook runs on every input pump. Comparing GfxPresentCount with the last frame
        // answered sends one 'N' per drawn frame, so a question held over many pumps still gets
        // each key once per frame.
        SetPumpHook([last = -1L]() mutable {
            if (GfxPresentCount() == last) return;
            last = GfxPresentCount();
            InjectKeyPress('N');
        });
    }
    bool NotedBadResponse() const {
        // Failed requests in these tests leave a crash note with this prefix, and the note's text
        // names the cause.
        return std::any_of(crashNotes.begin(), crashNotes.end(), [](const std::string& n) { return n.starts_with("Bad response: "); });
    }
    std::vector<std::pair<std::string, int>> Board() const {
        std::vector<std::pair<std::string, int>> board;
        // Returns (initials, score) pairs in list order, so the comparisons below also check the
        // order of the board.
        top->hiscores.ForEach([&](const std::shared_ptr<THiScore>& s) { board.emplace_back(s->initials, s->score); });
        return board;
    }
};

TEST(ScoreDetailTest, OneBraceGroupPerResultInOrder) {
    TList<TGameResult> results;
    // An empty list gives an empty string. Each result becomes one brace group: secs, mistakes,
    // bonuses and score with the suffixes s, m, b and p, then the checksum. The groups follow each
    // other with no separator.
    EXPECT_EQ(EncodeGameResults(results), "");
    results.AddLast(Result("a", 35, 0, 2, "800x2", "1a2b3c4d"));
    results.AddLast(Result("b", -1, 1, 0, "0", "00ff00ff"));
    EXPECT_EQ(EncodeGameResults(results), "{a,35s,0m,2b,800x2p,1a2b3c4d}{b,-1s,1m,0b,0p,00ff00ff}");
}

TEST(BoardReplyTest, ScoreLinesBecomeEntriesAndEverythingElseIsSkipped) {
    // In the expected list, only lines that begin with "<score>" and have at least three comma
    // pieces become entries, and any fourth piece is dropped. Out-of-range numbers are clamped to
    // the int32 limits. "Q<score>" becomes "Q", the bytes of the initials are kept, and "abc"
    // reads as 0.
    const std::vector<std::string> lines = {
        "junk",
        "<score>ABC,12345,30</score>",
        "<score>SHORT,99</score>",  // fewer than three pieces
        "<score></score>",
        " <score>LATE,1,1</score>",  // not at the start of the line
        "<score>XYZ,99999999999,-99999999999,extra</score>",
        "<score>Q<score>,7,8</score></score>",
        "<score>\xff\xfe,abc,9</score>",
    };
    TList<THiScore> scores;
    // This entry is missing from the result, so ReadBoardReply replaces the list instead of adding
    // to it.
    scores.AddLast(std::make_shared<THiScore>());  // an old entry goes
    ReadBoardReply(lines, scores);
    std::vector<std::tuple<std::string, int, int>> got;
    scores.ForEach([&](const std::shared_ptr<THiScore>& s) { got.emplace_back(s->initials, s->score, s->timeLeftSecs); });
    const std::vector<std::tuple<std::string, int, int>> want = {
        {"ABC", 12345, 30}, {"XYZ", INT32_MAX, INT32_MIN}, {"Q", 7, 8}, {"\xff\xfe", 0, 9}};
    EXPECT_EQ(got, want);
    // A reply with no score lines therefore leaves the board empty.
    ReadBoardReply({"nothing here"}, scores);
    EXPECT_EQ(scores.Count(), 0u);
}

TEST(BoardReplyTest, BoardNamesAreOnePathSegment) {
    // Letters, digits and ".-~_" stay as they are, and everything else is percent-encoded. Because
    // "/" becomes %2F, even "../a/b" stays one path segment.
    EXPECT_EQ(PercentEncodeSegment("Friday Club"), "Friday%20Club");
    EXPECT_EQ(PercentEncodeSegment("../a/b?c=d&e"), "..%2Fa%2Fb%3Fc%3Dd%26e");
    EXPECT_EQ(PercentEncodeSegment("O'Neil,Jr.-~_"), "O%27Neil%2CJr.-~_");
}

TEST_F(ScoreboardTest, SubmissionCarriesTheNineteenFieldsSignedOverTheProtocolsPieces) {
    // There are 19 keys: the 18 listed below plus "checksum". The checksum is the MD5 of the salt
    // followed by score, initials, scoreboardID, arcadeID, versionNum, versionVendor, buildType,
    // date and detail.
    THash fields = ScoreSubmissionFields(*game, "ZAP");
    EXPECT_EQ(fields.Keys().size(), 19u);
    const std::string detail = "{hogger,35s,0m,2b,800x2p,1a2b3c4d}{pizzaroids,-1s,1m,0b,0p,99aa88bb}";
    const std::pair<const char*, std::string> expected[] = {
        {"admin", "0"}, {"arcadeID", "02"}, {"date", "05 Mar 2013 14:02:11"}, {"detail", detail},
        {"initials", "ZAP"}, {"installerTag", ""}, {"numBonuses", "4"}, {"numPerfects", "1"}, {"score", "12345"},
        {"scoreboardID", "Friday Club"}, {"timeHandicap", "0"}, {"timeLeftSecs", "30"}, {"totalAttempts", "8"},
        {"totalTreasures", "0"}, {"totalWins", "3"}, {"versionAudience", buildType}, {"versionNum", "1.20"},
        {"versionVendor", "RZ"}};
    for (const auto& [key, value] : expected) EXPECT_EQ(fields.Get(key), value) << key;
    // Computed here from the pieces as the protocol lists them, not through the game's helper.
    EXPECT_EQ(fields.Get("checksum"), MD5Hex(checksumSalt + "12345ZAPFriday Club021.20RZ" + buildType +
                                             "05 Mar 2013 14:02:11" + detail));
}

TEST_F(ScoreboardTest, ASubmittedScoreIsCheckedStoredAndReadBackHighlighted) {
    const std::string store = work.Path() + "/boards.txt";
    {
        // Ending this scope destroys the server, which sends SIGTERM and waits for the process.
        // Only then is the store in its final state for the file count below.
        TServerProcess server(store);
        // The port stays 0 when the server's address line could not be read in time.
        ASSERT_GT(server.Port(), 0);
        UseServerOn(server.Port());
        // The hook has to be in place before the offer starts, because the offer asks its
        // questions through the input pump. The hook answers Y, presses fire for the initials,
        // then answers N.
        PlayAlongWithTheSubmission();
        OfferScoreSubmission(*game);
        EXPECT_EQ(gameState, GAMESTATE_SCOREBOARD);
        EXPECT_EQ(onlineConsent, 1);
        EXPECT_EQ(Board(), (std::vector<std::pair<std::string, int>>{{"ZAP", 12345}}));
        EXPECT_EQ(top->lastScore, 12345);
        EXPECT_EQ(top->lastInitials, "ZAP");
        EXPECT_FALSE(NotedBadResponse());
        // The server logs the board name as it arrived, percent-encoded.
        EXPECT_EQ(server.ReadLine(2000), "added ZAP 12345 to board Friday%20Club");

        // A score changed after signing is refused: the error frame, and the board stays as it was.
        THash forged = ScoreSubmissionFields(*game, "ZAP");
        // Replaces the score after the checksum was computed over 12345, so the signature no
        // longer matches.
        forged.Add("score", "99999");
        // Without an answer to the retry question, NetRequest would keep asking and never return.
        DeclineRetries();
        // A refusal returns 0 and leaves the HTTP status in httpStatus.
        EXPECT_EQ(NetRequest("/int/add_score.php", forged, 0), 0);
        EXPECT_EQ(httpStatus, 403);
        EXPECT_EQ(server.ReadLine(2000), "refused a score: bad checksum");
    }
    // The boards outlive the server, and saving left no temporary file behind (only the server's lock).
    int files = 0;
    // Counts the names that start with "boards.txt", leaving out the lock. Exactly one means the
    // store itself is there and no other file with that prefix is left.
    for (const auto& entry : std::filesystem::directory_iterator(work.Path())) {
        const std::string name = entry.path().filename().string();
        files += name.starts_with("boards.txt") && name != "boards.txt.lock";
    }
    EXPECT_EQ(files, 1);
    // A new server on the same store must read ZAP back from the file.
    TServerProcess again(store);
    UseServerOn(again.Port());
    game->score = 500;
    profile->initials = "BOB";
    EXPECT_EQ(game->NetAddScore("BOB"), 1);
    // The first argument 1 forces a download. The later test shows that without it a recent board
    // is not fetched again.
    ASSERT_EQ(top->NetGetScores(1, 0), 1);
    EXPECT_EQ(Board(), (std::vector<std::pair<std::string, int>>{{"ZAP", 12345}, {"BOB", 500}}));
}

TEST_F(ScoreboardTest, FirstContactShowsTheFirewallHintOnceAndAFreshBoardIsNotFetchedAgain) {
    TServerProcess server(work.Path() + "/boards.txt");
    UseServerOn(server.Port());
    profile->isFirstConnect = 1;
    int before = GameMillisecs();
    ASSERT_EQ(top->NetGetScores(0, 1), 1);
    EXPECT_GE(GameMillisecs() - before, 3200);  // 1 s, then the hint for 2.2 s
    // The flag is cleared and written to state.dat, which is how the hint is kept to a single
    // showing.
    EXPECT_EQ(profile->isFirstConnect, 0);
    std::ifstream state(std::string(kProfileFolder) + "state.dat");
    std::string text((std::istreambuf_iterator<char>(state)), {});
    EXPECT_NE(text.find("IS_FIRST_CONNECT 0"), std::string::npos);

    // Within five minutes the board is still fresh: the server is not contacted even when it is gone.
    ::setenv("QUARXEL_WEB_HOST", "127.0.0.1:1", 1);
    before = GameMillisecs();
    EXPECT_EQ(top->NetGetScores(0, 1), 1);
    // Returning 1 this fast shows nothing was requested: lastScoreRefreshMS was set by the fetch
    // above.
    EXPECT_LT(GameMillisecs() - before, 100);
    // Forced, it is; a failure answered NO keeps the old list.
    top->hiscores.AddLast(std::make_shared<THiScore>());
    DeclineRetries();
    EXPECT_EQ(top->NetGetScores(1, 0), 0);
    EXPECT_EQ(top->hiscores.Count(), 1u);
    // The failed forced download leaves exactly one note.
    EXPECT_EQ(crashNotes, std::vector<std::string>{"Bad response: Server Not Found"});
}

TEST_F(ScoreboardTest, ARetryThatSucceedsCountsAsSuccessAndTheListIsRead) {
    TServerProcess server(work.Path() + "/boards.txt");
    UseServerOn(server.Port());
    // ZAP is stored first, so the retried download has an entry to read.
    ASSERT_EQ(game->NetAddScore("ZAP"), 1);
    // The first try finds no server; while the retry question is up the server comes back.
    ::setenv("QUARXEL_WEB_HOST", "127.0.0.1:1", 1);
    const int port = server.Port();
    // The hook waits until the first failure has left a note. It then points the game back at the
    // live server and answers Y, once per drawn frame.
    SetPumpHook([port, last = -1L]() mutable {
        if (GfxPresentCount() == last || crashNotes.empty()) return;
        last = GfxPresentCount();
        UseServerOn(port);
        InjectKeyPress('Y');
    });
    // The retry succeeds, so the call returns 1 and adds no second note, even though the first try
    // failed.
    EXPECT_EQ(top->NetGetScores(1, 0), 1);
    EXPECT_EQ(crashNotes, std::vector<std::string>{"Bad response: Server Not Found"});
    EXPECT_EQ(Board(), (std::vector<std::pair<std::string, int>>{{"ZAP", 12345}}));
}

TEST_F(ScoreboardTest, NewBoardNameIsTypedSavedAndDownloadedOnlyWhenChanged) {
    TServerProcess server(work.Path() + "/boards.txt");
    UseServerOn(server.Port());
    profile->scoreboardID.clear();
    top->newScoreboard.clear();
    // The expected result "MY BOARD" shows letters turned to upper case, "!" dropped and the
    // trailing space trimmed.
    for (int ch : {'m', 'y', ' ', 'b', 'o', 'a', 'r', 'd', '!', ' '}) InjectChar(ch);
    int frames = 0;
    // ScreenNewScoreboard is driven one frame at a time and returns nonzero once the screen is
    // finished. Return is pressed at frame 20 so the typed characters are read first, and 40
    // frames bounds the loop.
    while (!top->ScreenNewScoreboard() && ++frames < 40) {
        if (frames == 20) InjectKeyPress(vk::RETURN);
    }
    EXPECT_EQ(profile->scoreboardID, "MY BOARD");
    EXPECT_EQ(gameState, GAMESTATE_SCOREBOARD);
    EXPECT_EQ(onlineConsent, 1);
    // A refresh time above 0 shows that the new board was downloaded.
    EXPECT_GT(top->lastScoreRefreshMS, 0);
    std::ifstream options(std::string(kProfileFolder) + "options.dat");
    std::string text((std::istreambuf_iterator<char>(options)), {});
    EXPECT_NE(text.find("SCOREBOARD MY BOARD"), std::string::npos);

    // Enter on the unchanged name goes back to the board without a download.
    top->lastScoreRefreshMS = 0;
    gameState = GAMESTATE_NEW_SCOREBOARD;
    InjectKeyPress(vk::RETURN);
    EXPECT_EQ(top->ScreenNewScoreboard(), 1);
    EXPECT_EQ(gameState, GAMESTATE_SCOREBOARD);
    EXPECT_EQ(top->lastScoreRefreshMS, 0);

    // Another board whose download fails: the old board's entries do not show under its name.
    top->hiscores.AddLast(std::make_shared<THiScore>());
    ::setenv("QUARXEL_WEB_HOST", "127.0.0.1:1", 1);
    top->newScoreboard = "OTHER";
    DeclineRetries();
    InjectKeyPress(vk::RETURN);
    EXPECT_EQ(top->ScreenNewScoreboard(), 1);
    // The new name is kept even though its download failed.
    EXPECT_EQ(profile->scoreboardID, "OTHER");
    EXPECT_EQ(top->hiscores.Count(), 0u);
    EXPECT_EQ(gameState, GAMESTATE_SCOREBOARD);
}

TEST_F(ScoreboardTest, BoardScreenOpensTheBoardPageOfTheConfiguredHost) {
    ::setenv("QUARXEL_WEB_HOST", "127.0.0.1:8123", 1);
    // The board name contains "/" and a space, both of which must be encoded inside a single path
    // segment.
    profile->scoreboardID = "a/b c";
    std::vector<std::string> opened;
    // Records the last argument the opener was given and reports success, instead of starting a
    // browser.
    SetUrlOpenerForTests([&](const std::vector<std::string>& args) {
        opened.push_back(args.back());
        return true;
    });
    // Option 2 of the board menu is the one that Space turns into opening the page.
    top->menuScoreboard->option = 2;
    gameState = GAMESTATE_SCOREBOARD;
    InjectKeyPress(vk::SPACE);
    top->ScreenScoreboard();
    EXPECT_EQ(opened, std::vector<std::string>{"http://127.0.0.1:8123/board/a%2Fb%20c"});
    // top is a global, so the option is put back for the tests that follow.
    top->menuScoreboard->option = 0;
}

// The first row of the board as drawn for one entry ZAP with the score, without the moving stars.
std::vector<Uint32> DrawnFirstRow(int score) {
    auto entry = std::make_shared<THiScore>();
    entry->initials = "ZAP";
    entry->score = score;
    top->hiscores.Clear();
    top->hiscores.AddLast(entry);
    // Clearing the stars and restarting their timer keeps stars out of the row being read, so two
    // renders of the same entry give the same pixels.
    top->splashStars.Clear();
    top->splashStarTimer->Start(600000);
    top->RenderScoreboard();
    SDL_Rect row{240, 295, 400, 30};
    std::vector<Uint32> pixels(size_t(row.w * row.h));
    // The pitch is row.w * 4 because each ARGB8888 pixel takes 4 bytes.
    SDL_RenderReadPixels(GfxSdlRenderer(), &row, SDL_PIXELFORMAT_ARGB8888, pixels.data(), row.w * 4);
    return pixels;
}

TEST_F(ScoreboardTest, ANegativeScoreFromTheServerIsDrawnAsZero) {
    const std::vector<Uint32> zero = DrawnFirstRow(0);
    // This check shows the score lies inside the rectangle. Without it, the equality checks below
    // would pass even for a row that never shows the score.
    EXPECT_NE(DrawnFirstRow(12345), zero);  // the score is in the row compared
    for (int score : {-1, -99999, INT32_MIN}) EXPECT_EQ(DrawnFirstRow(score), zero) << score;
}

}  // namespace

// Each request goes straight to the server's port as raw text, without the game's client. A
// correct submission is accepted. Each other case breaks a single rule: initials that contain a
// comma, a missing key, keys out of order, an unknown path, the wrong method, an oversized body,
// or an oversized header with no end.
TEST_F(ScoreboardTest, ServerRefusesWhatTheProtocolDoesNotAllow) {
    TServerProcess server(work.Path() + "/boards.txt");
    THash good = ScoreSubmissionFields(*game, "ZAP");
    THash badInitials = good;
    badInitials.Add("initials", "A,B");  // signed, but it would break the board's lines apart
    // The submission is signed again after the change, so the 403 comes from the rule on initials
    // and not from the checksum.
    badInitials.Add("checksum", ScoreChecksum(checksumSalt, badInitials));
    THash missing = good;
    missing.map.erase("admin");
    const std::pair<std::string, const char*> cases[] = {
        {Post("/int/add_score.php", EncodeFormFields(good)), "HTTP/1.0 200 OK"},
        {Post("/int/add_score.php", EncodeFormFields(badInitials)), "HTTP/1.0 403 Forbidden"},
        {Post("/int/add_score.php", EncodeFormFields(missing)), "HTTP/1.0 403 Forbidden"},
        {Post("/int/get_score.php", "scoreboardID=x&admin=0"), "HTTP/1.0 400 Bad Request"},  // keys out of order
        {Post("/int/other.php", ""), "HTTP/1.0 404 Not Found"},
        {"GET /int/get_score.php HTTP/1.0\r\n\r\n", "HTTP/1.0 405 Method Not Allowed"},
        {Post("/int/get_score.php", std::string(20000, 'a')), "HTTP/1.0 400 Bad Request"},
        {"POST /int/get_score.php HTTP/1.0\r\n" + std::string(20000, 'h'), "HTTP/1.0 400 Bad Request"},
    };
    // Only the first 60 characters of a failing request are printed, which keeps the 20000-byte
    // cases readable.
    for (const auto& [request, status] : cases) EXPECT_EQ(StatusLineFor(server.Port(), request), status) << request.substr(0, 60);
}
