#include "data/players/player_kit.hpp"

namespace players {

// Hogger: a breadth-first walk on the maze's pegs to the nearest truffle, keeping clear of the
// cells where dogs and the farmer are.
TKeys PlayHogger(const TLevel& level) {
    TKeys keys;
    PressMazeStep(keys, MazeStep(level, {1, 2}, 1, {0, 3, 4}));
    return keys;
}

}  // namespace players
