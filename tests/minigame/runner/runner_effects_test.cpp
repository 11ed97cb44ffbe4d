// The runner's side of effect lists: what each code does to the minigame, the no-penalty window,
// lives and the clock penalty, bonus letters and words, perfect awards and bad class numbers.
#include <functional>
#include <limits>

#include "core/shared_media.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/background.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "runner_fixture.hpp"
#include "minigame/scene_harness.hpp"

namespace {

// Counts the actors now in the given class's list on the runner's current level.
size_t Alive(const TMiniGame& runner, int classNum) {
    return runner.currentLevel->GetActorClass(classNum)->lActors.Count();
}

// True if any sound started since the log was made has exactly this name; order and repeats do not
// matter.
bool Played(const TSoundLog& log, const std::string& name) {
    for (const auto& started : log.Started())
        if (started == name) return true;
    return false;
}

}  // namespace

// Table-driven: each case starts from the same runner baseline, runs its own setup, applies its
// effect list once, and then checks the runner, its monitor and the sounds started.
TEST_F(RunnerTest, EachEffectCodeChangesWhatItShould) {
    struct Case {
        const char* name;
        std::vector<std::string> effects;  // owned: an initializer_list member would dangle
        std::function<void(TMiniGame&)> setUp;
        std::function<void(TMiniGame&, const TSoundLog&)> check;
    };
    const std::vector<Case> cases = {
        {"score", {"SCORE(250)"}, nullptr,
         [](TMiniGame& r, const TSoundLog&) {
             EXPECT_EQ(r.score, 250);
             EXPECT_EQ(r.monitor->score, 250);
         }},
        {"bonus letter", {"BONUS"}, [](TMiniGame& r) { r.totalBonuses = 2; },
         [](TMiniGame& r, const TSoundLog&) {
             EXPECT_EQ(r.numBonuses, 1);
             EXPECT_EQ(r.setBonuses, 1);
             EXPECT_EQ(r.totalBonuses, 3);
             // A letter pays 100 times the new running total: 2 becomes 3, so 300. The word test
             // below follows the same rule with 1200, 1300 and 1400.
             EXPECT_EQ(r.score, 300);
         }},
        {"lose life", {"LOSE_LIFE"}, nullptr,
         [](TMiniGame& r, const TSoundLog& log) {
             EXPECT_EQ(r.numLives, 998);
             EXPECT_EQ(r.numMistakes, 1);
             EXPECT_EQ(r.isPerfect, 0);
             // One lost life costs one second of the clock here, on top of the life, the mistake
             // and the lost perfect.
             EXPECT_EQ(r.loseSecs, 1);
             EXPECT_TRUE(r.shakeTimer->isOn());
             EXPECT_TRUE(Played(log, "sndMinigameDerez"));
         }},
        {"advance", {"ADVANCE_LEVEL"}, nullptr,
         [](TMiniGame& r, const TSoundLog&) { EXPECT_EQ(r.doAdvanceLevel, 1); }},
        {"counter with its sound", {"COUNTER"}, [](TMiniGame& r) { r.monitor->maxCounter = 10; },
         [](TMiniGame& r, const TSoundLog& log) {
             EXPECT_EQ(r.currentLevel->counter, 1);
             EXPECT_EQ(r.monitor->currentCounter, 1);
             EXPECT_TRUE(Played(log, "sndMinigameCounter"));
         }},
        {"counter beside an explosion is silent", {"COUNTER", "EXPLODE12"}, nullptr,
         [](TMiniGame& r, const TSoundLog& log) {
             EXPECT_EQ(r.currentLevel->counter, 1);
             // The counter still counts, but an explosion in the same list keeps the counter's own
             // sound from playing.
             EXPECT_FALSE(Played(log, "sndMinigameCounter"));
         }},
        {"spawn by class", {"SPAWN(0)"}, nullptr,
         [](TMiniGame& r, const TSoundLog&) { EXPECT_EQ(Alive(r, 0), 1u); }},
        {"delete a class's actors", {"DELETE_ACTORS(1)"}, nullptr,
         [](TMiniGame& r, const TSoundLog&) {
             EXPECT_EQ(Alive(r, 1), 0u);
         }},
        {"delete with a class number outside the list", {"DELETE_ACTORS(9)", "DELETE_ACTORS(-2)"}, nullptr,
         [](TMiniGame& r, const TSoundLog&) { EXPECT_EQ(Alive(r, 1), 2u); }},
        {"flash a background", {"FLASH_BACKGROUND(0)"}, [](TMiniGame& r) { r.currentLevel->Background(0)->config->isVisible = 0; },
         [](TMiniGame& r, const TSoundLog&) {
             EXPECT_EQ(r.currentLevel->Background(0)->config->isVisible, 1);
             EXPECT_TRUE(r.currentLevel->Background(0)->hideTimer->isOn());
         }},
        {"reset the player", {"RESET_PLAYER"},
         [](TMiniGame& r) {
             r.currentLevel->player->sprite->x = 40;
             r.currentLevel->player->sprite->y = 300;
         },
         [](TMiniGame& r, const TSoundLog&) {
             EXPECT_FLOAT_EQ(r.currentLevel->player->sprite->x, r.currentLevel->player->config->startX);
             EXPECT_FLOAT_EQ(r.currentLevel->player->sprite->y, r.currentLevel->player->config->startY);
             // Moving the player back to its start costs no life.
             EXPECT_EQ(r.numLives, 999);
         }},
        {"no runner-level meaning", {"METER", "AMMO", "LOSE_GAME", "SCORE_LO", "ROTATION"}, nullptr,
         [](TMiniGame& r, const TSoundLog& log) {
             EXPECT_EQ(r.score, 0);
             EXPECT_EQ(r.numLives, 999);
             EXPECT_EQ(r.doLoseGame, 0);
             EXPECT_EQ(r.doAdvanceLevel, 0);
             EXPECT_TRUE(log.Started().empty());
         }},
    };
    StartSession();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        runner->SetLevel(0, 0, 1);  // a fresh world for each case
        // Runner-wide totals are put back to fixed numbers so that each case's expected values
        // start from zero, 999 lives and a perfect game.
        runner->score = runner->numMistakes = runner->numBonuses = runner->setBonuses = runner->totalBonuses = 0;
        runner->doAdvanceLevel = runner->doLoseGame = 0;
        runner->numLives = 999;
        runner->isPerfect = 1;
        // A LOSE_LIFE from an earlier case opens the no-penalty window, which would otherwise
        // swallow the loss in the next case.
        runner->noPenaltyTimer->Stop();
        runner->monitor->score = 0;
        if (c.setUp) c.setUp(*runner);
        // The log is made just before the effects run, so it holds only their sounds.
        TSoundLog log;
        runner->HandleEffects(Effects(c.effects));
        c.check(*runner, log);
    }
}

TEST_F(RunnerTest, SoundEffectsPlayCentredUntilTheMinigameIsWon) {
    StartSession();
    auto list = Effects({"SOUND(boom)"});
    // The parsed effect is bound to the config's "boom" sound and named, so that the log can
    // report it by name.
    list->First()->sound = runner->config->sound.at("boom");
    TSoundLog::Name(list->First()->sound, "boom");
    TSoundLog log;
    runner->HandleEffects(list);
    ASSERT_EQ(log.Started(), std::vector<std::string>{"boom"});
    // A SOUND effect has no place on the screen, so it plays centred with a pan of 0.
    EXPECT_FLOAT_EQ(log.Events()[0].pan, 0);
    log.Clear();
    runner->isWon = 1;
    // Once the minigame is won, the same list plays nothing.
    runner->HandleEffects(list);
    EXPECT_TRUE(log.Started().empty());
}

TEST_F(RunnerTest, VirusLevelPaysNothingForScoreOrBonus) {
    // Level 4 is the virus level, where score effects and letters change neither the score nor any
    // bonus count.
    StartSession(4);
    runner->HandleEffects(Effects({"SCORE(500)", "BONUS", "BONUS"}));
    EXPECT_EQ(runner->score, 0);
    EXPECT_EQ(runner->numBonuses, 0);
    EXPECT_EQ(runner->totalBonuses, 0);
}

TEST_F(RunnerTest, SpawnAndFlashOutsideTheirListsAreFatal) {
    StartSession();
    for (const char* token : {"SPAWN(9)", "SPAWN(-1)", "FLASH_BACKGROUND(9)", "FLASH_BACKGROUND(-1)"}) {
        SCOPED_TRACE(token);
        EXPECT_EQ(FatalMessageOf([&] { runner->HandleEffects(Effects({token})); }), "List index out of range");
    }
}

// Timeline: a loss at 0 ms opens the window, a loss at 300 ms is swallowed without counting as a
// mistake, and a loss at 600 ms counts. The window therefore ends between 300 and 600 ms.
TEST_F(RunnerTest, LostLivesWaitOutTheNoPenaltyWindow) {
    StartSession();
    auto loseLife = Effects({"LOSE_LIFE"});
    runner->HandleEffects(loseLife);
    Wait(300);
    runner->HandleEffects(loseLife);
    EXPECT_EQ(runner->numLives, 998);
    Wait(300);
    runner->HandleEffects(loseLife);
    EXPECT_EQ(runner->numLives, 997);
    EXPECT_EQ(runner->numMistakes, 2);
}

// Inside the window, RESET_LEVEL takes no life but still plays the loss sound, builds a new level
// carrying the counter over and leaves the clock unpaused.
TEST_F(RunnerTest, ResetLevelInsideTheWindowOnlySoundsAndStillRestarts) {
    StartSession();
    runner->HandleEffects(Effects({"LOSE_LIFE"}));
    runner->currentLevel->counter = 2;
    const auto before = runner->currentLevel;
    TSoundLog log;
    runner->HandleEffects(Effects({"RESET_LEVEL"}));
    EXPECT_EQ(runner->numLives, 998);
    EXPECT_TRUE(Played(log, "sndMinigameDerez"));
    EXPECT_NE(runner->currentLevel, before);
    EXPECT_EQ(runner->currentLevel->counter, 2);
    EXPECT_FALSE(runner->monitor->clock->clockTimer->pauseMS > 0);
}

TEST_F(RunnerTest, RestartKeepsTheActorsAlreadySpent) {
    StartSession();
    auto rocks = runner->currentLevel->GetActorClass(0);
    for (int i = 0; i < 4; ++i) rocks->SpawnByOrigin();
    const int spawned = rocks->numActorsSpawned;
    const int alive = int(rocks->lActors.Count());
    ASSERT_GT(spawned, 0);
    rocks->RemoveActor(rocks->lActors.First());
    runner->SetLevel(0, 1, 1);
    // Actors alive at the restart are given back; the removed one stays spent. For example, 4
    // spawned and 4 alive, with one removed, leaves 4 - 3 = 1 spawned after the restart.
    EXPECT_EQ(runner->currentLevel->GetActorClass(0)->numActorsSpawned, spawned - (alive - 1));
}

// A boss game takes no seconds from the clock. With 2 lives, the first loss marks the last life
// and plays the crowd sound, and the second loss loses the game.
TEST_F(RunnerTest, BossGameLosesOnItsLastLife) {
    StartSession();
    runner->isBoss = 1;
    runner->numLives = 2;
    Game().clock->numSecsLeft = 100;
    TSoundLog log;
    runner->LoseLife();
    EXPECT_EQ(runner->numLives, 1);
    EXPECT_EQ(runner->monitor->isLastLife, 1);
    EXPECT_EQ(Game().clock->numSecsLeft, 100);
    EXPECT_TRUE(Played(log, "sndCrowdOh"));
    EXPECT_EQ(runner->doLoseGame, 0);
    runner->LoseLife();
    EXPECT_EQ(runner->doLoseGame, 1);
}

// A ghost runner ignores both codes: lives, the perfect flag and the level object are all
// unchanged.
TEST_F(RunnerTest, GhostLosesNothingAndIgnoresLevelResets) {
    StartSession();
    runner->isGhost = 1;
    const auto before = runner->currentLevel;
    runner->HandleEffects(Effects({"LOSE_LIFE", "RESET_LEVEL"}));
    EXPECT_EQ(runner->numLives, 999);
    EXPECT_EQ(runner->isPerfect, 1);
    EXPECT_EQ(runner->currentLevel, before);
}

// A mistake drops the multiplier to 1, keeps the old 3 in the monitor for its flare and clears the
// letters of the word in progress.
TEST_F(RunnerTest, MistakeDropsTheMultiplierAndTheWordsLetters) {
    StartSession();
    runner->multiplier = runner->monitor->multiplier = 3;
    runner->setBonuses = runner->monitor->numBonuses = 3;
    TSoundLog log;
    runner->LoseLife();
    EXPECT_EQ(runner->multiplier, 1);
    EXPECT_EQ(runner->monitor->multiplier, 1);
    EXPECT_EQ(runner->monitor->oldMultiplier, 3);
    EXPECT_EQ(runner->monitor->multipleFlare, 1);
    EXPECT_EQ(runner->setBonuses, 0);
    EXPECT_EQ(runner->monitor->numBonuses, 0);
    EXPECT_TRUE(Played(log, "sndMinigameLostMultiplier"));
}

TEST_F(RunnerTest, LettersMakeWordsThatPayAndMoveOn) {
    StartSession();
    runner->totalBonuses = 11;
    runner->setBonuses = runner->monitor->numBonuses = 4;  // B O N U collected
    runner->HandleEffects(Effects({"BONUS"}));
    // The 12th letter completes the word (4 + 1 = 5): it pays 1200 plus a word bonus of 4000, then
    // moves to word 1 with no letters.
    EXPECT_EQ(runner->score, 1200 + 4000);
    EXPECT_EQ(runner->bonusSet, 1);
    EXPECT_EQ(runner->monitor->bonusSet, 1);
    EXPECT_EQ(runner->setBonuses, 0);
    EXPECT_EQ(runner->monitor->numBonuses, 0);
    runner->HandleEffects(Effects({"BONUS"}));
    // The 13th letter pays 1300 and starts the new word.
    EXPECT_EQ(runner->score, 5200 + 1300);
    EXPECT_EQ(runner->setBonuses, 1);

    // The last word hides the plate for good; the word does not wrap.
    runner->bonusSet = runner->monitor->bonusSet = 2;
    runner->setBonuses = 6;
    runner->ApplyBonus();
    EXPECT_EQ(runner->bonusSet, 2);
    EXPECT_EQ(runner->monitor->maxedOutBonuses, 1);
    // The third word pays 16000 rather than 4000, marks the bonuses maxed out and leaves bonusSet
    // at 2. The 14th letter adds 1400.
    EXPECT_EQ(runner->score, 6500 + 1400 + 16000);
}

TEST_F(RunnerTest, OneDollarWordStartsAgain) {
    StartSession();
    runner->playMode = PLAYMODE_1DOLLAR;
    runner->setBonuses = 4;
    // In the one-dollar mode the first word pays 100 + 4000 and starts over with the same word, so
    // bonusSet stays 0.
    runner->ApplyBonus();
    EXPECT_EQ(runner->bonusSet, 0);
    EXPECT_EQ(runner->setBonuses, 0);
    EXPECT_EQ(runner->score, 100 + 4000);
}

TEST_F(RunnerTest, PerfectAwardByLevelsAndMultiplier) {
    StartSession();
    const int awards[] = {0, 500, 1000, 2000, 4000, 8000, 0};
    // The award doubles from 500 for 1 to 5 levels and is 0 for 0 or 6 levels.
    for (int levels = 0; levels <= 6; ++levels) EXPECT_EQ(runner->PerfectScore(levels), awards[levels]) << levels;

    struct Case {
        int levels, multiplier, score;
        const char* sound;
    } cases[] = {{4, 3, 12000, "sndMinigamePerfectTriple"},
                 {2, 3, 3000, "sndMinigamePerfectDouble"},
                 {3, 2, 4000, "sndMinigamePerfectDouble"},
                 {3, 1, 2000, "sndMinigamePerfect"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        runner->numLevels = c.levels;
        runner->multiplier = c.multiplier;
        runner->score = 0;
        TSoundLog log;
        // The score is the award times the multiplier, for example 4000 × 3 for 4 levels. The
        // sound does not follow the multiplier alone: 2 levels at ×3 plays the double sound.
        runner->ApplyPerfect();
        EXPECT_EQ(runner->score, c.score);
        EXPECT_EQ(log.Started(), std::vector<std::string>{c.sound});
    }
}

TEST_F(RunnerTest, AllPerfectNeedsEveryOtherGamePerfect) {
    StartSession();
    runner->isBoss = 1;
    runner->numPerfectGames = 11;
    // A boss game pays 10000 once 12 perfect games are recorded; 11 pays nothing.
    runner->CheckAllPerfect();
    EXPECT_EQ(runner->score, 0);
    runner->numPerfectGames = 12;
    runner->CheckAllPerfect();
    EXPECT_EQ(runner->score, 10000);
    runner->numMistakes = 1;
    // With a mistake recorded, a further call adds nothing.
    runner->CheckAllPerfect();
    EXPECT_EQ(runner->score, 10000);
}

TEST_F(RunnerTest, ScoreAdditionsSaturate) {
    StartSession();
    runner->score = std::numeric_limits<int32_t>::max() - 10;
    // The 1e12 token is far beyond the int32 range, and the addition stops at the maximum instead
    // of wrapping.
    runner->HandleEffects(Effects({"SCORE(1e12)"}));
    EXPECT_EQ(runner->score, std::numeric_limits<int32_t>::max());
    runner->ApplyScore(100);
    EXPECT_EQ(runner->score, std::numeric_limits<int32_t>::max());
}
