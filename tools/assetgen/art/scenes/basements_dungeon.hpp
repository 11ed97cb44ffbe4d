#pragma once
// The four dungeon floors under the old house, 18 columns by 14 rows of 10x10 art cells each:
// '#' stone wall, 'A' a skeleton archer's alcove in the wall, 'f' a stretch of wall that is only
// paint (the hero walks through it), anything else floor ('L' a lair, 'P' a spot where the potion
// may stand, 'E' the dragon egg). The hero comes down the stairs at the bottom middle. The scenery,
// its spawn maps and the cabinet preview all draw from these.
#include <string>
#include <vector>

const std::vector<std::string>& BasementFloor(int level);  // level 1..4
