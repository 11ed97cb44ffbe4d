// balance_table: every level of every minigame folder played headless on the virtual clock by its
// rule-based player, its keys a person's reaction late, on two sets of seeds, and by random input,
// one row a level: won or not, play and scene time, mistakes, cost (play and scenes plus five
// seconds a mistake) on both sets, and random input's mistakes a minute.
// With --boss, a boss game is played whole instead, four levels on three lives.
//   balance_table [--game ID]... [--level N | --boss] [--seeds A,B,..] [--check-seeds A,B,..]
//                 [--random-seeds A,B,..] [--delay-ms MS] [--cap SECONDS] [--random-seconds SECONDS]
//                 [--jobs N]
// With --arcade, whole games of the arcades are played instead (see arcade_table.hpp), one row a run:
//   balance_table --arcade 1|2|3|mystery|all [--time-limit NAME|all] [--seeds A,B,..] [--delay-ms MS]
//                 [--random] [--cap SECONDS] [--jobs N]
// Each level or run is played in a process of its own, up to --jobs at once; rows come out in order.
// Exits 0, or 2 for a bad command line or an unknown folder.
#include <algorithm>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "arcade_table.hpp"
#include "core/countdown_clock.hpp"
#include "foundation/crash_screen.hpp"
#include "level_measure.hpp"
#include "play_session.hpp"
#include "players/minigame_players.hpp"
#include "platform/system.hpp"
#include "process_pool.hpp"
#include "scratch_tree.hpp"

namespace fs = std::filesystem;

namespace {

const char* kUsage =
    "usage: balance_table [--game ID]... [--level N | --boss] [--seeds A,B,..] [--check-seeds A,B,..]\n"
    "                     [--random-seeds A,B,..] [--delay-ms MS] [--cap SECONDS]\n"
    "                     [--random-seconds SECONDS] [--jobs N]\n"
    "       balance_table --arcade 1|2|3|mystery|all [--time-limit EASY|CASUAL|NORMAL|EXPERT|HOT-SHOT|all]\n"
    "                     [--seeds A,B,..] [--delay-ms MS] [--random] [--cap SECONDS] [--jobs N]\n";

struct TTableOptions {
    std::vector<std::string> ids;  // empty: every folder
    int level = 0;                 // 0: every level
    bool boss = false;             // the game played whole as a boss, in place of its levels
    int jobs = 1;
    TMeasureOptions measure;
    TArcadeTableOptions arcade;  // whole games, when arcades are named
};

// The arcades or time limits a name picks: one, or all of them with "all".
bool ReadChoices(const std::string& text, int count, bool (*named)(const std::string&, int&), std::vector<int>& out) {
    int one = 0;
    if (text == "all") {
        for (int i = 0; i < count; ++i) out.push_back(i);
        return true;
    }
    if (!named(text, one)) return false;
    out.push_back(one);
    return true;
}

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
    bool capGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--boss" || arg == "--random") {
            (arg == "--boss" ? options.boss : options.arcade.run.randomInput) = true;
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
            capGiven = capGiven || arg == "--cap";
        } else if (arg == "--arcade") {
            if (!ReadChoices(text, kMysteryMix + 1, ArcadeNamed, options.arcade.arcades))
                return error = "--arcade takes 1, 2, 3, mystery or all", false;
        } else if (arg == "--time-limit") {
            if (!ReadChoices(text, kHandicapCount, TimeLimitNamed, options.arcade.timeHandicaps))
                return error = "--time-limit takes EASY, CASUAL, NORMAL, EXPERT, HOT-SHOT or all", false;
        } else if (arg == "--jobs") {
            if (!ReadNumber(text, 1, 64, number)) return error = "--jobs takes 1 to 64", false;
            options.jobs = int(number);
        } else {
            return error = "unknown argument " + arg, false;
        }
    }
    if (options.arcade.arcades.empty()) {
        if (options.arcade.run.randomInput || !options.arcade.timeHandicaps.empty())
            return error = "--random and --time-limit go with --arcade", false;
        return true;
    }
    // Whole games: the level table's own options have no part in them.
    if (!options.ids.empty() || options.level != 0 || options.boss)
        return error = "--arcade plays whole games, not --game, --level or --boss", false;
    if (options.arcade.timeHandicaps.empty()) options.arcade.timeHandicaps.push_back(kNormalTimeLimit);
    if (capGiven) options.arcade.run.capSeconds = options.measure.capSeconds;
    options.arcade.run.delayMs = options.measure.delayMs;
    options.arcade.seeds = options.measure.seeds;
    options.arcade.jobs = options.jobs;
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
    const fs::path scratch = ScratchTreeWith({task.id}, buildDir);
    fs::current_path(scratch);
    CreateDataFolders();
    std::printf("%s\n", TableRow(MeasureLevel(task.id, task.level, options)).c_str());
    fs::current_path(buildDir);
    std::error_code ec;
    fs::remove_all(scratch, ec);
}

// Plays the levels up to options.jobs at a time and prints each row once those before it are out.
void RunTable(const TTableOptions& options) {
    const std::vector<TTask> tasks = TasksOf(options);
    std::printf("%s\n", TableHeader().c_str());
    TPoolTasks pool;
    pool.count = tasks.size();
    pool.jobs = options.jobs;
    pool.play = [&](size_t i) { MeasureTask(tasks[i], options.measure); };
    pool.errorRow = [&](size_t i, const std::string& what) {
        char text[512];
        std::snprintf(text, sizeof text, "%-18s %3s  error: %s", tasks[i].id.c_str(), LevelName(tasks[i].level).c_str(),
                      what.c_str());
        return std::string(text);
    };
    PlayInProcesses(pool);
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
    if (options.arcade.arcades.empty() && !ChooseFolders(options, error)) {
        std::fprintf(stderr, "balance_table: %s\n", error.c_str());
        return 2;
    }
    SetFatalErrorHandlerForTools([](const std::string& message) { throw std::runtime_error(message); });
    try {
        options.arcade.arcades.empty() ? RunTable(options) : RunArcadeTable(options.arcade);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "balance_table: %s\n", e.what());
        return 1;
    }
    return 0;
}
