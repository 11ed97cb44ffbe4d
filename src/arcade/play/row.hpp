#pragma once
// One row of cabinets on the arcade floor, left to right, with the two bits of life it carries: the
// video virus, which sits in one cabinet and hops to another after every won minigame or when the
// hero walks up to it with tokens to spare, and a non-player character who plays one cabinet and now
// and then moves to another, swapping places with the virus when it lands on it.
#include <map>
#include <memory>
#include <string>

#include "arcade/play/cabinet.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"

struct TGame1;

struct TRow : TObject {
    std::shared_ptr<TList<TCabinet>> cabinets;  // in x order; none for the empty rows of the 1-dollar dash
    int isUnlocked = 0;
    int rightX = 0;
    int isCompleted = 0;  // the virus escaped, or the third row's last token was spent
    int virusCabinetIndex = 0;
    int rowIndex = 0;
    int numCabinetsCompleted = 0;
    int numViruses = 0;  // 1 in every row of an arcade or mystery game
    int virusLevels = 0;
    int discardPosX = 0;  // where the third row stands a cabinet given back from the first two
    std::map<std::string, std::shared_ptr<TObject>> minigames;

    virtual ~TRow() = default;
    // Cleans up every cabinet, empties the list and drops every cabinet timer (of all rows).
    virtual int Cleanup();
    // Loads each cabinet's images; with a game, its loading display advances after each one.
    virtual int LoadCabinets(TGame1* game);
    // Takes the first cabinet that is not completed out of the row; null when all are.
    virtual std::shared_ptr<TCabinet> GetDiscardedCabinet();
    virtual int ClearViruses();
    // Moves the virus: after a won game (afterGame 1) a character may move first; fleeing from the hero
    // (afterGame 0) it does not hop past him in his walking direction. The new cabinet, or null when
    // the virus stays.
    virtual std::shared_ptr<TCabinet> ShuffleViruses(int afterGame, float direction);
    // The first character whose cabinet is reserved, or who draws a one-in-three, moves.
    virtual int HandleReserves();
    // Places the row's character: the first row on its first cabinet, the second on its second.
    virtual int InitPlayers(int count);
    // The character leaves the cabinet for a free one, pushing the virus onto the one it left.
    virtual int MovePlayer(const std::shared_ptr<TCabinet>& left);

private:
    // The cabinets, or none when the row has no list.
    std::vector<std::shared_ptr<TCabinet>> Cabinets() const;
};
