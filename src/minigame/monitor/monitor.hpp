#pragma once
// The simulated arcade monitor a minigame is played on: the bezel picture with its 540x420 hole, the
// stats bar above the hole, the bonus-letter plate and the clock (or lives) on top, the multiplier,
// scanlines and the glass glow. The runner, its scenes and the arcade game write its fields.
#include <memory>
#include <string>

#include "core/countdown_clock.hpp"
#include "foundation/color.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"
#include "minigame/monitor/cabinet_config.hpp"
#include "platform/image.hpp"

struct TMonitor : TObject {
    std::shared_ptr<TColor> mainColor;
    std::shared_ptr<TColor> bezelColor;
    std::shared_ptr<TColor> outerColor;
    int hasStats = 1;  // stats bar shown; the play screen starts at y 100 instead of 78
    int hasClock = 1;  // the top display: clock mask, letter plate, clock or lives, flare
    std::string time;
    int hasLives = 0;
    int numLives = 0;
    int shakeX = 0;
    std::shared_ptr<TTimer1> clockFlareTimer = CreateContextTimer("TGAME", 250, 0, 1);
    int multipleFlare = 0;
    float scanlineAlpha = 0;
    int maxCounter = 0;
    int currentCounter = 0;
    int doHideCounter = 0;
    std::shared_ptr<TTimer1> counterFlashTimer = CreateContextTimer("TGAME", 150, 0, 1);
    std::shared_ptr<TTimer1> glowTimer = CreateContextTimer("TGAME", 50, 0, 1);
    int score = 0;
    int isLastLife = 0;
    TImagePtr mainImage;
    int isVector = 0;
    std::shared_ptr<TClock> clock;
    int numBonuses = 0;
    int bonusSet = 0;
    std::shared_ptr<TTimer1> addBonusTimer = CreateContextTimer("TGAME", 150, 0, 1);
    int multiplier = 1;
    int oldMultiplier = 0;
    int doBlinkBonus = 0;
    float multiplierX = 0, multiplierY = 0;  // both 0: (480, 398) on the first blink
    int maxedOutBonuses = 0;
    int isSplash = 0;
    int blankHUD = 0;
    std::string minigameID;  // folder caching the bezel in bezel.png; empty: no cache

    virtual ~TMonitor() = default;
    virtual int Cleanup();
    virtual int SetMainImage();
    virtual int CreateMainImage();
    virtual int ResumeTimers();
    // Clears the frame and leaves origin and viewport on the play screen.
    virtual int RenderStart();
    virtual int RenderMainImage();
    virtual int RenderGlow();
    // Draws everything around the play screen; the caller flips afterwards.
    virtual int RenderEnd();
    virtual int RenderScanlines();
    // full = 1: the taller area from y 78 (origin y 80) whatever hasStats says.
    virtual int SetMonitorViewport(int full);
    virtual int SetMonitorOrigin(int full);
    virtual int RenderLives();
    virtual int RenderClockMask();
    virtual int RenderBonuses();
    virtual int RenderClock();
    virtual int RenderGameStats();
    virtual int RenderScore();
    virtual int ResetOrigin();
    virtual int SetCounter(int goal, int value);
    virtual int AddCounter();
    virtual int AddBonus();
    virtual int RenderCounterBars();
};

// A monitor with the settings' colours (shared, not copied), its outer colour and its bezel image.
std::shared_ptr<TMonitor> CreateMonitor(const std::shared_ptr<TCabinetConfig>& settings, int isSplash);
