#pragma once
// The test minigame "tiny" (tests/fixtures/minigames/tiny/game.vid) laid out under the working
// directory with its pictures and sounds, and a walk that reads its keys the way a minigame's
// configuration does.
#include <memory>
#include <string>
#include <vector>

#include "minigame/config/vid_reader.hpp"

constexpr const char* kTinyDir = "game/arcades/minigames/tiny";

// The pictures the fixture's game.vid names, with their sizes.
struct TTinyPicture {
    const char* name;
    int w, h;
};
inline constexpr TTinyPicture kTinyPictures[] = {
    {"bkg_stars", 360, 140}, {"ship", 16, 16},     {"shot", 4, 8},       {"rock", 32, 16},
    {"treasure", 12, 12},    {"walker-1", 16, 16}, {"walker-2", 16, 16}, {"walker-4", 16, 16},
    {"maze", 180, 140},      {"marquee", 40, 20},  {"screen", 40, 30}};

// game/arcades/minigames/tiny with game.vid (the fixture, or the given file instead), its pictures
// and sounds, and game/arcades/common/ with a sound.
void MakeTinyMinigame(const std::string& vidFixture = "tests/fixtures/minigames/tiny/game.vid");

// What the walk read at one level.
struct TTinyLevel {
    int32_t displayType = 0;
    std::string treasureName;
    TEffectListPtr allDeadEffect;
    float counterGoal = 0;
    TImagePtr maze;
    int backgrounds = 0;
    std::vector<TImageListPtr> backgroundImages;
    std::shared_ptr<TRange> playerSpeed;
    int32_t playerFlip = 0;
    TSoundPtr shootSound;
    TImageListPtr playerImages;
    int actors = 0;
    std::vector<float> totalActors;
    std::vector<std::shared_ptr<TRange>> actorSpeeds;
    std::vector<TImageListPtr> actorImages;
    std::vector<TEffectListPtr> playerCollision;
    std::vector<int32_t> mazeBehavior;
};

// Reads the folder's game.vid at all four levels into the media's caches.
std::vector<TTinyLevel> ReadMinigame(TMinigameMedia& media);
