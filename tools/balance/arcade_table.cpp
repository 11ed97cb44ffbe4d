/*
 * Expands the table's options into one run per arcade, time limit and seed, and hands the runs to
 * the process pool. Each child starts the engine, copies every built minigame folder into a
 * scratch tree, plays the whole game there and prints its row to the standard output. The parent
 * prints the header, parses the rows back out of each child's output, and after a blank line
 * prints the summary of the parsed runs.
 */
#include "arcade_table.hpp"

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "arcade_report.hpp"
#include "platform/display.hpp"
#include "platform/system.hpp"
#include "play_session.hpp"
#include "process_pool.hpp"
#include "scratch_tree.hpp"

namespace fs = std::filesystem;

namespace {

// Arcade is outermost and seed innermost: 2 arcades, 1 time limit and 3 seeds give 6 runs, the
// first three all of the first arcade.
std::vector<TArcadeRunOptions> RunsOf(const TArcadeTableOptions& options) {
    std::vector<TArcadeRunOptions> runs;
    for (int arcade : options.arcades)
        for (int timeHandicap : options.timeHandicaps)
            for (unsigned seed : options.seeds) {
                // The delay, the input kind and the cap come from options.run; only these three
                // fields differ per run.
                TArcadeRunOptions run = options.run;
                run.arcade = arcade, run.timeHandicap = timeHandicap, run.seed = seed;
                runs.push_back(run);
            }
    return runs;
}

// Every minigame folder of the build: a mystery mix may deal any of them.
std::vector<std::string> BuiltMinigames(const fs::path& buildDir) {
    std::vector<std::string> ids;
    // Every entry is taken, not only folders holding a game.vid.
    for (const auto& entry : fs::directory_iterator(buildDir / kMinigames)) ids.push_back(entry.path().filename().string());
    return ids;
}

// One run, in a process of its own: the engine started on the build's tree, the game played in a
// scratch copy of it.
void PlayRun(const TArcadeRunOptions& options) {
    // Kept before the chdir so the process can return to it and remove the scratch tree
    // afterwards.
    const fs::path buildDir = fs::current_path();
    StartEngine(true);
    GfxSkipDrawing(true);  // nobody looks at the frames
    const fs::path scratch = ScratchTreeWith(BuiltMinigames(buildDir), buildDir);
    fs::current_path(scratch);
    CreateDataFolders();
    const TArcadeRun run = PlayArcade(options);
    std::printf("%s\n", ArcadeTableRow(run).c_str());
    fs::current_path(buildDir);
    std::error_code ec;
    // The error_code overload keeps a failed cleanup from throwing after the row is already
    // printed.
    fs::remove_all(scratch, ec);
}

}  // namespace

void RunArcadeTable(const TArcadeTableOptions& options) {
    const std::vector<TArcadeRunOptions> runs = RunsOf(options);
    std::printf("%s\n", ArcadeTableHeader().c_str());
    TPoolTasks tasks;
    tasks.count = runs.size();
    tasks.jobs = options.jobs;
    tasks.play = [&](size_t i) { PlayRun(runs[i]); };
    tasks.errorRow = [&](size_t i, const std::string& what) {
        return ArcadeName(runs[i].arcade) + " " + TimeLimitName(runs[i].timeHandicap) + " seed " +
               std::to_string(runs[i].seed) + "  error: " + what;
    };
    tasks.ended = [&](size_t ended) { std::fprintf(stderr, "balance_table: %zu of %zu runs played\n", ended, runs.size()); };
    std::vector<TArcadeRun> played;
    // Only lines that ReadArcadeTableRow accepts reach the summary.
    for (const std::string& output : PlayInProcesses(tasks)) {
        std::istringstream lines(output);
        std::string line;
        TArcadeRun run;
        while (std::getline(lines, line))
            if (ReadArcadeTableRow(line, run)) played.push_back(run);
    }
    std::printf("\n");
    for (const std::string& line : ArcadeSummary(played)) std::printf("%s\n", line.c_str());
}
