#include "minigame/world/quit_check.hpp"

#include <cstdint>

#include "foundation/frame.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"

namespace {
constexpr int64_t kLookEveryMs = 100;
int64_t lastLookMs = 0;
}  // namespace

void EndIfQuitRequested() {
    // Real time: the virtual clock of a test stands still inside a loop.
    const int64_t now = SysWallClockMs();
    if (now - lastLookMs < kLookEveryMs) return;
    lastLookMs = now;
    if (AppCloseRequested()) EndProgramByHook();
}
