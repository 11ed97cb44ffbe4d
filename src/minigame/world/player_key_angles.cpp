// The headings of the held directions, filled once at start-up.
#include "minigame/world/player.hpp"

float keyAngleTable[2][2][2][2];

void InitKeyAngleTable() {
    // Every cell is zeroed first, so opposite directions, three or four keys, or no key all give
    // heading 0, the same as straight up.
    for (auto& up : keyAngleTable)
        for (auto& down : up)
            for (auto& right : down)
                for (float& cell : right) cell = 0;
    // [up][down][right][left]
    keyAngleTable[1][0][0][0] = 0;
    // Degrees go clockwise from up. Each diagonal lies between its two directions, so up with left
    // gives 315.
    keyAngleTable[0][0][1][0] = 90;
    keyAngleTable[0][1][0][0] = 180;
    keyAngleTable[0][0][0][1] = 270;
    keyAngleTable[1][0][1][0] = 45;
    keyAngleTable[0][1][1][0] = 135;
    keyAngleTable[0][1][0][1] = 225;
    keyAngleTable[1][0][0][1] = 315;
}
