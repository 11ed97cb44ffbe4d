#include "minigame/world/level.hpp"

#include <stdexcept>

const TBackgroundPtr& TLevel::Background(int32_t n) const {
    if (n < 0 || size_t(n) >= lBackgrounds.size()) throw std::runtime_error("List index out of range");
    return lBackgrounds[size_t(n)];
}
