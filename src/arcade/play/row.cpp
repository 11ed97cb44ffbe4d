/*
 * Keeps a row's video virus and its non-player character moving between cabinets by flipping the
 * hasVirus and isOccupied flags on the cabinets, the only state these steps share. Cabinets()
 * hands out a separate vector, so loops may remove or flag cabinets while they run. ShuffleViruses
 * collects free cabinets with FreeForVirus, may trim them with DropAheadOfHero, shuffles them and
 * moves the flag. MovePlayer does the same for the character with FreeForCharacter. After a won
 * game, HandleReserves runs MovePlayer before the virus picks its cabinet.
 */
#include "arcade/play/row.hpp"

#include <algorithm>

#include "arcade/play/game.hpp"
#include "foundation/deck.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/list_util.hpp"
#include "foundation/trace.hpp"

namespace {

bool FreeForVirus(const TCabinet& c) { return !c.isCompleted && !c.hasVirus && !c.isOccupied; }
// A character may sit down next to the virus, but not on a reserved cabinet.
bool FreeForCharacter(const TCabinet& c) { return !c.isCompleted && !c.isOccupied && !c.isReserved; }

using TCabinets = std::vector<std::shared_ptr<TCabinet>>;

// The input vector's order is left untouched, and the result is a new random order.
TCabinets Shuffled(const TCabinets& cabinets) {
    TList<TCabinet> list;
    for (const auto& c : cabinets) list.AddLast(c);
    return ShuffleList(list)->ToVector();
}

// Fleeing from the hero walking in `direction`: candidates beyond the virus in that direction are
// dropped, except the first one counted from the side he comes from.
TCabinets DropAheadOfHero(TCabinets candidates, const TCabinet* current, float direction) {
    // Reversing first makes the always-kept first candidate the one on the side the hero comes
    // from. The order returned does not matter beyond that, because ShouldViruses shuffles it
    // afterwards.
    if (direction == -1) std::reverse(candidates.begin(), candidates.end());
    // With no infected cabinet, or a hero standing still, nothing is dropped.
    if (!current || direction == 0) return candidates;
    TCabinets kept;
    for (const auto& c : candidates) {
        // Example with direction 1, the virus at x 400 and candidates at 100, 250 and 550: 100 is
        // kept as the first, 250 is kept because it is not beyond 400, and 550 is dropped.
        if (!kept.empty() && c->x * direction > current->x * direction) continue;
        kept.push_back(c);
    }
    return kept;
}

}  // namespace

std::vector<std::shared_ptr<TCabinet>> TRow::Cabinets() const {
    return cabinets ? cabinets->ToVector() : TCabinets{};
}

int TRow::Cleanup() {
    Trace("row.cleanup");
    for (const auto& c : Cabinets()) c->Cleanup();
    // Rows without a list still have their timers removed.
    if (cabinets) cabinets->Clear();
    RemoveTimersByContext("TCABINET");
    return 0;
}

int TRow::LoadCabinets(TGame1* game) {
    Trace("LoadCabinets");
    for (const auto& c : Cabinets()) {
        c->LoadImages(game);
        if (game) game->RenderShufflingGames(1);
    }
    return 0;
}

std::shared_ptr<TCabinet> TRow::GetDiscardedCabinet() {
    for (const auto& c : Cabinets()) {
        if (c->isCompleted) continue;
        // cabinets cannot be null here, because Cabinets() returns cabinets only when the list
        // exists.
        cabinets->Remove(c);
        return c;
    }
    return nullptr;
}

int TRow::ClearViruses() {
    for (const auto& c : Cabinets()) c->hasVirus = 0;
    return 0;
}

std::shared_ptr<TCabinet> TRow::ShuffleViruses(int afterGame, float direction) {
    Trace("row.ShuffleViruses");
    // Rows without a virus return before any character moves.
    if (numViruses == 0) return nullptr;
    // The character moves first, so the candidates below reflect where it sits afterwards.
    if (afterGame == 1) HandleReserves();
    TCabinets candidates;
    std::shared_ptr<TCabinet> current;
    for (const auto& c : Cabinets()) {
        if (FreeForVirus(*c)) candidates.push_back(c);
        // Only the leftmost infected cabinet is remembered, and only that one loses its flag
        // further down.
        if (c->hasVirus && !current) current = c;
    }
    // With a single candidate there is nothing to choose between, so trimming is skipped.
    if (afterGame == 0 && candidates.size() > 1) candidates = DropAheadOfHero(candidates, current.get(), direction);
    candidates = Shuffled(candidates);
    // When no cabinet is free, the virus stays where it is and its timer restarts.
    if (candidates.empty()) {
        for (const auto& c : Cabinets())
            if (c->hasVirus) c->virusTimer->Start(0);
        return nullptr;
    }
    // A reserved cabinet drawn first is passed over for the second one: [reserved A, B] gives B,
    // while [reserved A] alone still gives A.
    auto target = candidates.front()->isReserved && candidates.size() > 1 ? candidates[1] : candidates.front();
    target->hasVirus = 1;
    target->virusTimer->Start(0);
    // target was free, so it was not infected, and it differs from current.
    if (current) current->hasVirus = 0;
    return target;
}

int TRow::HandleReserves() {
    Trace("row.HandleReserves");
    for (const auto& c : Cabinets()) {
        if (!c->isOccupied) continue;
        if (c->isReserved || RandFromDeck("NPC_MOVE", 0, 2) == 0) {
            MovePlayer(c);
            // At most one character moves per call.
            break;
        }
    }
    return 0;
}

int TRow::InitPlayers(int count) {
    Trace("row.InitPlayers");
    const auto row = Cabinets();
    // The first row seats its character on index 0 and every other row on index 1. This happens
    // only when count is positive and the row is long enough.
    const size_t seat = rowIndex == 0 ? 0 : 1;
    if (count > 0 && seat < row.size()) row[seat]->isOccupied = 1;
    return 0;
}

int TRow::MovePlayer(const std::shared_ptr<TCabinet>& left) {
    Trace("row.MovePlayer");
    TCabinets free;
    for (const auto& c : Cabinets())
        if (FreeForCharacter(*c)) free.push_back(c);
    free = Shuffled(free);
    // When there is no free cabinet, the character stays.
    if (free.empty()) return 0;
    const auto& target = free.front();
    target->isOccupied = 1;
    left->isOccupied = 0;
    // Landing on the virus swaps the two: the virus moves to the cabinet just left.
    if (target->hasVirus) {
        target->hasVirus = 0;
        left->hasVirus = 1;
    }
    return 0;
}
