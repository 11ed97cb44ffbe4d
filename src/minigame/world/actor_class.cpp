/*
 * Runs one actor class through a level. Init empties the list, starts both spawn timers and picks
 * which spawn carries the treasure. Each frame, Update fires the heartbeat or buffer trigger into
 * SpawnByOrigin, which calls Spawn. Spawn picks deck points, mirrors them, tests the margins and
 * hands each point to SpawnActor. SpawnActor builds the actor, spawns its riders and counts it
 * through AddActor. Update then updates every actor, runs the all-dead and one-left effects and
 * follows the loop sound. RemoveActor is the removal path; Cleanup nulls config, which Update
 * checks after the actors run.
 */
#include "minigame/world/actor_class.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/crash_screen.hpp"
#include "foundation/deck.hpp"
#include "foundation/geometry.hpp"
#include "foundation/list_util.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/quit_check.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/bullet.hpp"
#include "minigame/world/level.hpp"
#include "platform/sound.hpp"

void tActorClass::Init(std::shared_ptr<TActorClassConfig> classConfig) {
    config = std::move(classConfig);
    lActors.Clear();
    // The first heartbeat waits spawnHeartbeatFirstMS; later ones are rescheduled in Update with
    // spawnHeartbeatMS.
    spawnHeartbeatTimer->Start(config->spawnHeartbeatFirstMS);
    spawnBufferTimer->Start(config->spawnBufferMS);
    firstHeartbeat = 1;
    const auto& range = config->spriteConfig->treasureActorRange;
    // Drawn once per Init; SpawnActor compares it with the spawn count, so without a range it
    // stays at its default and no spawn matches.
    if (range) treasureActorNum = TruncateToInt(range->Random());
}

void tActorClass::PauseLoop() {
    const auto& channel = config->loopChannel;
    if (channel && SndChannelPlaying(channel)) {
        channelIsPaused = 1;
        SndPauseChannel(channel);
    }
}

void tActorClass::ResumeLoop() {
    if (config->loopChannel && channelIsPaused == 1) SndResumeChannel(config->loopChannel);
}

void tActorClass::StopLoop() {
    const auto& channel = config->loopChannel;
    if (channel && SndChannelPlaying(channel)) SndStopChannel(channel);
}

void tActorClass::Cleanup() {
    Trace("cleanup actorclass");
    // Paused rather than stopped.
    if (config && config->loopChannel) SndPauseChannel(config->loopChannel);
    level = nullptr;
    config = nullptr;
    // The actors are cleaned after config is nulled, which is what Update tests at its end.
    lActors.ForEach([](const TActorPtr& actor) { actor->Cleanup(); });
    lActors.Clear();
}

namespace {
// Inside the margin on both axes; a margin of 0 on an axis never matches.
bool Near(float x, float y, const TSprite1& other, float marginX, float marginY) {
    return std::fabs(x - other.x) < marginX && std::fabs(y - other.y) < marginY;
}

// The spawn point mirrored inside the sprite's boundary range, or across the screen for ranges
// that start at the spawn point.
float MirrorInside(float p, int32_t boundaryType, const TRange& range, float screen) {
    // Across the screen, a width of 640 turns 100 into 540; inside a range of 50 to 250, 100
    // becomes 250 - 50 = 200.
    if (boundaryType == BOUNDARY_RANGE_SPAWN) return screen - p;
    return range.GetMax() - (p - range.GetMin());
}
}  // namespace

int tActorClass::Spawn(float x, float y, const TSpawnDeckPtr& deck, TActor* parent, int32_t count) {
    const TSpawnDeckPtr& points = deck ? deck : config->spawnDeck;
    if (config->isActive == 0 || !points) return 0;
    const TActorClassConfig& c = *config;
    // A count of 0 means the configured number per spawn.
    if (count == 0) count = c.numSpawnActors;
    if (numActorsSpawned >= c.maxSpawnActors) return 0;
    const int64_t alive = int64_t(lActors.Count());
    int64_t n = count;
    if (c.maxAliveActors > 0) {
        if (alive >= c.maxAliveActors) return 0;
        // With 5 allowed alive, 3 alive and 4 asked for, only 2 are placed.
        if (n + alive > c.maxAliveActors) n = c.maxAliveActors - alive;
    }
    n = std::min<int64_t>(n, int64_t(points->Count()));
    // The batch is capped by the deck's size and the spawn budget left: with 10 allowed and 9
    // spawned, one more.
    n = std::min<int64_t>(n, int64_t(c.maxSpawnActors) - numActorsSpawned);
    // The deck's points are offsets from this origin, here moved onto the player when configured.
    if (const TSprite1* player = level->playerSprite) {
        if (c.spawnToPlayerX) x = player->x;
        if (c.spawnToPlayerY) y = player->y;
    }
    const TSpriteConfig& sc = *c.spriteConfig;
    int placed = 0;
    for (int64_t i = 0; i < n; ++i) {
        EndIfQuitRequested();
        float px = 0, py = 0;
        int32_t mx = 0, my = 0;
        bool found = false;
        // Up to 40 draws per actor; when every draw lands inside a margin, that actor is skipped
        // and the loop moves on.
        for (int tries = 0; tries < 40 && !found; ++tries) {
            const TSpawnPointPtr point = points->Draw();
            px = point->x;
            py = point->y;
            mx = my = 0;
            if (c.spawnMirrorType == SPAWN_MIRROR_RANDOM) {
                // Each axis mirrors only when its draw is even.
                if (c.spawnMirrorX == 1 && RandFromDeck("mirrorX", 1, 4) % 2 == 0) {
                    px = MirrorInside(px, sc.boundaryXType, *sc.boundaryRangeX, kPlayWidth);
                    mx = 1;
                }
                if (c.spawnMirrorY == 1 && RandFromDeck("mirrorY", 1, 4) % 2 == 0) {
                    py = MirrorInside(py, sc.boundaryYType, *sc.boundaryRangeY, kPlayHeight);
                    my = 1;
                }
            }
            // Margins are tested at the final position, origin plus offset.
            found = !IsInsidePlayerMargin(x + px, y + py) && !IsInsideBulletMargin(x + px, y + py) &&
                    !IsInsideActorMargin(x + px, y + py);
        }
        if (!found) continue;
        SpawnActor(x + px, y + py, mx, my, parent);
        placed = 1;
        // Duplicate mode mirrors across the whole screen whatever the boundary type, with each
        // copy's mirror flags flipped.
        if (c.spawnMirrorType != SPAWN_MIRROR_DUPLICATE) continue;
        if (c.spawnMirrorX != 0) SpawnActor((kPlayWidth - px) + x, y + py, 1 - mx, my, parent);
        if (c.spawnMirrorY != 0) SpawnActor(x + px, (kPlayHeight - py) + y, mx, 1 - my, parent);
        if (c.spawnMirrorX == 1 && c.spawnMirrorY == 1)
            SpawnActor((kPlayWidth - px) + x, (kPlayHeight - py) + y, 1 - mx, 1 - my, parent);
    }
    return placed;
}

TActorPtr tActorClass::SpawnActor(float x, float y, int32_t mirrorX, int32_t mirrorY, TActor* parent) {
    // Riders are counted only after they are placed, so a class that comes round again in its own
    // chain of riders would never reach its limits.
    if (spawningRiders) FatalError("MOUNT_ACTOR cycle at class " + config->id);
    Trace("spawn actor");
    auto actor = std::make_shared<TActor>();
    actor->actorClass = this;
    actor->level = level;
    Trace("spawn sprite");
    TSpriteConfig& sc = *config->spriteConfig;
    actor->sprite = sc.NewSprite(level, x, y, parent);
    TSprite1& s = *actor->sprite;
    s.mirrorX = mirrorX;
    s.mirrorY = mirrorY;
    if (parent) {
        actor->mountOnActor = parent->weak_from_this();
        parent->AddMount(actor);
    }
    // numActorsSpawned still excludes this actor, so it is 0-based: with treasureActorNum 3 the
    // treasure goes to the third spawn, when the count is 2.
    if (level->hasTreasure == 1 && numActorsSpawned == treasureActorNum - 1) {
        Trace("spawn treasure");
        s.imageNum = 0;
        s.isTreasure = 1;
        s.image = sc.treasureImage;
        level->hasTreasure = 0;
    }
    Trace("init spawned actor");
    actor->Init(config);
    // The offsets and boundary state are applied after Init, from the final position.
    s.x += config->spawnOffsetX;
    s.y += config->spawnOffsetY;
    s.InitBoundaryState();
    // Riders are placed before this actor joins its list, each riding on it, from their class's
    // own deck.
    if (sc.mountActorNum >= 0 && !(sc.noMountTreasure == 1 && s.isTreasure == 1)) {
        const tActorClassPtr riders = level->GetActorClass(sc.mountActorNum);
        spawningRiders = true;
        riders->Spawn(0, 0, nullptr, actor.get(), 0);
        spawningRiders = false;
    }
    AddActor(actor);
    return actor;
}

void tActorClass::AddActor(const TActorPtr& actor) {
    lActors.AddLast(actor);
    ++numActorsSpawned;
}

int tActorClass::IsInsidePlayerMargin(float x, float y) const {
    const TActorClassConfig& c = *config;
    const TSprite1* player = level->playerSprite;
    // A sum of 0 turns the test off; an axis of 0 alone makes Near fail, so margins of 10 and 0
    // never match.
    if (c.spawnMarginPlayerX + c.spawnMarginPlayerY == 0 || !player) return 0;
    return Near(x, y, *player, c.spawnMarginPlayerX, c.spawnMarginPlayerY) ? 1 : 0;
}

int tActorClass::IsInsideBulletMargin(float x, float y) const {
    const TActorClassConfig& c = *config;
    if (c.spawnMarginBulletX + c.spawnMarginBulletY == 0) return 0;
    int inside = 0;
    level->lBullets.ForEach([&](const TBulletPtr& bullet) {
        if (bullet->sprite && Near(x, y, *bullet->sprite, c.spawnMarginBulletX, c.spawnMarginBulletY)) inside = 1;
    });
    return inside;
}

int tActorClass::IsInsideActorMargin(float x, float y) const {
    const TActorClassConfig& c = *config;
    if (c.spawnMarginActorX + c.spawnMarginActorY == 0) return 0;
    // The other class can be this one.
    const tActorClassPtr other = level->GetActorClass(c.spawnMarginActorNum);
    int inside = 0;
    other->lActors.ForEach([&](const TActorPtr& actor) {
        if (Near(x, y, *actor->sprite, c.spawnMarginActorX, c.spawnMarginActorY)) inside = 1;
    });
    return inside;
}

void tActorClass::Update() {
    if (config->isActive == 0) return;
    const TActorClassConfig& c = *config;
    Trace("check spawn");
    if (c.spawnTrigger == SPAWN_TRIGGER_HEARTBEAT && spawnHeartbeatTimer->isTriggered()) {
        // n is drawn from a deck named after the minigame and class, in 0 to 10.
        const int n = RandFromDeck(level->minigameID + "-SPAWN-" + c.id, 0, 10);
        // The chance is compared with n tenths, a tenth being the 32-bit float nearest to 0.1.
        if (firstHeartbeat == 1 || double(n) * double(0.1f) <= double(c.spawnHeartbeatChance)) {
            firstHeartbeat = 0;
            SpawnByOrigin();
        }
        // The heartbeat reschedules whether or not it spawned.
        spawnHeartbeatTimer->Loop(c.spawnHeartbeatMS);
    }
    if (c.spawnTrigger == SPAWN_TRIGGER_BUFFER) {
        // The buffer timer restarts only when it is off and fewer than spawnBufferNumActors live.
        if (spawnBufferTimer->isTriggered()) SpawnByOrigin();
        else if (!spawnBufferTimer->isOn() && int64_t(lActors.Count()) < c.spawnBufferNumActors)
            spawnBufferTimer->Start(c.spawnBufferMS);
    }
    Trace("update each actor");
    lActors.ForEach([](const TActorPtr& actor) {
        EndIfQuitRequested();
        actor->Update();
    });
    // Returns before c, which refers into config, is read again.
    if (!config) return;  // an effect ended the level and cleaned it up

    int64_t total = c.maxSpawnActors;
    // With 3 allowed, the class is all dead after its third spawn; when spawns are unlimited or
    // level-triggered, the total is 0, so any spawn counts.
    if (total == kUnlimitedActors || c.spawnTrigger == SPAWN_TRIGGER_LEVEL) total = 0;
    const size_t alive = lActors.Count();
    // The count above zero keeps this from firing before the first spawn; the flag makes it fire
    // once.
    if (alive == 0 && numActorsSpawned >= total && numActorsSpawned > 0 && allDeadTriggered == 0) {
        HandleEffects(c.allDeadEffects, 0, 0);
        allDeadTriggered = 1;
    }
    // Runs every frame while one actor is left, not once; with a total of 0, total - 1 is -1, so
    // any lone actor qualifies.
    if (alive == 1 && numActorsSpawned >= total - 1) lActors.First()->HandleEffects(c.oneLeftEffects);
    if (c.loopChannel) {
        if (lActors.IsEmpty()) SndPauseChannel(c.loopChannel);
        else SndResumeChannel(c.loopChannel);
    }
}

void tActorClass::SpawnByOrigin() {
    const TActorClassConfig& c = *config;
    if (c.spawnOrigin != SPAWN_ORIGIN_ACTOR && c.spawnOrigin != SPAWN_ORIGIN_MORPH) {
        Spawn(0, 0, nullptr, nullptr, 0);
        return;
    }
    const tActorClassPtr host = level->GetActorClass(c.spawnHostClass);
    // No host actor to spawn at means no spawn this time.
    if (host->lActors.IsEmpty()) return;
    const TActorPtr source = c.spawnNearPlayer ? host->ActorNearestPlayer() : ListRandomItem(host->lActors);
    if (!source) return;
    // A one-point deck at the source; with origin (0, 0) the point is absolute, so at most one
    // actor, plus any duplicate mirrors.
    auto at = std::make_shared<TSpawnDeck>();
    at->AddPoint(source->sprite->x, source->sprite->y);
    const int placed = Spawn(0, 0, at, nullptr, 0);
    if (c.spawnOrigin != SPAWN_ORIGIN_MORPH || !placed || lActors.IsEmpty()) return;
    // The new actor is the list's last, since AddActor appends.
    const TActorPtr newest = lActors.Last();
    newest->InheritImageNum(*source);
    if (c.spawnMorphIsRelative == 1) source->CloneMovement(*newest);
    // Only taken out of its list: the source keeps its riders and is not marked deleted.
    host->lActors.Remove(source);
}

TActorPtr tActorClass::ActorNearestPlayer() const {
    const TSprite1* player = level->playerSprite;
    if (!player) return nullptr;
    TActorPtr nearest;
    // Actors farther than this start value are never chosen; the strict test keeps the first of
    // equal distances.
    float best = 99999.9f;
    lActors.ForEach([&](const TActorPtr& actor) {
        const float d = DistanceBetween(actor->sprite->x, actor->sprite->y, player->x, player->y);
        if (d < best) {
            best = d;
            nearest = actor;
        }
    });
    return nearest;
}

void tActorClass::HandleEffects(const TEffectListPtr& effects, float, float) {
    if (!effects || !level) return;
    // The minigame is preferred; without it the runner callback takes the list, and without either
    // nothing happens.
    if (level->minigame) level->minigame->HandleEffects(effects);
    else if (level->handleRunnerEffects) level->handleRunnerEffects(effects);
}

void tActorClass::Render() {
    if (config->isActive == 0) return;
    lActors.ForEach([](const TActorPtr& actor) {
        EndIfQuitRequested();
        // Actors marked deleted stay listed until removed but are not drawn.
        if (actor->isDeleted == 0) actor->Render();
    });
}

void tActorClass::RemoveActors() {
    lActors.ForEach([this](const TActorPtr& actor) { RemoveActor(actor); });
}

void tActorClass::RemoveActor(const TActorPtr& actor) {
    // Marked deleted first, so anything still holding it sees it has left.
    actor->isDeleted = 1;
    lActors.Remove(actor);
    // Its riders are removed through their own classes.
    actor->ClearMounts();
    if (!level) return;  // the world has been cleaned up
    auto& depth = level->depthOrderSprites;
    // Every entry of its sprite leaves the depth order.
    depth.erase(std::remove(depth.begin(), depth.end(), actor->sprite), depth.end());
    if (actor->doTriggerAdvance == 1 && level->minigame) level->minigame->doAdvanceLevel = 1;
}
