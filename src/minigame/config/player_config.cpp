/*
 * Builds a level's player settings from the PLAYER section of the template. Init reads the keys in
 * turn, draws the start point from a spawn deck, and makes the sprite configuration. It also makes
 * a paused looping channel for the move sound, then derives peg speeds, transition defaults and
 * respawn points. Cleanup stops that channel and drops the sprite configuration, so it comes after
 * Init.
 */
#include "minigame/config/player_config.hpp"

#include "core/profile.hpp"
#include "core/sound_fx.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/config/vid_reader.hpp"

namespace {
// Makes a whole number with TruncateToInt from a value read as float, for the millisecond, count
// and offset fields.
int32_t Int(float value) { return TruncateToInt(value); }
}  // namespace

TChannelPtr MakePausedLoopChannel(const TSoundPtr& sound) {
    // An absent optional loop reads as no sound, and then no channel is allocated.
    if (!sound) return nullptr;
    TChannelPtr channel = SndAllocChannel();
    // The sound is started and paused at once, so the channel holds it ready for an unpause
    // instead of sounding now.
    SndPlay(sound, channel);
    SndPauseChannel(channel);
    // Half the profile's effects volume, e.g. fxVolume 0.8 gives 0.4; with no profile loaded the
    // volume is 0.
    SndSetVolume(channel, (profile ? profile->fxVolume : 0.0f) * 0.5f);
    return channel;
}

void TPlayerConfig::Cleanup() {
    StopChannelSafe(moveChannel);
    if (spriteConfig) spriteConfig->Cleanup();
    spriteConfig = nullptr;
}

void TPlayerConfig::Init(TMinigameTemplate& vid) {
    Bench("playerconfig.init");
    vid.SetContext("PLAYER");
    // Drawing from an empty deck has no answer, so a start point is required.
    if (vid.GetFieldCount(0, "START_POINT") == 0) vid.Error("Not enough vals", 0, "START_POINT", 0, "two numbers, across and down");
    // Every START_POINT pair goes into the deck and one is drawn now; the deck is kept in
    // startDeck, so later draws carry on without repeating a point until all are used.
    startDeck = std::make_shared<TSpawnDeck>();
    AddPositionPairs(vid, 0, "START_POINT", 0, *startDeck);
    TSpawnPointPtr start = startDeck->Draw();
    startX = start->x;
    startY = start->y;
    startSpeed = vid.GetNum(0, "START_SPEED", 0);
    startAngle = vid.GetNum(0, "START_ANGLE", 0);
    diagonalMove = vid.GetBool(0, "DIAGONAL_MOVE", 0);
    acceleration = vid.GetNum(0, "ACCELERATION", 0);
    deceleration = vid.GetNum(0, "DECELERATION", 0);
    speedRange = vid.GetRange(0, "SPEED_RANGE", 0);
    inertia = vid.GetNum(0, "INERTIA", 0);
    controlType = vid.GetConst(0, "CONTROL_TYPE", 0);
    // Jump and flap controls take two more numbers from slots 1 and 2 of CONTROL_TYPE, after the
    // constant; other types leave those fields 0.
    if (controlType == CONTROL_TYPE_UP_JUMP || controlType == CONTROL_TYPE_BUTTON_JUMP) {
        jumpSpeed = vid.GetNum(0, "CONTROL_TYPE", 1);
        jumpInertiaX = vid.GetNum(0, "CONTROL_TYPE", 2);
    } else if (controlType == CONTROL_TYPE_FLAP) {
        flapSpeedX = vid.GetNum(0, "CONTROL_TYPE", 1);
        flapSpeedY = vid.GetNum(0, "CONTROL_TYPE", 2);
    }
    buttonDelayMS = Int(vid.GetNum(0, "BUTTON_DELAY_MS", 0));
    maxBulletsOnScreen = Int(vid.GetNum(0, "MAX_BULLETS_ON_SCREEN", 0));
    shootSound = vid.GetSound(0, "SHOOT_SOUND", 0, 0);
    // Optional keys that are absent read as 0, for which GetSound gives null.
    jumpSound = vid.GetSound(0, "@JUMP_SOUND", 0, 0);
    flapSound = vid.GetSound(0, "@FLAP_SOUND", 0, 0);
    moveSound = vid.GetSoundLoop(0, "@MOVE_LOOP", 0);
    moveChannel = MakePausedLoopChannel(moveSound);
    renderLayer = vid.GetConst(0, "@RENDER_LAYER", 0);
    // The sprite configuration must exist before the peg speeds, which divide its boundary ranges.
    spriteConfig = InitSpriteConfig(vid, 0, 0);

    numPegsX = Int(vid.GetNum(0, "@PEG_MOVEMENT", 0));
    numPegsY = Int(vid.GetNum(0, "@PEG_MOVEMENT", 1));
    // The sound is read only when a third value is written; two numbers alone leave pegMoveSound
    // null.
    if (vid.GetFieldCount(0, "@PEG_MOVEMENT") > 2) pegMoveSound = vid.GetSound(0, "@PEG_MOVEMENT", 2, 0);
    // The product is taken in 64 bits so large counts cannot overflow; peg movement is on when it
    // is positive.
    if (int64_t(numPegsX) * numPegsY > 0) {
        doPegMovement = 1;
        // The boundary is split into numPegs - 1 steps, e.g. a 160-pixel range with 5 pegs gives
        // 40 per step; a single peg leaves the speed 0.
        if (numPegsX > 1) pegSpeedX = spriteConfig->boundaryRangeX->GetSize() / float(numPegsX - 1);
        if (numPegsY > 1) pegSpeedY = spriteConfig->boundaryRangeY->GetSize() / float(numPegsY - 1);
    }
    transitionColor = vid.GetColor(0, "@TRANSITION_COLOR", 0);
    transitionOffsetX = Int(vid.GetNum(0, "@TRANSITION", 0));
    transitionOffsetY = Int(vid.GetNum(0, "@TRANSITION", 1));
    transitionScale = vid.GetNum(0, "@TRANSITION", 2);
    // A missing or zero scale becomes 1, so the transition draws at normal size.
    if (transitionScale == 0) transitionScale = 1.0f;
    thrustImage = vid.GetImage(0, "@THRUST_IMAGE", 0);
    thrustImageAnimSpeedMS = Int(vid.GetNum(0, "@THRUST_IMAGE", 1));
    buttonImage = vid.GetImage(0, "@BUTTON_IMAGE", 0);
    buttonImageDurationMS = Int(vid.GetNum(0, "@BUTTON_IMAGE", 1));
    jumpImage = vid.GetImage(0, "@JUMP_IMAGE", 0);
    // Slot 0 holds the respawn type and the X, Y pairs follow from slot 1, e.g. five values give
    // two points, from slots 1-2 and 3-4.
    if (vid.HasFields(0, "@RESPAWN_POINTS")) {
        respawnType = vid.GetConst(0, "@RESPAWN_POINTS", 0);
        const int count = vid.GetFieldCount(0, "@RESPAWN_POINTS");
        for (int slot = 1; slot < count; slot += 2) {
            auto point = std::make_shared<TPoint1>();
            point->x = vid.GetPosX(0, "@RESPAWN_POINTS", slot);
            point->y = vid.GetPosY(0, "@RESPAWN_POINTS", slot + 1);
            respawnPoints.AddLast(point);
        }
    }
    // Exactly two INERTIA values give a separate vertical inertia; any other count shares the
    // horizontal one.
    inertiaY = vid.GetFieldCount(0, "INERTIA") == 2 ? vid.GetNum(0, "INERTIA", 1) : inertia;
    Bench("playerconfig.init");
}
