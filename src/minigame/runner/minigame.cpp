/*
 * Runs one minigame. Init loads its config and sets up the monitor, SetLevel builds each level's
 * world, Update and Render drive it every frame, and AdvanceLevel or LoseGame end a level or the
 * game through scenes. The current world is held in currentLevel. A world replaced while its own
 * update is still on the stack is parked in replacedLevels until updateDepth drops back to zero.
 * The runner's timers share one context, so Cleanup removes them together.
 */
#include "minigame/runner/minigame.hpp"

#include <cmath>
#include <stdexcept>

#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/deck.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_input.hpp"
#include "foundation/geometry.hpp"
#include "foundation/number_text.hpp"
#include "foundation/screenshot.hpp"
#include "foundation/trace.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/screen_grab.hpp"

namespace {

// Every timer made through RunnerTimer uses this context, so RemoveTimersByContext in Cleanup
// stops them all at once.
constexpr const char* kTimerContext = "TMINIGAME";
// Level index 3: finishing it as the last level runs the virus scenes, and in virus games the
// show-virus timer is not started for it.
constexpr int kVirusLevel = 3;
constexpr int kKeyF12 = 123;
constexpr int kDisplayTypeVector = 1;

// Counts a world update in progress for as long as it runs, however it ends: a world replaced while
// the count is up is kept alive until the update has unwound.
class TUpdateScope {
public:
    // Holds a reference to the counter, so the destructor's decrement also runs when the update
    // throws.
    explicit TUpdateScope(int& counter) : depth(counter) { ++depth; }
    ~TUpdateScope() { --depth; }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    int& depth;
};

// waitForTrigger is passed through unchanged; of the constructor's timers only transitionTimer
// sets it.
std::shared_ptr<TTimer1> RunnerTimer(int ms, int waitForTrigger = 0) {
    return CreateContextTimer(kTimerContext, ms, waitForTrigger, 1);
}

// With no profile the effects volume is 0, and PlayMinigameSound then returns without playing
// anything.
float EffectsVolume() { return profile ? profile->fxVolume : 0.0f; }

}  // namespace

// Several of these are restarted later with other durations, for example chickStartTimer with 6000
// - 1000 * index in SetLevel.
TMiniGame::TMiniGame()
    : transitionTimer(RunnerTimer(750, 1)),
      shakeTimer(RunnerTimer(300)),
      showVirusTimer(RunnerTimer(1000)),
      spawnShowVirusTimer(RunnerTimer(9000)),
      noPenaltyTimer(RunnerTimer(500)),
      stageOverTimer(RunnerTimer(1200)),
      crowdOohTimer(RunnerTimer(1450)),
      chickStartTimer(RunnerTimer(5000)),
      chickPointTimer(RunnerTimer(1500)),
      glitchFadeTimer(RunnerTimer(1500)),
      glitchFadeStartTimer(RunnerTimer(3000)) {}

int TMiniGame::Cleanup() {
    Trace("cleanup minigame");
    if (config) config->Cleanup();
    config = nullptr;
    if (currentLevel) currentLevel->Cleanup();
    currentLevel = nullptr;
    // The special minigame keeps its monitor here; in any other game the monitor is cleaned up and
    // released as well.
    if (!isSpecial) {
        if (monitor) monitor->Cleanup();
        monitor = nullptr;
    }
    RemoveTimersByContext(kTimerContext);
    return 0;
}

int TMiniGame::Init(const std::string& id, int levels, TGame1* game) {
    Bench("minigame.init " + id);
    // A data error names a key or a file but not always the minigame; the error report then does.
    AddNote("Load minigame " + id);
    // Arcade is the default when no game is given; a game's own play mode replaces it below.
    playMode = PLAYMODE_ARCADE;
    minigameID = id;
    config = std::make_shared<TMinigameConfig>();
    config->Init(id, game);
    // The special minigame runs without a game: it starts with no letters collected.
    totalBonuses = game ? game->numBonuses : 0;
    // Non-boss games start with 999 lives; boss games get 3.
    numLives = 999;
    if (game) playMode = game->playMode;
    if (isBoss) numLives = 3;
    numLevels = levels;
    // Only the special minigame loads a cabinet config and creates its monitor here; otherwise
    // whatever monitor is already set, if any, is configured.
    if (isSpecial) {
        cabinetConfig = LoadCabinetConfig(id);
        monitor = CreateMonitor(cabinetConfig, 0);
    }
    if (monitor) {
        monitor->isVector = config->displayType == kDisplayTypeVector ? 1 : 0;
        if (isBoss) monitor->hasLives = 1;
        monitor->hasClock = 1;
        monitor->numLives = numLives;
        monitor->hasStats = 1;
        monitor->numBonuses = setBonuses;
        monitor->bonusSet = bonusSet;
    }
    Bench("minigame.init " + id);
    return 0;
}

// Plays at a fixed volume and pan scaled by the effects volume, and returns the channel so the
// caller can keep controlling it.
TChannelPtr TMiniGame::MainSound(const TSoundPtr& sound, float volume, float pan) {
    TChannelPtr channel = SndAllocChannel();
    SndSetPan(channel, pan);
    SndSetVolume(channel, volume * EffectsVolume());
    SndPlay(sound, channel);
    return channel;
}

int TMiniGame::PlayMinigameSound(const TSoundPtr& sound, float x) {
    const float fx = EffectsVolume();
    if (fx == 0 || !sound) return 0;
    const float cameraX = currentLevel ? currentLevel->cameraX : 0;
    // Pan is half the offset from the camera centre, measured in screen-centre widths: with
    // screenCenterX 320 and cameraX 0, x = 960 gives (960 - 320) / 320 * 0.5 = 1.
    const float pan = x == kNoSoundPosition ? 0.0f : ((x - (cameraX + screenCenterX)) / screenCenterX) * 0.5f;
    float stored = 0;
    if (config) {
        auto found = config->soundVolume.find(sound);
        // Volume comes from the config's per-sound table, stored as text and parsed as a float; a
        // sound missing from the table plays at volume 0.
        if (found != config->soundVolume.end()) stored = float(RtStringToFloat(found->second));
    }
    TChannelPtr channel = SndAllocChannel();
    SndSetPan(channel, pan);
    SndSetVolume(channel, stored * fx);
    SndPlay(sound, channel);
    return 0;
}

int TMiniGame::SetLevel(int index, int isRestart, int noScene) {
    Trace("setlevel " + std::to_string(index));
    // On a restart the old world is not cleaned up, because its counter and spawn counts are still
    // read below.
    if (currentLevel && !isRestart) currentLevel->Cleanup();
    // Pending fire hits are dropped before and after the switch, so a press from before the change
    // or during its scenes does not reach the new level.
    ConsumeFireHit();

    // A restart carries the counter and the actors already spent over to the new world.
    int32_t keptCounter = 0;
    std::vector<int32_t> spentActors;
    if (isRestart && currentLevel) {
        keptCounter = currentLevel->counter;
        currentLevel->lActorClasses.ForEach([&](const tActorClassPtr& actorClass) {
            // Spent means spawned minus still alive: 5 spawned with 2 alive records 3, so the new
            // world starts with 3 already used.
            spentActors.push_back(actorClass->numActorsSpawned - int32_t(actorClass->lActors.Count()));
        });
    }

    // The world being replaced may still be running its own update further up the stack.
    if (currentLevel && updateDepth > 0) replacedLevels.push_back(currentLevel);
    currentLevelIndex = index;
    auto levelConfig = config->Level(index);
    currentLevel = std::make_shared<TLevel>();
    currentLevel->minigame = this;
    currentLevel->Init(levelConfig);
    auto level = currentLevel;

    if (isRestart) {
        level->counter = keptCounter;
        size_t i = 0;
        level->lActorClasses.ForEach([&](const tActorClassPtr& actorClass) {
            // Classes are matched by their position in lActorClasses; any class past the recorded
            // count keeps its fresh value.
            if (i < spentActors.size()) actorClass->numActorsSpawned = spentActors[i];
            ++i;
        });
    }

    // The goal can instead be the spawn limit of one actor class. An unlimited limit cannot be
    // counted towards, so it throws.
    int32_t goal = levelConfig->counterGoal;
    if (levelConfig->counterGoalActorClass >= 0)
        goal = level->GetActorClass(levelConfig->counterGoalActorClass)->config->maxSpawnActors;
    if (goal == kUnlimitedCount) throw std::runtime_error("Counter is INFINITE");
    level->counterGoal = goal;

    if (monitor) {
        monitor->scanlineAlpha = levelConfig->scanlineAlpha;
        monitor->SetCounter(goal, level->counter);
        monitor->doHideCounter = levelConfig->doHideCounter;
        monitor->multiplierX = levelConfig->multiplierX;
        monitor->multiplierY = levelConfig->multiplierY;
    }

    level->SpawnInitialActors();
    level->SetTransitionSprite();
    // One update with the player frozen settles the freshly spawned actors before the first frame.
    // Inside the scope, a world replaced by that update is parked instead of freed.
    level->freezePlayer = 1;
    {
        const TUpdateScope scope(updateDepth);
        level->Update();
    }
    level->freezePlayer = 0;

    if (noScene != 1) SceneNewLevel(isRestart);
    // Virus games start the show-virus timer on every level except the virus level.
    if (isVirus && index != kVirusLevel) spawnShowVirusTimer->Start(1200);
    // Boss games bring the chick in sooner on later levels: 6000 on level 0, 4000 on level 2.
    if (isBoss && !isRestart) chickStartTimer->Start(6000 - 1000 * index);
    ConsumeFireHit();
    return 0;
}

int TMiniGame::Update() {
    Bench("Update");
    frame += 1;
    {
        const TUpdateScope scope(updateDepth);
        // The local copy keeps the world alive even if its update calls SetLevel and replaces
        // currentLevel.
        auto level = currentLevel;  // kept alive through its own update
        level->Update();
    }
    // Parked worlds are released only when no update is running; a nested Update leaves them for
    // the outer one.
    if (updateDepth == 0) replacedLevels.clear();
    // Winning takes priority when both flags were set in the same frame.
    if (isWon && isLost) isLost = 0;

    // The chick cycle runs in three steps. When the start timer fires, the pointing timer runs for
    // 1500 with a random height and an arm angle from 270 to 280. When that ends, the start timer
    // is rearmed for 16000 plus up to 5000.
    if (chickStartTimer->isTriggered()) {
        chickPointTimer->Start(1500);
        chickPointY = RandInt(250, 400);
        chickArmAngle = float(RandInt(270, 280));
        MainSound(sndChickPoint[size_t(RandFromDeck("SND_CHICK_POINT", 0, 4))], 0.48f, 0.5f);
    }
    if (chickPointTimer->isTriggered()) chickStartTimer->Start(16000 + RandInt(0, 5000));
    if (monitor) monitor->score = score;
    Bench("Update");
    return 0;
}

int TMiniGame::Render(int doShake) {
    // The frame after LoseGame is skipped once: the flag is cleared and nothing is drawn.
    if (skipRender) {
        skipRender = 0;
        return 0;
    }
    Bench("Render");
    const int shake = doShake == 1 && shakeTimer->isOn() ? RandInt(-16, 16) : 0;
    RenderCabinet(shake);
    // Draw order: cabinet and background, then the level, the big virus, the monitor frame around
    // the play screen, and last the chick hand over everything.
    currentLevel->Render();
    if (isVirus) RenderBigVirus();
    monitor->RenderEnd();
    // F12 saves the frame before the chick hand is drawn on it.
    if (InputKeyHits(kKeyF12) > 0) FramedScreenshot();
    ResetDrawState();
    RenderChickHand();
    ResetDrawState();
    Bench("Render");
    firstRender = 1;
    return 0;
}

int TMiniGame::RenderCabinet(int shake) {
    // While shakeTimer runs, a new offset from -16 to 16 is rolled here whatever the argument was.
    if (shakeTimer->isOn()) shake = RandInt(-16, 16);
    monitor->shakeX = shake;
    monitor->RenderStart();
    currentLevel->DrawBackgroundColor();
    return 0;
}

// Scenes set the stats flag before RenderStart, because it decides where the play screen starts.
int TMiniGame::RenderCabinetStart(int hasStats) {
    monitor->hasStats = hasStats;
    return monitor->RenderStart();
}

int TMiniGame::RenderCabinetEnd(int hasClock, int flip) {
    ResetDrawState();
    // The flag is stored on the monitor and stays set for later frames.
    monitor->hasClock = hasClock;
    monitor->RenderEnd();
    RenderChickHand();
    if (flip) FlipFrame();
    ResetDrawState();
    return 0;
}

int TMiniGame::RenderSceneStart(int updateParticles) {
    RenderCabinet(0);
    auto level = currentLevel;
    // isScene is set only for this one Render; particles advance only when updateParticles is 1.
    level->isScene = 1;
    if (updateParticles == 1) level->UpdateParticles();
    level->Render();
    level->isScene = 0;
    return 0;
}

int TMiniGame::RenderSceneEnd(int flip) { return RenderCabinetEnd(1, flip); }

int TMiniGame::RenderChickHand() {
    chickPointTimer->Resume();
    if (!chickPointTimer->isOn()) return 0;
    // The hand reaches out and back along the arm angle. Reach peaks at 500 halfway through the
    // timer, so at angle 270 and progress 0.5 the hand is drawn at x 1400 - 500 = 900, y 400.
    const float reach = MathSinDeg(180.0f * chickPointTimer->Progress()) * 500.0f;
    const int x = int(1400 + std::floor(MathSinDeg(chickArmAngle) * reach));
    const int y = int(400 + std::floor(-MathCosDeg(chickArmAngle) * reach));
    GfxSetRotation(chickArmAngle);
    GfxDrawImage(imgMinigameChickPoint, float(x), float(y), 0);
    GfxSetRotation(0);
    return 0;
}

int TMiniGame::AdvanceLevel() {
    currentLevel->PauseLoops();
    // Before the last level this shows a complete message and moves on to the next index. The last
    // level wins the game.
    if (currentLevelIndex < numLevels - 1) {
        if (isBoss) MainSound(sndCrowdClappingShort, 0.7f, 0);
        if (monitor) monitor->counterFlashTimer->Resume();
        currentLevel->ResetHideTimers();
        MainSound(sndMinigameLevelComplete, 0.25f, 0);
        SceneMessage(1200, "LEVEL COMPLETE", "", 0);
        return SetLevel(currentLevelIndex + 1, 0, 0);
    }

    isWon = 1;
    isGhost = 0;
    currentLevel->CleanupBullets();
    // On the boss path the scenes run in order: clear, perfect check, death, final bonuses,
    // cutscene. The music fades and then stops before the actors are cleared.
    if (currentLevelIndex == kVirusLevel) {
        if (profile) profile->AddVirusDefeated(minigameID);
        virusIsDead = 1;
        if (isBoss) {
            chickStartTimer->Stop();
            if (top) top->FadeMusic(900);
            MainSound(sndCrowdClappingShort, 0.7f, 0);
            SceneGameCleared();
            CheckAllPerfect();
            if (top) top->StopMusic();
            currentLevel->ClearActors();
            SceneVirusDeath();
            SceneFinalBonuses();
            SceneBossCutscene();
        } else {
            SceneGameCleared();
            SceneVirusEscape();
        }
        return 0;
    }
    if (isPerfect)
        ApplyPerfect();
    else
        MainSound(sndMinigameGameComplete, 0.25f, 0);
    if (monitor) monitor->counterFlashTimer->Resume();
    SceneTransitionOut();
    return 0;
}

int TMiniGame::LoseGame() {
    if (currentLevel) currentLevel->StopLoops();
    // Each mode gets its own lose handling; the special minigame only stops the music. Every path
    // then flags the loss.
    if (playMode == PLAYMODE_1DOLLAR) {
        Scene1DollarLose();
    } else if (isSpecial) {
        if (top) top->StopMusic();
    } else {
        if (top) {
            top->StopMusic();
            top->PauseAmbientSound();
        }
        SceneLose();
    }
    doLoseGame = 1;
    // The next Render draws nothing.
    skipRender = 1;
    return 0;
}

int TMiniGame::FramedScreenshot() {
    // With Alt held, only the 540x420 play screen at (130, 100) is grabbed; otherwise the whole
    // 800x600 frame is grabbed. Either way the file is named after the minigame ID.
    auto pixmap = AltDown() ? ImgGrabPixmap(130, 100, 540, 420) : ImgGrabPixmap(0, 0, 800, 600);
    SaveScreenshot(pixmap, "mini_" + minigameID);
    return 0;
}

int TMiniGame::RenderBigMultiplier() { return 0; }
