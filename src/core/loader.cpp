#include "core/loader.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "foundation/crash_screen.hpp"
#include "foundation/drawing.hpp"
#include "foundation/error_report.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/line_files.hpp"
#include "foundation/trace.hpp"
#include "platform/clock.hpp"
#include "platform/date_time.hpp"
#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/file_system.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/text.hpp"

std::shared_ptr<TLoader> loader;
std::shared_ptr<TFont> fontLoader;
TImagePtr imgLoading;
TImagePtr imgLoadbar;
TImagePtr imgLoaderScreen;
std::vector<std::string> loaderPunchlines;

namespace {

std::string DateAndTime() { return SysDateText() + "  " + SysTimeText(); }

// The caption under the bar: one word per eighth of the way.
std::string StageCaption(int stage, int punchline, const std::string& previous) {
    static const char* captions[8] = {"Blips", "Monsters", "Spaceships", "Mazes", "Dots", "Lasers", nullptr, "Explosions"};
    if (stage < 0 || stage > 7) return previous;
    if (stage == 6) {
        if (punchline >= 0 && size_t(punchline) < loaderPunchlines.size()) return loaderPunchlines[size_t(punchline)];
        return previous;
    }
    return captions[stage];
}

}  // namespace

TLoader::TLoader() : lastAnimMS(GameMillisecs()), punchlineNum(RandInt(0, 4)) {}

int TLoader::Absolute(int flag) {
    isAbsolute = flag;
    return 0;
}

int TLoader::SetDraw(int flag) {
    doDraw = flag;
    return 0;
}

int TLoader::KeepLog(int flag) {
    keepsLog = flag;
    return 0;
}

int TLoader::SetMaxSteps(int count) {
    maxSteps = count;
    return 0;
}

std::string TLoader::PathOf(const char* folder, const std::string& name) const {
    return isAbsolute ? name : std::string(folder) + name;
}

bool KeepLogGoing(const std::function<void()>& work, bool sayFailure) {
    try {
        work();
        return true;
    } catch (const std::runtime_error& e) {
        if (sayFailure) std::fprintf(stderr, "%s\n", e.what());
        return false;
    }
}

// Rewritten after every step: a log, so it does not wait for the disk each time. A failure is said
// once, not at every step.
void TLoader::WriteLog() {
    if (keepsLog != 1) return;
    EditLog([&] { WriteLines(kStartupLogPath, startupLog, TDurability::Unsynced); });
}

void TLoader::EditLog(const std::function<void()>& work) {
    if (!KeepLogGoing(work, !logFailureSaid)) logFailureSaid = true;
}

int TLoader::SetComplete() {
    isComplete = 1;
    DrawProgress();
    startupLog.push_back(" ");
    startupLog.push_back(std::to_string(numSteps) + " files loaded");
    // Which renderer draws, and why: frames cost several times more on the wrong one.
    if (!GfxRendererNote().empty()) startupLog.push_back(GfxRendererNote());
    for (const std::string& line : {std::string(" "), DateAndTime(), std::string(" "),
                                    std::string("-------------- COMPLETE --------------")})
        startupLog.push_back(line);
    WriteLog();
    if (numSteps != maxSteps) std::printf("LOADER STEPS = %d\n", numSteps);
    AddNote("Media Loaded Successfully");
    return 0;
}

// Edits the log on disk rather than writing back the lines kept while loading: a clean slate may
// have emptied it since, and it stays empty until the next start.
void TLoader::NoteRenderer(const std::string& note) {
    if (keepsLog != 1 || isComplete != 1 || note.empty() || !FileExists(kStartupLogPath)) return;
    EditLog([&] {
        std::vector<std::string> log = ReadLines(kStartupLogPath);
        bool changed = false;
        for (std::string& line : log)
            if (line.rfind("Renderer: ", 0) == 0 && line != note) line = note, changed = true;
        if (changed) WriteLines(kStartupLogPath, log, TDurability::Unsynced);
    });
}

void TLoader::LogLoad(const std::string& name) {
    if (isComplete) return;
    if (startupLog.empty()) {
        startupLog.push_back(DateAndTime());
        startupLog.push_back(" ");
    }
    startupLog.push_back(name);
    Trace("Load " + name);
    WriteLog();
}

int TLoader::UpdateProgress(const std::string& name) {
    LogLoad(name);
    SysSleep(1);
    ++numSteps;
    if (maxSteps > 0) progress = float(numSteps) / float(maxSteps);
    int now = GameMillisecs();
    if (now - lastAnimMS > 250) {
        frame += frameDir;
        if (frame > 2) {
            frame = 1;
            frameDir = -1;
        } else if (frame < 0) {
            frame = 1;
            frameDir = 1;
        }
        lastAnimMS = now;
    }
    if (doDraw == 1) DrawProgress();
    return 0;
}

namespace {
bool startupQuitRequested = false;
}  // namespace

bool StartupQuitRequested() {
    if (InputKeyHits(vk::ESCAPE) != 0 || AppCloseRequested()) startupQuitRequested = true;
    return startupQuitRequested;
}

void EndStartupIfCancelled() {
    if (!startupQuitRequested) return;
    SetLongFileWorkHook(nullptr);  // the exit hooks write files too
    startupFinished = 1;
    std::exit(0);
}

void EndStartupIfQuitRequested() {
    StartupQuitRequested();
    EndStartupIfCancelled();
}

namespace {
// A medium that did not load: a read the quit request cancelled ends the start-up as asked, any other
// failure is fatal.
void LoadFailed(const std::string& message) {
    EndStartupIfQuitRequested();
    FatalError(message);
}
}  // namespace

int TLoader::DrawProgress() {
    EndStartupIfQuitRequested();
    GfxSetClsColor(0, 0, 0);
    GfxClear();
    GfxDrawImage(imgLoaderScreen, 84, 104, frame);
    GfxDrawImage(imgLoading, 0, 0, 0);
    GfxDrawImage(imgLoadbar, 174, 89, 0);
    GfxSetColor(16, 39, 122);
    GfxSetAlpha(0.5f);
    DrawRectOutline(174, 89, std::floor(180 * progress), 22);
    GfxSetAlpha(1);
    int remaining = int(std::floor(180 * (1 - progress)));
    GfxSetColor(4, 4, 96);
    GfxFillRect(float(354 - remaining), 89, float(remaining), 22);
    msg = StageCaption(int(progress * 8), punchlineNum, msg);
    if (numSteps >= maxSteps || isComplete == 1) msg = "Let's Go!";
    GfxSetColor(255, 255, 255);
    FontSelect(fontLoader);
    DrawTextCentered(msg, 265, 126);
    GfxSetScale(1, 1);
    FlipScreen(-1);
    GfxClear();
    return 0;
}

TSoundPtr TLoader::LoadIncSound1(const std::string& name, int flags) {
    UpdateProgress("inc::" + name);
    std::string path = "incbin::sounds/" + name + ".ogg";
    TSoundPtr sound = SndLoad(path, flags);
    if (!sound) LoadFailed("can't load sound " + path);
    return sound;
}

TSoundPtr TLoader::LoadSound1(const std::string& name, int flags) {
    UpdateProgress(name);
    std::string path = PathOf("game/media/sounds/", name);
    if (!FileExists(path + ".ogg")) throw std::runtime_error("Does not exist: " + path);
    path += ".ogg";
    TSoundPtr sound = SndLoad(IncBinPath(path), flags);
    if (!sound) LoadFailed("can't load sound " + path);
    incbinLog.push_back(path);
    return sound;
}

TChannelPtr TLoader::LoadSoundLoop1(const std::string& name) {
    TSoundPtr sound = LoadSound1(name, SND_LOOP);
    TChannelPtr channel = SndPlay(sound, SndAllocChannel());
    SndPauseChannel(channel);
    return channel;
}

namespace {

// The words of a picture that did not load, and why: a picture that loads whole but holds fewer
// cells than asked for has no reason of its own.
std::string CantLoadImage(const std::string& path) {
    const std::string why = ImgLoadFailure(path);
    return "can't load image " + path + " (" + (why.empty() ? "fewer cells than asked for" : why) + ")";
}

}  // namespace

// An image's step is counted once it has loaded; one that is missing or damaged is still named on
// the log's last line, as every other kind of medium is, so the log tells which file stopped the start.
TImagePtr TLoader::LoadImage1(const std::string& name, int flags, int mayBeMissing) {
    std::string path = PathOf("game/media/images/", name);
    if (!FileExists(path)) LogLoad(name);
    TImagePtr image = ImgLoad(IncBinPath(path), flags);
    if (!image) {
        if (mayBeMissing == 1) return nullptr;
        LogLoad(name);
        LoadFailed(CantLoadImage(path));
    }
    incbinLog.push_back(path);
    UpdateProgress(name);
    return image;
}

std::string TLoader::IncBinPath(const std::string& path) {
    if (!FileExists(path)) throw std::runtime_error("Missing file: " + path);
    return path;
}

TImagePtr TLoader::LoadAnimImage1(const std::string& name, int cellW, int cellH, int first, int count, int flags) {
    UpdateProgress(name);
    std::string path = PathOf("game/media/images/", name);
    TImagePtr image = ImgLoadCells(IncBinPath(path), cellW, cellH, first, count, flags);
    if (!image) LoadFailed(CantLoadImage(path));
    incbinLog.push_back(path);
    return image;
}

std::shared_ptr<TFont> TLoader::LoadImageFont1(const std::string& name, int size, int style) {
    UpdateProgress(name);
    std::string path = PathOf("game/media/fonts/", name);
    std::shared_ptr<TFont> font = FontLoad(path, size, style);
    if (!font) LoadFailed("can't load font " + path);
    return font;
}

int TLoader::DumpIncbinLog() { return 0; }
