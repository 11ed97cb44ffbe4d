#pragma once
// The front-end object: one for the whole run, owning the game's music with its fades and the
// arcade's ambient loop, and the splash screen's state with the front end's star field and monitor.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arcade/frontend/arcade_table.hpp"
#include "arcade/frontend/menu.hpp"
#include "arcade/frontend/splash_stars.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"

class TMusicStream;
struct TGame1;
struct TMonitor;

struct TTop : TObject {
    std::shared_ptr<TTimer1> mainMenuTimer = CreateTimer1(1300, 1, 1);  // from the coin to "PRESS START"
    int coinInserted = 0;
    std::shared_ptr<TTimer1> splashStarTimer = CreateTimer1(150, 0, 1);
    TList<TSplashStar> splashStars;
    std::vector<std::shared_ptr<TArcade>> arcades;
    std::map<std::string, TImagePtr> imgArcadeMarquee;
    std::shared_ptr<TMonitor> splashMonitor;
    std::shared_ptr<TGrid> grid1Dollar;
    std::vector<std::string> allGames;   // every distinct non-boss minigame id, sorted
    std::vector<std::string> allBosses;  // every distinct boss id, in table order
    int musicIsStopped = 1;  // paused or stopped by a call here: no automatic restart
    int doFadeMusicIn = 0;
    int ingameTrackNum = 0;
    std::shared_ptr<TTimer1> musicFadeTimer = CreateTimer1(2000, 1, 1);
    int musicIsInGame = 0;
    int lockMusicLoop = 0;
    std::string currentTrackName;
    int isActiveWindow = 1;
    std::shared_ptr<TTimer1> resumeMusicTimer = CreateTimer1(1000, 0, 1);
    int numGamesPlayed = 0;
    int musicTrackOffset = 0;

    // Once the game's display is open: the front-end monitor, the focus and music state, and the
    // playlist's offset drawn at random.
    virtual int Init();
    // The arcades of the table (14 names each), each distinct minigame's marquee loaded through the
    // loader once (one progress step), the lists of all games and bosses and the 1-dollar grid.
    virtual int InitArcades(const TArcadeTable& table);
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
// The stream the music channel plays (null until a track is started).
extern std::shared_ptr<TMusicStream> musicChannel;
// The track opened last (null until the first NewTrack).
extern std::shared_ptr<TMusicStream> musicSound;
