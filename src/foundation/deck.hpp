#pragma once
// Decks that deal random whole numbers without repetition, and the named decks kept for the game.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object.hpp"

struct TDeck : TObject {
    int min1 = 0;
    int max1 = 0;
    int size = 0;
    int index = 0;
    std::vector<int> cards;  // min1 to max1 once each, in dealing order
    int isFrozen = 0;        // a frozen deck deals in rising order

    void Shuffle();
    // The next card; after the last one of a pass the deck is shuffled again.
    int Draw();
    void Freeze() { isFrozen = 1; }
};

// A deck of min to max (bounds in either order), shuffled unless frozen.
std::shared_ptr<TDeck> CreateDeck(int min, int max, int frozen);

extern std::map<std::string, std::shared_ptr<TDeck>> deckMap;

// Draws from the deck kept under the name, made for min to max on first use. Using one name with
// other bounds is a fatal error.
int RandFromDeck(const std::string& name, int min, int max);
// Forgets every named deck.
void ResetDecks();
