#include "data/players/player_kit.hpp"

namespace players {

// Fortran: walk the pegs to the nearest bit or card keeping two steps away from bugs and loops (one,
// then only off their own cells, when no such way is left), and fire a NULL pulse at a bug straight ahead in
// the cursor's lane. A stunned bug's cell is avoided too, since it reboots where it lies.
TKeys PlayFortran(const TLevel& level) {
    TKeys keys;
    int step = -1;
    for (int reach = 2; reach >= 0 && step < 0; --reach) step = MazeStep(level, {1, 2, 5}, reach, {0, 3, 4});
    PressMazeStep(keys, step);
    const TSprite1& cursor = Hero(level);
    const float rad = cursor.angle * 3.14159265f / 180.0f, ux = std::sin(rad), uy = -std::cos(rad);
    for (const auto& a : Actors(level, 1)) {
        const float dx = a->sprite->x - cursor.x, dy = a->sprite->y - cursor.y;
        const float ahead = dx * ux + dy * uy, beside = std::fabs(dx * uy - dy * ux);
        if (ahead > 0 && ahead < 150 && beside < 10) keys.fire = true;
    }
    return keys;
}

}  // namespace players
