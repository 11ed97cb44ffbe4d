#pragma once
// One running background layer of a level: where it is, the picture it shows and its frame.
#include <cstdint>
#include <memory>

#include "foundation/object.hpp"
#include "minigame/config/background_config.hpp"
#include "platform/image.hpp"

struct TBackground : TObject {
    std::shared_ptr<TBackgroundConfig> config;
    float x = 0, y = 0;  // scroll position in play-screen pixels
    TImagePtr image;     // null for a layer without pictures
    int32_t frame = 0;
};
using TBackgroundPtr = std::shared_ptr<TBackground>;
