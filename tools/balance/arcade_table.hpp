#pragma once
// The balance table's whole-arcade mode: runs of whole games, each in a process of its own, one row a
// run, then the summary of each arcade and time limit.
#include <vector>

#include "arcade_run.hpp"

struct TArcadeTableOptions {
    std::vector<int> arcades;        // 0 to 2, kMysteryMix
    std::vector<int> timeHandicaps;  // the time limits
    std::vector<unsigned> seeds;
    TArcadeRunOptions run;  // the delay, the input and the cap; the rest is set per run
    int jobs = 1;
};

// Prints the rows as the runs end (progress on the standard error) and then the summary.
void RunArcadeTable(const TArcadeTableOptions& options);
