/*
 * Runs one actor of a minigame level for each frame. Update wakes the actor once the camera nears,
 * fires its heartbeat and timer effects, handles background, maze-wall and maze-peg effects, moves
 * the sprite and then checks boundaries and collisions. Every effect list goes through
 * HandleEffects, which applies the actor's own effects, then passes the list to the sprite and the
 * actor class. An effect can take the actor out of its class or end the level, and the clean-up
 * drops the sprite. So methods hold shared_from_this() and a copy of the sprite, and check
 * `sprite` again after each effect run before going on.
 */
#include "minigame/world/actor.hpp"

#include <cmath>

#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"
#include "foundation/geometry.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/monitor/monitor.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/bullet.hpp"
#include "minigame/world/level.hpp"
#include "platform/image.hpp"
#include "platform/random.hpp"

// Cleans the sprite before dropping it. The null `sprite` left behind is what Update, Collisions
// and HandleEffects test to stop partway through a frame.
void TActor::Cleanup() {
    Trace("cleanup actor");
    if (sprite) sprite->Cleanup();
    sprite = nullptr;
    config = nullptr;
    level = nullptr;
    actorClass = nullptr;
    mountOnActor.reset();
    mountedActors.Clear();
}

// Needs `sprite` and `level` set beforehand: SetAngle reads the level's player sprite, and all
// three setters write into the sprite.
void TActor::Init(std::shared_ptr<TActorClassConfig> classConfig) {
    config = std::move(classConfig);
    heartbeatTimer->Start(config->heartbeatFirstMS);
    timerTimer->Start(config->timerMS);
    SetAngle();
    SetSpeed();
    SetFrame();
    hitPoints = config->hitPoints;
    sprite->actor = this;
    Trace("actor init");
}

void TActor::AddMount(const TActorPtr& rider) { mountedActors.AddLast(rider); }

// Takes each rider that still has a class out of that class; the list itself keeps its entries.
void TActor::ClearMounts() {
    mountedActors.ForEach([](const TActorPtr& rider) {
        if (rider->actorClass) rider->actorClass->RemoveActor(rider);
    });
}

// A treasure source gives this actor its first image. Otherwise the image number is copied only
// when this actor is not treasure and both image lists have the same length; in any other case the
// actor keeps its own image.
void TActor::InheritImageNum(const TActor& source) {
    TSprite1& s = *sprite;
    const TImageList& own = *s.config->images;
    if (source.sprite->isTreasure == 1) {
        s.imageNum = 0;
        s.image = own[0];
    } else if (s.isTreasure == 0 && own.size() == source.sprite->config->images->size()) {
        s.imageNum = source.sprite->imageNum;
        s.image = own[size_t(s.imageNum)];
    }
}

void TActor::SetFrame() {
    if (config->randomizeFrame) sprite->frame = RandInt(0, sprite->animationFrames - 1);
}

void TActor::SetSpeed() {
    sprite->speed = config->speedRange->Random();
    sprite->InitSpeed();
}

void TActor::CloneMovement(TActor& target) const {
    const TSprite1& s = *sprite;
    TSprite1& t = *target.sprite;
    t.speedX = s.speedX;
    t.speedY = s.speedY;
    t.speed = s.speed;
    t.x = s.x;
    t.y = s.y;
    t.angle = s.angle;
    t.boundaryRangeX = s.boundaryRangeX;
    t.boundaryRangeY = s.boundaryRangeY;
}

void TActor::SetAngle() {
    const TActorClassConfig& c = *config;
    TSprite1& s = *sprite;
    const TRange& range = *c.angleRange;
    float offset = 0;
    if (range.GetSize() != 0) {
        // There are floor(size / increment) + 1 evenly spaced offsets. For example, size 90 with
        // increment 30 gives 4 choices: 0, 30, 60 or 90.
        const int n = TruncateToInt(std::floor(range.GetSize() / c.angleIncrement) + 1);
        offset = float(RandInt(0, n - 1)) * c.angleIncrement;
    }
    float base = 0;
    const TSprite1* player = level->playerSprite;
    // A relative range is measured from the direction to the player (left at 0 with no player
    // sprite), and a to-point range from the direction to a fixed point. An absolute range starts
    // from 0 and is then mirrored with the sprite.
    if (c.angleRangeType == ANGLE_RANGE_RELATIVE && player) base = AngleBetween(s.x, s.y, player->x, player->y);
    if (c.angleRangeType == ANGLE_RANGE_TO_POINT)
        base = AngleBetween(s.x, s.y, float(c.angleRangePointX), float(c.angleRangePointY));
    float angle = WrapBetween(range.GetMin() + offset + base, 0, 360);
    if (c.angleRangeType == ANGLE_RANGE_ABSOLUTE) {
        if (s.mirrorX) angle = MirrorAngleX(angle);
        if (s.mirrorY) angle = MirrorAngleY(angle);
    }
    s.angle = angle;
    // Facing the nearest bullet and then reversing sends the actor straight away from it.
    if (c.avoidBullet) {
        if (const auto bullet = s.NearestBullet()) {
            s.angle = AngleBetween(s.x, s.y, bullet->sprite->x, bullet->sprite->y);
            s.ReverseAngle();
        }
    }
}

namespace {
float RandomSign() { return RandInt(1, 2) == 1 ? -1.0f : 1.0f; }
}  // namespace

void TActor::Update() {
    // Held while an effect list runs: it may take the actor out of its class, or end the world
    // altogether (its clean-up lets go of the sprite, and nothing more of the frame happens then).
    const auto self = shared_from_this();
    // These copies keep the sprite and config alive for the rest of the frame even if an effect's
    // clean-up clears the members; `s` and `sc` refer into them.
    const auto body = sprite;
    const auto c = config;
    TSprite1& s = *body;
    const TSpriteConfig& sc = *s.config;
    if (c->isActivatedByCamera == 1 && isActive == 0) {
        const float w = float(ImgWidth(s.image)) * level->scale;
        const float cx = level->cameraX, cy = level->cameraY;
        // The actor stays asleep, and skips the whole update, until it comes within one scaled
        // image width of the camera's view.
        if (!(s.x + w > cx && s.x - w < cx + kPlayWidth && s.y + w > cy && s.y - w < cy + kPlayHeight)) return;
        isActive = 1;
    }
    if (heartbeatTimer->isTriggered()) {
        // The first beat was timed by heartbeatFirstMS; later beats use heartbeatMS, and each beat
        // runs its effects only with heartbeatChance.
        if (RandDouble(0, 1) <= double(c->heartbeatChance)) HandleEffects(c->heartbeatEffects);
        heartbeatTimer->Start(c->heartbeatMS);
    }
    if (timerTimer->isTriggered()) HandleEffects(c->timerEffects);
    // From here on, each effect run is followed by a check of `sprite`, because the world may have
    // ended during it.
    if (!sprite) return;
    if (s.CollidesWithBackground(0, 0)) HandleEffects(sc.backgroundCollisionEffects);
    if (!sprite) return;

    const bool seeks = sc.mazeBehavior == MAZE_BEHAVIOR_SEEK_PLAYER;
    const auto& levelConfig = level->config;
    if (s.collidedWithMaze == 1) {
        HandleEffects(sc.mazeCollisionEffects);
        if (!sprite) return;
        // At a wall, a seeker tries 5 pixels towards the player; a wanderer tries one image height
        // to a random side.
        TurnInMaze(seeks ? SeekDistance() : float(ImgHeight(s.image)) * RandomSign(), true);
    } else if (levelConfig && levelConfig->mazeExists && levelConfig->maze && sc.doMazeMovement == 1 &&
               RandInt(0, 1) == 0 && levelConfig->maze->AlignedToPeg(s.x, s.y)) {
        // This branch is taken on only about half the frames the sprite sits on a peg, so a
        // wanderer does not turn at every junction.
        HandleEffects(sc.mazePegEffects);
        if (!sprite) return;
        TurnInMaze(seeks ? SeekDistance() : 5.0f * RandomSign(), false);
    }

    s.Update(CONTROL_TYPE_AI);
    if (const TEffectListPtr boundary = s.CheckBoundaries()) HandleEffects(boundary);
    // Collisions run only if the boundary effects left the sprite in place.
    if (sprite) Collisions();
}

// Five pixels toward the player, across the way the actor is heading.
float TActor::SeekDistance() const {
    const TSprite1& s = *sprite;
    const TSprite1* player = level->playerSprite;
    if (!player) return 5;
    // When heading 90 or 270 the actor moves across, so the player is compared by y. For example,
    // a player above (smaller y) gives -5.
    if (s.angle == 90 || s.angle == 270) return player->y <= s.y ? -5.0f : 5.0f;
    return player->x <= s.x ? -5.0f : 5.0f;
}

// Tries the side d away first, then the other side; a wall with both sides closed turns it round.
// At a junction the far side is for wanderers only, and with both sides closed the heading stays.
void TActor::TurnInMaze(float d, bool atWall) {
    TSprite1& s = *sprite;
    const bool seeks = s.config->mazeBehavior == MAZE_BEHAVIOR_SEEK_PLAYER;
    // At a junction a seeker tries only the side towards the player; at a wall any actor may try
    // both sides.
    const bool mayTakeFarSide = atWall || !seeks;
    if (s.angle == 90 || s.angle == 270) {
        if (!s.CollidesWithMaze(s.x, s.y + d)) s.angle = d > 0 ? 180.0f : 0.0f;
        else if (mayTakeFarSide && !s.CollidesWithMaze(s.x, s.y - d)) s.angle = d >= 0 ? 0.0f : 180.0f;
        else if (atWall) s.ReverseAngle();
    } else {
        if (!s.CollidesWithMaze(s.x + d, s.y)) s.angle = d > 0 ? 90.0f : 270.0f;
        else if (mayTakeFarSide && !s.CollidesWithMaze(s.x - d, s.y)) s.angle = d > 0 ? 270.0f : 90.0f;
        else if (atWall) s.ReverseAngle();
    }
}

namespace {
// The explosion an other-party effect asks for: EXPLODE8, 12 or 16, or none (0).
int32_t OtherExplosion(const TEffectList& effects) {
    // The first match wins, in the order 8, 12, 16.
    if (effects.HasEffect(EFFECT_EXPLODE_OTHER8)) return EFFECT_EXPLODE8;
    if (effects.HasEffect(EFFECT_EXPLODE_OTHER12)) return EFFECT_EXPLODE12;
    if (effects.HasEffect(EFFECT_EXPLODE_OTHER16)) return EFFECT_EXPLODE16;
    return 0;
}

// Treats a null list the same as an empty one.
bool HasEffects(const TEffectListPtr& effects) { return effects && effects->hasEffects(); }
}  // namespace

void TActor::Collisions() {
    Trace("actor collisions");
    const auto self = shared_from_this();
    // Holds the config so `c` stays valid even if an effect run below clears `config`.
    const auto held = config;
    const TActorClassConfig& c = *held;
    if (HasEffects(c.bulletCollisionEffects)) {
        Trace("bullet collisions");
        const TEffectList& effects = *c.bulletCollisionEffects;
        level->lBullets.ForEach([&](const TBulletPtr& bullet) {
            // Every bullet that touches the sprite runs the whole effect list once. Once the
            // sprite is gone, the remaining bullets are skipped.
            if (!sprite || !bullet->sprite || !sprite->CollidesWithSprite(*bullet->sprite)) return;
            if (effects.HasEffect(EFFECT_DELETE_OTHER)) level->lBullets.Remove(bullet);
            if (const int32_t kind = OtherExplosion(effects))
                level->NewExplosion(kind, bullet->sprite->x, bullet->sprite->y, nullptr, 0);
            HandleEffects(c.bulletCollisionEffects);
        });
    }
    if (!level || !sprite) return;
    const TEffectListPtr& playerEffects = c.playerCollisionEffects;
    // Player hits count only in play, not while the level is a scene.
    if (level->isScene == 0 && HasEffects(playerEffects)) {
        Trace("player collisions");
        // A ghost player is immune to any list holding lose-life or lose-game; the whole list is
        // skipped, other effects included.
        const bool ghostSafe = level->minigame && level->minigame->isGhost &&
                               (playerEffects->HasEffect(EFFECT_LOSE_LIFE) || playerEffects->HasEffect(EFFECT_LOSE_GAME));
        const TSprite1* player = level->playerSprite;
        if (!ghostSafe && player && sprite->CollidesWithSprite(*player)) {
            Trace("collided with player");
            HandleEffects(playerEffects);
        }
    }
    if (!level || !sprite) return;
    if (HasEffects(c.actorCollisionEffects)) HandleActorToActorCollisions(c.actorCollisionNum, c.actorCollisionEffects);
}

void TActor::HandleActorToActorCollisions(int32_t classNum, const TEffectListPtr& effects) {
    Trace("actor-to-actor collisions");
    const auto self = shared_from_this();
    const tActorClassPtr other = level->GetActorClass(classNum);
    other->lActors.ForEach([&](const TActorPtr& actor) {
        // Skipping itself lets a class's collision list name its own class without the actor
        // hitting itself.
        if (actor.get() == this || !sprite || !sprite->CollidesWithSprite(*actor->sprite)) return;
        Trace("collided with actor");
        if (effects->HasEffect(EFFECT_DELETE_OTHER)) other->RemoveActor(actor);
        if (const int32_t kind = OtherExplosion(*effects))
            level->NewExplosion(kind, actor->sprite->x, actor->sprite->y, nullptr, 0);
        HandleEffects(effects);
    });
}

namespace {
// A solid actor puts the player back where he was, unless he already overlapped it there (it moved
// onto him, or his picture turned or changed frame against it) and this move makes the overlap
// smaller: he may work his way out but never deeper in, nor along and through a thin solid.
void HaltPlayer(TSprite1& player, const TSprite1& solid) {
    // The overlap is measured at the new position before the player is put back.
    const float x = player.x, y = player.y;
    const float overlapHere = player.OverlapWithSprite(solid);
    const bool subPixelMove = player.OnSameArtPixel(player.prevX, player.prevY);
    player.x = player.prevX;
    player.y = player.prevY;
    // The new position is kept after a move within the same art pixel, or when the old spot
    // overlapped more. For example, 6 there and 4 here keeps the move; 0 there and 3 here, or 4
    // and 4, puts the player back.
    if (subPixelMove || player.OverlapWithSprite(solid) > overlapHere) player.x = x, player.y = y;
}
}  // namespace

// A found treasure runs its scenes first. The rest of the list is skipped if it also loses a life
// or resets the level, or if the sprite is gone.
void TActor::HandleEffects(const TEffectListPtr& effects) {
    if (!effects || !sprite) return;
    const auto self = shared_from_this();
    const auto body = sprite;  // a morph or a clean-up may let go of it meanwhile
    TLevel* const world = level;
    tActorClass* const owner = actorClass;
    const TEffectList& list = *effects;
    if (list.HasEffect(EFFECT_TREASURE) && body->isTreasure == 1) {
        CollectTreasure(list);
        if (list.HasEffect(EFFECT_LOSE_LIFE) || list.HasEffect(EFFECT_RESET_LEVEL) || !sprite) return;
    }
    // Hit-point effects are deferred until after the whole list, the sprite and the class have
    // handled it, and then run as one more pass.
    bool lastHit = false;
    list.ForEach([&](const TEffectPtr& e) {
        switch (e->id) {
            // `self` keeps this object alive for the rest of the method after the class lets it
            // go.
            case EFFECT_DELETE_SELF: owner->RemoveActor(self); break;
            case EFFECT_RECYCLE_SELF: Recycle(); break;
            case EFFECT_MORPH_SELF: Morph(e->IntVal()); break;
            case EFFECT_MORPH_PARENT:
                if (const TActorPtr carrier = mountOnActor.lock()) carrier->Morph(e->IntVal());
                break;
            case EFFECT_REVERSE_ANGLE:
                // A pending skip uses up one reverse or update and is then cleared.
                if (body->skipNextUpdateAngle) body->skipNextUpdateAngle = 0;
                else if (body->enteredBoundaryX == 1 && body->enteredBoundaryY == 1) body->ReverseAngle();
                break;
            case EFFECT_UPDATE_ANGLE:
                if (body->skipNextUpdateAngle) body->skipNextUpdateAngle = 0;
                else SetAngle();
                break;
            case EFFECT_HIT:
                --hitPoints;
                // Fires only when hitPoints is exactly 0, so further hits into negative numbers do
                // not run the effects again.
                if (config->hitPoints > 0 && hitPoints == 0 && HasEffects(config->hitPointEffects)) lastHit = true;
                break;
            case EFFECT_UPDATE_SPEED: SetSpeed(); break;
            case EFFECT_HALT:
                if (TSprite1* player = world->playerSprite) HaltPlayer(*player, *body);
                break;
            case EFFECT_BONUS:
                PlaySoundFX(sndMinigameBonus, 0.7f, 0, 1);
                // Each bonus is worth 100 more than the last: after 2 bonuses it shows 300.
                if (world->minigame) NewFloatScore((world->minigame->totalBonuses + 1) * 100);
                break;
            default: break;
        }
    });
    if (!sprite) return;  // the world ended meanwhile
    body->HandleEffects(effects);
    // The class gets the saved owner and the held sprite's position, since a removal may already
    // have cleared the members.
    owner->HandleEffects(effects, body->x, body->y);
    if (lastHit && sprite) HandleEffects(config->hitPointEffects);
}

// The treasure is found: the world holds still while the treasure scenes run, and the actor leaves.
void TActor::CollectTreasure(const TEffectList& effects) {
    TLevel* const world = level;
    tActorClass* const owner = actorClass;
    // Without a running minigame it returns before anything happens, and the treasure actor stays.
    if (!world->minigame) return;  // only a running minigame has treasure scenes
    TMiniGame& game = *world->minigame;
    PlaySoundFX(sndMinigameBonus, 0.7f, 0, 1);
    world->PauseLoops();
    // Loops, timers, the shake and the monitor's flare and bonus timers all hold still so nothing
    // moves or runs out during the scenes.
    PauseAllTimers();
    if (game.shakeTimer) game.shakeTimer->Stop();
    if (game.monitor) {
        game.monitor->clockFlareTimer->Stop();
        game.monitor->addBonusTimer->Stop();
    }
    game.SceneBlinkTreasure();
    if (sprite) {  // unless the world ended during the scene
        // A single-spawn class simply loses the actor. Other classes recycle it, which frees a
        // spawn slot when the class has a limit.
        if (owner->config->maxSpawnActors == 1) owner->RemoveActor(shared_from_this());
        else Recycle();
    }
    game.foundTreasure = 1;
    game.SceneTreasure();
    // A player who is about to be reset is not blinked as well.
    if (!effects.HasEffect(EFFECT_RESET_PLAYER)) game.SceneBlinkPlayer(1000);
    ResumeAllTimers();
    world->ResumeLoops();
}

void TActor::Morph(int32_t classNum) {
    const auto self = shared_from_this();
    const tActorClassPtr target = level->GetActorClass(classNum);
    // The new actor is spawned at this one's spot and takes its image number, and also its
    // movement if the target class asks for it.
    const TActorPtr next = target->SpawnActor(sprite->x, sprite->y, 0, 0, nullptr);
    next->InheritImageNum(*this);
    if (target->config->spawnMorphIsRelative == 1) CloneMovement(*next);
    // A maze mover is put back on this actor's exact position after any cloning.
    if (next->sprite->config->doMazeMovement == 1) {
        next->sprite->x = sprite->x;
        next->sprite->y = sprite->y;
    }
    actorClass->RemoveActor(self);
}

void TActor::NewFloatScore(int32_t points) { level->NewFloatScore(sprite->x, sprite->y, points); }

void TActor::Recycle() {
    actorClass->RemoveActor(shared_from_this());
    // Only classes with a spawn limit count spawns, so only they get a slot back.
    if (actorClass->config->maxSpawnActors < kUnlimitedActors) --actorClass->numActorsSpawned;
}

void TActor::Render() {
    // While the hero's zoom runs, RenderTransition draws the transition sprite over the monitor,
    // so it is skipped here.
    if (level->minigame && level->minigame->isTransition == 1 && sprite == level->transitionSprite) return;
    sprite->Render(nullptr, 0, 0);
}
