// Setting up a game of an arcade, making a row current, and the release and statistics at its end.
#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/splash_stars.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "arcade/play/row_deal.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/color.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_input.hpp"
#include "foundation/list_util.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/random.hpp"

namespace {

constexpr int kStartX = 354;
constexpr int kStartTokens = 4;
// WarmupArcade holds its screen until this timer is done, however fast loading finishes.
constexpr int kWarmupMs = 1500;  // the progress screen stays up at least this long

// Waits on the game clock in 1 ms sleeps, so a virtual clock moves on too.
void WaitMs(int ms) {
    // Sleeps in 1 ms steps until the game-clock timer goes off.
    auto timer = CreateRunningTimer(ms, 0, 1);
    while (timer->isOn()) SysSleep(1);
}

// A missing key counts as 0.
int NumberIn(const std::map<std::string, std::string>& values, const std::string& key) {
    auto entry = values.find(key);
    return entry == values.end() ? 0 : RtStringToInt(entry->second);
}

}  // namespace

// The order matters: the rows are dealt and made current before warmup loads their cabinets, and
// isInitialized is set last so MainLoop can run.
int TGame1::InitArcade(const std::shared_ptr<TArcade>& playedArcade) {
    Trace("arcade.init");
    const bool oneDollar = playMode == PLAYMODE_1DOLLAR;
    loaderStep = 0;
    numLoaderSteps = oneDollar ? 4 : 13;
    RenderShufflingGames(0);
    arcade = playedArcade;
    if (oneDollar) numLives = 3;
    DealArcade(*this, arcade->id, arcade->minigames);
    // One-dollar play starts on row 2, the last row.
    SetRow(oneDollar ? 2 : 0);
    SetBonusGoal();
    playerX = kStartX;
    numTokens = kStartTokens;
    playerDir = 1;
    npcAnimTimer->Start(0);
    gameFlashSpawnTimer->Start(0);
    ResetIdleTimers();
    InitHudPixels();
    // The first HUD pixel change comes after 1000 to 1200 ms.
    hudPixelTimer->Start(RandInt(0, 200) + 1000);

    // The music loop is locked from warmup until the screen is blank.
    top->lockMusicLoop = 1;
    WarmupArcade();
    // Only a transition returning 0 fades the music and shows 500 ms of blank frames.
    if (RenderTransitionToGame() == 0) {
        top->FadeMusic(500);
        BlankFrames(500);
    }
    GfxClear();
    FlipFrame();
    // The extra waits happen only when music can be heard.
    if (profile->musicVolume > 0) WaitMs(700);
    top->lockMusicLoop = 0;

    ConsumeFireHit();
    ShowAllSplashStars();
    chickHasToken = 1;
    UpdateCamera();
    top->FirstIngameTrack();
    top->StartMusic();
    if (profile->musicVolume > 0) SysSleep(1000);
    // Starts the black rectangles opening in RenderHUDEnd.
    openEyesTimer->Start(0);
    StartClock();
    isInitialized = 1;
    Trace("arcade.init done");
    return 0;
}

int TGame1::WarmupArcade() {
    Bench("game.WarmupArcade");
    ResetDrawState();
    RenderShufflingGames(0);
    auto shownLongEnough = CreateRunningTimer(kWarmupMs, 0, 1);
    // One-dollar play loads only the current row, passing null; otherwise every row is loaded with
    // this game.
    if (playMode == PLAYMODE_1DOLLAR) {
        currentRow->LoadCabinets(nullptr);
    } else {
        for (const auto& row : rows.ToVector()) row->LoadCabinets(this);
        WaitMs(250);
    }
    // The floor's images, the hero's and the characters' cells are made ready before they are first
    // shown; none of it is presented.
    Render(0);
    GfxSetClsColor(0, 0, 0);
    MakeHeroCellsReady();
    MakeCharacterCellsReady();
    while (shownLongEnough->isOn()) SysSleep(1);
    ResetDrawStateFull();
    FlushAllInput();
    Bench("game.WarmupArcade");
    return 0;
}

std::string TGame1::GetShufflingText() {
    return playMode == PLAYMODE_1DOLLAR ? "ACTIVATING GAMES" : "ACTIVATING ARCADE";
}

int TGame1::DrawLoadProgress() {
    const bool oneDollar = playMode == PLAYMODE_1DOLLAR;
    if (!oneDollar) {
        static const int kIconColors[5][3] = {{16, 16, 216}, {180, 16, 180}, {216, 16, 16}, {0, 150, 0}, {255, 150, 0}};
        // With 13 steps the icons start at 270 − 6×24 = 126 and run 24 px apart, to 414.
        const int left = 270 - numLoaderSteps / 2 * 24;
        for (int i = 0; i < numLoaderSteps; ++i) {
            // Finished steps are drawn as cell 4, coloured from a cycle of five colours; the rest
            // are drawn as cell 0 in white.
            const bool lit = i < loaderStep;
            if (lit) {
                const int* c = kIconColors[i % 5];
                GfxSetColor(c[0], c[1], c[2]);
            }
            GfxDrawImage(animCommonCabinetDiagram, float(left + i * 24), 160, lit ? 4 : 0);
            SetColorWhite();
        }
    }
    GfxSetColor(255, 240, 0);
    fontArcade3x->Draw(GetShufflingText(), 270, oneDollar ? 190 : 210, 1, 1);
    return 0;
}

int TGame1::RenderShufflingGames(int count) {
    // A non-zero count advances the loader by one step; InitArcade and WarmupArcade pass 0, so
    // they only redraw.
    if (count != 0) loaderStep += 1;
    GfxClear();
    RenderSplashBackground(0, 0, 1);
    SetMonitorScreenViewport();
    DrawLoadProgress();
    RenderMonitorFrame();
    FlipFrame();
    ResetDrawStateFull();
    return 0;
}

int TGame1::SetRow(int index) {
    Trace("SetRow " + std::to_string(index));
    // Leaving row 0 or 1 hands back its discarded cabinet, if its multiplier is 1, before the row
    // is cleaned up.
    if (currentRow && currentRow->rowIndex < 2) {
        // A double-score cabinet is never given back.
        auto given = currentRow->GetDiscardedCabinet();
        if (given && given->multiplier == 1) discardedCabinets.AddLast(given);
        currentRow->Cleanup();
    }
    // index must be within rows.
    currentRow = rows.ToVector()[size_t(index)];
    currentRow->isUnlocked = 1;
    // Outside one-dollar play, row 2 gets one random discarded cabinet back, at the row's discard
    // position, as a triple-score cabinet with no virus.
    if (index == 2 && playMode != PLAYMODE_1DOLLAR) {
        if (auto extra = ListRandomItem(discardedCabinets)) {
            extra->isOccupied = 0;
            extra->x = float(currentRow->discardPosX);
            extra->multiplier = 3;
            extra->hasVirus = 0;
            currentRow->cabinets->AddLast(extra);
        }
    }
    playerX = -28;  // the hero walks in from the left edge
    rowIndex = index;
    return 0;
}

int TGame1::UpdateLocalStats() {
    const std::string& id = arcade->id;
    // A first game on an arcade id starts both its high score and its wins at "0".
    if (!profile->arcadeHiScore.count(id)) {
        profile->arcadeHiScore[id] = "0";
        profile->arcadeWins[id] = "0";
    }
    // A hand-edited score.dat may already hold the largest count: it stays there.
    profile->arcadeAttempts[id] = std::to_string(AddSaturated(NumberIn(profile->arcadeAttempts, id), 1));
    if (isWon) profile->arcadeWins[id] = std::to_string(AddSaturated(NumberIn(profile->arcadeWins, id), 1));
    // The high score is replaced only when beaten, not when tied.
    if (score > NumberIn(profile->arcadeHiScore, id)) profile->arcadeHiScore[id] = std::to_string(score);
    profile->SaveScores();
    return 0;
}

int TGame1::Cleanup() {
    Trace("game.Cleanup");
    if (minigame) {
        minigame->Cleanup();
        minigame = nullptr;
    }
    arcade = nullptr;
    gameResults.Clear();
    awards.Clear();
    // In one-dollar play only the last row is cleaned up; otherwise every row is.
    if (playMode == PLAYMODE_1DOLLAR) {
        if (auto last = rows.Last()) last->Cleanup();
    } else {
        for (const auto& row : rows.ToVector()) row->Cleanup();
    }
    rows.Clear();
    top->PauseAmbientSound();
    // Removes the timers created under the context "TGAME".
    RemoveTimersByContext("TGAME");
    return 0;
}
