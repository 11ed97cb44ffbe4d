#pragma once
// The runner of one minigame: it reads the minigame's folder, builds the world of the current level,
// advances and draws it inside the arcade monitor, carries out the effects the world passes up
// (lives, penalties, points, bonus letters, spawns, resets, the counter), plays the scenes between
// levels and at the end, and reports its state to its driver through flags and counters.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game_clock.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/config/minigame_config.hpp"
#include "minigame/monitor/cabinet_config.hpp"
#include "minigame/monitor/monitor.hpp"
#include "platform/sound.hpp"

struct TLevel;
struct TVirusFrag;
struct TGame1;

// The x of a sound with no position on the play screen: it plays centred.
constexpr float kNoSoundPosition = -99999.0f;
// A counter goal of this size means "unlimited" and cannot be reached.
constexpr int32_t kUnlimitedCount = 989898;

struct TMiniGame : TObject {
    std::shared_ptr<TMinigameConfig> config;
    int32_t frame = 0;
    int32_t playMode = 0;
    std::shared_ptr<TLevel> currentLevel;
    int32_t currentLevelIndex = 0;  // 3 is the virus level
    int32_t powerup = 0;
    int32_t numLives = 0;
    int32_t numLevels = 0;
    int32_t score = 0;
    int32_t isLost = 0;
    int32_t isWon = 0;
    int32_t maxLevel = 0;
    std::shared_ptr<TTimer1> transitionTimer;
    int32_t transitionType = 0, getReadyTimer = 0;
    int32_t loseSecs = 0;
    std::shared_ptr<TTimer1> shakeTimer;  // the monitor shakes while it runs
    std::shared_ptr<TColor> mainColor, innerColor, outerColor;
    int32_t isBoss = 0;
    int32_t isVirus = 0;
    std::shared_ptr<TTimer1> showVirusTimer, spawnShowVirusTimer;
    std::shared_ptr<TTimer1> noPenaltyTimer;  // grace after a lost life
    std::shared_ptr<TTimer1> stageOverTimer, crowdOohTimer;
    int32_t firstRender = 0;
    int32_t rowIndex = 0;
    int32_t multiplier = 0;
    std::shared_ptr<TTimer1> chickStartTimer, chickPointTimer;  // the boss area's pointing hand
    int32_t chickPointY = 0;
    float chickArmAngle = 0;
    std::shared_ptr<TList<TVirusFrag>> virusFrags;
    int32_t virusIsDead = 0;
    int32_t noTaunt = 0;
    int32_t isPerfect = 1;  // until the first lost life
    int32_t numMistakes = 0;
    int32_t numBonuses = 0;
    int32_t startSecs = 0;
    int32_t totalBonuses = 0;
    int32_t setBonuses = 0;  // letters of the current word collected
    int32_t bonusSet = 0;    // the current word, 0..2
    int32_t isBonus = 0, isExtra = 0;
    std::string lastTime;
    int32_t isFirstGame = 0;
    std::string minigameID;
    int32_t isGhost = 0;  // lives cannot be lost
    std::shared_ptr<TMonitor> monitor;
    std::shared_ptr<TCabinetConfig> cabinetConfig;
    int32_t isTransition = 0;
    int32_t doLoseGame = 0;
    int32_t isGlitchy = 0;
    std::shared_ptr<TTimer1> glitchFadeTimer, glitchFadeStartTimer;
    int32_t skipRender = 0;
    int32_t doBlinkPlayer = 0, doBlinkTreasure = 0;
    int32_t doBlinkScores = 0;
    int32_t hasTreasure = 0;
    int32_t foundTreasure = 0;
    int32_t doAdvanceLevel = 0;
    std::string checksum;
    int32_t isSpecial = 0;
    int32_t bossNum = 0;
    int32_t numPerfectGames = 0;

    // Creates the twelve timers of the context "TMINIGAME".
    TMiniGame();
    virtual ~TMiniGame() = default;

    virtual int Cleanup();
    // Reads the folder and prepares the monitor; the game may be null (the special minigame).
    virtual int Init(const std::string& id, int levels, TGame1* game);
    virtual int PlayMinigameSound(const TSoundPtr& sound, float x);
    virtual TChannelPtr MainSound(const TSoundPtr& sound, float volume, float pan);
    virtual int SetLevel(int index, int isRestart, int noScene);
    virtual int SceneNewLevel(int restart);
    virtual int Update();
    virtual int Render(int doShake);
    virtual int RenderChickHand();
    virtual int RenderSceneStart(int updateParticles);
    virtual int RenderSceneEnd(int flip);
    virtual int SceneBonus();
    virtual int SceneAllPerfect(int points);
    virtual int SceneTreasure();
    virtual int RenderCabinetStart(int hasStats);
    virtual int RenderCabinetEnd(int hasClock, int flip);
    virtual int RenderTextContinue(const std::string& text, int x, int y, float fraction);
    virtual int SceneBossCutscene();
    virtual int Scene1DollarLose();
    virtual int SceneLose();
    virtual int SceneFinalBonuses();
    virtual int SceneVirusDeath();
    virtual int SceneVirusEscape();
    virtual int RenderCabinet(int shake);
    virtual int RenderBigVirus();
    virtual int SetFontColor();
    virtual int SceneMessage(int ms, const std::string& line1, const std::string& line2, int ignored);
    virtual int RenderMessageText(const std::string& line1, const std::string& line2, int blinkRed);
    virtual int SceneResetLevel();
    virtual int RenderBigMultiplier();
    virtual int SceneTransitionOut();
    virtual int RenderEndText(int flip);
    virtual int SceneTransitionIn();
    virtual int SceneGetReady(int ignored, int ms);
    virtual int SceneBlinkScores(int ms);
    virtual int SceneBlinkPlayer(int ms);
    virtual int SceneBlinkTreasure();
    // The perfect award of a minigame of that many levels, times the multiplier.
    virtual int PerfectScore(int levels);
    virtual int RenderTransition(float p, int isIn);
    virtual int LoseLife();
    virtual int ApplyPenalty();
    virtual int LoseGame();
    // Carries out the effects of one list that concern the minigame as a whole.
    virtual int HandleEffects(const TEffectListPtr& list);
    virtual int ApplyBonus();
    virtual int ApplyScore(int points);
    virtual int AdvanceLevel();
    virtual int CheckAllPerfect();
    virtual int SceneVirusTaunt();
    virtual int SceneGameCleared();
    virtual std::string GetClearMessage1();
    virtual std::string GetClearMessage2();
    virtual int ApplyPerfect();
    virtual int FramedScreenshot();

private:
    // Levels replaced by a restart while their own update was still on the stack; dropped once the
    // outermost Update returns.
    std::vector<std::shared_ptr<TLevel>> replacedLevels;
    int updateDepth = 0;
};
using TMiniGamePtr = std::shared_ptr<TMiniGame>;
