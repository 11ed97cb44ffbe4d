/*
 * Keeps named decks in deckMap, each made by RandFromDeck on the first draw of its name.
 * CreateDeck fills a deck with min to max in rising order and then shuffles it, and Draw shuffles
 * it again after the last card of each pass.
 */
#include "foundation/deck.hpp"

#include <algorithm>
#include <stdexcept>

#include "platform/random.hpp"

std::map<std::string, std::shared_ptr<TDeck>> deckMap;

void TDeck::Shuffle() {
    if (isFrozen) return;
    // Each position swaps with a random position anywhere in the deck.
    for (int i = 0; i < size; ++i) std::swap(cards[size_t(i)], cards[size_t(RandInt(0, size - 1))]);
}

int TDeck::Draw() {
    int card = cards[size_t(index)];
    // For example, with size 3 the third draw takes index 2, sets index back to 0 and reshuffles
    // before that card is returned.
    if (++index >= size) {
        index = 0;
        Shuffle();
    }
    return card;
}

std::shared_ptr<TDeck> CreateDeck(int min, int max, int frozen) {
    // Ordered bounds keep the deck from being empty whatever a caller computed.
    if (max < min) std::swap(min, max);
    auto deck = std::make_shared<TDeck>();
    deck->min1 = min;
    deck->max1 = max;
    deck->size = max - min + 1;
    deck->isFrozen = frozen;
    deck->cards.resize(size_t(deck->size));
    for (int i = 0; i < deck->size; ++i) deck->cards[size_t(i)] = min + i;
    deck->Shuffle();
    return deck;
}

int RandFromDeck(const std::string& name, int min, int max) {
    if (max < min) std::swap(min, max);
    auto& deck = deckMap[name];
    if (!deck) {
        deck = CreateDeck(min, max, 0);
    } else if (deck->min1 != min || deck->max1 != max) {
        throw std::runtime_error("Deck range mismatch: " + name);
    }
    return deck->Draw();
}

void ResetDecks() { deckMap = {}; }
