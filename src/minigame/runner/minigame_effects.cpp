// What the world's effect lists do to the minigame as a whole, and the rules of lives, penalties,
// points, bonus letters, words and perfect games.
#include <stdexcept>

#include "core/shared_media.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/background.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"

namespace {

// At this level index, score and bonus effects are ignored.
constexpr int kVirusLevel = 3;
// After a lost life, lose-life effects are ignored for this long, and a level reset costs no life.
constexpr int kNoPenaltyMS = 500;

// This does nothing when there is no monitor or the monitor has no clock.
void PauseClockTick(const TMonitor* monitor) {
    if (monitor && monitor->clock) monitor->clock->clockTimer->Pause();
}

void ResumeClockTick(const TMonitor* monitor) {
    if (monitor && monitor->clock) monitor->clock->clockTimer->Resume();
}

}  // namespace

// The list is run in ordered passes. Sounds play first, skipped once the game is won. Then life,
// spawn, score and actor effects run, then counters, which may cancel a player reset. Then level
// resets and advances run, and last the deferred player reset.
int TMiniGame::HandleEffects(const TEffectListPtr& list) {
    if (!list) return 0;
    list->ForEach([&](const TEffectPtr& e) {
        if (e->id == EFFECT_SOUND && !isWon) PlayMinigameSound(e->sound, kNoSoundPosition);
    });

    bool resetPlayer = false;
    list->ForEach([&](const TEffectPtr& e) {
        switch (e->id) {
        case EFFECT_LOSE_LIFE:
            // The grace timer starts on the first loss, so two lose-life effects in one list, or
            // within 500 ms, cost one life.
            if (!noPenaltyTimer->isOn()) {
                LoseLife();
                noPenaltyTimer->Start(kNoPenaltyMS);
            }
            break;
        case EFFECT_SPAWN: {
            Trace("effect spawn");
            const int32_t n = e->IntVal();
            // A negative index is rejected here because its size_t conversion would wrap to a huge
            // index.
            if (n < 0) throw std::runtime_error("List index out of range");
            auto spawnClass = currentLevel->lActorClasses.ValueAtIndex(size_t(n));
            Trace("spawnClass.spawn");
            spawnClass->SpawnByOrigin();
            break;
        }
        case EFFECT_RESET_PLAYER:
            resetPlayer = true;
            break;
        case EFFECT_SCORE:
            if (currentLevelIndex != kVirusLevel) ApplyScore(e->IntVal());
            break;
        case EFFECT_BONUS:
            if (currentLevelIndex != kVirusLevel) ApplyBonus();
            break;
        case EFFECT_FLASH_BACKGROUND:
            currentLevel->Background(e->IntVal())->Flash();
            break;
        case EFFECT_DELETE_ACTORS: {
            const int32_t n = e->IntVal();
            // An out-of-range class index is skipped silently, unlike the spawn case above.
            if (n >= 0 && size_t(n) < currentLevel->lActorClasses.Count()) currentLevel->GetActorClass(n)->RemoveActors();
            break;
        }
        default:
            break;
        }
    });

    // The counter's own sound is muted when the same list already plays an explosion or a sound.
    const bool silentCounter = list->HasEffect(EFFECT_EXPLODE8) || list->HasEffect(EFFECT_EXPLODE12) ||
                               list->HasEffect(EFFECT_EXPLODE16) || list->HasEffect(EFFECT_SOUND);
    list->ForEach([&](const TEffectPtr& e) {
        if (e->id != EFFECT_COUNTER) return;
        if (!silentCounter) MainSound(sndMinigameCounter, 0.8f, 0);
        if (monitor) monitor->AddCounter();
        // When the level's AddCounter returns true, a player reset requested earlier in this list
        // is dropped.
        if (currentLevel->AddCounter()) resetPlayer = false;
    });

    list->ForEach([&](const TEffectPtr& e) {
        if (e->id == EFFECT_RESET_LEVEL) {
            // In ghost mode a reset-level effect does nothing at all, not even a sound.
            if (isGhost) return;
            if (!noPenaltyTimer->isOn())
                LoseLife();
            else
                MainSound(sndMinigameDerez, 0.4f, 0);
            // The grace timer restarts even inside grace, so resets in quick succession keep
            // extending it.
            noPenaltyTimer->Start(kNoPenaltyMS);
            PauseClockTick(monitor.get());
            // If the life just lost ended the game, the clock stays paused and the level is not
            // rebuilt.
            if (!doLoseGame) {
                SceneResetLevel();
                SetLevel(currentLevelIndex, 1, 0);
                ResumeClockTick(monitor.get());
            }
        } else if (e->id == EFFECT_ADVANCE_LEVEL) {
            doAdvanceLevel = 1;
        }
    });

    // The reset explosion plays only when the same list also cost a life. The player then goes
    // back to its start, and to the nearest peg in maze levels, before get-ready.
    if (resetPlayer && !doLoseGame) {
        if (list->HasEffect(EFFECT_LOSE_LIFE)) SceneResetLevel();
        auto player = currentLevel->player;
        auto& sprite = *player->sprite;
        sprite.x = player->config->startX;
        sprite.y = player->config->startY;
        player->MoveToRespawn();
        const auto& levelConfig = currentLevel->config;
        if (sprite.config->doMazeMovement && levelConfig->mazeExists && levelConfig->maze)
            levelConfig->maze->MoveToNearestPeg(sprite);
        player->InitSpeed();
        // The camera is re-centred before get-ready, so the scene shows the player at its start.
        currentLevel->UpdateCamera();
        SceneGetReady(1, 1200);
    }
    return 0;
}

// This does nothing in ghost mode or after the game is lost. For example, going from 2 lives to 1
// also marks the monitor's last life.
int TMiniGame::LoseLife() {
    if (isGhost || doLoseGame) return 0;
    numLives -= 1;
    if (monitor) {
        monitor->numLives = numLives;
        if (numLives == 1) monitor->isLastLife = 1;
    }
    loseSecs = 1;
    isPerfect = 0;
    MainSound(sndMinigameDerez, 0.4f, 0);
    shakeTimer->Start(300);
    if (monitor) monitor->clockFlareTimer->Start(250);
    // A multiplier above 1 drops to 1; the monitor keeps the old value and a flare flag so it can
    // show the loss.
    if (multiplier > 1) {
        MainSound(sndMinigameLostMultiplier, 1.0f, 0.5f);
        if (monitor) {
            monitor->multipleFlare = 1;
            monitor->oldMultiplier = monitor->multiplier;
            monitor->multiplier = 1;
        }
        multiplier = 1;
    } else if (monitor) {
        monitor->multipleFlare = 0;
    }
    numMistakes += 1;
    // Only the letters of the current word are lost; totalBonuses and bonusSet are kept.
    setBonuses = 0;
    if (monitor) monitor->numBonuses = 0;
    return ApplyPenalty();
}

// With no lives left the game ends. In a boss game a penalty is only a crowd sound. Otherwise one
// time penalty is applied, and the game is lost only if the clock was already at zero beforehand.
int TMiniGame::ApplyPenalty() {
    if (numLives == 0) return LoseGame();
    if (isBoss) {
        MainSound(sndCrowdOh, 0.7f, 0);
        return 0;
    }
    auto clock = monitor ? monitor->clock : nullptr;
    if (!clock) return 0;
    // This is read before the penalty, so the penalty that takes the clock to zero does not itself
    // lose the game.
    const bool alreadyAtZero = clock->numSecsLeft <= 0;
    clock->TimePenalty(1, 0);
    if (alreadyAtZero) LoseGame();
    return 0;
}

int TMiniGame::ApplyScore(int points) {
    score = AddSaturated(score, points);
    if (monitor) monitor->score = score;
    return 0;
}

int TMiniGame::ApplyBonus() {
    numBonuses += 1;
    setBonuses += 1;
    totalBonuses += 1;
    // Each letter scores 100 times the running total; for example, the third letter of the
    // minigame scores 300.
    ApplyScore(TruncateToInt(100.0 * totalBonuses));
    if (monitor) monitor->AddBonus();
    const size_t wordLength = bonusLetters[size_t(bonusSet)].size();
    // A word is complete when the letters collected equal its length. After more than 17 letters
    // in this minigame, no word award is given.
    if (size_t(setBonuses) != wordLength || numBonuses > 17) return 0;

    ApplyScore(bonusPoints[size_t(bonusSet)]);
    // Loops and timers are paused so the scenes do not advance the world. Shake and flare are
    // stopped rather than paused, so they do not resume afterwards.
    currentLevel->PauseLoops();
    PauseAllTimers();
    shakeTimer->Stop();
    if (monitor) monitor->clockFlareTimer->Stop();
    SceneBlinkScores(1200);
    SceneBonus();
    // In 1-dollar mode the word never changes. Otherwise it advances up to index 2, after which
    // the monitor is marked maxed out and the last word repeats.
    if (playMode != PLAYMODE_1DOLLAR) {
        if (bonusSet < 2) {
            bonusSet += 1;
            if (monitor) monitor->bonusSet = bonusSet;
        } else if (monitor) {
            monitor->maxedOutBonuses = 1;
        }
    }
    setBonuses = 0;
    if (monitor) monitor->numBonuses = 0;
    SceneBlinkPlayer(800);
    ResumeAllTimers();
    currentLevel->ResumeLoops();
    return 0;
}

// Awards run from 500 for 1 level to 8000 for 5 levels, and any other count gets 0. For example, 4
// levels at multiplier 3 gives 4000 × 3 = 12000.
int TMiniGame::PerfectScore(int levels) {
    static constexpr int kAward[] = {0, 500, 1000, 2000, 4000, 8000};
    const int award = levels >= 1 && levels <= 5 ? kAward[levels] : 0;
    return multiplier > 1 ? TruncateToInt(double(award) * multiplier) : award;
}

int TMiniGame::ApplyPerfect() {
    TSoundPtr sound = sndMinigamePerfect;
    if (multiplier == 2) sound = sndMinigamePerfectDouble;
    // The triple sound plays only for four-level games; other games at multiplier 3 play the
    // double sound.
    if (multiplier == 3) sound = numLevels == 4 ? sndMinigamePerfectTriple : sndMinigamePerfectDouble;
    MainSound(sound, 0.4f, 0);
    return ApplyScore(PerfectScore(numLevels));
}

// This awards when this game has no mistakes and the needed count minus one perfect games came
// before it. For example, in 1-dollar mode with 3 prior perfect games, 5000 is added. The
// monitor's score is not updated here.
int TMiniGame::CheckAllPerfect() {
    const bool oneDollar = playMode == PLAYMODE_1DOLLAR;
    const int needed = oneDollar ? 4 : 13;
    if (numMistakes != 0 || numPerfectGames != needed - 1) return 0;
    const int award = oneDollar ? 5000 : 10000;
    score = AddSaturated(score, award);
    SceneAllPerfect(award);
    return 0;
}
