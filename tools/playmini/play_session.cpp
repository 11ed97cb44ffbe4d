#include "play_session.hpp"

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <unistd.h>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/splash_frame.hpp"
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

// A minigame played outside an arcade: there is no floor to keep moving while it loads.
struct TPlayminiGame : TGame1 {
    void TickWhileLoading() override {}
};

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
        error = LinkLoops((dir / "game.vid").string()) ? "The game.vid at " + folder + " is a link that loops"
                                                         : "No minigame folder with a game.vid at " + folder;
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
    // The start-up reads every arcade's marquee, so the built folders stay beside the one played.
    for (const auto& entry : fs::directory_iterator(built)) {
        if (entry.path().filename() != id) Link(entry.path(), scratchRoot / kMinigamesDir / entry.path().filename());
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
    // Escape in a minigame asks before leaving, on the front end's monitor.
    top->splashMonitor = CreateSplashMonitor();
}

TPlaySession::TPlaySession(const std::string& id, const TPlayOptions& playOptions, TInputScript* inputScript)
    : options(playOptions),
      script(inputScript),
      randomInput(playOptions.seed),
      game(std::make_shared<TPlayminiGame>()) {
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

    // The game's own way into a cabinet: a plain cabinet played with the third token of a row (three
    // levels), or the virus's cabinet for the fourth level.
    game->StartClock();
    auto cabinet = std::make_shared<TCabinet>();
    cabinet->minigameID = id;
    cabinet->multiplier = 1;
    cabinet->hasVirus = options.level == 4 ? 1 : 0;
    cabinet->monitor = CreateMonitor(LoadCabinetConfig(id), 0);
    auto row = std::make_shared<TRow>();
    row->cabinets = std::make_shared<TList<TCabinet>>();
    row->cabinets->AddLast(cabinet);
    game->rows.AddLast(row);
    game->currentRow = row;
    game->selected = cabinet;
    game->numTokens = 1;
    game->isFirstMinigame = 0;
    // Played as by someone who has read the first-time help, so no box stops the minigame.
    profile->isFirstMistake = profile->isFirstBonus = profile->isFirstCounter = 0;
    game->StartMinigame();
    runner = game->minigame;
    try {
        game->EnterMinigame(options.level - 1, options.openingScene ? 0 : 1);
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
        game->UpdateClock();
        if (game->LoopMinigame() == -1) state = "stopped";
        if (gameState == GAMESTATE_GAME_LOST) state = "lost";
        if (runner->isWon) state = "won";
    } catch (const TFramesDone&) {
        state = "stopped";
    }
    return state == "running";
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
