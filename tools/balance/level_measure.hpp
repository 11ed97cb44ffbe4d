#pragma once
// A minigame level measured the way the countdown feels it: the rule-based player's runs on a few
// seeds, and random input's mistakes a minute.
#include <string>
#include <vector>

struct TMeasureOptions {
    // Ten runs of the rule-based player and six of random input: with five and three, a level's
    // median moved by more than the step from one level to the next when only the seeds changed.
    std::vector<unsigned> seeds{7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    // Seeds a level is not tuned on: where their median parts from the first set's, the tuning
    // fits the seeds rather than the level.
    std::vector<unsigned> checkSeeds{17, 18, 19, 20, 21, 22, 23, 24, 25, 26};
    std::vector<unsigned> randomSeeds{1, 2, 3, 4, 5, 6};
    int delayMs = 250;        // every key of the player pressed this late, as a person reacts
    int capSeconds = 120;     // a run that has not ended by then is stopped
    int randomSeconds = 60;   // the play time of one random-input run
};

struct TRunResult {
    bool won = false;
    int frames = 0;
    int mistakes = 0;
    int elapsedMs = 0;  // game time, play and scenes (the level's opening, resets, touchdowns)
    // Play and scene time plus five seconds a mistake: what the level takes off the countdown.
    double CostSeconds() const;
    double PlaySeconds() const;
    double SceneSeconds() const;
};

struct TLevelMeasure {
    std::string id;
    int level = 1;  // 1 to 4, or kBossGame
    std::vector<TRunResult> careful, check, random;
    std::string error;  // a data error that stopped the level
};

// The level number that stands for a boss game played whole, as its arcade ends: four levels on
// three lives, the virus on the last.
constexpr int kBossGame = 0;

// Plays the level (1 to 4, or kBossGame) of the folder id, which is under game/arcades/minigames/ of the working
// directory; the engine is started and a rule-based player exists for the id.
TLevelMeasure MeasureLevel(const std::string& id, int level, const TMeasureOptions& options);

// "1" to "4", or "boss".
std::string LevelName(int level);
// The table's column heads and one row of it.
std::string TableHeader();
std::string TableRow(const TLevelMeasure& measure);
