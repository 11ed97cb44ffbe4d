#pragma once
// One arcade cabinet on the floor: a minigame of the current arcade drawn as a little cabinet with its
// marquee, a three-cell preview on its screen, its control panel and coin box, and the marks of its
// state (completed, virus inside, reserved token, a character playing it, multiplier). It owns the
// monitor its minigame is played in. The arcade game sets the state flags; the cabinet animates and
// draws them.
#include <SDL.h>

#include <memory>
#include <string>

#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"
#include "minigame/monitor/cabinet_config.hpp"
#include "minigame/monitor/monitor.hpp"
#include "platform/image.hpp"

struct TGame1;
struct TMiniGame;

struct TCabinet : TObject {
    float x = 0;  // floor position; the screen x follows from it and the camera
    float y = 0;  // not used for drawing: cabinets stand on a fixed floor line
    std::string minigameID;  // folder under game/arcades/minigames/
    TImagePtr marquee;
    TImagePtr screen;  // three 60x54 preview cells
    int cabinetIndex = 0;  // place in the deal of its row
    int rowIndex = 0;
    int numLevels = 0;
    int numKeys = 0;
    int isBoss = 0;
    int hasVirus = 0;
    int isOccupied = 0;  // a non-player character plays it
    int isReserved = 0;  // the hero's reserve token lies on it
    int isCompleted = 0;
    int miniFrame = 0;  // preview cell 0..2
    int miniFrameDir = 0;
    int miniLastMS = 0;
    std::shared_ptr<TTimer1> virusTimer = CreateContextTimer("TCABINET", 300, 0, 1);  // the virus rising in
    int insertSoundNum = 0;
    float virusAlpha = 0;
    std::shared_ptr<TMiniGame> minigame;
    int isBroken = 0, isGlitchy = 0, isBonus = 0;
    TImagePtr imgAward;
    std::shared_ptr<TTimer1> shakeTimer = CreateContextTimer("TCABINET", 200, 0, 1);  // the virus jumped in
    std::shared_ptr<TCabinetConfig> cabinetConfig;
    float cutsceneOffY = 0;
    float cutsceneOffX = 0;
    std::shared_ptr<TMonitor> monitor;
    std::shared_ptr<TTimer1> idleFlashTimer = CreateContextTimer("TCABINET", 100, 0, 1);
    std::shared_ptr<TTimer1> idleFlashPreTimer = CreateContextTimer("TCABINET", 1000, 0, 1);
    std::shared_ptr<TTimer1> idleBkgFlashTimer = CreateContextTimer("TCABINET", 100, 0, 1);
    std::shared_ptr<TTimer1> idleBkgFlashPreTimer = CreateContextTimer("TCABINET", 1000, 0, 1);
    int logoX = 0, logoY = 0;  // the "completed" logo's offset, rotation and scale
    int logoRotate = 0;
    float logoScale = 1.0f;
    int multiplier = 0;  // 1; 2 for the last cabinet of the second row, 3 once the third row takes it back

    virtual ~TCabinet() = default;
    // Once the game has set the id, settings and indices: multiplier 1, a random preview phase and the
    // first idle flash pauses.
    virtual int Init();
    // Drops the images; the monitor stays.
    virtual int Cleanup();
    // Marquee, preview strip and treasure from the minigame folder, and the monitor from the settings.
    // A missing image is fatal. The game is not used.
    virtual int LoadImages(TGame1* game);
    // Once a floor frame: the preview ping-pong and the two idle flash cycles. The numbers play no part.
    virtual int Update(int frame, int numCompleted);
    // The backdrop behind the cabinet, drawn for the whole row before any cabinet, with a tinted
    // flash under it now and then.
    virtual int RenderBackground(float cameraX);
    // A rectangle holding every pixel RenderBackground can draw, flash included.
    SDL_Rect BackgroundBounds(float cameraX) const;
    virtual int Render(float cameraX, TGame1& game);
    // "arcade/glow.png" at (x, y) in the tint cycle at the current alpha, then white.
    virtual int RenderGlow(float x, float y);
    // Dark blue when completed, else the cabinet's main colour.
    virtual int SetCabinetColor();

private:
    void RenderScreen(int sx, float screenY, TGame1& game);
    void RenderVirus(float cam, float floorY, float shake, TGame1& game);
    void RenderScreenGlow(int sx, float screenY, TGame1& game);
    void RenderSelectionGlow(int sx, float screenY, TGame1& game);
};

// Light red, green and blue in turn by the game time, each for 100 ms.
void SetTintCycleColor();
// Draws every cell of the characters at the cabinets once, in their colour, where nobody sees it: a
// cell's first draw makes its texture and tinted copy, whose fresh memory would cost a frame in play.
void MakeCharacterCellsReady();
