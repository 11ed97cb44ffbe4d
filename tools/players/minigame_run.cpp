#include "players/minigame_run.hpp"

#include "foundation/frame.hpp"
#include "minigame/monitor/cabinet_config.hpp"
#include "minigame/monitor/monitor.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"

TMinigameRun::TMinigameRun(const std::string& id, int levelIndex, unsigned seed, bool boss, bool withOpening)
    : startMs(SysTimeMs()) {
    SeedRandom(seed);
    game = std::make_shared<TMiniGame>();
    if (id == "special") {
        game->isSpecial = 1;
    } else {
        game->monitor = CreateMonitor(LoadCabinetConfig(id), 0);
    }
    game->isBoss = game->isVirus = boss ? 1 : 0;
    game->Init(id, boss ? 4 : levelIndex + 1, nullptr);
    game->hasTreasure = 1;
    game->SetLevel(levelIndex, 0, withOpening ? 0 : 1);
    lastMs = SysTimeMs();
}

TMinigameRun::~TMinigameRun() {
    keysHeld.ReleaseAll();
    game->Cleanup();
}

bool TMinigameRun::Frame(const TKeys& keys, bool draw) {
    // The treasure's scene flushes the input, so the keys still held are pressed afresh, as a
    // person lets go and presses again.
    if (game->foundTreasure != foundTreasure) keysHeld.ReleaseAll(), foundTreasure = game->foundTreasure;
    keysHeld.Apply(keys);
    PumpEvents();
    game->Update();
    lastMs = SysTimeMs();
    if (game->doLoseGame) return false;
    if (game->doAdvanceLevel) {
        game->doAdvanceLevel = 0;
        game->AdvanceLevel();
    }
    if (game->isWon) return false;
    if (draw) {
        game->Render(1);
        FlipFrame();
    } else {
        // A frame not drawn still counts: the game's timers trigger on the frame count too.
        ++frameCount;
        AdvanceVirtualClock(frames % 3 == 0 ? 16 : 17);
    }
    ++frames;
    lastMs = SysTimeMs();
    return true;
}

const TLevel& TMinigameRun::Level() const { return *game->currentLevel; }
