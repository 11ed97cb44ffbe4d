#pragma once
// One whole game of an arcade as the game deals and plays it, from the first floor frame through the
// three rows to the boss game, played headless on the virtual clock by the rule-based players (the
// floor's and each minigame's) or by random input, every key reaching the game late by the delay.
// What it measures: the seconds left at the end of each row, the boss, and where the countdown went.
#include <string>
#include <vector>

constexpr int kMysteryMix = 3;       // the arcade number of the mystery mix; 0 to 2 are the arcades
constexpr int kNormalTimeLimit = 2;  // the time limit NORMAL

struct TArcadeRunOptions {
    int arcade = 0;        // 0 to 2, or kMysteryMix
    int timeHandicap = kNormalTimeLimit;  // the time limit: 0 EASY to 4 HOT-SHOT
    unsigned seed = 7;
    int delayMs = 250;
    bool randomInput = false;
    int capSeconds = 1800;  // game time after which a run that has not ended is stopped
};

// Where the countdown's seconds went. Together they are the seconds the countdown lost.
struct TTimeSplit {
    int play = 0;      // minigame levels being played
    int mistakes = 0;  // the penalties of mistakes
    int scenes = 0;    // inserts, warps, get-ready, level and row changes, the virus's escape...
    int floor = 0;     // walking and standing on the floor
    int Sum() const { return play + mistakes + scenes + floor; }
};

struct TArcadeRun {
    TArcadeRunOptions options;
    int startSeconds = 0;
    std::vector<int> rowSecondsLeft;  // at the end of each row finished, in order
    int secondsLeft = 0;              // when the countdown stopped (the boss area) or the run ended
    // Game time the rows took on after the countdown ran out ("LAST LIFE": the next mistake ends the
    // game), till the boss area or the end: how far the rows are over the clock.
    int lateSeconds = 0;
    bool bossReached = false, bossWon = false;
    int mistakes = 0;  // outside the boss game (they cost time there)
    TTimeSplit split;
    std::string end;      // "won", "lost" or "capped"
    std::string endedAt;  // the minigame and level being played at the end ("hogger:2"), or "floor"
};

// Plays the run in this process, on the started engine, in the working directory's game tree (a
// scratch copy: the monitors cache their bezels in the minigame folders).
TArcadeRun PlayArcade(const TArcadeRunOptions& options);

// The arcade's name in the table (1, 2, 3 or mystery) and the time limit's (EASY, NORMAL...); false
// for a name that is none.
std::string ArcadeName(int arcade);
bool ArcadeNamed(const std::string& name, int& arcade);
std::string TimeLimitName(int timeHandicap);
bool TimeLimitNamed(const std::string& name, int& timeHandicap);
