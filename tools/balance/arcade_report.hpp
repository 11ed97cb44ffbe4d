#pragma once
// The whole-arcade runs as the table prints them: one row a run, and a summary of the runs of each
// arcade, time limit, delay and input.
#include <string>
#include <vector>

#include "arcade_run.hpp"

std::string ArcadeTableHeader();
std::string ArcadeTableRow(const TArcadeRun& run);
// The run a row describes; false for a line that is no row (an error line, say).
bool ReadArcadeTableRow(const std::string& line, TArcadeRun& run);

// One line for each arcade, time limit, delay and input among the runs, in the order first met:
// the first row finished, the boss reached and won in how many runs, the median seconds left after row 3 (a run that did
// not finish it counts 0), the medians of where the countdown went and of how late the rows ran on.
std::vector<std::string> ArcadeSummary(const std::vector<TArcadeRun>& runs);
