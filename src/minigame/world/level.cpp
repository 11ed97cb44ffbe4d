/*
 * Builds, runs and tears down one level's world. Init makes the backgrounds, then the player, then
 * the actor classes, and settles which class holds the treasure. SpawnInitialActors must follow
 * Init. Update advances the backgrounds, the classes, the player, the bullets and the explosions
 * in that order, then moves the camera and checks for cleared enemies. Effects that concern the
 * whole game go through RunnerHandleEffects, and AddCounter tells the runner when the level's goal
 * is reached.
 */
#include "minigame/world/level.hpp"

#include <cmath>
#include <stdexcept>

#include "foundation/crash_screen.hpp"
#include "foundation/deck.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/number_text.hpp"
#include "foundation/trace.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/bullet.hpp"
#include "minigame/world/explosion.hpp"
#include "minigame/world/quit_check.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"

namespace {
// The view never shows more than this beyond the player's range on either side.
constexpr float kCameraMargin = 56.0f;
// A spawn total at or above this value counts as unlimited in CheckAllEnemiesDead.
constexpr int32_t kUnlimited = 989898;
}  // namespace

void TLevel::Cleanup() {
    Trace("cleanup level");
    config = nullptr;
    transitionSprite = nullptr;
    // The player is cleaned up before the level lets go of it, so its move loop is paused while
    // the configuration still exists.
    if (const auto p = player) p->Cleanup();
    player = nullptr;
    playerSprite = nullptr;
    lBackgrounds.ForEach([](const std::shared_ptr<TBackground>& b) { b->Cleanup(); });
    lBackgrounds.Clear();
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) { ac->Cleanup(); });
    lActorClasses.Clear();
    CleanupBullets();
    // Each object is cleaned up before its list is emptied, so the level pointers they hold are
    // cleared first.
    lExplosions.ForEach([](const std::shared_ptr<TExplosion1>& e) { e->Cleanup(); });
    lExplosions.Clear();
    lFloatScores.Clear();
    depthOrderSprites.clear();
    minigame = nullptr;
}

void TLevel::CleanupBullets() {
    lBullets.ForEach([](const std::shared_ptr<TBullet>& b) { b->cleanup(); });
    lBullets.Clear();
}

void TLevel::ClearActors() {
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) { ac->lActors.Clear(); });
}

void TLevel::PauseLoops() {
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) { ac->PauseLoop(); });
    if (const auto p = player) p->PauseLoop();
}

void TLevel::ResumeLoops() {
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) { ac->ResumeLoop(); });
    if (const auto p = player) p->ResumeLoop();
}

void TLevel::StopLoops() {
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) { ac->StopLoop(); });
    if (const auto p = player) p->StopLoop();
}

void TLevel::ResetHideTimers() {
    lBackgrounds.ForEach([](const std::shared_ptr<TBackground>& b) {
        // Only layers with a running hide timer are touched; a layer with no running flash keeps
        // its visibility.
        if (b->hideTimer->isOn()) {
            b->hideTimer->Stop();
            b->config->isVisible = 0;
        }
    });
}

void TLevel::ResetCanvas() { canvas = ImgCreate(int(kPlayWidth), int(kPlayHeight), 1, -1); }

void TLevel::DelayHeartbeats(int32_t ms) { DelayAllTimers(ms); }

void TLevel::Init(const std::shared_ptr<TLevelConfig>& configuration) {
    Bench("init_level");
    config = configuration;
    // Every named deck starts afresh with each level start, so shuffles repeat per level.
    ResetDecks();
    if (minigame) {
        minigameID = minigame->minigameID;
        if (minigame->config) displayType = minigame->config->displayType;
    }
    // Art pixels are drawn three times as large except on the vector display.
    scale = displayType == DISPLAY_TYPE_VECTOR ? 1.0f : 3.0f;

    Trace("init backgrounds");
    int i = 0;
    // Layers are added in configuration order, so a background's number is its place in that list.
    config->lBackgroundConfigs->ForEach([&](const std::shared_ptr<TBackgroundConfig>& c) {
        Trace("init background " + std::to_string(i++));
        auto layer = std::make_shared<TBackground>();
        layer->level = this;
        layer->Init(c);
        lBackgrounds.AddLast(layer);
    });

    player = std::make_shared<TPlayer>();
    player->level = this;
    player->Init(config->playerConfig);
    // The transition shows the player's sprite until SetTransitionSprite finds a mock player.
    transitionSprite = player->sprite;
    playerSprite = player->sprite.get();

    Trace("init classes");
    config->lActorClassConfigs->ForEach([&](const std::shared_ptr<TActorClassConfig>& c) {
        auto ac = std::make_shared<tActorClass>();
        ac->level = this;
        ac->Init(c);
        // Example: with the runner holding the treasure, the first carrier class takes it and
        // clears the runner's flag. A later carrier class that may spawn only one actor is then
        // switched off.
        if (ac->treasureActorNum > 0) {
            // In one visit only one class of one level start holds the treasure; a lone carrier
            // without it stays away for the rest of the visit.
            if (minigame && minigame->hasTreasure == 1) {
                hasTreasure = 1;
                minigame->hasTreasure = 0;
            } else if (c->maxSpawnActors == 1) {
                c->isActive = 0;
            }
        }
        lActorClasses.AddLast(ac);
        // The canvas is made again once per class, so with no classes Init leaves it unchanged.
        ResetCanvas();
    });
    Trace("init actors");
    lBullets.Clear();
    counter = 0;
    Trace("levelinit done");
}

void TLevel::SpawnInitialActors() {
    Trace("level.spawnInitialActors");
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) {
        const TActorClassConfig& c = *ac->config;
        // A level-triggered class spawns once at start; a pre-spawn count also draws positions
        // from the class's own deck.
        if (c.spawnTrigger == SPAWN_TRIGGER_LEVEL) ac->Spawn(0, 0, nullptr, nullptr, 0);
        if (c.preSpawnCount > 0) ac->Spawn(0, 0, c.prespawnDeck, nullptr, c.preSpawnCount);
    });
    // This runs after every class has spawned, so each spawn collision sees all the initial
    // actors.
    HandleSpawnCollisions();
}

void TLevel::HandleSpawnCollisions() {
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) {
        const auto effects = ac->config->spawnCollisionEffects;
        if (!effects || !effects->hasEffects()) return;
        const int32_t other = ac->config->spawnCollisionNum;
        ac->lActors.ForEach([&](const std::shared_ptr<TActor>& actor) {
            // A quit can end this loop between any two actors.
            EndIfQuitRequested();
            actor->HandleActorToActorCollisions(other, effects);
        });
    });
}

void TLevel::SetTransitionSprite() {
    auto walk = lActorClasses.Enumerate();
    while (auto ac = walk.NextOf<tActorClass>()) {
        // The first mock-player class that has a living actor supplies the sprite; without one,
        // the sprite stays unchanged.
        if (ac->config->isMockPlayer != 1) continue;
        if (auto first = ac->lActors.First()) {
            transitionSprite = first->sprite;
            return;
        }
    }
}

void TLevel::Update() {
    Trace("level.update");
    // A reset from inside an effect replaces this level while its update runs; it lives on until
    // the update has unwound.
    const auto keepAlive = weak_from_this().lock();
    // The depth list is rebuilt by the sprites during this update, so sprites from earlier frames
    // never stay in it.
    depthOrderSprites.clear();
    lBackgrounds.ForEach([](const std::shared_ptr<TBackground>& b) { b->Update(); });
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) {
        Trace("ac.update");
        ac->Update();
    });
    if (const auto p = player) {
        // A frozen player still gets its sprite update, but it skips TPlayer::Update and so fires
        // no shots.
        if (freezePlayer == 1) {
            p->sprite->Update(p->config->controlType);
        } else {
            p->Update();
        }
    }
    lBullets.ForEach([](const std::shared_ptr<TBullet>& b) { b->Update(); });
    UpdateExplosions();
    UpdateCamera();
    if (const auto p = player) {
        // MoveToRespawn reads this position after the player dies.
        lastPlayerX = p->sprite->x;
        lastPLayerY = p->sprite->y;
    }
    CheckAllEnemiesDead();
}

void TLevel::CheckAllEnemiesDead() {
    if (!config || (minigame && minigame->doLoseGame)) return;
    const auto effects = config->allEnemiesDeadEffect;
    if (!effects || !effects->hasEffects()) return;
    int64_t outstanding = 0;
    lActorClasses.ForEach([&](const std::shared_ptr<tActorClass>& ac) {
        const TActorClassConfig& c = *ac->config;
        // Only active enemy classes count. Example: a class that may spawn 5, has spawned 3 and
        // has 1 alive adds 1 + 2 = 3.
        if (c.isEnemy != 1 || c.isActive != 1) return;
        outstanding += int64_t(ac->lActors.Count());
        // (a mirrored twin is spawned past the total: a class with more spawned than its total has
        // none to come, and must not cancel out the living enemies of others)
        if (c.maxSpawnActors < kUnlimited && !c.isOptionalEnemy)
            outstanding += std::max<int64_t>(int64_t(c.maxSpawnActors) - ac->numActorsSpawned, 0);
    });
    // This fires in every frame in which nothing is outstanding.
    if (outstanding == 0) RunnerHandleEffects(effects);
}

void TLevel::UpdateParticles() {
    if (const auto p = player) p->sprite->RegisterDepthOrder();
    lBackgrounds.ForEach([](const std::shared_ptr<TBackground>& b) {
        if (b->config->alwaysMove == 1) b->Update();
    });
    lActorClasses.ForEach([](const std::shared_ptr<tActorClass>& ac) {
        if (ac->config->isParticle != 1) return;
        // The spawn timer of a particle class is resumed, so particles keep coming while the rest
        // is paused.
        ac->spawnHeartbeatTimer->Resume();
        ac->Update();
    });
}

void TLevel::UpdateCameraAxis(float& camera, float playerPos, int32_t offset, const TRange& range, float screen) {
    // Example: player at 100.7 with offset 31 gives floor(69 / 2) * 2 = 68. The result is always
    // even.
    camera = 2.0f * std::floor((std::floor(playerPos) - float(offset)) / 2.0f);
    if (!config->doCameraBoundary) return;
    // Example: with a range of 0 to 1000 and a 540-wide screen, the camera stays between -56 and
    // 516.
    if (camera < range.GetMin() - kCameraMargin) {
        camera = range.GetMin() - kCameraMargin;
    } else if (camera > range.GetMax() - screen + kCameraMargin) {
        camera = range.GetMax() - screen + kCameraMargin;
    }
}

void TLevel::UpdateCamera() {
    const auto p = player;
    if (!config || !p || !p->sprite) return;
    const TSprite1& s = *p->sprite;
    // An offset of 0 leaves that axis of the camera where it is.
    if (config->cameraOffsetX != 0)
        UpdateCameraAxis(cameraX, s.x, config->cameraOffsetX, *s.config->boundaryRangeX, kPlayWidth);
    if (config->cameraOffsetY != 0)
        UpdateCameraAxis(cameraY, s.y, config->cameraOffsetY, *s.config->boundaryRangeY, kPlayHeight);
}

int TLevel::AddCounter() {
    Trace("add counter");
    // The counter rises on every call, even after the goal. Example: with a goal of 3, the third
    // call clamps the counter to 3, marks it triggered and returns 1 (unless bonus actors remain).
    // Every later call returns 0.
    counter += 1;
    if (counterGoal <= 0 || (minigame && minigame->doLoseGame) || counterTriggered == 1) return 0;
    if (counter < counterGoal) return 0;
    counter = counterGoal;
    counterTriggered = 1;
    // The level goes on until the bonus actors are gone.
    if (doWaitForBonus() == 1) return 0;
    if (minigame) minigame->doAdvanceLevel = 1;
    return 1;
}

int TLevel::doWaitForBonus() {
    int found = 0;
    lActorClasses.ForEach([&](const std::shared_ptr<tActorClass>& ac) {
        // Only bonus classes with living actors count. Each of their actors is flagged, and every
        // one of them gets the flag.
        if (ac->config->isBonus != 1 || ac->lActors.IsEmpty()) return;
        found = 1;
        ac->lActors.ForEach([](const std::shared_ptr<TActor>& actor) { actor->doTriggerAdvance = 1; });
    });
    return found;
}

std::shared_ptr<tActorClass> TLevel::GetActorClass(int32_t n) const {
    // With no classes, last is -1, so every number is too high.
    const int64_t last = int64_t(lActorClasses.Count()) - 1;
    if (n < 0) ShowCrashScreen("List index out of range");
    if (n > last) ShowCrashScreen("classNum too high: " + std::to_string(n) + " > " + std::to_string(last));
    auto ac = lActorClasses.ValueAtIndex(size_t(n));
    if (!ac) ShowCrashScreen("No actorClass for ac=" + std::to_string(n));
    return ac;
}

void TLevel::AnimateBackgrounds() {
    lBackgrounds.ForEach([](const std::shared_ptr<TBackground>& b) { b->Animate(); });
}

void TLevel::RunnerHandleEffects(const TEffectListPtr& effects) {
    // The runner takes priority; with neither a runner nor a handler, the effects are dropped.
    if (minigame) {
        minigame->HandleEffects(effects);
    } else if (handleRunnerEffects) {
        handleRunnerEffects(effects);
    }
}

std::shared_ptr<TBackground> TLevel::Background(int32_t n) const {
    // Unlike GetActorClass, a bad number here throws rather than showing the crash screen.
    if (n < 0 || size_t(n) >= lBackgrounds.Count()) throw std::runtime_error("List index out of range");
    return lBackgrounds.ValueAtIndex(size_t(n));
}
