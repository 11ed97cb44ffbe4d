#include "floor_player.hpp"

#include <cmath>
#include <memory>

#include "arcade/play/cabinet_popup.hpp"
#include "arcade/play/game.hpp"

namespace {

constexpr float kStopWithin = 10;  // pixels from a cabinet's middle: close enough to stand
constexpr int kFireAgainMs = 400;  // a press that did nothing is tried again this long after it landed

// The cabinet to walk to: in the boss area the boss; with the last token the virus's; before that the
// nearest free cabinet (nobody at it, not played yet, no virus). None once the tokens are spent.
std::shared_ptr<TCabinet> Target(const TGame1& game) {
    if (game.isBossArea) return game.boss;
    if (game.numTokens == 0 || !game.currentRow || !game.currentRow->cabinets) return nullptr;
    std::shared_ptr<TCabinet> nearest;
    for (const auto& cabinet : game.currentRow->cabinets->ToVector()) {
        if (cabinet->isCompleted || cabinet->isOccupied || (game.numTokens == 1) != (cabinet->hasVirus == 1)) continue;
        if (!nearest || std::fabs(cabinet->x - game.playerX) < std::fabs(nearest->x - game.playerX)) nearest = cabinet;
    }
    return nearest;
}

}  // namespace

TKeys TFloorPlayer::Keys(const TGame1& game, float pendingWalk, int nowMs) {
    TKeys keys;
    const auto fire = [&] {
        if (nowMs - lastFireMs < delayMs + kFireAgainMs) return;
        keys.fire = true;
        lastFireMs = nowMs;
    };
    // The boxes that wait for fire: the first-time help, and the time bonus counted at the third row's end.
    if (game.isRenderingHelp || game.newRowTransition) {
        fire();
        return keys;
    }
    // The hero is going into a cabinet or coming out of one: nothing to do but wait.
    if (game.isEnteringGame || game.hidePellox || game.emergeTimer->isOn() || game.preEmergeTimer->isOn()) return keys;
    const std::shared_ptr<TCabinet> target = Target(game);
    if (!target) {  // the row is done: off its right end to the next
        keys.right = true;
        return keys;
    }
    const float comingTo = game.playerX + pendingWalk;
    if (std::fabs(comingTo - target->x) > kStopWithin) {
        keys.left = comingTo > target->x;
        keys.right = !keys.left;
        return keys;
    }
    // Standing at the cabinet (or about to): fire once the popup over it says fire plays it.
    if (pendingWalk == 0 && game.selected == target && !CabinetPopupLine(game, *target).text.empty()) fire();
    return keys;
}
