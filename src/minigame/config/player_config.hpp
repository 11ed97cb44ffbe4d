#pragma once
// The player of one level: where and how it starts, how it is controlled, its sounds and pictures,
// peg movement, the level transition and where it reappears after a lost life.
#include <cstdint>
#include <memory>

#include "foundation/color.hpp"
#include "foundation/geometry.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"
#include "foundation/range.hpp"
#include "minigame/config/spawn_deck.hpp"
#include "minigame/config/sprite_config.hpp"
#include "platform/sound.hpp"

struct TPlayerConfig : TObject {
    TSpriteConfigPtr spriteConfig;
    TSpawnDeckPtr startDeck;
    float startX = 0, startY = 0;  // the start point drawn when the configuration was built
    float startSpeed = 0, startAngle = 0;
    int32_t controlType = 0;
    float jumpSpeed = 0, jumpInertiaX = 0;
    float flapSpeedX = 0, flapSpeedY = 0;
    float acceleration = 0, deceleration = 0;
    std::shared_ptr<TRange> speedRange;
    float inertia = 0, inertiaY = 0;
    int32_t diagonalMove = 0, buttonDelayMS = 0, maxBulletsOnScreen = 0;
    TSoundPtr shootSound, jumpSound, flapSound, moveSound;
    TChannelPtr moveChannel;  // shared by every life and restart of the level
    int32_t renderLayer = 0;
    int32_t doPegMovement = 0, numPegsX = 0, numPegsY = 0;
    float pegSpeedX = 0, pegSpeedY = 0;
    TSoundPtr pegMoveSound;
    std::shared_ptr<TColor> transitionColor;
    int32_t transitionOffsetX = 0, transitionOffsetY = 0;
    float transitionScale = 0;
    TImagePtr thrustImage;
    int32_t thrustImageAnimSpeedMS = 0;
    TImagePtr buttonImage;
    int32_t buttonImageDurationMS = 0;
    TImagePtr jumpImage;
    TList<TPoint1> respawnPoints;
    int32_t respawnType = 0;

    void Cleanup();
    // The PLAYER section at the template's current level.
    void Init(TMinigameTemplate& vid);
};

// A new paused channel looping the sound at half the effects volume; none without a sound.
TChannelPtr MakePausedLoopChannel(const TSoundPtr& sound);
