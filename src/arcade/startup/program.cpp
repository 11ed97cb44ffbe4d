/*
 * Starts and ends the program. The entry runs once: it sets up video, joysticks and audio, seeds
 * the random generator from the wall clock and runs the start-up sequence with the loading screen,
 * then runs the game body under a catch-all guard. The game body opens the display as the profile
 * says, plays the intro, starts the splash music and enters the front end's main loop. When that
 * loop returns, EndProgram clears the screen, closes the music and the display, and exits with
 * programExitCode. The frame hooks send a closed window to EndProgram and keep the music updated
 * every frame.
 */
#include "arcade/startup/program.hpp"

#include <cstdlib>
#include <exception>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/intro.hpp"
#include "arcade/frontend/prompts.hpp"
#include "arcade/frontend/splash_screen.hpp"
#include "arcade/frontend/splash_stars.hpp"
#include "arcade/frontend/top.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "foundation/crash_screen.hpp"
#include "foundation/drawing.hpp"
#include "foundation/error_report.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "foundation/window.hpp"
#include "platform/audio_mixer.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/embedded.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/joystick.hpp"
#include "platform/music.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"

std::string musicDir;
TMusicSystem fmodSystem;

namespace {

// Without an audio device the game still runs, silently.
void InitPlatformModules() {
    InitVideo();
    InitJoysticks();
    AudioOpenDevice();
}

void ClearAndPresent() {
    GfxSetClsColor(0, 0, 0);
    GfxClear();
    FlipScreen(-1);
}

}  // namespace

void ProgramEntry() {
    // A static flag, so a second call returns at once and ProgramMain is reached only once.
    static bool entered = false;
    if (entered) return;
    entered = true;
    ProgramMain();
}

void ProgramMain() {
    static bool started = false;
    if (started) return;
    started = true;
    InitPlatformModules();
    SetAppTitle("Quarxel");
    SeedRandom(LaunchSeed());
    // True: the game's own start-up, with the start-up window, the loading screen and the
    // single-instance lock.
    RunStartupSequence(true);

    // The music system starts only after the start-up sequence has loaded the shared media.
    fmodSystem.Init(4);
    RunGameGuarded();
    // Reached only if the guarded body returns instead of ending through EndProgram, which never
    // returns.
    std::exit(0);
}

void RunGameGuarded() {
    try {
        RunGame();
    } catch (...) {
        CatchException(std::current_exception());
    }
}

// The game clock starts at 0 with the process, so it would give a launch the seed of the one before.
unsigned LaunchSeed() { return unsigned(uint64_t(SysWallClockMs())); }

std::string BuildChecksumSalt() { return QUARXEL_CHECKSUM_SALT; }

void RunGame() {
    SysSleep(1200);
    // With renderer 1 and the app in the background, nothing else happens until the player clicks.
    if (profile->graphicsDriver == 1 && IsAppInBackground()) WaitForStartButton();
    ShowPointer();
    HidePointer();
    ClearAndPresent();
    // An empty mode lets the profile's isFullscreen choose between a window and full screen.
    SetGraphicsMode("");
    BlankFrames(500);
    top->Init();
    WarmUpIntroImages();
    // The splash stars are prefilled only when PlayIntro returns 0.
    if (PlayIntro() == 0) PrefillSplashStars();
    // If music is already playing, it keeps playing and the intro track is not restarted.
    if (!top->MusicIsPlaying()) {
        top->NewTrack("tovrin_intro.ogg", 0);
        top->StartMusic();
    }
    top->splashStarTimer->Start(0);
    gameState = GAMESTATE_SPLASH;
    // Input left over from the intro is dropped, so it does not act on the splash screen.
    FlushAllInput();
    top->MainLoop();
    ShowThanksScreen();
    EndProgram();
}

void WaitForStartButton() {
    TImagePtr button = ImgLoad("game/media/startup/start_button.png", IMG_DEFAULT_FLAGS);
    ImgCenterHandle(button);
    GfxSetColor(255, 255, 255);
    for (;;) {
        GfxSetClsColor(0, 0, 0);
        GfxClear();
        GfxDrawImage(imgLoaderScreen, 84, 104, 0);
        GfxDrawImage(imgLoading, 0, 0, 0);
        GfxSetColor(16, 39, 122);
        DrawRectCentered(264, 80, 142, 50);
        GfxSetColor(255, 255, 255);
        GfxDrawImage(button, 260, 96, 0);
        FlipScreen(-1);
        // Any hit of mouse button 1 ends the wait, wherever the click lands; the button's area is
        // not tested.
        if (InputMouseHits(1) > 0) return;
        SysSleep(1);
    }
}

void OpenStartupWindow() {
    // A 378x200 display for the loading screen; SetGraphicsMode later opens the 800x600 game
    // display.
    GfxOpenDisplay(378, 200, 0, 60, 0);
    MakeSplashWindow();
    SetWindowIconFromFile("game/media/images/icon.ico");
    UseStartupDrawDefaults();
}

void UseStartupDrawDefaults() {
    ImgSetDefaultFlags(0);
    GfxSetBlend(BLEND_ALPHA);
}

void EndProgram() {
    ClearAndPresent();
    ClearAndPresent();
    fmodSystem.Close();
    endedNormally = 1;
    AddNote("Game Ended Normally");
    SysSleep(1000);
    // HideTaskbar and ShowTaskbar are empty, so these two calls do nothing.
    if (profile->isFullscreen == 1) HideTaskbar();
    GfxCloseDisplay();
    if (profile->isFullscreen == 1) ShowTaskbar();
    ShowPointer();
    std::exit(programExitCode);
}

void InstallFrameHooks() {
    endProgramHook = [] { EndProgram(); };
    musicUpkeepHook = [] {
        // top is null until the start-up sequence creates it; until then the hook does nothing.
        if (top) top->UpdateMusic();
    };
}

// The desktop's panels are the window manager's business here: full screen covers them already.
void HideTaskbar() {}
void ShowTaskbar() {}

void OpenUrlWithNotice(const std::string& url) {
    Trace("openurl: " + url);
    ShowOpeningBrowser();
    // The notice stays on screen for 800 ms before the page opens; the screen is cleared
    // afterwards.
    SysSleep(800);
    SysOpenUrl(url);
    ClearAndPresent();
}
