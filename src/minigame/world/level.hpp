#pragma once
// The world of one minigame level: its background layers, the player, the bullets, the actor classes
// with their actors, the explosions and floating scores, the canvas, the camera and the level counter.
// The level owns every object of its world; the objects keep plain pointers back to it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/color.hpp"
#include "foundation/list.hpp"
#include "foundation/range.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/level_config.hpp"
#include "minigame/world/background.hpp"
#include "platform/image.hpp"

struct TSprite1;
struct TMiniGame;
struct TPlayer;
struct tActorClass;
struct TBullet;
struct TExplosion1;
struct TFloatScore;

struct TLevel : TObject, std::enable_shared_from_this<TLevel> {
    TMiniGame* minigame = nullptr;  // set by the runner before Init
    std::shared_ptr<TLevelConfig> config;
    TList<TBackground> lBackgrounds;  // index = background number
    std::shared_ptr<TPlayer> player;
    TList<TBullet> lBullets;
    TList<TExplosion1> lExplosions;
    TList<tActorClass> lActorClasses;  // index = class number
    int32_t counter = 0;
    int32_t counterTriggered = 0;
    float meter = 0;
    float cameraX = 0, cameraY = 0;  // always multiples of 2
    float scale = 3.0f;              // art pixels to play-screen pixels; 1.0 on the vector display
    TList<TFloatScore> lFloatScores;
    int32_t hasTreasure = 0;
    int32_t counterGoal = 0;  // 0: no goal
    std::shared_ptr<TSprite1> transitionSprite;
    int32_t isScene = 0;
    std::vector<std::shared_ptr<TSprite1>> depthOrderSprites;  // each at most once; emptied every update
    TImagePtr canvas;  // 540 x 420, painted by brush sprites
    int32_t canvasDrawn = 0;
    float lastPlayerX = 0, lastPLayerY = 0;
    int32_t freezePlayer = 0;

    // What the sprites read of the runner and the player, kept here so a world runs without a runner.
    std::string minigameID;
    int32_t displayType = 0;                   // DISPLAY_TYPE_NORMAL or DISPLAY_TYPE_VECTOR
    TSprite1* playerSprite = nullptr;          // the origin of player-relative boundaries
    int32_t doBlinkTreasure = 0;               // the runner blinks the treasure carrier
    // The running minigame's own handling of an effect list, for a world without a runner.
    std::function<void(const TEffectListPtr&)> handleRunnerEffects;

    void Cleanup();
    void CleanupBullets();
    // Every class gets a new empty actor list; the actors go without their own cleanup.
    void ClearActors();
    // The looping sounds of the world: every class, then the player.
    void PauseLoops();
    void ResumeLoops();
    void StopLoops();
    // Running flashes end at once: their layers are hidden.
    void ResetHideTimers();
    void ResetCanvas();
    void RenderFloatScores();
    void NewFloatScore(float x, float y, int32_t value);
    void DelayHeartbeats(int32_t ms);
    void Init(const std::shared_ptr<TLevelConfig>& configuration);
    void SpawnInitialActors();
    void SetTransitionSprite();
    void Update();
    void UpdateExplosions();
    // The decorative part of the world while a scene holds the rest still.
    void UpdateParticles();
    void UpdateCamera();
    // 1 when this step completed the level.
    int AddCounter();
    // Marks the living bonus actors to advance the level once they are gone; 1 when there were any.
    int doWaitForBonus();
    void HandleSpawnCollisions();
    // The class numbered n; any other number is fatal ("List index out of range" below 0, else
    // "classNum too high: ...").
    std::shared_ptr<tActorClass> GetActorClass(int32_t n) const;
    std::shared_ptr<TExplosion1> NewExplosion(int32_t code, float x, float y, const std::shared_ptr<TColor>& colour,
                                              int32_t silent);
    void AnimateBackgrounds();
    void DrawBackgroundColor();
    // The scenes' backdrop.
    void RenderBackgrounds();
    void RenderMaze();
    void RenderCanvas();
    // The depth pass's order: 1 when a's image bottom is lower on the screen than b's.
    static int ByPosY(const TSprite1& a, const TSprite1& b);
    void Render();

    // Hands the list to the running minigame (or, without one, to handleRunnerEffects).
    void RunnerHandleEffects(const TEffectListPtr& effects);
    // The layer numbered n; a number outside the layers is the run-time error "List index out of range".
    std::shared_ptr<TBackground> Background(int32_t n) const;

private:
    void UpdateCameraAxis(float& camera, float playerPos, int32_t offset, const TRange& range, float screen);
    void CheckAllEnemiesDead();
    void RenderDepthPass();
    void RenderBulletsOnLayer(int32_t layer);
    void RenderClassesOnLayer(int32_t layer);
    void RenderPlayerOnLayer(int32_t layer);
};
