#pragma once
// The body of every player, bullet and actor: position, heading and speed in play-screen pixels,
// its picture and animation, rotation, mirroring, scaling, wobble and drift, maze motion, its
// boundaries with their effects, its drawing and its pixel-exact collisions.
#include <cstdint>
#include <memory>

#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"
#include "foundation/range.hpp"
#include "foundation/record.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/sprite_config.hpp"
#include "platform/image.hpp"

struct TLevel;
struct TActor;
struct TBullet;

// The play area and its centre, in play-screen pixels.
constexpr float kPlayWidth = 540.0f, kPlayHeight = 420.0f;
constexpr float screenCenterX = 270.0f, screenCenterY = 210.0f;

struct TSprite1 : TObject, std::enable_shared_from_this<TSprite1> {
    TLevel* level = nullptr;
    TSpriteConfig* config = nullptr;
    TActor* actor = nullptr;         // the owning actor; null for the player's and bullets' sprites
    TActor* mountOnActor = nullptr;  // the carrier this sprite rides on; only tested for presence
    // The carrier's sprite, which a rider follows. Held, because a carrier can leave the world
    // before its riders do.
    std::shared_ptr<TSprite1> carrierSprite;
    int32_t frame = 0;
    int32_t animLastMS = 0;
    float x = 0, y = 0;
    float speed = 0, speedX = 0, speedY = 0, angle = 0;
    float prevX = 0, prevY = 0, prevAngle = 0;
    int32_t mirrorX = 0, mirrorY = 0;
    int32_t rotationDir = 0, rotationLastMS = 0, rotationFrame = 0;
    float rotationAngle = 0;
    int32_t rotationSpeedMS = 0;
    std::shared_ptr<TRange> boundaryRangeX = CreateRange(0, 0), boundaryRangeY = CreateRange(0, 0);
    float scale = 0;
    int32_t animationFrames = 0, isVector = 0;
    float lastDirX = 0, lastDirY = 0;
    float wobbleOffsetX = 0, wobbleOffsetY = 0;
    int32_t wobbleLastMS = 0;
    TImagePtr image;
    float startX = 0, startY = 0;
    int32_t isJumping = 0;
    float flipScaleX = 1.0f, flipScaleY = 1.0f;
    int32_t enteredBoundaryX = 0, enteredBoundaryY = 0;
    std::shared_ptr<TTimer1> scaleTimer = CreateContextTimer("TMINIGAME", 1000, 0, 1);
    int32_t spawnMS = 0, doCollide = 0;
    float prevSpeedX = 0, prevSpeedY = 0;
    int32_t collidedWithMaze = 0, isTreasure = 0, isMoving = 0, skipNextUpdateAngle = 0;
    float jumpInertiaX = 0, groundY = 0;
    int32_t imageNum = 0, isSlow = 0;
    // Set for one move when the owner already took the speeds from the heading and changed them
    // (a hero sliding along a wall), so the move does not take them from the heading again.
    int32_t keepSpeedsOnce = 0;
    float mountX = 0, mountY = 0;
    std::shared_ptr<TRecord> mazeCollisionCache = std::make_shared<TRecord>();

    void Cleanup();
    // Picks the picture, places the sprite (a rider's position is its offset from the carrier) and
    // sets up its boundaries, rotation, scaling and collision delay.
    void Init(float x, float y, float startX, float startY);
    // A sprite starting outside a range meets that boundary only once it has been inside.
    void InitBoundaryState();
    void InitSpeed();
    void ReverseAngle();
    void Halt();

    // One frame: collision delay, move, wobble, animation, scale, rotation, brush, carrier, depth.
    void Update(int32_t controlType);
    void RegisterDepthOrder();
    void UpdatePosition(int32_t controlType, int32_t retry);
    float GetDriftX() const;
    float GetDriftY() const;
    // The level's bullet nearest to this sprite (the first of equally near ones); null without bullets.
    std::shared_ptr<TBullet> NearestBullet() const;
    void UpdateWobble();
    void UpdateFlip();
    void UpdateAnimation();
    void UpdateScale();
    void UpdateRotation();

    // Applies the boundary effects; the axis's list while the sprite is still outside, else null.
    TEffectListPtr CheckBoundaries();
    static void ApplyBoundaryEffects(float& value, const TRange& range, const TEffectList& effects);
    int BoundaryBounceX();
    int BoundaryBounceY();
    void BoundaryBounceCentipedeX(const TEffectList& effects);
    void BoundaryBounceCentipedeY(const TEffectList& effects);
    void ReverseX();
    void ReverseY();

    // The effects that act on the body itself: explosions at its position, relative spawns and
    // painting on the level's canvas.
    void HandleEffects(const TEffectListPtr& effects);
    void DrawOnCanvas();
    void RenderByDepth() { Render(nullptr, 0, 1); }
    void Render(const TImagePtr& drawImage, int32_t drawFrame, int32_t depthPass);

    // Pixel-exact tests in art pixels; (0, 0) stands for the sprite's own position.
    int CollidesWithSprite(const TSprite1& other) const;
    // The area, in art pixels, where the two pictures overlap (0 when they do not collide).
    float OverlapWithSprite(const TSprite1& other) const;
    // True when the point falls on the art pixel the sprite stands on.
    bool OnSameArtPixel(float atX, float atY) const;
    int CollidesWithMaze(float atX, float atY);
    // A hit with a halting layer stops the sprite; the caller hands the layer's effects on, once.
    int CollidesWithBackground(float atX, float atY);
    // The same test without stopping the sprite.
    int TouchesBackground(float atX, float atY) const;
    int CollidesWithCanvas() const;
};
using TSprite1Ptr = std::shared_ptr<TSprite1>;

// Set while the arcade takes its screenshot: flickering sprites then draw in full.
extern int isScreenshot;
