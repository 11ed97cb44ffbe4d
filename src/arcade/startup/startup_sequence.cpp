// The start-up sequence: everything program-wide is created here, in a fixed order, before the
// game body runs.
#include "arcade/startup/program.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <stdexcept>

#include "arcade/frontend/top.hpp"
#include "core/countdown_clock.hpp"
#include "core/loader.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/crash_screen.hpp"
#include "foundation/deck.hpp"
#include "foundation/error_report.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/game_input.hpp"
#include "foundation/http_client.hpp"
#include "foundation/trace.hpp"
#include "foundation/tuning.hpp"
#include "foundation/window.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "minigame/world/player.hpp"
#include "minigame/runner/boss_thanks.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/embedded.hpp"
#include "platform/file_system.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/lost_display.hpp"
#include "platform/system.hpp"

namespace {

constexpr int kStartupLoadSteps = 204;

// Tools and tests draw on the 800x600 game display; the game opens its start-up window.
void OpenStartupDisplay(bool drawLoadingScreen) {
    if (drawLoadingScreen) {
        OpenStartupWindow();
        return;
    }
    if (!GfxDisplayOpen() || GfxWidth() != 800 || GfxDepth() != 0)
        if (!GfxOpenDisplay(800, 600, 0, 60, 0)) throw std::runtime_error("Can't open the 800x600 display");
    UseStartupDrawDefaults();
}

// The loading screen's own media, its first frame, every shared medium behind the progress bar, then
// the front-end object.
void LoadAllMedia(bool drawLoadingScreen) {
    loader = std::make_shared<TLoader>();
    crashLoadingComplete = [] { return loader && loader->isComplete ? 1 : 0; };
    loader->KeepLog(drawLoadingScreen ? 1 : 0);
    loader->SetMaxSteps(kStartupLoadSteps);
    loader->SetDraw(drawLoadingScreen ? 1 : 0);
    fontLoader = FontLoad("game/media/fonts/tahoma.ttf", 18, FONT_BOLD);
    imgLoading = ImgLoad("game/media/startup/loading.png", IMG_DEFAULT_FLAGS);
    imgLoadbar = ImgLoad("game/media/startup/loadbar.png", IMG_DEFAULT_FLAGS);
    imgLoaderScreen = ImgLoadCells("game/media/startup/screen.png", 60, 54, 0, 3, 0);
    ImgCenterHandle(imgLoaderScreen);
    if (drawLoadingScreen) {
        loader->DrawProgress();
        SysSleep(300);
    }
    loaderPunchlines = {"Snacks", "Hairstyles", "Monkeys", "Chickens", "Little People"};
    ImgSetMaskColor(255, 255, 255);
    LoadSharedMedia();
    top = std::make_shared<TTop>();
    top->InitArcades(GameArcadeTable());
    if (drawLoadingScreen) loader->SetComplete();
    loader->SetDraw(0);
}

}  // namespace

void RunStartupSequence(bool drawLoadingScreen) {
    RegisterBuiltInFiles();
    buildType = "FULL";
    musicDir = std::string("game/media/music/") + "full/";
    checksumSalt = BuildChecksumSalt();
    InitBonusTables();
    InitHandicapTables();
    InitKeyAngleTable();
    frameTimer = CreatePeriodicTimer(60);
    RegisterNamedConstants();
    // A second copy of the game ends here, before any window opens or any file is written. Tools and
    // tests run side by side.
    if (drawLoadingScreen) EnsureSingleInstance("quarxel");
    // A large journal to complete, or a large profile file to read, must not keep a player who wants
    // to quit waiting; once the game runs, a close request waits for the frame and never cuts a save.
    if (drawLoadingScreen) SetLongFileWorkHook(StartupQuitRequested);
    const std::string unfinishedCleanSlate = PrepareDataFolders();
    EndStartupIfCancelled();
    if (!unfinishedCleanSlate.empty()) {
        std::fprintf(stderr, "Quarxel is not starting: %stogether.journal must be completed first, or the start "
                             "that completes it would undo what this game saved.\n", kProfileFolder);
        std::_Exit(1);
    }

    clockLastMS = SysTimeMs();
    crashNotes.clear();
    traceList.clear();
    throttleMap.clear();
    ResetDecks();
    SetFrameRate(60);
    timerRegistry.Clear();
    httpResponseLines.clear();
    InitBossThanks();
    InstallFrameHooks();

    profile = std::make_shared<TProfile>();
    profile->SetDefaults();

    if (drawLoadingScreen) {
        std::atexit(OnProgramExit);
        GfxOnDisplayLost(OnDisplayLost);
    }
    // The fatal error screen is silent: the music and the arcade's crowd loop stop with it.
    crashPauseSounds = [] {
        if (!top) return;
        top->PauseAllSounds(nullptr, 0);
        top->PauseAmbientSound();
    };
    dynamicValues.clear();
    LoadDynamicValues();
    std::fill(std::begin(joyNeedsCentre), std::end(joyNeedsCentre), 0);

    OpenStartupDisplay(drawLoadingScreen);
    LoadAllMedia(drawLoadingScreen);
    // Tools and tests play on the profile's defaults; the game reads the player's files.
    if (drawLoadingScreen) {
        profile->Init();
        EndStartupIfCancelled();
    }
    SetLongFileWorkHook(nullptr);
    startupFinished = 1;
}
