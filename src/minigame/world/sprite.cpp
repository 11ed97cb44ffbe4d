/*
 * Creates, places, updates and draws a sprite. NewSprite links a sprite to its config, level and
 * carrier and then runs Init. Init picks the picture, may snap the sprite to the maze, builds the
 * boundary ranges around the screen, the spawn point or the player, and starts the clocks. Update
 * runs once a frame: it lifts the collision delay, runs the move and the looks, follows a carrier
 * and registers for depth-ordered drawing. Render draws the sprite at its position relative to the
 * camera, and HandleEffects and DrawOnCanvas act on the level around the sprite.
 */
#include "minigame/world/sprite.hpp"

#include <cmath>
#include <stdexcept>

#include "foundation/deck.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/bullet.hpp"
#include "minigame/world/explosion.hpp"
#include "minigame/world/level.hpp"
#include "platform/draw.hpp"
#include "foundation/geometry.hpp"
#include "platform/display.hpp"
#include "platform/screen_grab.hpp"
#include "platform/text.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image.hpp"
#include "platform/random.hpp"

int isScreenshot = 0;

// Level, config and carrier are set before Init, because Init reads the level and config and
// stores a rider's offset. The sprite keeps a plain pointer to this config.
std::shared_ptr<TSprite1> TSpriteConfig::NewSprite(TLevel* inLevel, float atX, float atY, TActor* carrier) {
    auto sprite = std::make_shared<TSprite1>();
    sprite->level = inLevel;
    sprite->config = this;
    sprite->mountOnActor = carrier;
    if (carrier) sprite->carrierSprite = carrier->sprite;
    sprite->Init(atX, atY, 0, 0);
    return sprite;
}

// Only clears links. The image and carrier sprite are shared pointers, so resetting them releases
// this sprite's hold on them; position and speeds are left as they are.
void TSprite1::Cleanup() {
    actor = nullptr;
    level = nullptr;
    config = nullptr;
    image = nullptr;
    mountOnActor = nullptr;
    carrierSprite = nullptr;
}

namespace {
// Where a boundary range of the given type starts: the screen, the spawn point or the player.
float BoundaryOrigin(int32_t type, float& pos, float spawnPos, const TSprite1* player, bool onX) {
    // A spawn range is centred on the spawn position and leaves pos alone. A player range also
    // shifts pos by the player's coordinate, so the spawn coordinate acts as an offset: a player
    // at x 100 and atX 20 puts the sprite at 120 and the range around 100. Without a player
    // sprite, the range falls back to screen coordinates.
    if (type == BOUNDARY_RANGE_SPAWN) return spawnPos;
    if (type == BOUNDARY_RANGE_PLAYER && player) {
        float origin = onX ? player->x : player->y;
        pos += origin;
        return origin;
    }
    return 0;
}
}  // namespace

void TSprite1::Init(float atX, float atY, float, float) {
    const TSpriteConfig& c = *config;
    Trace("setting image");
    imageNum = 0;
    const size_t n = c.images ? c.images->size() : 0;
    if (n == 0) throw std::runtime_error("Sprite " + c.id + " has no images");
    if (n > 1) {
        // The key joins the minigame id and this config's id, so each sprite type in each minigame
        // draws from its own deck.
        const std::string key = level->minigameID + "-" + c.id;
        imageNum = RandFromDeck(key, 0, int(n) - 1);
        if (imageNum < 0 || size_t(imageNum) > n - 1) throw std::runtime_error("Bad randimage for " + key);
    }
    image = (*c.images)[size_t(imageNum)];

    startX = startY = 0;
    x = atX;
    y = atY;
    if (mountOnActor) {
        mountX = atX;
        mountY = atY;
    }
    const auto& levelConfig = level->config;
    // The maze snap comes before the boundaries, so spawn-relative ranges are built around the
    // snapped position.
    if (levelConfig && levelConfig->mazeExists && levelConfig->maze && (c.doMazeMovement == 1 || c.spawnToMaze == 1))
        levelConfig->maze->MoveToNearestPeg(*this);

    Trace("setting boundary");
    // spawnPos is passed by value before pos can change. With a spawn type, x 50 and a config
    // range of -10 to 10, the range becomes 40 to 60.
    const float originX = BoundaryOrigin(c.boundaryXType, x, x, level->playerSprite, true);
    boundaryRangeX = CreateRange(originX + c.boundaryRangeX->GetMin(), originX + c.boundaryRangeX->GetMax());
    const float originY = BoundaryOrigin(c.boundaryYType, y, y, level->playerSprite, false);
    boundaryRangeY = CreateRange(originY + c.boundaryRangeY->GetMin(), originY + c.boundaryRangeY->GetMax());

    const int now = GameMillisecs();
    animLastMS = rotationLastMS = wobbleLastMS = now;
    rotationDir = 1;
    rotationSpeedMS = c.rotationSpeedMS;
    if (c.rotationType == ROTATION_TYPE_COUNTERCLOCKWISE) rotationDir = -1;
    // RandInt(1, 2) gives either direction with even odds.
    if (c.rotationType == ROTATION_TYPE_RANDOM) rotationDir = RandInt(1, 2) == 1 ? -1 : 1;

    isVector = level->displayType == DISPLAY_TYPE_VECTOR ? 1 : 0;
    animationFrames = ImgFrameCount(image);
    scale = level->scale;
    // Needs the final position and both ranges, so it runs after they are set.
    InitBoundaryState();
    if (c.scaleTimerMS > 0) {
        scale = c.startScale;
        scaleTimer->Start(c.scaleTimerMS);
    }
    lastDirX = lastDirY = 1.0f;
    spawnMS = now;
    // A sprite with a collision delay starts harmless, and Update turns collisions on once the
    // delay has passed.
    doCollide = c.collisionAfterMS != 0 ? 0 : 1;
    // Takes speedX and speedY from whatever angle and speed the sprite holds at this point.
    InitSpeed();
}

void TSprite1::InitBoundaryState() {
    enteredBoundaryX = boundaryRangeX->IsInRange(x);
    enteredBoundaryY = boundaryRangeY->IsInRange(y);
    if (config->doBoundSpawnX == 1) enteredBoundaryX = 1;
    if (config->doBoundSpawnY == 1) enteredBoundaryY = 1;
}

void TSprite1::InitSpeed() {
    // Angle 0 points up and angles grow clockwise on screen. Angle 90 at speed 2 gives speedX 2
    // and speedY 0; angle 0 gives speedX 0 and speedY -2.
    speedX = MathSinDeg(angle) * speed;
    speedY = MathCosDeg(angle) * speed * -1.0f;
}

// Turns 270 into 90 and 90 into 270.
void TSprite1::ReverseAngle() { angle = std::fmod(angle + 180.0f, 360.0f); }

void TSprite1::Halt() { speedX = speedY = speed = 0; }

void TSprite1::Update(int32_t controlType) {
    Trace("sprite.Update");
    const TSpriteConfig& c = *config;
    if (c.collisionAfterMS > 0 && GameMillisecs() >= spawnMS + c.collisionAfterMS) doCollide = 1;
    UpdatePosition(controlType, 0);
    UpdateWobble();
    UpdateAnimation();
    UpdateScale();
    UpdateRotation();
    if (c.canvasBrush) DrawOnCanvas();
    // Runs after the sprite's own move, so a rider's position is always its mount offset plus the
    // carrier's current position. It also takes the carrier's mirroring.
    if (mountOnActor && carrierSprite) {
        x = mountX + carrierSprite->x;
        y = mountY + carrierSprite->y;
        flipScaleX = carrierSprite->flipScaleX;
        flipScaleY = carrierSprite->flipScaleY;
    }
    RegisterDepthOrder();
}

void TSprite1::RegisterDepthOrder() {
    if (config->depthOrder == 0) return;
    auto& list = level->depthOrderSprites;
    // Called every frame, so the list is searched to keep each sprite in it only once.
    for (const auto& s : list)
        if (s.get() == this) return;
    list.push_back(shared_from_this());
}

void TSprite1::HandleEffects(const TEffectListPtr& effects) {
    if (!effects) return;
    // A list with its own sound keeps its explosions silent.
    const int silent = effects->HasEffect(EFFECT_SOUND) ? 1 : 0;
    effects->ForEach([&](const TEffectPtr& e) {
        if (e->id == EFFECT_EXPLODE8 || e->id == EFFECT_EXPLODE12 || e->id == EFFECT_EXPLODE16)
            level->NewExplosion(e->id, x, y, config->explodeColor, silent);
        if (e->id == EFFECT_SPAWN_RELATIVE) {
            Trace("effect spawn relative");
            // The new actor appears at this sprite's current position.
            level->GetActorClass(e->IntVal())->Spawn(x, y, nullptr, nullptr, 0);
        }
        if (e->id == EFFECT_DRAW_ON_CANVAS) DrawOnCanvas();
    });
}

std::shared_ptr<TBullet> TSprite1::NearestBullet() const {
    std::shared_ptr<TBullet> nearest;
    // Bullets farther than this start distance are never chosen. Bullets without a sprite are
    // skipped.
    float best = 99999.9f;
    level->lBullets.ForEach<TBullet>([&](const std::shared_ptr<TBullet>& bullet) {
        if (!bullet->sprite) return;
        const float d = DistanceBetween(x, y, bullet->sprite->x, bullet->sprite->y);
        if (d < best) {
            best = d;
            nearest = bullet;
        }
    });
    return nearest;
}

void TSprite1::DrawOnCanvas() {
    const TSpriteConfig& c = *config;
    if (!c.canvasBrush) return;
    const float L = level->scale;
    // Uses the screen as scratch space: clear it, draw the canvas, stamp the brush at the level's
    // scale, then grab the result back into the canvas.
    GfxClear();
    GfxDrawImage(level->canvas, 0, 0, 0);
    GfxSetScale(L, L);
    GfxDrawImage(c.canvasBrush, x, y, 0);
    GfxSetScale(1, 1);
    ImgGrabFrame(level->canvas, 0, 0, 0);
    level->canvasDrawn = 1;
}

void TSprite1::Render(const TImagePtr& drawImage, int32_t drawFrame, int32_t depthPass) {
    const TSpriteConfig& c = *config;
    // Depth-ordered sprites draw only through RenderByDepth; every other sprite draws only in pass
    // 0.
    if (c.depthOrder != 0 && depthPass == 0) return;
    const int now = GameMillisecs();
    // Blinking treasure is hidden for the first 150 ms of every 300 ms.
    if (isTreasure == 1 && level->doBlinkTreasure == 1 && now % 300 < 150) return;
    if (c.isHidden != 1) {
        FontSelect(nullptr);
        // f is -1 when exactly one axis is mirrored, which turns the rotation the other way to
        // match the mirrored picture.
        const float f = c.doFlipRotation ? flipScaleX * flipScaleY : 1.0f;
        GfxSetScale(flipScaleX * scale, flipScaleY * scale);
        GfxSetRotation(rotationAngle * f);
        GfxSetBlend(BLEND_ALPHA);
        if (c.doFlicker == 1 && RandInt(0, 14) == 0 && isScreenshot == 0) GfxSetAlpha(0.3f);
        // On a scaled level the position snaps to an even pixel: 13.7 gives floor(6.85) = 6, which
        // is drawn at 12. finePosition keeps single-pixel steps.
        const float g = (level->scale == 1.0f || c.finePosition == 1) ? 1.0f : 2.0f;
        const int dx = TruncateToInt(g * std::floor((x + wobbleOffsetX - level->cameraX) / g));
        const int dy = TruncateToInt(g * std::floor((y + wobbleOffsetY - level->cameraY) / g));
        if (drawImage) {
            GfxDrawImage(drawImage, float(dx), float(dy), drawFrame);
        } else {
            const int last = ImgFrameCount(image) - 1;
            // Keeps a frame number beyond the picture's last frame on that last frame.
            if (frame > last) frame = last;
            GfxDrawImage(image, float(dx), float(dy), frame);
        }
        GfxSetAlpha(1);
    }
    // Reset even for hidden sprites, so the next drawing starts unrotated.
    GfxSetRotation(0);
}
