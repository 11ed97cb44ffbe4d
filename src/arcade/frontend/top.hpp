#pragma once
// The front-end object: one for the whole run. It owns the arcades and the lists of all minigames,
// their marquees, the menus of every front-end screen, the front-end monitor and star field, the
// downloaded scores and the music with its fades and the arcade's ambient loop, and it runs the screen
// loop by gameState.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arcade/frontend/arcade_table.hpp"
#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/menu.hpp"
#include "arcade/frontend/splash_stars.hpp"
#include "core/countdown_clock.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"

class TMusicStream;
struct TGame1;
struct THiScore;
struct TMonitor;
struct TMiniGame;

struct TTop : TObject {
    std::shared_ptr<TTimer1> mainMenuTimer = CreateTimer1(1300, 1, 1);  // from the coin to "PRESS START"
    int coinInserted = 0;  // 1 while "PRESS START" and "CREDIT 1" show
    std::shared_ptr<TTimer1> splashStarTimer = CreateTimer1(150, 0, 1);
    TList<TSplashStar> splashStars;
    std::vector<std::shared_ptr<TArcade>> arcades;
    std::map<std::string, TImagePtr> imgArcadeMarquee;
    std::shared_ptr<TMonitor> splashMonitor;
    std::shared_ptr<TArcade> selectedArcade;  // what the next game plays, with its play mode
    int selectedPlayMode = PLAYMODE_ARCADE;
    int showFPS = 0;  // not read
    std::string newScoreboard;  // the scoreboard name being typed
    int lastScoreRefreshMS = 0;
    TList<THiScore> hiscores;  // the downloaded board, in the server's order
    std::shared_ptr<TMenu> menuMain = CreateMenu(7, 0);
    std::shared_ptr<TMenu> menuOptions = CreateMenu(6, 0);
    std::shared_ptr<TMenu> menuOptionsFX = CreateMenu(11, 1);
    std::shared_ptr<TMenu> menuOptionsMusic = CreateMenu(11, 1);
    std::shared_ptr<TMenu> menuArcade = CreateMenu(4, 0);
    std::shared_ptr<TMenu> menuArcadeNum = CreateMenu(3, 1);
    std::shared_ptr<TMenu> menuInstructions = CreateMenu(4, 0);
    // Reset with the instructions menu; no screen shows them.
    std::shared_ptr<TMenu> menuInstructionsControls = CreateMenu(4, 1);
    std::shared_ptr<TMenu> menuInstructionsGameplay = CreateMenu(5, 1);
    std::shared_ptr<TMenu> menuScoreboard = CreateMenu(3, 0);
    std::shared_ptr<TMenu> menuTreasures = CreateMenu(2, 0);
    std::shared_ptr<TMenu> menuHandicap = CreateMenu(5, 0);
    std::shared_ptr<TGrid> grid1Dollar;  // all non-boss minigames, built by InitArcades
    std::shared_ptr<TMenu> menu1Dollar = CreateMenu(2, 0);
    std::shared_ptr<TMenu> menu1DollarTools = CreateMenu(3, 1);
    std::vector<std::string> allGames;   // every distinct non-boss minigame id, sorted
    std::vector<std::string> allBosses;  // every distinct boss id, in table order
    int hidden1Dollar[4] = {0, 0, 0, 0};  // per 1-dollar pick slot; cleared when the slot is filled
    std::shared_ptr<TTimer1> menuZoomTimer = CreateTimer1(300, 0, 1);  // not read
    int currentArcadeLocked = 0;  // 1 while the highlighted arcade is locked
    int musicIsStopped = 0;  // paused or stopped by a call here: no automatic restart
    int doFadeMusicIn = 0;
    int ingameTrackNum = 0;
    std::shared_ptr<TTimer1> musicFadeTimer = CreateTimer1(2000, 1, 1);
    std::vector<std::string> ingameTracks;  // not read: the playlist is fixed
    int musicIsInGame = 0;
    int lockMusicLoop = 0;
    std::string currentTrackName;
    int musicStream = 0;  // not read: the open stream is musicSound
    int isActiveWindow = 0;  // the window had the focus at the last check
    int lastScore = 0;  // the entry just submitted, highlighted on the board
    std::string lastInitials;
    std::shared_ptr<TTimer1> resumeMusicTimer = CreateTimer1(500, 0, 1);
    int numGamesPlayed = 0;
    int musicTrackOffset = 0;
    int doScreenshot = 0;  // not read
    std::shared_ptr<TMiniGame> specialRunner;  // the prize game while it plays, else null

    // Once the game's display is open: the front-end monitor, the focus and music state, and the
    // playlist's offset drawn at random.
    virtual int Init();
    // The in-game playlist is fixed, so there is nothing to read.
    virtual int ReadTrackList();
    // The arcades of the table (14 names each), each distinct minigame's marquee loaded through the
    // loader once (one progress step), the lists of all games and bosses and the 1-dollar grid.
    virtual int InitArcades(const TArcadeTable& table);
    // Around every front-end frame: F12 since the last frame saves the presented screen as
    // data/screenshots/<time stamp>_menu.png.
    virtual int ScreenshotStart();
    virtual int ScreenshotEnd();
    // The front end's screen loop: one pass of the screen that gameState selects, until the splash or
    // the main menu is left by quitting (returns 0). A state with no screen is a fatal error.
    virtual int MainLoop();
    // A whole game of the selected arcade in the selected play mode, from its set-up to its end,
    // which leaves gameState at the screen to show next.
    virtual int LoopPlayGame();
    // The splash (attract) screen, one pass: a coin, then start, leads to the main menu; 0 when the
    // player chose to quit, else 1.
    virtual int ScreenSplash();
    // The online scoreboard (state 11) and the new board's name (state 12; 1 when it is left).
    virtual int ScreenScoreboard();
    virtual int RenderScoreboard();
    virtual int ScreenNewScoreboard();
    virtual int RenderNewScoreboard();
    // 1 when `hiscores` is current: downloaded now, or (unless force) less than 5 minutes ago.
    virtual int NetGetScores(int force, int minDelay);
    // The main menu, one pass: 0 when the player confirmed QUIT, else 1.
    virtual int ScreenMainMenu();
    // The options, time limit and instructions, one pass each (0, which the screen loop ignores).
    virtual int ScreenOptions();
    virtual int RenderOptions();
    virtual int ScreenHandicap();
    virtual int RenderHandicap();
    virtual int ScreenInstructions();
    virtual int RenderInstructions();
    virtual int RenderMainMenu();
    // The arcade selection (state 10): an arcade, the mystery mix or the 1-dollar dash, in the unlock
    // order; a choice sets selectedArcade and selectedPlayMode and starts the game (state 3).
    virtual int ScreenSelectArcade();
    virtual int RenderSelectArcade(int unlocked);
    // The 1-dollar dash's picks (state 16): four minigames from the grid of all games, repeats allowed.
    virtual int ScreenSelect1Dollar();
    virtual int RenderSelect1Dollar();
    // Takes back the last pick (with the menu-hit sound); nothing when there is none.
    virtual int Remove1DollarSelection();
    // Centre of marquee i of 14 in two columns of seven, from the base position.
    virtual int GetMarqueeX(int base, int i);
    virtual int GetMarqueeY(int base, int i);
    // The treasures found, one pass; once all are found, the prize game can be played from here.
    virtual int ScreenTreasures();
    virtual int RenderTreasures();
    // Plays the prize game once through on the front-end monitor, then returns to the treasures.
    virtual int LoopSpecialMinigame();
    // 1 while a track was started, plays and is not paused.
    virtual int MusicIsPlaying();
    // Once a frame: while the window is in the background every sound pauses; they resume a moment
    // after the focus returns (game: the running game, or null on the front end).
    virtual int HandleLostFocus(TGame1* game);
    // The music and, with a game, its ambient loop, crowd murmur and minigame loops. fade is not read.
    virtual int PauseAllSounds(TGame1* game, int fade);
    // The music fades back in over a second; the game's sounds resume.
    virtual int ResumeAllSounds(TGame1* game);
    // Once a frame: fades advance, and a track that ended starts again (the in-game playlist moves on).
    virtual int UpdateMusic();
    // Starts a fade out over ms; fading music already stopped does nothing.
    virtual int FadeMusic(int ms);
    // Resumes the music at volume 0 and raises it over ms.
    virtual int FadeMusicIn(int ms);
    // The channel volume for the current track: music volume x mix volume x factor.
    virtual int UpdateMusicVolume(float factor);
    virtual float GetMixVolume();
    // Opens the track of the music folder in place of the current one, without starting it; a track
    // that cannot be opened is a fatal error.
    virtual int NewTrack(const std::string& name, int inGame);
    virtual int NextIngameTrack();
    virtual int FirstIngameTrack();
    // Opens the playlist's track for ingameTrackNum, unless a fade is running.
    virtual int SetIngameTrack();
    // Plays the opened track from its start.
    virtual int StartMusic();
    virtual int PauseMusic();
    virtual int ResumeMusic();
    virtual int StopMusic();
    // The arcade's ambient loop at v x 0.18 x the effects volume.
    virtual int AmbientSoundVolume(float v);
    virtual int ResumeAmbientSound();
    virtual int PauseAmbientSound();
};

extern std::shared_ptr<TTop> top;

// 1 when ESC was pressed since the last query: the menu-hit sound, gameState becomes state and every
// input is forgotten, so the next screen starts afresh. Else 0.
int EscapeToScreen(int state);
// The stream the music channel plays (null until a track is started).
extern std::shared_ptr<TMusicStream> musicChannel;
// The track opened last (null until the first NewTrack).
extern std::shared_ptr<TMusicStream> musicSound;
