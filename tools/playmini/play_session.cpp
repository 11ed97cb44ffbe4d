#include "play_session.hpp"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "minigame/config/minigame_config.hpp"
#include "minigame/monitor/cabinet_config.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/audio_mixer.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/screen_grab.hpp"
#include "platform/system.hpp"

namespace fs = std::filesystem;

namespace {

fs::path scratchRoot;

// Ends the run from inside a scene when the frame budget is spent.
struct TFramesDone {};

void Link(const fs::path& target, const fs::path& link) {
    fs::create_directories(link.parent_path());
    fs::create_directory_symlink(target, link);
}

void Apply(const std::vector<TKeyEvent>& events) {
    for (const auto& e : events) {
        if (e.kind == TKeyEvent::Down) InjectKeyDown(e.vkCode);
        if (e.kind == TKeyEvent::Up) InjectKeyUp(e.vkCode);
        if (e.kind == TKeyEvent::Press) InjectKeyPress(e.vkCode);
    }
}

}  // namespace

std::string PrepareMinigameFolder(const std::string& folder, const std::string& buildDir, std::string& error) {
    const fs::path built = fs::path(buildDir) / kMinigamesDir;
    std::error_code ec;
    const bool isPath = folder.find('/') != std::string::npos || folder == "." || folder == "..";
    if (!isPath) {
        if (fs::is_directory(built / folder, ec) && fs::exists(built / folder / "game.vid", ec)) return folder;
        error = "No minigame '" + folder + "' under " + built.string();
        return "";
    }
    const fs::path dir = fs::weakly_canonical(fs::absolute(folder), ec);
    if (ec || !fs::is_directory(dir, ec) || !fs::exists(dir / "game.vid", ec)) {
        error = "No minigame folder with a game.vid at " + folder;
        return "";
    }
    const std::string id = dir.filename().string();
    if (fs::equivalent(dir.parent_path(), built, ec)) return id;

    // A folder elsewhere: a scratch game tree that shares the built media and holds the folder.
    char pattern[] = "/tmp/playmini.XXXXXX";
    if (!mkdtemp(pattern)) {
        error = "Can't make a scratch folder";
        return "";
    }
    scratchRoot = pattern;
    const fs::path game = fs::path(buildDir) / "game";
    for (const auto& entry : fs::directory_iterator(game)) {
        if (entry.path().filename() != "arcades") Link(entry.path(), scratchRoot / "game" / entry.path().filename());
    }
    for (const auto& entry : fs::directory_iterator(game / "arcades")) {
        if (entry.path().filename() != "minigames")
            Link(entry.path(), scratchRoot / "game/arcades" / entry.path().filename());
    }
    Link(dir, scratchRoot / kMinigamesDir / id);
    fs::current_path(scratchRoot);
    return id;
}

void RemoveScratchTree() {
    if (scratchRoot.empty()) return;
    std::error_code ec;
    fs::remove_all(scratchRoot, ec);  // removes the links, never what they point to
    scratchRoot.clear();
}

void StartEngine(bool headless) {
    if (headless) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        UseVirtualClock(true);
    }
    InitVideo();
    AudioOpenDevice();
    RunStartupSequence(false);
}

TPlaySession::TPlaySession(const std::string& id, const TPlayOptions& playOptions, TInputScript* inputScript)
    : options(playOptions), script(inputScript), randomInput(playOptions.seed), game(std::make_shared<TGame1>()) {
    SeedRandom(options.seed);
    firstPresent = GfxPresentCount();
    // Input goes in once per drawn frame, in the world's frames and the scenes' alike.
    SetPumpHook([this] {
        const long present = GfxPresentCount();
        if (present == lastPresent) return;
        lastPresent = present;
        const int frame = int(present - firstPresent) + 1;
        if (options.frames > 0 && frame > options.frames) throw TFramesDone{};
        if (script)
            if (auto events = script->EventsAt(frame)) Apply(*events);
        if (options.randomInput) Apply(randomInput.NextFrame());
    });

    game->clock->Init(game->playMode);
    runner = std::make_shared<TMiniGame>();
    runner->multiplier = 1;
    runner->isVirus = options.level == 4 ? 1 : 0;
    runner->monitor = CreateMonitor(LoadCabinetConfig(id), 0);
    runner->Init(id, options.level == 4 ? 4 : 3, game.get());
    runner->hasTreasure = 1;
    runner->monitor->clock = game->clock;
    runner->monitor->multiplier = runner->multiplier;
    runner->startSecs = game->clock->numSecsLeft;
    try {
        runner->SetLevel(options.level - 1, 0, options.openingScene ? 0 : 1);
    } catch (const TFramesDone&) {
        state = "stopped";
    }
}

TPlaySession::~TPlaySession() {
    SetPumpHook(nullptr);
    runner->Cleanup();
}

bool TPlaySession::Frame() {
    if (state != "running") return false;
    try {
        game->clock->Update();
        const long presents = GfxPresentCount();
        const auto start = std::chrono::steady_clock::now();
        runner->Update();
        runner->Render(1);
        lastWorkMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        lastFrameHadScene = GfxPresentCount() != presents;
        if (runner->doLoseGame) {
            runner->doLoseGame = 0;
            if (!runner->isBoss) game->clock->numSecsLeft = 0;
            state = "lost";
            return false;
        }
        if (!runner->isBoss && game->clock->numSecsLeft <= 0) runner->monitor->isLastLife = 1;
        if (runner->doAdvanceLevel == 1) {
            runner->AdvanceLevel();
            runner->doAdvanceLevel = 0;
        }
        if (runner->isWon) {
            state = "won";
            return false;
        }
        FlipFrame();
    } catch (const TFramesDone&) {
        state = "stopped";
        return false;
    }
    return true;
}

TPlayOutcome TPlaySession::Outcome() const {
    TPlayOutcome outcome;
    outcome.state = state == "stopped" ? "running" : state;
    outcome.level = runner->currentLevelIndex + 1;
    outcome.score = runner->score;
    return outcome;
}

TPlayOutcome PlayMinigame(const std::string& id, const TPlayOptions& options, TInputScript* script) {
    TPlaySession session(id, options, script);
    while (session.Frame()) {
    }
    if (!options.shotPath.empty() && !ImgSavePng(ImgGrabPixmap(0, 0, 800, 600), options.shotPath, 0))
        throw std::runtime_error("Can't write the screenshot " + options.shotPath);
    return session.Outcome();
}
