// The start-up sequence: everything program-wide is created here, in a fixed order, before the
// game body runs.
#include "arcade/startup/program.hpp"
#include <cstdlib>

#include "core/profile.hpp"
#include "foundation/error_report.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/trace.hpp"
#include "foundation/tuning.hpp"
#include "foundation/window.hpp"
#include "minigame/config/const_map.hpp"
#include "platform/clock.hpp"
#include "platform/system.hpp"

void RunStartupSequence() {
    frameTimer = CreatePeriodicTimer(60);
    RegisterNamedConstants();
    // A second copy ends here, before any window opens or any file is written.
    EnsureSingleInstance("quarxel");
    CreateDataFolders();

    clockLastMS = SysTimeMs();
    crashNotes.clear();
    traceList.clear();
    throttleMap.clear();
    SetFrameRate(60);
    timerRegistry.Clear();

    profile = std::make_shared<TProfile>();
    profile->SetDefaults();

    std::atexit(OnProgramExit);
    dynamicValues.clear();
    LoadDynamicValues();

    OpenStartupWindow();
    startupFinished = 1;
}
