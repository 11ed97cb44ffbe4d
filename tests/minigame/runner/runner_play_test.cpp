// The fixture minigame played headless to its end by input scripts, as playmini plays it; the life
// cycle around it: a start without a game, sound panning, the counter goal and the frame after a loss.
#include <limits>

#include "arcade/frontend/game_state.hpp"
#include "core/profile.hpp"
#include "foundation/drawing.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/display.hpp"
#include "runner_fixture.hpp"
#include "minigame/scene_harness.hpp"

namespace {

constexpr const char* kRunVid = "tests/fixtures/minigames/tiny/run.vid";
constexpr const char* kBothVid = "tests/fixtures/minigames/tiny/both.vid";

// Fire every few frames for a while.
TInputScript FireEvery(int frames, int upTo) {
    std::string text;
    for (int f = 1; f <= upTo; f += frames) text += std::to_string(f) + " fire\n";
    TInputScript script;
    std::string error;
    EXPECT_TRUE(script.Parse(text, error)) << error;
    return script;
}

}  // namespace

TEST_F(RunnerTest, ScriptedShotsWinEveryLevel) {
    TInputScript script = FireEvery(8, 3000);
    StartSession(1, kRunVid, &script, 3000, true);
    int levelsSeen = 1;
    while (session->Frame()) levelsSeen = std::max(levelsSeen, runner->currentLevelIndex + 1);
    const TPlayOutcome outcome = session->Outcome();
    EXPECT_EQ(outcome.state, "won");
    EXPECT_EQ(outcome.level, 3);
    EXPECT_EQ(levelsSeen, 3);
    // One rock per level, and a perfect three-level game on top.
    EXPECT_EQ(outcome.score, 3 * 100 + 2000);
    EXPECT_EQ(runner->isPerfect, 1);
    EXPECT_FALSE(runner->checksum.empty());
}

TEST_F(RunnerTest, RockOnTheShipLosesTheGameOnceTimeIsUp) {
    // The rock touches the ship from the level's first update: that mistake costs 5 of the clock's
    // seconds; with 3 left, the next sets it to 0 and play goes on; the one after ends the game.
    StartSession(4, kRunVid, nullptr, 3000);
    EXPECT_EQ(runner->numMistakes, 1);
    Game().clock->numSecsLeft = 3;
    int mistakesAtZero = -1;
    while (session->Frame())
        if (Game().clock->numSecsLeft == 0 && mistakesAtZero < 0) mistakesAtZero = runner->numMistakes;
    EXPECT_EQ(mistakesAtZero, 2);
    const TPlayOutcome outcome = session->Outcome();
    EXPECT_EQ(outcome.state, "lost");
    EXPECT_EQ(outcome.level, 4);
    EXPECT_EQ(runner->numMistakes, 3);
    EXPECT_EQ(runner->monitor->isLastLife, 1);
    EXPECT_FALSE(runner->checksum.empty());
}

// The level's goal reached in the frame in which a mistake at zero time loses the game: the game is
// lost once, with the minigame's score taken once, and the level is neither left nor won after it.
TEST_F(RunnerTest, AGoalReachedInTheFrameThatLosesTheGameLeavesItLostOnce) {
    for (int level : {1, 3}) {
        SCOPED_TRACE("level " + std::to_string(level));
        StartSession(level, kBothVid, nullptr, 1200);
        Game().clock->numSecsLeft = 0;
        while (session->Frame()) {
        }
        EXPECT_EQ(session->Outcome().state, "lost");
        EXPECT_EQ(gameState, GAMESTATE_GAME_LOST);
        ASSERT_TRUE(runner->currentLevel) << "the minigame was left as won";
        EXPECT_EQ(runner->currentLevel->counterTriggered, 1) << "the goal was reached in that frame";
        EXPECT_EQ(runner->currentLevelIndex, level - 1);
        EXPECT_EQ(runner->isWon, 0);
        EXPECT_EQ(Game().gameResults.Count(), 1u);
        EXPECT_EQ(Game().score, runner->score);
        EXPECT_EQ(Game().numGamesWon, 0);
        session.reset();
    }
}

TEST_F(RunnerTest, FramesRunOutWithTheGameStillRunning) {
    StartSession(1, kRunVid, nullptr, 200);
    while (session->Frame()) {
    }
    EXPECT_EQ(session->Outcome().state, "running");
    EXPECT_EQ(session->Outcome().level, 1);
}

TEST_F(RunnerTest, AfterALostGameTheNextFrameDrawsNothing) {
    StartSession();
    runner->LoseGame();
    EXPECT_EQ(runner->doLoseGame, 1);
    runner->HandleEffects(Effects({"LOSE_LIFE"}));  // a lost game cannot be lost again
    EXPECT_EQ(runner->numMistakes, 0);
    const long presents = GfxPresentCount();
    ResetDrawStateFull();
    GfxSetClsColor(1, 2, 3);
    GfxClear();
    runner->Render(1);
    EXPECT_EQ(ReadBackPixel(400, 300) & 0xFFFFFFu, 0x010203u);
    EXPECT_EQ(runner->skipRender, 0);
    EXPECT_EQ(GfxPresentCount(), presents);
}

TEST_F(RunnerTest, StartWithoutAGameHasNoLettersAndTheArcadeMode) {
    StartSession();
    for (TGame1* game : {static_cast<TGame1*>(nullptr), &Game()}) {
        Game().playMode = PLAYMODE_1DOLLAR;
        Game().numBonuses = 7;
        TMiniGame fresh;
        fresh.monitor = runner->monitor;
        fresh.Init("tiny", 1, game);
        EXPECT_EQ(fresh.totalBonuses, game ? 7 : 0);
        EXPECT_EQ(fresh.playMode, game ? PLAYMODE_1DOLLAR : PLAYMODE_ARCADE);
        EXPECT_EQ(fresh.numLives, 999);
        fresh.config->Cleanup();
    }
}

TEST_F(RunnerTest, MinigameSoundsPanByTheirPlaceOnThePlayScreen) {
    StartSession();
    runner->currentLevel->cameraX = 100;
    auto boom = runner->config->sound.at("boom");
    TSoundLog::Name(boom, "boom");
    struct Case {
        float x, pan;
    } cases[] = {{370, 0}, {640, 0.5f}, {100, -0.5f}, {kNoSoundPosition, 0}};
    for (const Case& c : cases) {
        TSoundLog log;
        runner->PlayMinigameSound(boom, c.x);
        ASSERT_EQ(log.Events().size(), 1u) << c.x;
        EXPECT_FLOAT_EQ(log.Events()[0].pan, c.pan) << c.x;
        EXPECT_FLOAT_EQ(log.Events()[0].volume, profile->fxVolume);
    }
    // Silent at effects volume 0, where the runner's own sounds still play (at volume 0).
    profile->fxVolume = 0;
    TSoundLog log;
    runner->PlayMinigameSound(boom, 300);
    runner->MainSound(boom, 1.0f, 0);
    ASSERT_EQ(log.Events().size(), 1u);
    EXPECT_FLOAT_EQ(log.Events()[0].volume, 0);
    profile->fxVolume = 0.5f;
}

TEST_F(RunnerTest, AnUpdateLeftByAnErrorNoLongerCountsAsRunning) {
    StartSession();
    TSpriteConfig& sc = *runner->currentLevel->player->sprite->config;
    const auto effects = sc.backgroundCollisionEffects;
    const int32_t layer = sc.backgroundCollisionNum;
    sc.backgroundCollisionEffects = Effects({"HALT"});
    sc.backgroundCollisionNum = 99;  // no such layer: "List index out of range"
    EXPECT_THROW(runner->Update(), std::runtime_error);
    sc.backgroundCollisionEffects = effects;
    sc.backgroundCollisionNum = layer;
    // Outside any update, a restart lets the world it replaces go at once.
    const std::weak_ptr<TLevel> replaced = runner->currentLevel;
    runner->SetLevel(0, 1, 1);
    EXPECT_TRUE(replaced.expired());
}

TEST_F(RunnerTest, CounterGoalFromAnUnlimitedClassIsFatal) {
    StartSession();
    runner->config->Level(1)->counterGoalActorClass = 1;  // tiny's walkers have no total
    EXPECT_EQ(FatalMessageOf([&] { runner->SetLevel(1, 0, 1); }), "Counter is INFINITE");
}
