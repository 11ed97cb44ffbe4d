// playmini: plays one minigame folder on its own, for authoring and checking minigames.
//   playmini FOLDER [--level N] [--seed S] [--frames N] [--input FILE] [--random-input] [--headless]
//            [--shot FILE.png]
// Prints one line with the outcome (won, lost or running), the level and the score, and exits 0; a
// data error or a file it cannot read or write prints its message on stderr and exits 1, and a bad
// command line prints the usage and exits 2.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "foundation/crash_screen.hpp"
#include "play_session.hpp"
#include "platform/system.hpp"

namespace {

constexpr int kHeadlessFrameLimit = 60 * 60 * 10;  // ten minutes of play

const char* kUsage =
    "usage: playmini FOLDER [--level N] [--seed S] [--frames N] [--input FILE] [--random-input]\n"
    "                [--headless] [--shot FILE.png]\n"
    "FOLDER is a path to a minigame folder or an id under game/arcades/minigames/.\n"
    "An input script has lines \"FRAME KEY [press|down|up]\"; KEY is left, right, up, down, fire,\n"
    "escape, enter or a virtual-key number.\n";

struct TDataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

bool ReadNumber(const std::string& text, long low, long high, long& out) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stol(text);
    return out >= low && out <= high;
}

// false with a message for a bad command line.
bool ParseOptions(int argc, char** argv, TPlayOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string text;
        long number = 0;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--random-input") {
            options.randomInput = true;
        } else if (arg == "--level") {
            if (!value(text) || !ReadNumber(text, 1, 4, number)) return error = "--level takes 1 to 4", false;
            options.level = int(number);
        } else if (arg == "--seed") {
            if (!value(text) || !ReadNumber(text, 0, 4294967295L, number)) return error = "--seed takes a number from 0 to 4294967295", false;
            options.seed = unsigned(number);
        } else if (arg == "--frames") {
            if (!value(text) || !ReadNumber(text, 1, 100000000, number)) return error = "--frames takes a number of frames from 1 to 100000000", false;
            options.frames = int(number);
        } else if (arg == "--input") {
            if (!value(options.inputPath)) return error = "--input takes a file", false;
        } else if (arg == "--shot") {
            if (!value(options.shotPath)) return error = "--shot takes a file", false;
        } else if (arg.rfind("--", 0) == 0 || !options.folder.empty()) {
            return error = "unknown argument " + arg, false;
        } else {
            options.folder = arg;
        }
    }
    if (options.folder.empty()) return error = "no minigame folder given", false;
    return true;
}

std::string Absolute(const std::string& path) {
    return path.empty() ? path : std::filesystem::absolute(path).string();
}

}  // namespace

int main(int argc, char** argv) {
    TPlayOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "playmini: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    // Paths are the caller's; the game's files are read from the program's folder.
    options.inputPath = Absolute(options.inputPath);
    options.shotPath = Absolute(options.shotPath);
    if (options.folder.find('/') != std::string::npos) options.folder = Absolute(options.folder);
    if (options.headless && options.frames == 0) options.frames = kHeadlessFrameLimit;
    // Known before the play rather than lost after it.
    const std::filesystem::path shotFolder = std::filesystem::path(options.shotPath).parent_path();
    if (!options.shotPath.empty() && !std::filesystem::is_directory(shotFolder)) {
        std::fprintf(stderr, "Can't write the screenshot %s: there is no folder %s\n", options.shotPath.c_str(),
                     shotFolder.c_str());
        return 1;
    }

    TInputScript script;
    if (!options.inputPath.empty() && !script.Load(options.inputPath, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    if (!SetWorkingDirectoryToExecutable()) {
        std::fprintf(stderr, "Cannot find the folder of the program.\n");
        return 1;
    }
    const std::string buildDir = std::filesystem::current_path().string();
    const std::string id = PrepareMinigameFolder(options.folder, buildDir, error);
    if (id.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    SetFatalErrorHandlerForTools([](const std::string& message) { throw TDataError(message); });
    int status = 0;
    try {
        StartEngine(options.headless);
        const TPlayOutcome outcome = PlayMinigame(id, options, options.inputPath.empty() ? nullptr : &script);
        std::printf("%s level %d score %d\n", outcome.state.c_str(), outcome.level, outcome.score);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        status = 1;
    }
    RemoveScratchTree();
    std::fflush(stdout);
    // The engine's globals (media, timers, the display) are left to the process's end.
    std::_Exit(status);
}
