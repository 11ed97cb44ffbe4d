/*
 * Exercises TGame1's floor logic directly, without its main loop: score counting, stereo pans,
 * idle timers, HUD pixel placement, warp particles, token insertion, cabinet animation and the
 * clock. A sound hook records the sound of each newly started channel in played, so a test can
 * check exactly which sounds a call started. Time moves only through NextFrame, and SeedRandom
 * fixes the random draws that counts and positions depend on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "arcade/play/game.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "floor_fixture.hpp"
#include "foundation/drawing.hpp"
#include "platform/display.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

class GameFloorTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        SetSoundEventHook([this](const TChannelPtr& channel, bool resumed) {
            // Resumed channels are skipped, so each sound appears once, when it starts.
            if (!resumed) played.push_back(channel->sound.get());
        });
    }
    void TearDown() override {
        // The hook captures this, so it is cleared before the fixture is destroyed.
        SetSoundEventHook(nullptr);
        FloorTest::TearDown();
    }
    std::vector<const TSound*> played;
};

TEST_F(GameFloorTest, ScoreCountsUpInStepsByTheSizeOfTheSum) {
    struct Case {
        int points, step;
    };
    // The step is a hundredth of the sum taken down to a multiple of ten, never under 100: 12345
    // gives 123 and then 120, 10100 gives 101 and then 100, and 5000 gives 50, raised to 100.
    const Case cases[] = {{5000, 100}, {10099, 100}, {10100, 100}, {12345, 120}, {25000, 250}, {40000, 400}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.points);
        game->score = 300;
        game->targetScore = 99999;  // an earlier target is not counted from
        game->AddScore(c.points);
        EXPECT_EQ(game->targetScore, 300 + c.points);
        EXPECT_EQ(game->scoreInc, c.step);
    }

    // The seed fixes the jitter, so each step except the last lies between 100 and 109.
    SeedRandom(2);
    game->score = 0;
    game->AddScore(1234);
    int steps = 0;
    while (game->score != game->targetScore) {
        const int before = game->score;
        game->UpdateScore();
        const int step = game->score - before;
        if (game->score != game->targetScore) {
            EXPECT_GE(step, 100);
            EXPECT_LE(step, 109);
        }
        // The count sound plays only while some score is still left to count.
        EXPECT_EQ(SndChannelPlaying(scoreCountChannel), game->score != game->targetScore);
        ASSERT_LT(++steps, 20);
    }
    EXPECT_EQ(game->score, 1234);
    // At most 109 a step, 11 steps reach only 1199, so 1234 needs at least 12.
    EXPECT_GE(steps, 12);
    EXPECT_EQ(scoreCountChannel->pan, -0.7f);
    game->UpdateScore();  // nothing left to count
    EXPECT_EQ(game->score, 1234);
}

TEST_F(GameFloorTest, PansSpanTheFloorAroundTheFixedCamera) {
    game->UpdateCamera();
    // With no cabinet selected the camera stands at the middle, x 400.
    EXPECT_EQ(game->cameraX, 400);
    game->playerX = 55;
    // The pan is the offset from the camera over 600: (55 - 400) / 600 = -0.575, and (745 - 400) /
    // 600 = 0.575.
    EXPECT_NEAR(game->PlayerPan(), -0.575f, 1e-4);
    game->cameraX = 400.9f;  // only the whole part counts
    EXPECT_NEAR(game->PositionPan(745), 0.575f, 1e-4);
    EXPECT_EQ(game->PositionPan(400), 0);
}

TEST_F(GameFloorTest, IdlingStartsTheAgeingUnlessTheGhostWasGivenOrNoTokenIsLeft) {
    struct Case {
        int wasGhost, isBossArea, numTokens;
        bool ageingCounts;
    };
    // Ageing is counted only when no ghost was given, the floor is not the boss area and a token
    // is left.
    const Case cases[] = {{0, 0, 4, true}, {1, 0, 4, false}, {0, 1, 1, false}, {0, 0, 0, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.wasGhost << c.isBossArea << c.numTokens);
        game->ageTimer->Start(0);
        game->wasGhost = c.wasGhost;
        game->isBossArea = c.isBossArea;
        game->numTokens = c.numTokens;
        game->ResetIdleTimers();
        // Every case stops the age timer and starts the stand timer.
        EXPECT_FALSE(game->ageTimer->isOn());
        EXPECT_TRUE(game->standTimer->isOn());
        EXPECT_EQ(game->preAgeTimer->isOn(), c.ageingCounts);
    }
}

TEST_F(GameFloorTest, HudPixelsGatherInTheCornersAndAlongTheEdges) {
    for (unsigned seed = 1; seed <= 30; ++seed) {
        SeedRandom(seed);
        game->InitHudPixels();
        int corners[4] = {}, edges = 0;
        for (const auto& p : game->hudPixels.ToVector()) {
            SCOPED_TRACE(testing::Message() << "seed " << seed << " at " << p->x << "," << p->y);
            // Edge pixels sit on rows 10 or 596 on a 20 px grid from 120 to 700, and there are at
            // most two of them.
            if (p->y == 10 || p->y == 596) {
                ++edges;
                EXPECT_EQ((p->x - 100) % 20, 0);
                EXPECT_GE(p->x, 120);
                EXPECT_LE(p->x, 700);
                continue;
            }
            const bool right = p->x > 400, bottom = p->y > 300;
            // Mirrors each pixel into the top-left corner: x 773 on the right gives 27, and y 571
            // at the bottom gives 601 - 571 = 30.
            const int x = right ? 800 - p->x : p->x, y = bottom ? 601 - p->y : p->y;
            EXPECT_TRUE(x == 27 || x == 42 || x == 57 || x == 72);
            EXPECT_TRUE(y == 30 || y == 45 || y == 60 || y == 75);
            // Index 0 is top right, 1 top left, 2 bottom right and 3 bottom left; each corner must
            // get one or two pixels.
            ++corners[(bottom ? 2 : 0) + (right ? 0 : 1)];
        }
        for (int n : corners) EXPECT_TRUE(n == 1 || n == 2) << "seed " << seed;
        EXPECT_LE(edges, 2);
    }
    game->hudPixels.Clear();
    auto pixel = std::make_shared<THudPixel>();
    pixel->x = 300;
    pixel->y = 200;
    game->hudPixels.AddLast(pixel);
    ResetDrawStateFull();
    GfxClear();
    game->RenderHudPixels();
    const TFrameGrab grab;
    const int drawn = grab.Count(290, 187, 20, 20, [](unsigned p) { return Blue(p) > Red(p) && Blue(p) > 20; });
    EXPECT_GT(drawn, 0);  // dark blue, about three pixels above its y
    // Rows 203 to 212, just under the pixel's y, must stay black.
    EXPECT_EQ(grab.Count(290, 203, 20, 10, [](unsigned p) { return p != 0; }), 0);
}

TEST_F(GameFloorTest, WarpParticlesSpawnOverTheCabinetLiveAndDie) {
    auto cabinet = std::make_shared<TCabinet>();
    cabinet->x = 405.7f;
    game->selected = cabinet;
    game->UpdateCamera();
    SeedRandom(9);
    for (int i = 0; i < 50; ++i) {
        auto plain = game->SpawnWarpPixel(1, 0);
        EXPECT_GE(plain->x, 409);
        EXPECT_LE(plain->x, 417);
        EXPECT_LE(std::fabs(plain->y), 4);
        EXPECT_LE(std::fabs(plain->speedX), 4);
        EXPECT_GE(plain->speedY, -4);
        EXPECT_LT(plain->speedY, 3);
        EXPECT_EQ(plain->rotSpeed, 3);
        EXPECT_EQ(plain->fadeTimer->currentDuration, 400);
        // With 1.6 and 0.15 the lifetime is 850 ms, the spin stays under 3 and the horizontal
        // speed stays within 4 × 1.6 = 6.4.
        auto falling = game->SpawnWarpPixel(1.6f, 0.15f);
        EXPECT_EQ(falling->fadeTimer->currentDuration, 850);
        EXPECT_LT(std::fabs(falling->rotSpeed), 3);
        EXPECT_LE(std::fabs(falling->speedX), 6.4f);
    }
    game->warpPixels.Clear();

    game->warpTimer->Start(0);
    game->warpPixelSpawnTimer->Start(0);
    int most = 0;
    for (int frame = 0; frame < 70; ++frame) {  // a little over a second
        NextFrame();
        game->UpdateWarpPixels();
        most = std::max(most, int(game->warpPixels.Count()));
    }
    EXPECT_GE(most, 8 * 4);  // 100 ms apart, 400 ms lives: four or five bursts at a time
    EXPECT_LE(most, 8 * 6);
    game->warpTimer->Stop();
    // Thirty frames, 480 ms, outlast a 400 ms life, and the stopped warp timer adds no more
    // particles.
    for (int frame = 0; frame < 30; ++frame, NextFrame()) game->UpdateWarpPixels();
    EXPECT_TRUE(game->warpPixels.IsEmpty());

    game->WarpPixelSplash();
    // A splash adds 40 particles at once and starts only the emerge sound.
    EXPECT_EQ(game->warpPixels.Count(), 40u);
    EXPECT_EQ(played, std::vector<const TSound*>{sndArcadeEmerge.get()});
    auto first = game->warpPixels.First();
    const float speedY = first->speedY, y = first->y;
    first->Update();
    EXPECT_FLOAT_EQ(first->speedY, speedY + 0.15f);  // gravity pulls it down
    EXPECT_FLOAT_EQ(first->y, y + speedY + 0.15f);
}

TEST_F(GameFloorTest, ParticlesAndTheVirusTrailDrawInTheirColours) {
    ResetDrawStateFull();
    GfxClear();
    TWarpPixel red;
    red.x = 200.6f;
    red.y = -4;  // above the baseline at 234
    TVirusTrail trail;
    trail.x = 600;
    trail.y = 300;
    red.Render();
    trail.Render();
    const TFrameGrab grab;
    // Drawn at the whole part of x, 200, and at 234 - 4 = 230.
    EXPECT_GT(Red(grab.At(200, 230)), 150);
    EXPECT_EQ(Green(grab.At(200, 230)) + Blue(grab.At(200, 230)) < 100, true);
    EXPECT_GT(Green(grab.At(600, 300)), 60);  // half-transparent green
    EXPECT_EQ(Red(grab.At(600, 300)), 0);
    // Each Render must put scale and alpha back to 1.
    EXPECT_EQ(GfxState().scaleX, 1);
    EXPECT_EQ(GfxState().alpha, 1);
}

TEST_F(GameFloorTest, InsertingATokenUsesUpItsReserve) {
    auto cabinet = std::make_shared<TCabinet>();
    cabinet->x = 405;
    cabinet->isReserved = 1;
    game->selected = game->reservedCabinet = cabinet;
    game->numReserves = 1;
    game->numTokens = 3;
    game->isMoving = 1;
    game->InsertToken();
    EXPECT_EQ(game->numTokens, 2);
    EXPECT_EQ(cabinet->isReserved, 0);
    EXPECT_EQ(game->numReserves, 0);
    EXPECT_FALSE(game->reservedCabinet);
    EXPECT_TRUE(game->reserveTimer->isOn());
    EXPECT_EQ(game->gettingToken, 1);
    EXPECT_TRUE(game->insertAnimTimer->isOn());
    // The player is moved to 417, 12 px right of the cabinet at 405, and stops moving.
    EXPECT_EQ(game->playerX, 417);
    EXPECT_EQ(game->isEnteringGame, 1);
    EXPECT_EQ(game->doLoadminigame, 1);
    EXPECT_EQ(game->isMoving, 0);
    EXPECT_EQ(played, std::vector<const TSound*>{sndArcadeInsertCoin.get()});

    game->InsertToken();  // a cabinet without a reserve leaves the reserve count alone
    EXPECT_EQ(game->numTokens, 1);
    EXPECT_EQ(game->numReserves, 0);
}

// Only the current row's cabinets animate; the boss cabinet stands still, in the boss area too.
TEST_F(GameFloorTest, OnlyTheCurrentRowsCabinetsAnimateAndTheClockStartsForTheMode) {
    auto row = std::make_shared<TRow>();
    row->cabinets = std::make_shared<TList<TCabinet>>();
    row->cabinets->AddLast(LoadedCabinet("r1", 101));
    game->currentRow = row;
    game->boss = LoadedCabinet("boss", 394);
    for (const auto& c : {row->cabinets->First(), game->boss}) {
        c->miniFrame = 0;
        c->miniFrameDir = 1;
        c->miniLastMS = GameMillisecs();
    }
    // Fourteen frames, 224 ms, move the row's cabinet on by exactly one frame while the boss stays
    // still.
    for (int i = 0; i < 14; ++i, NextFrame()) game->UpdateCabinets();
    EXPECT_EQ(row->cabinets->First()->miniFrame, 1);
    EXPECT_EQ(game->boss->miniFrame, 0);
    game->isBossArea = 1;
    game->boss->miniLastMS = GameMillisecs();
    for (int i = 0; i < 14; ++i, NextFrame()) game->UpdateCabinets();
    EXPECT_EQ(game->boss->miniFrame, 0);
    // In the boss area the boss still stands still, and the row's cabinet goes on to frame 2.
    EXPECT_EQ(row->cabinets->First()->miniFrame, 2);

    auto before = game->clock;
    game->playMode = PLAYMODE_1DOLLAR;
    game->StartClock();
    // StartClock builds a new clock for the play mode rather than resetting the old one.
    EXPECT_NE(game->clock, before);
    EXPECT_EQ(game->clock->playMode, PLAYMODE_1DOLLAR);
    EXPECT_FALSE(game->clock->text.empty());
}

}  // namespace
