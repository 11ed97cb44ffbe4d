#include "minigame/world/level.hpp"

#include <stdexcept>

std::shared_ptr<TBackground> TLevel::Background(int32_t n) const {
    if (n < 0 || size_t(n) >= lBackgrounds.Count()) throw std::runtime_error("List index out of range");
    return lBackgrounds.ValueAtIndex(size_t(n));
}
