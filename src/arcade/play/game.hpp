#pragma once
// One game of the arcade, from the chosen arcade to its end: the three rows of cabinets and the boss,
// the hero's place and tokens, the countdown, the score and the results of the minigames played.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arcade/frontend/arcade_table.hpp"
#include "arcade/play/cabinet.hpp"
#include "arcade/play/floor_effects.hpp"
#include "arcade/play/row.hpp"
#include "core/countdown_clock.hpp"
#include "core/game_result.hpp"
#include "core/loading_tick.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"
#include "platform/image.hpp"
#include "platform/sound.hpp"

struct TMiniGame;

struct TGame1 : TObject, TLoadingFloor {
    int playMode = PLAYMODE_ARCADE;
    float playerX = 0;    // the hero on the floor, in screen pixels
    float playerDir = 0;  // 1 facing right, -1 left
    std::shared_ptr<TMiniGame> minigame;  // the cabinet being played; null on the floor
    float cameraX = 0;
    std::shared_ptr<TCabinet> selected;  // the cabinet in front of the hero
    std::shared_ptr<TCabinet> prevselected;
    int score = 0;
    int numKeys = 0;
    int numTokens = 0;
    int targetScore = 0;  // what the score counts up to
    int numReserves = 0;
    int scoreInc = 0;
    int pelloxFrame = 0;  // walk cell 0..5
    int isMoving = 0;
    int pelloxLastAnimMS = 0;
    int pelloxRenderFrame = 0;
    std::shared_ptr<TClock> clock = std::make_shared<TClock>();
    TList<TRow> rows;
    int rowIndex = 0;
    std::shared_ptr<TRow> currentRow;
    int numRowsUnlocked = 0;
    int numCabinetsCompleted = 0;
    int frame = 0;  // floor frames

    std::shared_ptr<TTimer1> tokenFlareTimer = Timer(300, 1);
    std::shared_ptr<TTimer1> tokenShakeTimer = Timer(180, 0);
    std::shared_ptr<TTimer1> tokenSoundTimer = Timer(25, 0);
    std::shared_ptr<TTimer1> getChangeTimer = Timer(1000, 1);
    std::shared_ptr<TTimer1> enterGameTimer = Timer(1100, 1);   // second stage of entering a cabinet
    std::shared_ptr<TTimer1> insertAnimTimer = Timer(300, 0);   // first stage: the token goes in
    std::shared_ptr<TTimer1> insertSoundTimer = Timer(800, 0);
    std::shared_ptr<TTimer1> virusShuffleTimer = Timer(5000, 0);
    std::shared_ptr<TTimer1> addCodeTimer = Timer(250, 0);
    std::shared_ptr<TTimer1> reserveTimer = Timer(150, 0);  // a token flies to or off a cabinet
    std::shared_ptr<TTimer1> timeBonusTimer = Timer(1500, 0);
    std::shared_ptr<TTimer1> standTimer = Timer(2000, 0);
    std::shared_ptr<TTimer1> ageTimer = Timer(30000, 0, 4);  // the idle hero ages in four stages
    std::shared_ptr<TTimer1> tongueTimer = Timer(1500, 0);
    std::shared_ptr<TTimer1> preAgeTimer = Timer(25000, 1);
    std::shared_ptr<TTimer1> fixTimer = Timer(1200, 0);
    std::shared_ptr<TTimer1> openEyesTimer = Timer(800, 1);
    std::shared_ptr<TTimer1> warpTimer = Timer(1250, 1);  // last stage of entering a cabinet
    std::shared_ptr<TTimer1> warpPixelSpawnTimer = Timer(100, 0);
    std::shared_ptr<TTimer1> npcAnimTimer = Timer(300, 0);
    std::shared_ptr<TTimer1> gameFlashSpawnTimer = Timer(1000, 0);
    std::shared_ptr<TTimer1> gameFlashTimer = Timer(150, 0);  // a character's screen flash
    std::shared_ptr<TTimer1> virusTrailTimer = Timer(50, 0);
    std::shared_ptr<TTimer1> hudPixelTimer = Timer(1100, 0);
    std::shared_ptr<TTimer1> preEmergeTimer = Timer(1500, 1);
    std::shared_ptr<TTimer1> emergeTimer = Timer(800, 1);  // the hero comes out of a cabinet
    std::shared_ptr<TTimer1> firstGameHelpTimer = Timer(500, 0);
    std::shared_ptr<TTimer1> bossEnterTimer = Timer(1800, 1);
    std::shared_ptr<TTimer1> newRowCompleteTimer = Timer(1500, 1);
    std::shared_ptr<TTimer1> newRowAdvanceTimer = Timer(2000, 1);
    std::shared_ptr<TTimer1> newRowEndTimer = Timer(2500, 1);

    int hideTokens = 0;
    int isEnteringGame = 0;  // from a token insert to the first minigame frame
    std::shared_ptr<TCabinet> boss = std::make_shared<TCabinet>();
    int outOfTime = 0;
    int outOfLives = 0, outOfCash = 0;
    int isBossArea = 0;
    int allRowsCompleted = 0;
    int numGamesWon = 0;
    int numPerfectGames = 0;
    int numAwards = 0, targetCodes = 0;
    int doLoadminigame = 0;
    std::shared_ptr<TCabinet> reserveCabinet;
    int reserveTokenNum = 0;
    int newRowTransition = 0;
    std::shared_ptr<TCabinet> reservedCabinet;  // the cabinet holding the reserved token
    int gettingToken = 0;
    int reserveTokenFrame = 0;
    int numFixes = 0, doSpawnNewPLayer = 0;
    TList<TWarpPixel> warpPixels;
    int npcFrame = 0;        // the characters' animation cell 0..2
    int gameFlashColor = 0;  // 0..2: red, green or blue flash
    float flyingVirusX = 0;  // the escaping virus; 0 when none flies
    std::map<std::string, std::shared_ptr<TObject>> minigames;
    TList<THudPixel> hudPixels;
    int doLoadCabinets = 0;
    TList<TImage> awards;  // treasures found in this game
    int chickHasToken = 0;
    int isGhost = 0;  // the next minigame other than the boss is played as a ghost
    int wasGhost = 0;
    int isFirstMinigame = 1;
    int finalLives = 0;
    int isRenderingHelp = 0;
    int numBonuses = 0;  // bonus letters summed over the minigames played
    int numSetBonuses = 0;
    int numMistakes = 0;
    int bonusSet = 0;
    int currentBonusGoal = 0;
    int isCutscene = 0, cutsceneFrame = 0;
    int knuckleNum = 0;
    std::shared_ptr<TArcade> arcade;  // the arcade being played
    int isInitialized = 0;
    int skipRender = 0;
    TList<TGameResult> gameResults;
    TList<TVirusTrail> virusTrail;
    int hidePellox = 0;
    int warpIsStarted = 0;
    int isTreasureView = 0;  // TAB held on the floor
    int redStatic = 0;
    float staticFrame = 0;
    int numLives = 0;
    TChannelPtr chanMumble;
    TChannelPtr chanBossArea;
    TList<TCabinet> discardedCabinets;
    int finalDoorIsOpen = 0;
    int showExtraWarning = 0;
    int isWon = 0;
    std::vector<std::string> perfectHistory;
    int loaderStep = 0;  // cabinets loaded while the arcade is set up
    int numLoaderSteps = 0;

    virtual ~TGame1() = default;
    // Deals the arcade's minigames into the rows and the boss, loads the cabinets and leads into the
    // floor with the music and the countdown started. Called once, before MainLoop.
    virtual int InitArcade(const std::shared_ptr<TArcade>& playedArcade);
    // Frames by gameState until the game ends or the player quits; gameState is then 6 (main menu),
    // 11 (a score was submitted) or 0 (splash).
    virtual int MainLoop();
    // Releases the runner, the rows and every timer of the game.
    virtual int Cleanup();
    // One more attempt (and win) of the arcade and its high score in the profile, saved.
    virtual int UpdateLocalStats();
    // The floor frame as a PNG under data/screenshots/.
    virtual int Screenshot();
    // One floor frame: cabinets, walking, timers, fire, F12, the treasure view and the pause.
    virtual int Update();
    // Walking with Left and Right between the row's ends, and the cabinet in front of the hero.
    virtual int UpdatePlayer();
    // The chain from a token insert to the running minigame, the idle and animation timers.
    virtual int UpdateTimers();
    // What a fire press does in front of a cabinet: 1 when it only woke the hero, else 0.
    virtual int HandleButtonPress();
    // The runner for the selected cabinet, with its levels, monitor and the game's countdown.
    virtual int StartMinigame();
    // The first level of the runner just made begins (with its get-ready scene unless noScene).
    virtual int EnterMinigame(int levelIndex, int noScene);
    // One frame of the running minigame: -1 when the player chose the main menu, else 0.
    virtual int LoopMinigame();
    // The runner reported a win: the results are taken and the hero comes back onto the floor.
    virtual int ExitMinigame();
    virtual std::shared_ptr<TGameResult> GetResults();
    // The number of letters of the current bonus word.
    virtual int SetBonusGoal();
    // Makes the row current; the first two give up a cabinet that the third takes back at triple score.
    virtual int SetRow(int index);
    virtual int UpdateClock();
    // The hero walked off the end of a finished row: the next row, or the time bonus and then the
    // boss area (or, in the 1-dollar dash, the finish).
    virtual int AdvanceRow();
    // Blocking scenes: the tokens refilled for a new row; the seconds left counted into the score.
    virtual int SceneRowChange();
    virtual int SceneTimeBonus();
    // No more tokens or countdown: the boss cabinet and the chick with its one token.
    virtual int EnterBossArea();
    // Loads every cabinet's images with the progress screen shown, for at least 1.5 s.
    virtual int WarmupArcade();
    // The lead-in from the loading display into the floor: 1 when it ran to its end, 0 when fire or
    // Escape cut it short (then the music is fading out).
    virtual int RenderTransitionToGame();
    // First-time help, each a box that waits for fire with the game standing still: after the first
    // minigame, the refused presses (the virus first, the reserved cabinet first), the first reserve
    // and multiplier cabinet, and the first mistake, bonus letter and counter step in a minigame.
    virtual int PlayHelpSound();
    virtual int RenderHelpFirstMinigame();
    virtual int RenderHelpForceVirus();
    virtual int RenderHelpForceReserve();
    virtual int RenderHelpFirstReserve();
    virtual int RenderHelpFirstMultiplier();
    virtual int RenderHelpFirstMistake();
    virtual int RenderHelpFirstBonus();
    virtual int RenderHelpFirstCounter();
    // A new countdown for the play mode.
    virtual int StartClock();
    // Restarts the idle count: 25 s without a step start the hero's ageing, unless the ghost was
    // given, he is in the boss area or holds no token.
    virtual int ResetIdleTimers();
    // Sends the finished game's score under the initials to the online scoreboard: 1 when it arrived.
    virtual int NetAddScore(const std::string& initials);
    // Starts counting the score up by the points, in steps near 100 (or a hundredth of big sums).
    virtual int AddScore(int points);
    virtual int InitHudPixels();
    virtual int RenderHudPixels();
    // A burst of falling, spinning warp particles as the hero comes out of a cabinet.
    virtual int WarpPixelSplash();
    virtual int UpdateCamera();
    // Every cabinet of the current row animates; the boss cabinet never does, in the boss area neither.
    virtual int UpdateCabinets();
    // Particles spawned every 100 ms during the warp; all of them move and die at the end of their life.
    virtual int UpdateWarpPixels();
    // A warp particle over the selected cabinet; with gravity it lives longer and spins at random.
    virtual std::shared_ptr<TWarpPixel> SpawnWarpPixel(float speedScale, float gravity);
    // The reserved token comes back off the selected cabinet.
    virtual int GetReserveToken();
    // A token goes into the selected cabinet: the entry into it begins.
    virtual int InsertToken();
    // One step of the score's count-up, with the count sound running until it is reached.
    virtual int UpdateScore();
    // The stereo pan of a sound the hero makes, and of one made at floor position x.
    virtual float PlayerPan();
    virtual float PositionPan(float x);
    // The bars behind the head-up display and its stray pixels.
    virtual int RenderHUDStart();
    // The texts, tokens and award boxes of the head-up display, the opening eyes at the start of a
    // game and the black border; presents the frame when doFlip is 1.
    virtual int RenderHUDEnd(int doFlip);
    // The x of token slot index of count slots.
    virtual int GetTokenX(int count, int index);
    // The four tokens in the top bar: spent ones dark, the next one to spend under an arrow.
    virtual int RenderTokens(int y);
    virtual int SetAwardColor();
    // The money, perfects and bonuses boxes on the bottom bar, centred on the screen.
    virtual int RenderHUDAwards(float x, float y);
    // While the reserve timer runs: a token flaring onto the reserved cabinet, or a dot shrinking into
    // it as the token comes back.
    virtual int RenderReserveToken();
    // The blinking arrow at the right end: the way on to the next row.
    virtual int DrawTransitionArrow();
    virtual int RenderHalo(float x);
    virtual int RenderNewRowBackground();
    // "ROW" and the number of the row being entered.
    virtual int RenderNewRow();
    // One floor frame: the head-up display around the playfield, or the new-row or time-bonus picture
    // during a row change; presented when doFlip is 1. A frame marked to skip draws nothing.
    virtual int Render(int doFlip);
    // The hall of the current row or the boss area with its cabinets, the escaping virus, the hero.
    virtual int RenderPlayfield();
    // The current row's cabinets in row order (the boss cabinet alone in the boss area), with the
    // arrows to the virus or the reserved token, the popup and the warp particles. The backdrops of
    // the first two rows' cabinets go under all of them first (RenderPlayfield draws them).
    virtual int RenderCabinets();
    // What fire would do at the selected cabinet: "PLAY GAME", "NEED TOKEN", "VIDEO VIRUS!"...
    virtual int RenderCabinetPopup();
    // The hero in his pose; chooses pelloxRenderFrame and sets the ghost once the ageing ends.
    virtual int RenderPlayer();
    // Points paid per second left at the end of the third row.
    virtual int GetTimeBonus();
    virtual int RenderTimeBonus();
    // Blocks with the floor frozen and silent until fire, Escape or P.
    virtual int RenderPause();
    // The chequered flag with the text for a second and a half; the music stays paused.
    virtual int SceneFinishLine(const std::string& text, int small);
    // The end of a 1-dollar game: its animated results, held until fire or Escape.
    virtual int SceneGameOver();
    // "THE END" grows, shrinks and rises to the top, then the animated results.
    virtual int SceneVictory();
    // A front-end monitor frame around the results: stars, darkened, the monitor screen's origin.
    virtual int RenderSplashMonitorStart();
    // The bezel, the presented frame and a clean drawing state.
    virtual int RenderSplashMonitorEnd();
    // Title, diagram, bonuses and score counted out one by one; fire or Escape skips one step.
    virtual int RenderGameOverResults(const std::string& title, int y);
    // The whole results screen until fire or Escape.
    virtual int RenderFinalResults(const std::string& title, int y);
    virtual int RenderGameOverTitle(const std::string& title, int y);
    // The games counted as small cabinets lit as progress runs from 0.3 to 0.6; 1 once all are lit.
    virtual int RenderGameOverDiagram(int y, float progress);
    virtual int RenderGameOverBonuses(int y, float progress);
    // "FINAL SCORE", or "FLIPPED SCORE!" when allowed and the five digits have rolled over.
    virtual int RenderGameOverScoreTitle(int y, int allowFlipped);
    virtual int RenderGameOverScore(int y);
    // Blocks a running minigame, its timers and sounds still, until fire, Escape or P.
    virtual int RenderMinigamePause();
    // One floor frame while a minigame loads.
    void TickWhileLoading() override;
    // One frame of the arcade's loading display; a non-zero count is one more cabinet loaded.
    virtual int RenderShufflingGames(int count);
    // The row of cabinet icons, lit as they load, and the caption, inside the front-end monitor.
    virtual int DrawLoadProgress();
    virtual std::string GetShufflingText();

private:
    // ESC on the floor: true when the player chose the main menu.
    bool AskToLeaveFloor();
    // A lost or won game: its statistics, then the splash.
    int EndGame();
    bool RunResultsPhase(int ms, const std::function<bool(float)>& draw);
    // The game's timers share one context, so its clean-up drops them all at once.
    static std::shared_ptr<TTimer1> Timer(int ms, int waitForTrigger, int steps = 1) {
        return CreateContextTimer("TGAME", ms, waitForTrigger, steps);
    }
};

// Draws the hero's cells of every floor visit (standing, swaying, walking, at a cabinet) once, where
// nobody sees it: a cell's first draw makes its texture and parts, whose fresh memory would cost a
// frame in his first steps.
void MakeHeroCellsReady();
