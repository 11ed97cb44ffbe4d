#pragma once
// One running background layer of a level: it scrolls, tiles its picture over the play area (or draws
// it once), animates, can flash into view for a moment, and is drawn under or over the sprites.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"
#include "minigame/config/background_config.hpp"
#include "platform/image.hpp"

struct TLevel;

// How long a flashed layer stays in view.
constexpr int kBackgroundFlashMS = 150;

struct TBackground : TObject {
    TLevel* level = nullptr;
    std::shared_ptr<TBackgroundConfig> config;
    float x = 0, y = 0;  // world position of the tiling grid, growing without bound while it scrolls
    TImagePtr image;     // null for a layer without pictures: it then draws nothing and never collides
    std::shared_ptr<TTimer1> hideTimer = CreateContextTimer("TMINIGAME", kBackgroundFlashMS, 0, 1);
    int32_t animationFrames = 0;
    int32_t frame = 0;
    int32_t lastAnimMS = 0;
    // The level's opaque colour (0xRRGGBB) this layer draws under itself in its next draw, or -1.
    int32_t colourUnder = -1;

    void Cleanup();
    void Init(const std::shared_ptr<TBackgroundConfig>& configuration);
    void Update();
    void Animate();
    void Flash();
    void Render(int32_t cameraX, int32_t cameraY);
    // Whether it draws at all, and whether what it draws hides everything under it in the viewport:
    // opaque pixels tiled edge to edge over it, in plain blending at full strength.
    bool Shows() const;
    bool HidesWhatIsUnder() const;
    // Whether its next draw can lay the level's colour under itself: true when it tiles the viewport
    // edge to edge in plain blending; the draw then fills the colour first or, where that gives the
    // same pixels, draws its picture composed over the colour once and kept, without blending.
    bool TakeColourUnder(int r, int g, int b);

private:
    bool TilesEdgeToEdge() const;
    // The picture over the colour, all frames, as blending it there gives each pixel; null where
    // the renderer's blending of it is not known to the pixel.
    TImagePtr ComposedOver(int32_t colour);
    void FillColourUnder(int32_t colour);
    TImagePtr composed, composedFrom;
    int64_t composedKey = -1;
    std::vector<unsigned> composedVersions;
};
using TBackgroundPtr = std::shared_ptr<TBackground>;
