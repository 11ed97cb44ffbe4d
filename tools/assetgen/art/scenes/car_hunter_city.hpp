#pragma once
// Car Hunter's city, 18 columns by 14 rows of 10-pixel cells: '#' a building, 'P' the park, 'B' the
// bank (all three walls), 'A' the alley behind the bank, '.' a street, and a digit a street closed
// by roadworks from that level on. The game's scenery and its cabinet preview both draw from it.
#include <string>
#include <vector>

const std::vector<std::string>& CarHunterCity();

// Whether the cell is a wall on the given level (1 to 4): a block, or roadworks already set up.
bool CarHunterWall(char cell, int level);
