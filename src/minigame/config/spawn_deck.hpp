#pragma once
// Places where sprites appear, handed out in random order without repetition.
#include <memory>
#include <string>
#include <vector>

#include "foundation/deck.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"

struct TMinigameTemplate;

struct TSpawnPoint : TObject {
    float x = 0, y = 0;  // play-screen pixels
};
using TSpawnPointPtr = std::shared_ptr<TSpawnPoint>;

class TSpawnDeck : public TList<TSpawnPoint> {
public:
    // A random point of those held at the first draw, none repeated until all have been drawn.
    // Points appended after the first draw are never drawn. An empty deck is "List index out of range".
    // A draw takes constant time, so spawning a whole deck of a big grid stays linear.
    TSpawnPointPtr Draw();
    void AddPoint(float x, float y);

    std::shared_ptr<TDeck> deck;  // made on the first draw

private:
    std::vector<TSpawnPointPtr> drawn;  // the points held at the first draw, by index
};
using TSpawnDeckPtr = std::shared_ptr<TSpawnDeck>;

// A point per X, Y position pair of the key from firstSlot to its last value; "Not enough vals" at the
// missing slot of an odd count.
void AddPositionPairs(TMinigameTemplate& vid, int instance, const std::string& key, int firstSlot, TSpawnDeck& deck);
