#pragma once
// Fortran's maze of memory planes, 18 columns by 14 rows: '#' a plane (a wall), anything else a lane
// ('N' the bugs' nest in the middle, 'S' the cursor's start, 'P' the pocket in the bottom-right
// corner where the golden card turns up). The game's scenery and its cabinet preview both draw from it.
#include <string>
#include <vector>

const std::vector<std::string>& FortranMaze();
