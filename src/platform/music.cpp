#include "platform/music.hpp"

bool TMusicSystem::Init(int count) {
    if (open) return false;
    open = true;
    channels = count;
    return true;
}

void TMusicSystem::Close() {
    open = false;
    channels = 0;
}
