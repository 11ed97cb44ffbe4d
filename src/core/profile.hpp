#pragma once
// The player profile: options, first-time help flags, per-arcade scores, treasures and defeated
// viruses. One global `profile`, created at start-up.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object.hpp"

struct TProfile : TObject {
    int isFullscreen = 0;
    int fullscreenConfirmed = 0;
    float musicVolume = 0.5f;
    float fxVolume = 0.5f;
    std::string initials;
    std::string scoreboardID;
    int timeHandicap = 2;
    std::vector<std::string> treasures;
    int isFirstReserve = 1;
    int isFirstMinigame = 1;
    int isFirstMistake = 1;
    int isFirstCounter = 1;
    int isFirstBonus = 1;
    int isFirstConnect = 1;
    int isFirstMultiplier = 1;
    int vsync = -1;
    int graphicsDriver = 0;
    std::map<std::string, std::string> arcadeHiScore;
    std::map<std::string, std::string> arcadeWins;
    std::map<std::string, std::string> arcadeAttempts;
    int totalHiscore = 0;
    int totalWins = 0;
    int totalAttempts = 0;
    std::vector<std::string> virusesDefeated;
    int forceArcadeUnlock = 0;
    int hasAllTreasures = 0;
    int isStandardAspectRatio = 0;

    // The option fields and the seven first-time flags to their defaults.
    int SetDefaults();
    // Writes options.dat.
    int SaveOptions();
};

extern std::shared_ptr<TProfile> profile;
