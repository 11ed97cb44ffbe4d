/*
 * Implements the spawn deck's draws and the reading of position pairs into it. The first Draw
 * copies the list into a vector, and a TDeck then picks indexes into it.
 */
#include "minigame/config/spawn_deck.hpp"

#include "minigame/config/vid_reader.hpp"

TSpawnPointPtr TSpawnDeck::Draw() {
    if (!deck) {
        if (IsEmpty()) return ValueAtIndex(0);  // the list's own "List index out of range"
        ForEach([this](const TSpawnPointPtr& point) { drawn.push_back(point); });
        // The deck covers indexes 0 to size - 1, e.g. three points give 0..2.
        deck = CreateDeck(0, int(drawn.size()) - 1, 0);
    }
    return drawn[size_t(deck->Draw())];
}

void TSpawnDeck::AddPoint(float x, float y) {
    auto point = std::make_shared<TSpawnPoint>();
    point->x = x;
    point->y = y;
    AddLast(point);
}

void AddPositionPairs(TMinigameTemplate& vid, int instance, const std::string& key, int firstSlot, TSpawnDeck& deck) {
    int count = vid.GetFieldCount(instance, key);
    for (int slot = firstSlot; slot < count; slot += 2)
        deck.AddPoint(vid.GetPosX(instance, key, slot), vid.GetPosY(instance, key, slot + 1));
}
