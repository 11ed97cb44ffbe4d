// balance_table: every level of every minigame folder played headless on the virtual clock by its
// rule-based player, its keys a person's reaction late, on two sets of seeds, and by random input,
// one row a level: won or not, play and scene time, mistakes, cost (play and scenes plus five
// seconds a mistake) on both sets, and random input's mistakes a minute.
// With --boss, a boss game is played whole instead, four levels on three lives.
//   balance_table [--game ID]... [--level N | --boss] [--seeds A,B,..] [--check-seeds A,B,..]
//                 [--random-seeds A,B,..] [--delay-ms MS] [--cap SECONDS] [--random-seconds SECONDS]
//                 [--jobs N]
// Each level is played in a process of its own, up to --jobs at once; rows come out in folder order.
// Exits 0, or 2 for a bad command line or an unknown folder.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/crash_screen.hpp"
#include "level_measure.hpp"
#include "play_session.hpp"
#include "players/minigame_players.hpp"
#include "platform/system.hpp"

namespace fs = std::filesystem;

namespace {

constexpr const char* kMinigames = "game/arcades/minigames";

const char* kUsage =
    "usage: balance_table [--game ID]... [--level N | --boss] [--seeds A,B,..] [--check-seeds A,B,..]\n"
    "                     [--random-seeds A,B,..] [--delay-ms MS] [--cap SECONDS]\n"
    "                     [--random-seconds SECONDS] [--jobs N]\n";

struct TTableOptions {
    std::vector<std::string> ids;  // empty: every folder
    int level = 0;                 // 0: every level
    bool boss = false;             // the game played whole as a boss, in place of its levels
    int jobs = 1;
    TMeasureOptions measure;
};

bool ReadNumber(const std::string& text, long low, long high, long& out) {
    if (text.empty() || text.size() > 10 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    out = std::stol(text);
    return out >= low && out <= high;
}

bool ReadSeeds(const std::string& text, std::vector<unsigned>& seeds) {
    seeds.clear();
    std::stringstream list(text);
    std::string item;
    long seed = 0;
    while (std::getline(list, item, ',')) {
        if (!ReadNumber(item, 0, 4294967295L, seed)) return false;
        seeds.push_back(unsigned(seed));
    }
    return !seeds.empty();
}

// false with a message for a bad command line.
bool ParseOptions(int argc, char** argv, TTableOptions& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--boss") {
            options.boss = true;
            continue;
        }
        if (i + 1 >= argc) return error = arg.rfind("--", 0) == 0 ? arg + " takes a value" : "unknown argument " + arg, false;
        const std::string text = argv[++i];
        long number = 0;
        if (arg == "--game") {
            options.ids.push_back(text);
        } else if (arg == "--level") {
            if (!ReadNumber(text, 1, 4, number)) return error = "--level takes 1 to 4", false;
            options.level = int(number);
        } else if (arg == "--seeds" || arg == "--check-seeds" || arg == "--random-seeds") {
            auto& seeds = arg == "--seeds" ? options.measure.seeds
                          : arg == "--check-seeds" ? options.measure.checkSeeds : options.measure.randomSeeds;
            if (!ReadSeeds(text, seeds)) return error = arg + " takes seeds (0 to 4294967295) parted by commas", false;
        } else if (arg == "--delay-ms") {
            if (!ReadNumber(text, 0, 2000, number)) return error = "--delay-ms takes 0 to 2000 milliseconds", false;
            options.measure.delayMs = int(number);
        } else if (arg == "--cap" || arg == "--random-seconds") {
            if (!ReadNumber(text, 1, 3600, number)) return error = arg + " takes 1 to 3600 seconds", false;
            (arg == "--cap" ? options.measure.capSeconds : options.measure.randomSeconds) = int(number);
        } else if (arg == "--jobs") {
            if (!ReadNumber(text, 1, 64, number)) return error = "--jobs takes 1 to 64", false;
            options.jobs = int(number);
        } else {
            return error = "unknown argument " + arg, false;
        }
    }
    return true;
}

// The folders to play, in name order; false with a message for a folder that is not there or has no player.
bool ChooseFolders(TTableOptions& options, std::string& error) {
    if (options.ids.empty()) {
        for (const auto& entry : fs::directory_iterator(kMinigames))
            if (fs::exists(entry.path() / "game.vid")) options.ids.push_back(entry.path().filename().string());
        std::sort(options.ids.begin(), options.ids.end());
    }
    for (const std::string& id : options.ids) {
        if (!fs::exists(fs::path(kMinigames) / id / "game.vid")) return error = "no minigame folder " + id, false;
        if (!PlayerFor(id)) return error = "no rule-based player for " + id, false;
    }
    return true;
}

// A scratch working directory whose game tree shares the built media and holds a copy of the folder
// (the monitor caches its bezel in the folder); the build's own folders stay as they are.
fs::path ScratchTreeFor(const std::string& id, const fs::path& buildDir) {
    char pattern[] = "/tmp/balance-table.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("Can't make a scratch folder");
    const fs::path root = pattern, game = buildDir / "game";
    fs::create_directories(root / kMinigames);
    for (const auto& entry : fs::directory_iterator(game))
        if (entry.path().filename() != "arcades") fs::create_directory_symlink(entry.path(), root / "game" / entry.path().filename());
    fs::create_directory_symlink(game / "arcades/common", root / "game/arcades/common");
    fs::copy(game / "arcades/minigames" / id, root / kMinigames / id, fs::copy_options::recursive);
    return root;
}

// A level of a folder to measure.
struct TTask {
    std::string id;
    int level = 1;
};

std::vector<TTask> TasksOf(const TTableOptions& options) {
    std::vector<TTask> tasks;
    for (const std::string& id : options.ids)
        if (options.boss)
            tasks.push_back({id, kBossGame});
        else
            for (int level = 1; level <= LevelsOf(id); ++level)
                if (options.level == 0 || level == options.level) tasks.push_back({id, level});
    return tasks;
}

// The row of one level, printed to the standard output; runs in a process of its own.
void MeasureTask(const TTask& task, const TMeasureOptions& options) {
    const fs::path buildDir = fs::current_path();
    StartEngine(true);
    const fs::path scratch = ScratchTreeFor(task.id, buildDir);
    fs::current_path(scratch);
    CreateDataFolders();
    std::printf("%s\n", TableRow(MeasureLevel(task.id, task.level, options)).c_str());
    fs::current_path(buildDir);
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

// A child process measuring one level into its own file.
struct TJob {
    pid_t pid = 0;
    std::string output;
    bool done = false;
};

TJob StartJob(const TTask& task, const TMeasureOptions& options, const fs::path& outputDir) {
    TJob job{0, (outputDir / (task.id + "-" + std::to_string(task.level) + ".txt")).string(), false};
    std::fflush(stdout);
    job.pid = fork();
    if (job.pid < 0) throw std::runtime_error("Can't start a process");
    if (job.pid == 0) {
        int status = 0;
        if (!std::freopen(job.output.c_str(), "w", stdout)) std::_Exit(1);
        try {
            MeasureTask(task, options);
        } catch (const std::exception& e) {
            std::printf("%-18s %3s  error: %s\n", task.id.c_str(), LevelName(task.level).c_str(), e.what());
            status = 1;
        }
        std::fflush(stdout);
        // The engine's globals (media, timers, the display) are left to the process's end.
        std::_Exit(status);
    }
    return job;
}

void PrintFile(const std::string& path) {
    if (FILE* in = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) std::fwrite(buffer, 1, n, stdout);
        std::fclose(in);
    }
    std::fflush(stdout);
}

// Plays the levels up to options.jobs at a time and prints each row once those before it are out.
void RunTable(const TTableOptions& options) {
    const std::vector<TTask> tasks = TasksOf(options);
    char pattern[] = "/tmp/balance-rows.XXXXXX";
    if (!mkdtemp(pattern)) throw std::runtime_error("Can't make a scratch folder");
    const fs::path outputDir = pattern;
    std::vector<TJob> jobs;
    std::map<pid_t, size_t> running;
    size_t printed = 0;
    std::printf("%s\n", TableHeader().c_str());
    while (printed < tasks.size()) {
        while (running.size() < size_t(options.jobs) && jobs.size() < tasks.size()) {
            jobs.push_back(StartJob(tasks[jobs.size()], options.measure, outputDir));
            running[jobs.back().pid] = jobs.size() - 1;
        }
        int status = 0;
        const pid_t ended = wait(&status);
        if (ended < 0) throw std::runtime_error("Lost a measuring process");
        if (auto it = running.find(ended); it != running.end()) {
            TJob& job = jobs[it->second];
            job.done = true;
            if (!WIFEXITED(status))
                if (FILE* out = std::fopen(job.output.c_str(), "a")) {
                    std::fprintf(out, "%-18s %3s  error: ended by signal %d\n", tasks[it->second].id.c_str(),
                                 LevelName(tasks[it->second].level).c_str(), WTERMSIG(status));
                    std::fclose(out);
                }
            running.erase(it);
        }
        for (; printed < jobs.size() && jobs[printed].done; ++printed) PrintFile(jobs[printed].output);
    }
    std::error_code ec;
    fs::remove_all(outputDir, ec);
}

}  // namespace

int main(int argc, char** argv) {
    TTableOptions options;
    std::string error;
    if (!ParseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "balance_table: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    if (!SetWorkingDirectoryToExecutable()) {
        std::fprintf(stderr, "Cannot find the folder of the program.\n");
        return 1;
    }
    if (!ChooseFolders(options, error)) {
        std::fprintf(stderr, "balance_table: %s\n", error.c_str());
        return 2;
    }
    SetFatalErrorHandlerForTools([](const std::string& message) { throw std::runtime_error(message); });
    try {
        RunTable(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "balance_table: %s\n", e.what());
        return 1;
    }
    return 0;
}
