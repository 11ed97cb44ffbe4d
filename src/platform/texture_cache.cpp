/*
 * Keeps SDL textures in a list ordered from least to most recently drawn, with a hash map from key
 * to list iterator for lookup. Find moves a hit to the back of the list, and MakeRoom evicts from
 * the front. Entries go stale when the renderer generation changes or when a watched source
 * expires; this is checked lazily in Find and MakeRoom. Callers use Find first and, on a miss,
 * call MakeRoom, create the texture, then Add it. total always equals the sum of the entries'
 * bytes.
 */
#include "platform/texture_cache.hpp"

#include <SDL.h>

#include <functional>
#include <iterator>

#include "platform/display.hpp"

TTextureCache::~TTextureCache() {
    while (!entries.empty()) Drop(entries.begin());
}

size_t TTextureCache::THash::operator()(const TKey& k) const {
    // Multiplying detail by the 64-bit golden-ratio constant spreads different details of the same
    // source across buckets, so they do not collide on the pointer hash alone.
    return std::hash<const void*>()(k.source) ^ (std::hash<unsigned long long>()(k.detail) * 0x9E3779B97F4A7C15ull);
}

bool TTextureCache::Stale(const TEntry& e) const {
    // The watched flag is needed because a default weak_ptr is expired from the start; without it,
    // every entry added without a source life would count as stale.
    return e.generation != GfxRendererGeneration() || (e.watched && e.alive.expired());
}

void TTextureCache::Drop(TEntries::iterator entry) {
    // A texture of an older renderer went with it.
    if (entry->generation == GfxRendererGeneration() && GfxSdlRenderer()) SDL_DestroyTexture(entry->texture);
    // The index entry must be erased before the list entry, because the key it erases by lives
    // inside the list entry.
    total -= entry->bytes;
    index.erase(entry->key);
    entries.erase(entry);
}

SDL_Texture* TTextureCache::Find(const TKey& key) {
    const auto found = index.find(key);
    if (found == index.end()) return nullptr;
    const TEntries::iterator entry = found->second;
    if (Stale(*entry)) {
        Drop(entry);
        return nullptr;
    }
    entry->drawn = GfxPresentCount();
    // splice moves the node without invalidating iterators, so the index still points at it.
    entries.splice(entries.end(), entries, entry);
    return entry->texture;
}

bool TTextureCache::MakeRoom(size_t bytes) {
    if (total + bytes <= budget) return true;
    for (auto it = entries.begin(); it != entries.end();) {
        // The iterator is advanced before Drop, which invalidates the erased entry.
        const auto entry = it++;
        if (Stale(*entry)) Drop(entry);
    }
    const long now = GfxPresentCount();
    while (total + bytes > budget && !entries.empty() && entries.front().drawn < now - 1) Drop(entries.begin());
    // False tells the caller to skip making the texture in this frame.
    return total + bytes <= budget;
}

void TTextureCache::Add(const TKey& key, SDL_Texture* texture, size_t bytes, std::weak_ptr<const void> alive) {
    // A duplicate key replaces the old entry and destroys its texture.
    if (const auto old = index.find(key); old != index.end()) Drop(old->second);
    const bool watched = !alive.expired();
    entries.push_back(
        TEntry{key, texture, bytes, GfxRendererGeneration(), GfxPresentCount(), std::move(alive), watched});
    // std::prev(end) is the entry just pushed.
    index.emplace(key, std::prev(entries.end()));
    total += bytes;
}

void TTextureCache::DropSource(const void* source) {
    for (auto it = entries.begin(); it != entries.end();) {
        const auto entry = it++;
        if (entry->key.source == source) Drop(entry);
    }
}

TTextureCache& DrawingCopies() {
    // A 540x420 layer enlarged takes 0.9 MB; the busiest levels and the floor keep about 12 MB.
    // Never destroyed, as images kept by other statics may go after it.
    static auto* copies = new TTextureCache(size_t(20) << 20);
    return *copies;
}
