#pragma once
// The media loader: turns short names into paths, counts every load as a step of the progress bar,
// draws the loading screen in the start-up window after each step, keeps the start-up log, and
// turns every load failure into a fatal error.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/object.hpp"
#include "platform/font.hpp"
#include "platform/image.hpp"
#include "platform/sound.hpp"

constexpr const char* kStartupLogPath = "data/logs/startup.txt";

struct TLoader : TObject {
    std::string msg;
    float progress = 0;
    int numSteps = 0;
    int maxSteps = 0;
    int isAbsolute = 0;
    int doDraw = 1;
    int keepsLog = 0;
    int frame = 0;
    int frameDir = 1;
    int lastAnimMS = 0;
    std::vector<std::string> startupLog;
    std::vector<std::string> incbinLog;
    int isComplete = 0;
    int punchlineNum = 0;

    TLoader();
    int Absolute(int flag);
    int SetDraw(int flag);
    // Only the game's own start-up keeps the start-up log: the tools, tests and benchmarks that load
    // the same media in the same folder must leave the game's log alone.
    int KeepLog(int flag);
    int SetMaxSteps(int count);
    int SetComplete();
    // The game's display opens after loading, and again at each change of renderer: the log's
    // "Renderer:" line then names the one now drawing. A log emptied meanwhile stays empty.
    void NoteRenderer(const std::string& note);
    int UpdateProgress(const std::string& name);
    int DrawProgress();
    TSoundPtr LoadIncSound1(const std::string& name, int flags);
    TSoundPtr LoadSound1(const std::string& name, int flags);
    TChannelPtr LoadSoundLoop1(const std::string& name);
    TImagePtr LoadImage1(const std::string& name, int flags, int mayBeMissing);
    std::string IncBinPath(const std::string& path);
    TImagePtr LoadAnimImage1(const std::string& name, int cellW, int cellH, int first, int count, int flags);
    std::shared_ptr<TFont> LoadImageFont1(const std::string& name, int size, int style);
    int DumpIncbinLog();

private:
    std::string PathOf(const char* folder, const std::string& name) const;
    // The name on the start-up log while it is open, traced.
    void LogLoad(const std::string& name);
    void WriteLog();
    // Reads or writes the start-up log; a failure is said on stderr once.
    void EditLog(const std::function<void()>& work);
    bool logFailureSaid = false;
};

extern std::shared_ptr<TLoader> loader;

// The logs only help to find faults: a read or write of one that fails (a full disk, a folder where
// the log belongs, a log that may not be written) is said on stderr when asked and the game goes on.
// False when the work failed.
bool KeepLogGoing(const std::function<void()>& work, bool sayFailure = true);

// Escape, the window's close or Ctrl+C while the game starts end the start-up (exit code 0). A long
// read or write of the start-up asks StartupQuitRequested (SetLongFileWorkHook), which cancels the
// work and keeps the request; each loading frame (EndStartupIfQuitRequested, which asks too) and each
// step of the start-up (EndStartupIfCancelled) then ends the program, never from inside a read or write.
bool StartupQuitRequested();
void EndStartupIfQuitRequested();
void EndStartupIfCancelled();

// The loading screen's own media, loaded directly at start-up and not counted as steps.
extern std::shared_ptr<TFont> fontLoader;
extern TImagePtr imgLoading;
extern TImagePtr imgLoadbar;
extern TImagePtr imgLoaderScreen;
extern std::vector<std::string> loaderPunchlines;
