#pragma once
// A minigame level measured the way the countdown feels it: the rule-based player's runs on a few
// seeds, and random input's mistakes a minute.
#include <string>
#include <vector>

struct TMeasureOptions {
    // Ten runs of the rule-based player and six of random input: with five and three, a level's
    // median moved by more than the step from one level to the next when only the seeds changed.
    std::vector<unsigned> seeds{7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    std::vector<unsigned> randomSeeds{1, 2, 3, 4, 5, 6};
    int capSeconds = 120;     // a run that has not ended by then is stopped
    int randomSeconds = 60;   // the play time of one random-input run
};

struct TRunResult {
    bool won = false;
    int frames = 0;
    int mistakes = 0;
    // Play time plus five seconds a mistake: what the level takes off the countdown.
    double CostSeconds() const;
    double PlaySeconds() const;
};

struct TLevelMeasure {
    std::string id;
    int level = 1;  // 1 to 4
    std::vector<TRunResult> careful, random;
    std::string error;  // a data error that stopped the level
};

// Plays the level (1 to 4) of the folder id, which is under game/arcades/minigames/ of the working
// directory; the engine is started and a rule-based player exists for the id.
TLevelMeasure MeasureLevel(const std::string& id, int level, const TMeasureOptions& options);
// The number of levels a visit to the folder can play.
int LevelsOf(const std::string& id);

// The table's column heads and one row of it.
std::string TableHeader();
std::string TableRow(const TLevelMeasure& measure);
