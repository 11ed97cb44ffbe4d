#pragma once
// Textures made from pictures to make later draws cheaper (enlarged copies, tinted copies), kept
// within a budget of bytes. When room is needed the least recently drawn give way, but never one
// drawn in this frame or the last: a frame that needs more than the budget goes without the rest
// instead of making them again every frame.
#include <cstddef>
#include <list>
#include <memory>
#include <unordered_map>

struct SDL_Texture;

class TTextureCache {
public:
    // What a texture is kept for: its source and what it was made with (a scale, a tint).
    struct TKey {
        const void* source;
        unsigned long long detail;
        bool operator==(const TKey&) const = default;
    };

    explicit TTextureCache(size_t budget) : budget(budget) {}
    TTextureCache(const TTextureCache&) = delete;
    TTextureCache& operator=(const TTextureCache&) = delete;
    ~TTextureCache();

    // The texture kept under the key, counted as drawn now; null when there is none, when it was
    // made under an older renderer or when the source it was kept with has gone.
    SDL_Texture* Find(const TKey& key);
    // True when a texture of `bytes` fits, making room if it must.
    bool MakeRoom(size_t bytes);
    // Keeps a texture made after MakeRoom, destroyed when it gives way. `alive`, when given, is the
    // source's life: once it has gone the texture is no longer found and goes first.
    void Add(const TKey& key, SDL_Texture* texture, size_t bytes, std::weak_ptr<const void> alive = {});
    // Destroys every texture kept for the source.
    void DropSource(const void* source);
    size_t Bytes() const { return total; }
    size_t Count() const { return entries.size(); }

private:
    struct TEntry {
        TKey key;
        SDL_Texture* texture;
        size_t bytes;
        int generation;
        long drawn;  // the present count when it was last drawn
        std::weak_ptr<const void> alive;
        bool watched;  // kept with a source's life
    };
    struct THash {
        size_t operator()(const TKey& k) const;
    };
    using TEntries = std::list<TEntry>;  // least recently drawn first
    bool Stale(const TEntry& e) const;
    void Drop(TEntries::iterator entry);

    size_t budget, total = 0;
    TEntries entries;
    std::unordered_map<TKey, TEntries::iterator, THash> index;
};

// The copies the drawing keeps, enlarged and tinted pictures, in one budget.
TTextureCache& DrawingCopies();
