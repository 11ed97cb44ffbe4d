#pragma once
// The hero of a running level: it turns the directions and fire into speed and heading by its
// control type, stops, slides or slows against backgrounds, moves its sprite, shoots, plays its move
// loop, draws itself with its thrust, button or jump picture and comes back at a respawn point.
#include <cstdint>
#include <memory>

#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"
#include "minigame/config/player_config.hpp"

struct TLevel;
struct TSprite1;

// The heading of each combination of directions that count this frame, indexed
// [up][down][right][left]; opposite or more than two directions give 0.
extern float keyAngleTable[2][2][2][2];
// Fills the table; done once at start-up.
void InitKeyAngleTable();

// The button picture shows this long after a shot.
constexpr int kButtonImageMS = 100;

struct TPlayer : TObject {
    std::shared_ptr<TSprite1> sprite;
    TLevel* level = nullptr;                // set by the level before Init, cleared by Cleanup
    std::shared_ptr<TPlayerConfig> config;  // shared with every restart of the level
    int32_t canMoveX = 0;  // 1 when the sprite's X boundary range is wider than a point
    int32_t canMoveY = 0;
    int32_t canMove = 0;   // 0 for a frame in which a halting background blocks both axes
    std::shared_ptr<TTimer1> buttonImageTimer = CreateContextTimer("TMINIGAME", kButtonImageMS, 0, 1);
    int32_t channelIsPaused = 0;  // ResumeLoop resumes only what PauseLoop paused

    // Cuts the link to the level, cleans up the sprite and pauses the move loop.
    void Cleanup();
    // The sprite at the start point with its start speed and heading; the level must be set.
    void Init(const std::shared_ptr<TPlayerConfig>& configuration);
    // From the start point (where the caller put the sprite) to the respawn point on the same side
    // of the last position that is nearest to it.
    void MoveToRespawn();
    void InitSpeed();
    void PauseLoop();
    void ResumeLoop();
    void StopLoop();
    // One frame: the move, then a shot on fire for the control types that shoot.
    void Update();
    // Shows the button picture for its configured time after a jump or a flap.
    void StartButtonTimer();
    // One bullet, unless the game is being lost or the bullets on screen are at their limit.
    void Shoot();
    // Input, speeds, the background test, the sprite's move, boundaries, landing and the move loop.
    void UpdatePosition();
    void Render();

private:
    // What the directions and fire do for every control type but driving, flying and the tunnel.
    int SteerByDirections();
    int SteerByHeading();
    int SteerInTunnel();
    void Jump();
    void LimitSpeeds();
    void TestBackground();
    void Land();
    void PlaySound(const TSoundPtr& sound) const;
};
using TPlayerPtr = std::shared_ptr<TPlayer>;
