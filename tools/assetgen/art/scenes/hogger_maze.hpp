#pragma once
// Hogger's hedge maze, 18 columns by 14 rows: '#' hedge, 'B' the barn (a wall), anything else a lane
// ('S' the hog's start, 'K' the kennel, 'F' the barn door, 'G' the pen behind the barn, 'A' the acorn
// corners). The game's scenery and its cabinet preview both draw from it.
#include <string>
#include <vector>

const std::vector<std::string>& HoggerMaze();
