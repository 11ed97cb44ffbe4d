// The arcade game played: the fire-press rules and walking on a dealt floor, and a scripted play of
// the first arcade through the game's own frame loop, its cabinet's minigame run by the real runner.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/row_deal.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "arcade_play_fixture.hpp"
#include "floor_fixture.hpp"
#include "foundation/trace.hpp"
#include "foundation/frame.hpp"
#include "foundation/tuning.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/level.hpp"
#include "platform/display.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/screen_grab.hpp"
#include "players/minigame_players.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kKeyP = 'P';

bool Traced(const std::string& name) { return std::find(traceList.begin(), traceList.end(), name) != traceList.end(); }

class FloorRulesTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        MakeMinigames(ArcadeList());
        SetSoundEventHook([this](const TChannelPtr& channel, bool resumed) {
            if (!resumed) played.push_back({channel->sound.get(), channel->pan});
        });
        // A help box is read and closed.
        SetPumpHook([this] {
            if (game && (game->isRenderingHelp || fireEveryFrame)) InjectKeyPress(vk::SPACE);
        });
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        SetSoundEventHook(nullptr);
        InputClearKeys();
        FloorTest::TearDown();
    }
    // A fresh game on its first row: the character on cabinet 0, the virus on cabinet 4, at
    // x 101, 253, 405, 557 and 709; the hero in front of cabinet index `at` with the tokens.
    void Deal(int at, int tokens, int playMode = PLAYMODE_ARCADE) {
        game = std::make_shared<TGame1>();
        game->playMode = playMode;
        DealArcade(*game, "ARCADE1", ArcadeList());
        game->SetRow(playMode == PLAYMODE_1DOLLAR ? 2 : 0);
        game->numTokens = tokens;
        game->selected = Cabinet(at);
        game->playerX = game->selected->x;
        game->UpdateCamera();
        played.clear();
    }
    std::shared_ptr<TCabinet> Cabinet(int i) const { return game->currentRow->cabinets->ValueAtIndex(size_t(i)); }
    int Press() {
        InjectKeyPress(vk::SPACE);
        PumpEvents();
        return game->HandleButtonPress();
    }
    // One walking frame with the key held.
    void Walk(int key) {
        InjectKeyDown(key);
        PumpEvents();
        game->UpdatePlayer();
        InjectKeyUp(key);
        PumpEvents();
    }
    bool Played(const TSoundPtr& sound) const {
        for (const auto& [s, pan] : played)
            if (s == sound.get()) return true;
        return false;
    }
    std::vector<std::pair<const TSound*, float>> played;
    bool fireEveryFrame = false;
};

TEST_F(FloorRulesTest, FirePressesFollowTheTokenRules) {
    // The last token is kept for the virus: a free cabinet without it spends nothing.
    Deal(2, 1);
    Press();
    EXPECT_EQ(game->numTokens, 1);
    EXPECT_EQ(game->isEnteringGame, 0);
    EXPECT_TRUE(Played(sndCommonHelp));  // "Go after the Video Virus!"
    EXPECT_EQ(game->isRenderingHelp, 0);

    // The last token goes into the virus's cabinet, and the entry begins.
    Deal(4, 1);
    Press();
    EXPECT_EQ(game->numTokens, 0);
    EXPECT_EQ(game->isEnteringGame, 1);
    EXPECT_EQ(game->doLoadminigame, 1);
    EXPECT_EQ(game->playerX, Cabinet(4)->x + 12);
    EXPECT_TRUE(game->insertAnimTimer->isOn());
    EXPECT_TRUE(Played(sndArcadeInsertCoin));
    EXPECT_EQ(Press(), 0);  // frozen while entering
    EXPECT_EQ(game->numTokens, 0);

    // With two tokens an occupied cabinet is reserved without spending; the next free cabinet is
    // played while the character still sits there.
    Deal(0, 2);
    ASSERT_TRUE(Cabinet(0)->isOccupied);
    Press();
    EXPECT_EQ(game->numTokens, 2);
    EXPECT_EQ(Cabinet(0)->isReserved, 1);
    EXPECT_EQ(game->numReserves, 1);
    EXPECT_EQ(game->reserveTokenFrame, 2);
    EXPECT_TRUE(game->reserveTimer->isOn());
    game->selected = Cabinet(2);
    Press();
    EXPECT_EQ(game->numTokens, 1);
    EXPECT_EQ(game->isEnteringGame, 1);

    // A reserve on an occupied cabinet is taken back by a second press there.
    Deal(0, 2);
    Press();
    Press();
    EXPECT_EQ(Cabinet(0)->isReserved, 0);
    EXPECT_EQ(game->numReserves, 0);
    EXPECT_EQ(game->gettingToken, 1);
    EXPECT_EQ(game->numTokens, 2);

    // Once the character has left the reserved cabinet, it has to be played first, and playing it
    // uses the reserve up.
    Deal(0, 2);
    Press();
    Cabinet(0)->isOccupied = 0;
    game->selected = Cabinet(2);
    Press();
    EXPECT_EQ(game->numTokens, 2);
    EXPECT_EQ(game->isEnteringGame, 0);
    EXPECT_TRUE(Played(sndCommonHelp));  // "Play your reserved game first!"
    game->selected = Cabinet(0);
    Press();
    EXPECT_EQ(game->numTokens, 1);
    EXPECT_EQ(game->numReserves, 0);
    EXPECT_EQ(Cabinet(0)->isReserved, 0);
    EXPECT_EQ(game->isEnteringGame, 1);

    // The virus is not played while tokens are to spare; no token can go on an occupied cabinet.
    Deal(4, 2);
    Press();
    EXPECT_EQ(game->numTokens, 2);
    Deal(0, 0);
    Press();
    EXPECT_EQ(game->isEnteringGame, 0);

    // A press while the hero ages only wakes him; presses wait until his eyes are open.
    Deal(2, 4);
    game->ageTimer->Start(0);
    EXPECT_EQ(Press(), 1);
    EXPECT_FALSE(game->ageTimer->isOn());
    EXPECT_TRUE(game->preAgeTimer->isOn());
    EXPECT_EQ(game->numTokens, 4);
    game->openEyesTimer->Start(0);
    Press();
    EXPECT_EQ(game->numTokens, 4);

    // The 1-dollar dash has no virus to save a token for.
    Deal(1, 1, PLAYMODE_1DOLLAR);
    Press();
    EXPECT_EQ(game->numTokens, 0);
    EXPECT_EQ(game->isEnteringGame, 1);

    // The first double-score cabinet explains itself before it takes a token; the help shows once.
    Deal(2, 3);
    Cabinet(2)->multiplier = 2;
    Press();
    EXPECT_EQ(game->numTokens, 3);
    EXPECT_EQ(profile->isFirstMultiplier, 0);
    Press();
    EXPECT_EQ(game->numTokens, 2);

    // In the boss area the chick hands over the token, then the knuckles crack before it goes in.
    Deal(2, 0);
    game->isBossArea = 1;
    game->chickHasToken = 1;
    game->selected = game->boss;
    Press();
    EXPECT_EQ(game->numTokens, 1);
    EXPECT_EQ(game->chickHasToken, 0);
    Press();
    EXPECT_EQ(game->numTokens, 1);
    EXPECT_EQ(game->isEnteringGame, 1);
    EXPECT_EQ(game->playerX, game->boss->x + 12);
    EXPECT_TRUE(game->bossEnterTimer->isOn());
    EXPECT_TRUE(Played(sndArcadeKnuckles));
}

TEST_F(FloorRulesTest, WalkingStopsAtTheEndsAndTheVirusFleesAHeroWithTokensToSpare) {
    Deal(0, 4);
    game->playerX = 60;
    Walk(vk::LEFT);
    EXPECT_EQ(game->playerX, 55);
    EXPECT_EQ(game->playerDir, -1);
    EXPECT_EQ(game->isMoving, 0);
    game->playerX = 354;
    Walk(vk::RIGHT);
    EXPECT_EQ(game->playerX, 363);  // 9 pixels a frame in a window
    EXPECT_EQ(game->selected, Cabinet(2));
    EXPECT_EQ(game->pelloxFrame, 1);

    // Walking up to the virus with two tokens sends it to another cabinet, the sound panned there.
    game->playerX = 700;
    Walk(vk::RIGHT);
    ASSERT_EQ(game->selected, Cabinet(4));
    EXPECT_EQ(Cabinet(4)->hasVirus, 0);
    std::shared_ptr<TCabinet> fledTo;
    for (const auto& c : game->currentRow->cabinets->ToVector())
        if (c->hasVirus) fledTo = c;
    ASSERT_TRUE(fledTo);
    EXPECT_TRUE(fledTo->shakeTimer->isOn());
    const auto move = std::find_if(played.begin(), played.end(), [](auto& p) { return p.first == sndArcadeVrsMove.get(); });
    ASSERT_NE(move, played.end());
    EXPECT_FLOAT_EQ(move->second, (fledTo->x - 400) / 600);

    // The third row is closed at 630 until it is finished.
    game->SetRow(1);
    game->SetRow(2);
    game->playerX = 625;
    Walk(vk::RIGHT);
    EXPECT_EQ(game->playerX, 630);
    EXPECT_EQ(game->showExtraWarning, 1);

    // A finished first row leads on: the second row, four tokens again, the hero at its left end.
    Deal(0, 0);
    game->currentRow->isCompleted = 1;
    game->StartClock();
    game->playerX = 735;
    Walk(vk::RIGHT);
    EXPECT_EQ(game->rowIndex, 1);
    EXPECT_EQ(game->numTokens, 4);
    EXPECT_EQ(game->playerX, 55);
    EXPECT_TRUE(Played(sndArcadeTokensReturn));
}

TEST_F(FloorRulesTest, TheThirdRowTakesBackACabinetOfTheFirstTwoAtTripleScore) {
    Deal(0, 4);
    const auto firstOfRow0 = Cabinet(0);
    game->SetRow(1);
    EXPECT_EQ(game->rowIndex, 1);
    EXPECT_EQ(game->currentRow->isUnlocked, 1);
    // The second row's first open cabinet is its double-score one: it is never given back.
    for (const auto& c : game->currentRow->cabinets->ToVector()) c->isCompleted = c->multiplier == 1;
    game->SetRow(2);
    ASSERT_EQ(game->discardedCabinets.Count(), 1u);
    EXPECT_EQ(game->discardedCabinets.First(), firstOfRow0);
    const auto row2 = game->currentRow->cabinets->ToVector();
    ASSERT_EQ(row2.size(), 4u);
    EXPECT_EQ(row2.back(), firstOfRow0);
    EXPECT_EQ(row2.back()->multiplier, 3);
    EXPECT_EQ(row2.back()->hasVirus, 0);
    EXPECT_EQ(row2.back()->x, game->currentRow->discardPosX);
    EXPECT_EQ(game->playerX, -28);
}

TEST_F(FloorRulesTest, LeavingTheThirdRowPaysTheSecondsLeftAndOpensTheBossArea) {
    Deal(0, 0);
    game->SetRow(1);
    game->SetRow(2);
    game->currentRow->isCompleted = 1;
    profile->timeHandicap = 4;  // "HOT-SHOT": 400 points a second
    game->StartClock();
    game->clock->numSecsLeft = 100;
    game->playerX = 735;
    std::filesystem::create_directory_symlink(BuildPath("game/media"), "game/media");  // the music
    fireEveryFrame = true;  // the time bonus waits for fire
    Walk(vk::RIGHT);
    EXPECT_EQ(game->score, 40000);
    EXPECT_EQ(game->isBossArea, 1);
    EXPECT_EQ(game->numLives, 3);
    EXPECT_EQ(game->numTokens, 0);
    EXPECT_EQ(game->playerX, 55);
    EXPECT_EQ(game->reserveCabinet, game->boss);
    EXPECT_FALSE(game->clock->clockTimer->isOn());
    ASSERT_TRUE(game->chanMumble);
    SndStopChannel(game->chanMumble);
}

TEST_F(FloorRulesTest, LoadingDisplayLightsOneCabinetIconPerCabinetLoaded) {
    game->numLoaderSteps = 13;
    game->loaderStep = 4;
    game->RenderShufflingGames(1);
    EXPECT_EQ(game->loaderStep, 5);
    const TFrameGrab grab;
    ImgSavePng(grab.pixels, BuildPath("floor_loading.png"), 6);  // to look at
    // Icons 24 px apart from x 126 of the monitor's screen (130 on the frame), at y 160 (100 on it):
    // the first five lit in their colours, the rest unlit.
    auto blueIcon = [](unsigned p) { return Blue(p) > 150 && Red(p) < 60; };
    auto orangeIcon = [](unsigned p) { return Red(p) > 200 && Green(p) > 100 && Blue(p) < 60; };
    auto anyColour = [](unsigned p) { return std::max({Red(p), Green(p), Blue(p)}) - std::min({Red(p), Green(p), Blue(p)}) > 80; };
    EXPECT_GT(grab.Count(256 - 11, 260 - 16, 22, 32, blueIcon), 20);
    EXPECT_GT(grab.Count(256 + 4 * 24 - 11, 260 - 16, 22, 32, orangeIcon), 20);
    EXPECT_EQ(grab.Count(256 + 12 * 24 - 11, 260 - 16, 22, 32, anyColour), 0);
    auto yellow = [](unsigned p) { return Red(p) > 200 && Green(p) > 200 && Blue(p) < 80; };
    EXPECT_GT(grab.Count(250, 290, 300, 40, yellow), 100);  // "ACTIVATING ARCADE"
}

TEST_F(FloorRulesTest, TheLeadInShowsTheVirusAndFireCutsItShortOnlyBeforeTheSlogan) {
    // The phases: 500 ms fade, 200 ms of stars, 30 frames of the virus growing, 2000 ms of the
    // slogan, 800 ms of its spin, the 800 ms zoom and 750 ms of the stars fading.
    struct Case {
        const char* what;
        int playMode, fireAtMs, result;
        bool descends, virusShown;
        int fromMs, toMs;  // how long it lasted
    } cases[] = {
        {"whole", PLAYMODE_ARCADE, -1, 1, true, true, 5500, 5650},
        {"fire while fading", PLAYMODE_ARCADE, 200, 0, false, false, 200, 240},
        {"fire while the virus grows", PLAYMODE_ARCADE, 900, 0, false, true, 900, 940},
        {"fire on the slogan", PLAYMODE_ARCADE, 1500, 1, true, true, 3800, 3950},
        {"1-dollar", PLAYMODE_1DOLLAR, -1, 1, false, false, 1300, 1350},
    };
    game->numLoaderSteps = 13;
    for (const auto& c : cases) {
        game->playMode = c.playMode;
        played.clear();
        const int start = GameMillisecs();
        bool fired = false;
        int maxGreen = 0;
        SetPumpHook([&] {
            const int t = GameMillisecs() - start;
            if (!fired && c.fireAtMs >= 0 && t >= c.fireAtMs) fired = true, InjectKeyPress(vk::SPACE);
            // The virus rises to (400, 266) of the frame; its middle is green from half its size.
            const auto middle = ImgGrabPixmap(380, 256, 40, 40);
            int green = 0;
            for (int y = 0; y < 40; ++y)
                for (int x = 0; x < 40; ++x) {
                    const unsigned p = ImgReadPixel(middle, x, y);
                    green += Green(p) > 150 && Red(p) < 80 && Blue(p) < 80;
                }
            maxGreen = std::max(maxGreen, green);
            if (std::string(c.what) == "whole" && t >= 1700 && t < 1716) ImgSavePng(TFrameGrab().pixels, BuildPath("floor_lead_in.png"), 6);
        });
        EXPECT_EQ(game->RenderTransitionToGame(), c.result) << c.what;
        SetPumpHook(nullptr);
        const int lasted = GameMillisecs() - start;
        EXPECT_GE(lasted, c.fromMs) << c.what;
        EXPECT_LE(lasted, c.toMs) << c.what;
        EXPECT_EQ(Played(sndMenuDescending), c.descends) << c.what;
        EXPECT_EQ(maxGreen > 100, c.virusShown) << c.what << " " << maxGreen;
        // Cut short, the music fades out; the whole lead-in fades it over the slogan.
        EXPECT_TRUE(top->musicFadeTimer->isOn() || top->musicIsStopped) << c.what;
        InputClearKeys();
    }
}

TEST_F(FloorRulesTest, EachFirstTimeHelpIsSavedAsShownAndNotShownAgainAfterARestart) {
    Deal(2, 3);
    Cabinet(2)->multiplier = 2;
    game->reserveCabinet = Cabinet(0);
    const auto shown = [&] {
        const long before = GfxPresentCount();
        return [this, before] { return GfxPresentCount() > before; };
    };
    struct Case {
        const char* what;
        int TProfile::*flag;
        std::function<void()> show;
    } cases[] = {
        {"first minigame", &TProfile::isFirstMinigame, [&] { game->RenderHelpFirstMinigame(); }},
        {"first reserve", &TProfile::isFirstReserve, [&] { game->RenderHelpFirstReserve(); }},
        {"first multiplier", &TProfile::isFirstMultiplier, [&] { game->RenderHelpFirstMultiplier(); }},
    };
    for (const auto& c : cases) {
        auto presented = shown();
        c.show();
        EXPECT_TRUE(presented()) << c.what;
        EXPECT_EQ((*profile).*c.flag, 0) << c.what;
        TProfile restarted;  // what the next run of the game reads
        restarted.SetDefaults();
        restarted.LoadState();
        EXPECT_EQ(restarted.*c.flag, 0) << c.what;
        EXPECT_EQ(restarted.isFirstMistake, 1) << c.what << ": only the popup shown is marked";
    }

    // After the restart the double-score cabinet takes its token at the first press, without help.
    profile = std::make_shared<TProfile>();
    profile->SetDefaults();
    profile->LoadState();
    Deal(2, 3);
    Cabinet(2)->multiplier = 2;
    auto presented = shown();
    Press();
    EXPECT_EQ(game->numTokens, 2);
    EXPECT_EQ(game->isEnteringGame, 1);
    EXPECT_FALSE(Played(sndCommonHelp));
    EXPECT_FALSE(presented());
}

TEST_F(FloorRulesTest, LoopBeforeSetUpIsAFatalError) {
    auto fresh = std::make_shared<TGame1>();
    EXPECT_EQ(FatalMessageOf([&] { fresh->MainLoop(); }), "TGame.MainLoop() without being initialized first");
}

TEST_F(ArcadePlayTest, ACabinetIsPlayedToItsEndAndALostOneEndsTheGame) {
    // The deal of an arcade never played: in list order, the hero at 354 with four tokens.
    const auto row0 = game->currentRow->cabinets->ToVector();
    ASSERT_EQ(row0.size(), 5u);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(row0[i]->minigameID, arcade->minigames[i]);
    EXPECT_EQ(row0[2]->x, 405);
    EXPECT_EQ(game->boss->minigameID, arcade->minigames[13]);
    EXPECT_EQ(game->playerX, 354);
    EXPECT_EQ(game->numTokens, 4);
    EXPECT_EQ(game->clock->text, "12:00");
    EXPECT_EQ(game->isInitialized, 1);

    const auto played = PlayerFor("electron_zombies");
    ASSERT_TRUE(played);
    enum Step { kEyes, kWalk, kInsert, kEntering, kPlaying, kBack, kHelpRead, kAskNo, kSecond, kLosing } step = kEyes;
    int helpFrames = 0;
    std::vector<std::pair<int, int>> secondsAt;  // (game time, seconds left) when the clock moved
    std::vector<float> walked;
    std::vector<std::string> texts;
    int firedAt = 0, enteredAt = 0, stepFrame = 0, insertSoundAt = -1, levels = 0;
    bool clockShown = false, clockStillWhilePaused = true, finalPressed = false, sawPause = false;
    int pressedAt = 0, pausedAt = 0, secsAtPause = -1;
    std::shared_ptr<TCabinet> first, second;
    SetSoundEventHook([&](const TChannelPtr& channel, bool resumed) {
        if (!resumed && channel->sound == sndCabinetInsert[size_t(row0[2]->insertSoundNum)]) insertSoundAt = GameMillisecs();
    });
    director = [&] {
        if (secondsAt.empty() || secondsAt.back().second != game->clock->numSecsLeft)
            secondsAt.push_back({GameMillisecs(), game->clock->numSecsLeft});
        if (game->isRenderingHelp) {  // every help box is read and closed
            ++helpFrames;
            InjectKeyPress(vk::SPACE);
            return;
        }
        // P during the minigame's opening scene waits for its end; the pause then holds until P again.
        if (pressedAt && !pausedAt) {
            if (!Traced("RenderMinigamePause")) return;
            pausedAt = frame;
        }
        if (pausedAt && frame <= pausedAt + 130) {
            if (frame == pausedAt + 5) secsAtPause = game->clock->numSecsLeft, sawPause = Traced("RenderMinigamePause");
            if (frame > pausedAt + 5) clockStillWhilePaused &= game->clock->numSecsLeft == secsAtPause;
            if (frame == pausedAt + 130) InjectKeyPress(kKeyP);
            return;
        }
        const auto next = [&](Step s) {
            step = s;
            stepFrame = frame;
        };
        switch (step) {
            case kEyes:  // the clock shows three seconds go by before the hero sets off
                if (texts.empty() || texts.back() != game->clock->text) texts.push_back(game->clock->text);
                if (game->clock->text == "11:57") next(kWalk), walked.push_back(game->playerX), Hold(vk::LEFT, true);
                break;
            case kWalk:
                walked.push_back(game->playerX);
                if (frame == stepFrame + 2) Hold(vk::LEFT, false), Hold(vk::RIGHT, true);
                if (frame == stepFrame + 5) Hold(vk::RIGHT, false), next(kInsert);
                break;
            case kInsert:
                walked.push_back(game->playerX);
                first = game->selected;
                InjectKeyPress(vk::SPACE);
                firedAt = GameMillisecs();
                next(kEntering);
                break;
            case kEntering:
                if (gameState == GAMESTATE_MINIGAME) {
                    enteredAt = GameMillisecs();
                    levels = game->minigame->numLevels;  // the first token of a row plays one level
                    clockShown = game->minigame->monitor->clock == game->clock;
                    next(kPlaying);
                }
                break;
            case kPlaying:
                if (gameState == GAMESTATE_FLOOR) {
                    ReleaseAll();
                    next(kBack);
                } else {
                    if (frame == stepFrame + 60) {
                        ReleaseAll();
                        InjectKeyPress(kKeyP);
                        pressedAt = frame;
                        return;
                    }
                    PlayMinigameFrame(played);
                    if (frame == pausedAt + 140) InjectKeyPress(vk::F12);  // the minigame in its monitor
                }
                break;
            case kBack:  // the help after the first minigame
                if (!profile->isFirstMinigame) next(kHelpRead);
                break;
            case kHelpRead:  // F12 saves the floor; ESC, then NO: the game goes on
                if (frame == stepFrame + 5) InjectKeyPress(vk::F12);
                if (frame == stepFrame + 10) InjectKeyPress(vk::ESCAPE), next(kAskNo);
                break;
            case kAskNo:
                if (frame == stepFrame + 3) InjectKeyPress('N');
                if (frame == stepFrame + 6) Hold(vk::RIGHT, true);
                if (frame > stepFrame + 6 && game->selected == row0[3]) {
                    Hold(vk::RIGHT, false);
                    second = game->selected;
                    InjectKeyPress(vk::SPACE);
                    next(kSecond);
                }
                break;
            case kSecond:
                if (gameState == GAMESTATE_MINIGAME && game->minigame->currentLevel) {
                    game->minigame->doLoseGame = 1;
                    traceList.clear();
                    next(kLosing);
                }
                break;
            case kLosing:  // fire closes the results, then NO to the online scoreboard
                if (!finalPressed && Traced("RenderFinalResults")) {
                    finalPressed = true;
                    stepFrame = frame;
                    InjectKeyPress(vk::SPACE);
                } else if (finalPressed && frame > stepFrame + 3 && frame % 3 == 0) {
                    InjectKeyPress('N');
                }
                break;
        }
    };
    const int scoreBefore = game->score;
    game->MainLoop();

    // Walking: two steps left, three right, 9 pixels each, to the third cabinet.
    ASSERT_GE(walked.size(), 6u);
    EXPECT_EQ(walked.front(), 354);
    EXPECT_EQ(walked[2], 354 - 18);
    EXPECT_EQ(walked.back(), 363);
    EXPECT_EQ(first, row0[2]);
    // The clock text fell by one a second on the floor, and by one at every tick of the game.
    EXPECT_EQ(texts, (std::vector<std::string>{"12:00", "11:59", "11:58", "11:57"}));
    ASSERT_GE(secondsAt.size(), 8u);
    for (size_t i = 2; i < 4; ++i) EXPECT_NEAR(secondsAt[i].first - secondsAt[i - 1].first, 1000, 20) << i;
    for (size_t i = 1; i < secondsAt.size() && secondsAt[i].second > 0; ++i)
        EXPECT_EQ(secondsAt[i].second, secondsAt[i - 1].second - 1) << i;
    // The timed entry: 300 ms of the token, the cabinet's sound 800 ms into the next 1100 ms, then
    // the 1250 ms warp; the minigame's files, read 550 ms into the second stage, take frames of their
    // own (the floor animates meanwhile), so the later steps come at the first frame after the load.
    EXPECT_GE(insertSoundAt - firedAt, 300 + 800);
    EXPECT_LT(insertSoundAt - firedAt, 300 + 1100 + 1000);
    EXPECT_NEAR(enteredAt - insertSoundAt, 1250, 60);
    EXPECT_EQ(levels, 1);
    EXPECT_TRUE(clockShown);
    // The minigame's pause holds the clock still until P; the minigame then goes on to be won.
    // The opening (the zoom in and GET READY!) lasts about 117 frames.
    EXPECT_GT(pausedAt, pressedAt + 30);
    EXPECT_LT(pausedAt, pressedAt + 80);
    EXPECT_GE(secsAtPause, 0);
    EXPECT_TRUE(sawPause);
    EXPECT_TRUE(clockStillWhilePaused);
    EXPECT_NE(std::find(crashNotes.begin(), crashNotes.end(), "Enter minigame electron_zombies"), crashNotes.end());

    // The first cabinet was won and completed; the second was lost, which ended the game.
    EXPECT_EQ(first->isCompleted, 1);
    EXPECT_GT(helpFrames, 0);
    EXPECT_EQ(game->numGamesWon, 1);
    EXPECT_EQ(game->currentRow->numCabinetsCompleted, 1);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->isCompleted, 0);
    EXPECT_EQ(game->numTokens, 2);
    ASSERT_EQ(game->gameResults.Count(), 2u);
    EXPECT_EQ(game->gameResults.First()->minigameID, "electron_zombies");
    EXPECT_GT(game->gameResults.First()->numSecs, 5);
    EXPECT_EQ(game->gameResults.Last()->numSecs, -1);
    EXPECT_EQ(game->clock->numSecsLeft, 0);
    EXPECT_EQ(game->perfectHistory, std::vector<std::string>{"1"});
    // A lost game shows its final results only, without the counting out.
    EXPECT_TRUE(finalPressed);
    EXPECT_FALSE(Traced("RenderGameOverResults"));
    EXPECT_GT(game->score, scoreBefore);
    EXPECT_EQ(gameState, GAMESTATE_SPLASH);
    std::map<std::string, fs::path> shots;  // by what follows the time stamp
    for (const auto& e : fs::directory_iterator("data/screenshots"))
        shots[e.path().filename().string().substr(14)] = e.path();
    ASSERT_EQ(shots.size(), 2u);
    ASSERT_TRUE(shots.count("_arcade.png"));
    EXPECT_TRUE(shots.count("_mini_electron_zombies.png"));
    for (const auto& [name, path] : shots)  // to look at
        fs::copy_file(path, BuildPath("floor_play" + name), fs::copy_options::overwrite_existing);
    const auto shot = ImgLoad(shots["_arcade.png"].string());
    ASSERT_TRUE(shot);
    EXPECT_EQ(ImgWidth(shot), 800);
    EXPECT_EQ(ScoreFile(), "ARCADE1 " + std::to_string(game->score) + ",0,1\r\nFORCE_UNLOCK 0\r\n");
}

TEST_F(ArcadePlayTest, AWonGameEndsWithTheEndAndItsResultsBeforeTheScoreboardOffer) {
    const std::string before = ScoreFile();
    traceList.clear();
    int finalFrames = 0;
    director = [&] {
        if (frame == 30) gameState = GAMESTATE_GAME_WON, game->isWon = 1, game->score = 4321;
        if (frame <= 30) return;
        if (!Traced("RenderFinalResults")) {
            if (frame % 2 == 0) InjectKeyPress(vk::SPACE);  // one phase a press
        } else if (++finalFrames == 3) {
            InjectKeyPress(vk::SPACE);
        } else if (finalFrames > 6 && frame % 3 == 0) {
            InjectKeyPress('N');
        }
    };
    game->MainLoop();
    EXPECT_TRUE(Traced("SceneVictory"));
    EXPECT_TRUE(Traced("RenderGameOverResults"));
    EXPECT_GE(finalFrames, 3);
    EXPECT_EQ(gameState, GAMESTATE_SPLASH);
    EXPECT_NE(ScoreFile(), before);
    EXPECT_NE(ScoreFile().find("ARCADE1 4321,"), std::string::npos);
}

TEST_F(ArcadePlayTest, EscapeAndYesLeaveForTheMainMenuKeepingNoResult) {
    const std::string before = ScoreFile();
    director = [&] {
        if (frame >= 60) Leave();
    };
    game->MainLoop();
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    EXPECT_EQ(ScoreFile(), before);
    EXPECT_TRUE(game->gameResults.IsEmpty());
}

}  // namespace
