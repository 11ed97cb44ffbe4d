// The level's class look-up and loop-sound pauses, which the actors call. They move to the rest of
// the level's operations when those land.
#include <string>

#include "foundation/crash_screen.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"

std::shared_ptr<tActorClass> TLevel::GetActorClass(int32_t n) const {
    const int64_t last = int64_t(lActorClasses.Count()) - 1;
    if (n < 0 || n > last) ShowCrashScreen("classNum too high: " + std::to_string(n) + " > " + std::to_string(last));
    auto ac = lActorClasses.ValueAtIndex(size_t(n));
    if (!ac) ShowCrashScreen("No actorClass for ac=" + std::to_string(n));
    return ac;
}

void TLevel::PauseLoops() {
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) { ac->PauseLoop(); });
    if (const auto p = player) p->PauseLoop();
}

void TLevel::ResumeLoops() {
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) { ac->ResumeLoop(); });
    if (const auto p = player) p->ResumeLoop();
}
