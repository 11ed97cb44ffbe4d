// One floor frame of the arcade game: the hero walks, presses fire in front of a cabinet, and the
// timers carry a token insert on into the cabinet's minigame.
#include <cmath>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/deck.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"

namespace {

// Walking limits in floor x: the hero is clamped to kLeftEnd on the left and to kRightEnd, or
// kClosedThirdRowEnd, on the right.
constexpr int kLeftEnd = 55;
constexpr int kRightEnd = 740;
constexpr int kClosedThirdRowEnd = 630;  // until the third row is finished
constexpr int kBossAreaLeft = 65;
// A cabinet is selected when the hero stands less than this far from its x; with several in reach,
// the last in the row's list wins.
constexpr float kSelectDistance = 50;
// The walk steps one of kWalkCells cells every kWalkCellMs, so a full cycle takes 600 ms.
constexpr int kWalkCellMs = 100;
constexpr int kWalkCells = 6;

bool Near(float a, float b) { return std::fabs(a - b) < kSelectDistance; }

}  // namespace

// Keeps the cabinets animating and the floor drawn while a load runs, without reading input or
// moving the hero.
void TGame1::TickWhileLoading() {
    frame += 1;
    UpdateCabinets();
    Render(1);
}

int TGame1::Update() {
    Trace("game.update");
    frame += 1;
    UpdateCabinets();
    // While the eyes are opening, the hero stays still until that timer is past halfway.
    const bool eyesOpenEnough = !openEyesTimer->isOn() || openEyesTimer->Progress() > 0.5f;
    if (!preEmergeTimer->isOn() && !emergeTimer->isOn() && !isEnteringGame && eyesOpenEnough) UpdatePlayer();
    if (!isEnteringGame) UpdateCamera();
    UpdateTimers();
    UpdateWarpPixels();
    HandleButtonPress();
    if (InputKeyHits(vk::F12)) Screenshot();
    // The treasure view is worked out again each frame, so it ends as soon as TAB is released or
    // an entry, hidden hero or emerge begins.
    isTreasureView = InputKeyHeld(vk::TAB) && !isEnteringGame && !hidePellox && !emergeTimer->isOn() ? 1 : 0;
    if (!isEnteringGame && !openEyesTimer->isOn() && InputPause()) RenderPause();
    return 0;
}

int TGame1::UpdatePlayer() {
    Trace("game.UpdatePlayer");
    isMoving = 0;
    // Walking stops while a token's entry or the emerge plays out, but the bounds and selection
    // below still run.
    if (!enterGameTimer->isOn() && !emergeTimer->isOn()) {
        // Windowed play moves one pixel per frame faster than fullscreen.
        const float speed = profile->isFullscreen ? 8.0f : 9.0f;
        if (InputLeft()) {
            playerX -= speed;
            playerDir = -1;
            isMoving = 1;
        } else if (InputRight()) {
            playerX += speed;
            playerDir = 1;
            isMoving = 1;
        }
    }
    if (isMoving) ResetIdleTimers();

    // In the boss area the hero is kept between kBossAreaLeft and 8 past the boss, and the boss is
    // the only cabinet that can be selected.
    if (isBossArea) {
        const float rightEnd = boss->x + 8;
        if (playerX < kBossAreaLeft || playerX > rightEnd) {
            playerX = std::fmin(std::fmax(playerX, float(kBossAreaLeft)), rightEnd);
            isMoving = 0;
        }
        selected = Near(playerX, boss->x) ? boss : nullptr;
    } else {
        // On the third row (index 2), unless it is finished or the mode is one-dollar, the right
        // end is pulled in to 630.
        const bool closedEnd = rowIndex == 2 && !currentRow->isCompleted && playMode != PLAYMODE_1DOLLAR;
        const float rightEnd = float(closedEnd ? kClosedThirdRowEnd : kRightEnd);
        if (playerX > rightEnd) {
            // Walking past the right end moves on to the next row only when the row is complete
            // and no reserved token is outstanding. Otherwise the hero stops there, and on the
            // third row a warning is raised.
            if (currentRow->isCompleted && numReserves == 0) {
                AdvanceRow();
            } else {
                playerX = rightEnd;
                isMoving = 0;
                if (rowIndex == 2) showExtraWarning = 1;
            }
        }
        if (playerX < kLeftEnd) {
            playerX = kLeftEnd;
            isMoving = 0;
        }
        // The selection is kept as prevselected, then found again from nothing each frame.
        prevselected = selected;
        selected = nullptr;
        if (currentRow->cabinets)
            for (const auto& cabinet : currentRow->cabinets->ToVector())
                if (Near(playerX, cabinet->x)) selected = cabinet;
        // The virus will not be cornered by a hero who has tokens to spare.
        if (selected && selected->hasVirus && numTokens > 1) {
            // When ShuffleViruses returns no cabinet nothing happens; otherwise the cabinet the
            // virus fled to plays a panned sound and shakes.
            if (auto fledTo = currentRow->ShuffleViruses(0, playerDir)) {
                PlaySoundFX(sndArcadeVrsMove, 0.65f, PositionPan(fledTo->x), 1.0f);
                fledTo->shakeTimer->Start(0);
            }
        }
    }

    // Standing still resets the walk to cell 0. Walking moves on one cell once more than 100 ms
    // have passed, wrapping after cell 5.
    if (!isMoving) {
        pelloxLastAnimMS = 0;
        pelloxFrame = 0;
    } else if (GameMillisecs() - pelloxLastAnimMS > kWalkCellMs) {
        pelloxLastAnimMS = GameMillisecs();
        pelloxFrame = (pelloxFrame + 1) % kWalkCells;
    }
    return 0;
}

// Decides what a fire press does on the floor, checking rules in order; the first rule that
// matches uses up the press.
int TGame1::HandleButtonPress() {
    Trace("HandleButtonPress");
    if (!InputFireHit()) return 0;
    if (isEnteringGame || openEyesTimer->isOn() || firstGameHelpTimer->isOn() || isTreasureView) return 0;
    // While the age timer runs, a press only resets the idle timers and returns 1, the only
    // non-zero result.
    if (ageTimer->isOn()) {
        ResetIdleTimers();
        return 1;
    }
    if (!selected) return 0;
    const bool oneDollar = playMode == PLAYMODE_1DOLLAR;
    TCabinet& cabinet = *selected;

    if (isBossArea && selected == boss) {
        // A token the chick holds is handed over first and sets the hand to one token. Only a
        // later press moves the hero up to the boss and starts bossEnterTimer, whose trigger in
        // UpdateTimers inserts the token.
        if (chickHasToken) {
            numTokens = 1;
            PlaySoundFX(sndArcadeTokenReserve, 0.3f, 0, 1.0f);
            PlaySoundFX(sndChickToken[size_t(RandFromDeck("SND_CHICK_TOKEN", 0, 1))], 0.38f, 0.18f, 1.0f);
            chickHasToken = 0;
        } else if (!bossEnterTimer->isOn()) {
            playerX = boss->x + 12;
            isEnteringGame = 1;
            bossEnterTimer->Start(0);
            PlaySoundFX(sndArcadeKnuckles, 1.0f, -0.1f, 1.0f);
            top->FadeMusic(500);
        }
        return 0;
    }
    // The last token is kept for the virus, and an occupied cabinet cannot take the hand's last one.
    if (!oneDollar && ((!cabinet.hasVirus && numTokens == 1) || (cabinet.isOccupied && numTokens == 0))) {
        RenderHelpForceVirus();
        return 0;
    }
    // A reserve counts as free while one is outstanding on a cabinet that is not occupied; every
    // other unfinished cabinet is then refused with help.
    const bool reserveIsFree = numReserves > 0 && reservedCabinet && !reservedCabinet->isOccupied;
    if (!cabinet.isCompleted && selected != reservedCabinet && numTokens > 0 && reserveIsFree) {
        RenderHelpForceReserve();
        return 0;
    }
    // Pressing at an occupied reserved cabinet takes the reserved token back.
    if (cabinet.isReserved && cabinet.isOccupied) {
        GetReserveToken();
        PlaySoundFX(sndCommonClick, 0.8f, PlayerPan(), 1.0f);
        return 0;
    }
    // With two or more tokens and no reserve yet, pressing at an occupied cabinet reserves it.
    // reserveTimer drives the flare, and reserveTokenFrame is the row's completed count plus two.
    if (cabinet.isOccupied && !cabinet.isReserved && numTokens > 1 && numReserves == 0) {
        // The token stays in the hand until the reserved cabinet is played.
        reserveTimer->Start(0);
        gettingToken = 0;
        reserveCabinet = reservedCabinet = selected;
        reserveTokenNum = 1;
        reserveTokenFrame = currentRow->numCabinetsCompleted + 2;
        cabinet.isReserved = 1;
        numReserves += 1;
        PlaySoundFX(sndArcadeTokenReserve, 0.3f, PlayerPan(), 1.0f);
        return 0;
    }
    // The remaining refusals are silent: a virus cabinet other than the boss while more than one
    // token is left, another cabinet while a free reserve waits, and a finished or occupied
    // cabinet.
    if (cabinet.hasVirus && !cabinet.isBoss && numTokens > 1) return 0;
    if (reserveIsFree && selected != reservedCabinet) return 0;
    if (cabinet.isCompleted || cabinet.isOccupied) return 0;
    // Because the help clears the profile flag, the next press on a multiplier cabinet inserts the
    // token.
    if (cabinet.multiplier > 1 && profile->isFirstMultiplier) {
        RenderHelpFirstMultiplier();  // the press inserts nothing
        return 0;
    }
    if (numTokens > 0) InsertToken();
    return 0;
}

// Reacts to timers as they trigger and chains the entry: insertAnimTimer starts enterGameTimer and
// the insert sound. Past half of enterGameTimer the minigame is built, its end starts the warp,
// and the warp's end enters the minigame.
int TGame1::UpdateTimers() {
    Trace("game.UpdateTimers");
    if (firstGameHelpTimer->isTriggered()) RenderHelpFirstMinigame();
    if (bossEnterTimer->isTriggered()) InsertToken();
    if (hudPixelTimer->isTriggered()) {
        InitHudPixels();
        // Once running, the HUD pixels are shuffled again every 1100 ms.
        hudPixelTimer->Start(1100);
    }
    if (preAgeTimer->isTriggered()) ageTimer->Start(0);
    // Flashes take turns: when one ends, the next is scheduled 100 to 1000 ms later, and that
    // spawn timer starts a flash in one of three colours.
    if (gameFlashTimer->isTriggered()) gameFlashSpawnTimer->Start(RandInt(100, 1000));
    if (gameFlashSpawnTimer->isTriggered()) {
        gameFlashTimer->Start(0);
        gameFlashColor = RandInt(0, 2);
    }
    if (npcAnimTimer->isTriggered()) {
        npcFrame = RandInt(0, 2);
        npcAnimTimer->Start(0);
    }
    // Clearing doLoadminigame makes StartMinigame run once per entry, even though Progress stays
    // above half for many frames.
    if (enterGameTimer->Progress() > 0.5f && doLoadminigame) {
        doLoadminigame = 0;
        StartMinigame();
    }
    if (enterGameTimer->isTriggered()) {
        warpTimer->Start(0);
        warpPixelSpawnTimer->Start(0);
        warpIsStarted = 1;
        PlaySoundFX(sndArcadeEnterWarp, 1.0f, 0, 1.0f);
    }
    // As the emerge begins, the hero is shown again and a splash of warp pixels bursts out.
    if (preEmergeTimer->isTriggered()) {
        hidePellox = 0;
        warpIsStarted = 0;
        emergeTimer->Start(0);
        WarpPixelSplash();
    }
    if (emergeTimer->isTriggered() && profile->isFirstMinigame && playMode != PLAYMODE_1DOLLAR)
        firstGameHelpTimer->Start(0);
    if (openEyesTimer->isTriggered()) top->ResumeAmbientSound();
    if (warpTimer->isTriggered()) EnterMinigame(0, 0);
    if (insertAnimTimer->isTriggered()) {
        enterGameTimer->Start(0);
        insertSoundTimer->Start(0);
    }
    // The insert sound is chosen per cabinet and plays only if a cabinet is still selected.
    if (insertSoundTimer->isTriggered() && selected)
        PlaySoundFX(sndCabinetInsert[size_t(selected->insertSoundNum)], 0.4f, 0, 1.0f);
    // When the reserve flare ends, taking a token back sets reserveTokenFrame to -1, while placing
    // one shows the first-reserve help.
    if (reserveTimer->isTriggered()) {
        if (gettingToken)
            reserveTokenFrame = -1;
        else if (profile->isFirstReserve)
            RenderHelpFirstReserve();
    }
    return 0;
}

// Builds the minigame for the selected cabinet; selected must be set, as it is dereferenced
// without a check.
int TGame1::StartMinigame() {
    Trace("StartMinigame");
    TCabinet& cabinet = *selected;
    minigame = std::make_shared<TMiniGame>();
    // With 3 tokens left this gives 1 level and with 0 left 4. Boss and virus cabinets override it
    // with 4, and one-dollar mode with 3.
    int levels = 4 - numTokens;  // the first token of a row plays one level, the fourth four
    if (cabinet.isBoss) {
        levels = 4;
        minigame->isBoss = 1;
        minigame->isVirus = 1;
        // With no arcade, the boss number is 0.
        minigame->bossNum = arcade ? arcade->bossNum : 0;
        top->NewTrack("ormund_boss.ogg", 0);
        top->StartMusic();
        if (chanMumble) SndStopChannel(chanMumble);
        PlaySoundFX(sndCrowdClapping, 1.0f, 0, 1.0f);
    } else if (cabinet.hasVirus) {
        levels = 4;
        minigame->isVirus = 1;
    } else if (playMode == PLAYMODE_1DOLLAR) {
        levels = 3;
    }
    // Ghost status is passed on for every cabinet except the boss.
    if (!cabinet.isBoss) minigame->isGhost = isGhost;
    minigame->multiplier = cabinet.multiplier;
    minigame->isFirstGame = isFirstMinigame;
    isFirstMinigame = 0;
    minigame->monitor = cabinet.monitor;
    minigame->bonusSet = bonusSet;
    minigame->setBonuses = numSetBonuses;
    minigame->numPerfectGames = numPerfectGames;
    minigame->Init(cabinet.minigameID, levels, this);
    minigame->hasTreasure = 1;
    // The monitor's clock and multiplier are set after Init.
    minigame->monitor->clock = clock;
    minigame->monitor->multiplier = cabinet.multiplier;
    return 0;
}

// Switches to the minigame state at the given level. It hides the hero, drops leftover warp
// pixels, lowers the ambient volume to half and records the clock's seconds left at entry.
int TGame1::EnterMinigame(int levelIndex, int noScene) {
    AddNote("Enter minigame " + minigame->minigameID);
    hidePellox = 1;
    warpPixels.Clear();
    gameState = GAMESTATE_MINIGAME;
    minigame->SetLevel(levelIndex, 0, noScene);
    minigame->startSecs = clock->numSecsLeft;
    skipRender = 1;
    top->AmbientSoundVolume(0.5f);
    return 0;
}
