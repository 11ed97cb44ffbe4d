#pragma once
// Class numbers written in a minigame file (effect arguments such as SPAWN(2), class keys such as
// @MOUNT_ACTOR) index the level's list of actor classes. Every such reference goes through this one
// check, so no number outside the list, negative ones included, ever reaches the list.
#include <cstdint>

// n when 0 <= n < count; otherwise fatal: "classNum too high: " + n + " > " + (count - 1).
int32_t CheckClassNumber(int32_t n, int32_t count);
