// The results screens at the end of a game and the pause inside a minigame, driven by scripted
// presses at every presented frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"
#include "floor_fixture.hpp"
#include "foundation/trace.hpp"
#include "platform/display.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "test_support.hpp"

namespace {

// Thresholds that separate the results screens' white text, yellow captions and lit cabinet cells
// from the dark background.
bool IsWhite(unsigned p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) > 200; }
bool IsYellow(unsigned p) { return Red(p) > 200 && Green(p) > 190 && Blue(p) < 80; }
bool IsLit(unsigned p) { return Red(p) + Green(p) + Blue(p) > 150; }

// SetUp clears traceList, so a name found here was traced during the current test.
bool Traced(const std::string& name) { return std::find(traceList.begin(), traceList.end(), name) != traceList.end(); }

class ResultsTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        traceList.clear();
        // The hook acts once per presented frame: pumps between two presents see the same
        // GfxPresentCount and return early. After 2000 frames it throws, so a screen that never
        // ends fails the test instead of hanging.
        SetPumpHook([this] {
            const long present = GfxPresentCount();
            if (present == lastPresent) return;
            lastPresent = present;
            ++frames;
            if (frames > 2000) throw std::runtime_error("the screen never ended");
            // When fireEveryFrame is off, fire waits until RenderFinalResults has been traced. The
            // short-circuit means finalFrames only counts frames after that trace, so the press
            // and the grab come on the third frame of the final screen.
            if (fireEveryFrame || (Traced("RenderFinalResults") && ++finalFrames == 3)) {
                if (!fireEveryFrame) finalScreen = std::make_shared<TFrameGrab>();
                InjectKeyPress(vk::SPACE);
            }
        });
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        InputClearKeys();
        // Puts gameState back to GAMESTATE_SPLASH so the next test starts from the same state.
        gameState = GAMESTATE_SPLASH;
        FloorTest::TearDown();
    }
    void Won(int games, int perfect, std::vector<std::string> history) {
        game->numGamesWon = games;
        game->numPerfectGames = perfect;
        game->perfectHistory = std::move(history);
    }
    // Starts at -1 so the first present, whatever its count, is seen as new.
    long lastPresent = -1;
    int frames = 0, finalFrames = 0;
    bool fireEveryFrame = false;
    std::shared_ptr<TFrameGrab> finalScreen;
};

// Screen x of a diagram cabinet, its row gaps included.
int CabinetX(int first, int i) { return 130 + first + 24 * i + 12 * (i / 4); }
// Lit pixels of a diagram cabinet's cell, the image centred on its place.
int LitCabinetPixels(const TFrameGrab& grab, int first, int i) { return grab.Count(CabinetX(first, i) - 11, 246, 22, 32, IsLit); }

TEST_F(ResultsTest, EachFireSkipsOnePhaseAndTheFinalScreenWaitsForItsOwn) {
    struct Case {
        const char* what;
        int state, playMode;
        std::function<void(TGame1&)> run;
        int frames;
    } cases[] = {
        {"lost", GAMESTATE_GAME_LOST, PLAYMODE_ARCADE, [](TGame1& g) { g.RenderFinalResults("GAME OVER", 130); }, 1},
        // "THE END" once, then title, diagram, full diagram, bonuses, score caption and the final screen
        {"victory", GAMESTATE_GAME_WON, PLAYMODE_ARCADE, [](TGame1& g) { g.SceneVictory(); }, 7},
        {"1-dollar", GAMESTATE_GAME_LOST, PLAYMODE_1DOLLAR, [](TGame1& g) { g.SceneGameOver(); }, 6},
    };
    // One press per presented frame skips one phase each, so the frames counted per case equal
    // that screen's number of phases.
    fireEveryFrame = true;
    for (const auto& c : cases) {
        // Clears keys left over from the previous case so they cannot skip a phase of this one.
        InputClearKeys();
        const long before = GfxPresentCount();
        gameState = c.state;
        game->playMode = c.playMode;
        c.run(*game);
        EXPECT_EQ(GfxPresentCount() - before, c.frames) << c.what;
    }
}

TEST_F(ResultsTest, LostGameLightsEveryWonGameAsAPlainCabinet) {
    gameState = GAMESTATE_GAME_LOST;
    Won(3, 0, {"1", "1", "1"});
    game->score = 123456;
    game->RenderFinalResults("GAME OVER", 130);
    ASSERT_TRUE(finalScreen);
    ImgSavePng(finalScreen->pixels, BuildPath("results_lost.png"), 0);
    // With first 111, CabinetX places cabinet 0 at x 241 and cabinet 3 at x 313.
    const auto lit = [&](int i) { return LitCabinetPixels(*finalScreen, 111, i); };
    // Three won games light cells 0 to 2 and leave cell 3 dark; equal counts for cells 0 and 2
    // mean both use the same plain image.
    EXPECT_GT(lit(0), lit(3) + 40);
    EXPECT_EQ(lit(0), lit(2));
    EXPECT_GT(finalScreen->Count(300, 160, 200, 30, IsYellow), 100);  // "GAME OVER"
    // Rolled over: the caption is not the plain yellow "FINAL SCORE" there.
    EXPECT_EQ(finalScreen->Count(300, 425, 200, 16, IsYellow), 0);
    EXPECT_GT(finalScreen->Count(300, 460, 200, 30, IsWhite), 100);  // the five digits
}

TEST_F(ResultsTest, OneDollarWithFourPerfectGamesPays5000AndDrawsFourCabinets) {
    gameState = GAMESTATE_GAME_LOST;
    game->playMode = PLAYMODE_1DOLLAR;
    Won(4, 4, {"1", "1", "1", "1"});
    game->score = 1000;
    game->SceneGameOver();
    // Four perfect games add a bonus of 5000 to the starting 1000.
    EXPECT_EQ(game->score, 6000);
    ASSERT_TRUE(finalScreen);
    ImgSavePng(finalScreen->pixels, BuildPath("results_1dollar.png"), 0);
    // The 1-dollar diagram starts at offset 234, not 111. Its cabinet 4 would sit at x 472 (130 +
    // 234 + 96 + 12) and stays dark.
    EXPECT_GT(LitCabinetPixels(*finalScreen, 234, 0), 40);
    EXPECT_EQ(LitCabinetPixels(*finalScreen, 111, 0), 0);
    EXPECT_EQ(LitCabinetPixels(*finalScreen, 234, 4), 0);
}

TEST_F(ResultsTest, TheOneDollarBonusStopsAtTheTopOfTheScoreRange) {
    gameState = GAMESTATE_GAME_LOST;
    game->playMode = PLAYMODE_1DOLLAR;
    Won(4, 4, {"1", "1", "1", "1"});
    // Adding the bonus of 5000 here would go past INT32_MAX; the score is expected to stop at
    // INT32_MAX.
    game->score = INT32_MAX - 1000;
    game->SceneGameOver();
    EXPECT_EQ(game->score, INT32_MAX);
}

TEST_F(ResultsTest, VictoryWithoutPerfectGamesSaysNone) {
    gameState = GAMESTATE_GAME_WON;
    // Thirteen games won, none of them perfect.
    Won(13, 0, std::vector<std::string>(13, "0"));
    game->SceneVictory();
    ASSERT_TRUE(finalScreen);
    ImgSavePng(finalScreen->pixels, BuildPath("results_victory.png"), 0);
    EXPECT_GT(finalScreen->Count(350, 262, 100, 16, IsWhite), 30);            // "NONE!"
    EXPECT_EQ(LitCabinetPixels(*finalScreen, 111, 0), 0);  // no diagram
}

}  // namespace
