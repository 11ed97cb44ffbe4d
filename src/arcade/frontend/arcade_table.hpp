#pragma once
// The arcades compiled into the program: 14 minigame folder names each, the last one its boss.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object.hpp"
#include "platform/image.hpp"

constexpr int kArcadeCount = 3;
constexpr int kArcadeGames = 14;

using TArcadeTable = std::vector<std::string>;  // kArcadeGames names per arcade, in order

// The game's own table of the three arcades.
const TArcadeTable& GameArcadeTable();

struct TArcade : TObject {
    std::string id;       // "ARCADE1" to "ARCADE3"
    std::string shortID;  // "01" to "03"
    int bossNum = 0;
    std::vector<std::string> minigames;  // repeats kept; the last is the boss

    // The marquee of the i-th minigame (0-based), or null.
    TImagePtr MarqueeImage(int i) const;
};

// The marquee image of a minigame id, or null.
TImagePtr MarqueeImageByName(const std::string& id);
