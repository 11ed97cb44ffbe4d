#pragma once
// What the world benchmarks share: solid pictures and an empty level to put sprites in.
#include <memory>

#include "minigame/config/const_map.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/world/level.hpp"
#include "platform/image.hpp"
#include "platform/random.hpp"

// An opaque white picture with its handle at the centre.
inline TImagePtr SolidImage(int w, int h) {
    TPixmap p;
    p.width = w;
    p.height = h;
    p.argb.assign(size_t(w * h), 0xFFFFFFFFu);
    auto image = ImgFromPixmaps({p});
    ImgCenterHandle(image);
    return image;
}

// The named constants, a seeded random stream and a level of no configuration but its own.
inline void StartBenchLevel(TLevel& level, unsigned seed) {
    RegisterNamedConstants();
    SeedRandom(seed);
    level.minigameID = "bench";
    level.config = std::make_shared<TLevelConfig>();
}
