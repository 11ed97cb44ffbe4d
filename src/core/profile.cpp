#include "core/profile.hpp"

std::shared_ptr<TProfile> profile = std::make_shared<TProfile>();

int TProfile::SetDefaults() {
    isFullscreen = 0;
    fullscreenConfirmed = 0;
    musicVolume = 0.5f;
    fxVolume = 0.5f;
    initials.clear();
    scoreboardID.clear();
    timeHandicap = 2;
    vsync = -1;
    graphicsDriver = 0;
    isFirstReserve = isFirstMinigame = isFirstMistake = isFirstCounter = 1;
    isFirstBonus = isFirstConnect = isFirstMultiplier = 1;
    return 0;
}

int TProfile::SaveOptions() {
    if (isFullscreen == 1 && fullscreenConfirmed == 0) fullscreenConfirmed = 1;
    // The options file itself is written by the profile's file operations.
    return 0;
}
