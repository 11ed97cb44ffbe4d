/*
 * Formats each whole-arcade run as one fixed-width table row, reads such rows back into runs, and
 * summarises runs grouped by arcade, time limit, delay and input. Rows and header share the column
 * order, so a table written by ArcadeTableRow can be parsed by ReadArcadeTableRow. The used column
 * is the split's sum and is checked on reading, which also rejects lines that are not rows. The
 * summary groups runs with a text key built from their options and reports counts as "k/n" and
 * medians rounded to whole seconds.
 */
#include "arcade_report.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <sstream>

namespace {

// The three row columns; a run that finished fewer rows shows "-" for the rest.
constexpr int kRows = 3;
constexpr const char* kRowFormat = "%-8s %-8s %10u %5d %-6s %5s %5s %5s %-6s %5d %5d %5d %4d %7d %6d %5d %5d  %-7s %s";

// An index past the rows finished gives "-", so a run that ended in row 2 prints row1 and then two
// dashes.
std::string SecondsOrDash(const std::vector<int>& values, size_t i) {
    return i < values.size() ? std::to_string(values[i]) : "-";
}

// "on" means the boss was reached but the run ended some other way than lost, for example capped.
std::string BossOf(const TArcadeRun& run) {
    if (!run.bossReached) return "-";
    if (run.bossWon) return "won";
    return run.end == "lost" ? "lost" : "on";
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the middle pair: {3, 1, 10, 2} sorts to 1 2 3 10 and gives (2 + 3) /
    // 2 = 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs with equal text here fall into one summary group; the seed is left out, so different seeds
// pool together.
std::string KindOf(const TArcadeRun& run) {
    const TArcadeRunOptions& o = run.options;
    return ArcadeName(o.arcade) + " " + TimeLimitName(o.timeHandicap) + " delay " + std::to_string(o.delayMs) +
           (o.randomInput ? " random" : " rules");
}

}  // namespace

std::string ArcadeTableHeader() {
    char text[512];
    std::snprintf(text, sizeof text, "%-8s %-8s %10s %5s %-6s %5s %5s %5s %-6s %5s %5s %5s %4s %7s %6s %5s %5s  %-7s %s\n%s",
                  "arcade", "limit", "seed", "delay", "input", "row1", "row2", "row3", "boss", "left", "used", "play",
                  "mist", "penalty", "scenes", "floor", "late", "end", "at",
                  "(row1-3 and left: seconds on the countdown at the end of each row and at the end; used = play + "
                  "penalty + scenes + floor; late: seconds the rows went on with the countdown at 0; at: the "
                  "minigame and level played at the end)");
    // The explanation follows the column names on a second line, after the newline in the format.
    return text;
}

std::string ArcadeTableRow(const TArcadeRun& run) {
    const TArcadeRunOptions& o = run.options;
    const TTimeSplit& s = run.split;
    char text[512];
    // The argument order must match kRowFormat column by column; the used column is computed from
    // the split, not stored.
    std::snprintf(text, sizeof text, kRowFormat, ArcadeName(o.arcade).c_str(), TimeLimitName(o.timeHandicap).c_str(),
                  o.seed, o.delayMs, o.randomInput ? "random" : "rules", SecondsOrDash(run.rowSecondsLeft, 0).c_str(),
                  SecondsOrDash(run.rowSecondsLeft, 1).c_str(), SecondsOrDash(run.rowSecondsLeft, 2).c_str(),
                  BossOf(run).c_str(), run.secondsLeft, s.Sum(), s.play, run.mistakes, s.mistakes, s.scenes, s.floor,
                  run.lateSeconds, run.end.c_str(), run.endedAt.c_str());
    return text;
}

bool ReadArcadeTableRow(const std::string& line, TArcadeRun& run) {
    std::istringstream in(line);
    std::string arcade, limit, input, rows[kRows], boss;
    int used = 0;
    TArcadeRun read;
    TArcadeRunOptions& o = read.options;
    TTimeSplit& s = read.split;
    // Tokens are split on whitespace, so each text column must be a single word; a missing or
    // non-numeric field fails the read.
    if (!(in >> arcade >> limit >> o.seed >> o.delayMs >> input >> rows[0] >> rows[1] >> rows[2] >> boss >>
          read.secondsLeft >> used >> s.play >> read.mistakes >> s.mistakes >> s.scenes >> s.floor >> read.lateSeconds >>
          read.end >> read.endedAt))
        return false;
    // used must equal the split's sum, which guards against a line that merely happens to have
    // enough tokens.
    if (!ArcadeNamed(arcade, o.arcade) || !TimeLimitNamed(limit, o.timeHandicap) || used != s.Sum()) return false;
    o.randomInput = input == "random";
    for (const std::string& r : rows)
        if (r != "-") read.rowSecondsLeft.push_back(std::stoi(r));
    read.bossReached = boss != "-";
    read.bossWon = boss == "won";
    // The output run is assigned only after every check passes, so a failed read leaves it
    // unchanged.
    run = read;
    return true;
}

std::vector<std::string> ArcadeSummary(const std::vector<TArcadeRun>& runs) {
    // Linear search keeps the groups in the order first met rather than sorted.
    std::vector<std::string> kinds;
    for (const TArcadeRun& run : runs)
        if (std::find(kinds.begin(), kinds.end(), KindOf(run)) == kinds.end()) kinds.push_back(KindOf(run));
    std::vector<std::string> lines;
    for (const std::string& kind : kinds) {
        std::vector<const TArcadeRun*> of;
        for (const TArcadeRun& run : runs)
            if (KindOf(run) == kind) of.push_back(&run);
        // Formats as matches over the group size, e.g. "3/5" when three of five runs pass the
        // test.
        const auto count = [&](const std::function<bool(const TArcadeRun&)>& test) {
            return std::to_string(std::count_if(of.begin(), of.end(), [&](const TArcadeRun* r) { return test(*r); })) +
                   "/" + std::to_string(of.size());
        };
        // Rounds the median with "%.0f", so 2.5 prints as 2 under round-half-to-even.
        const auto median = [&](const std::function<double(const TArcadeRun&)>& value) {
            std::vector<double> values;
            for (const TArcadeRun* r : of) values.push_back(value(*r));
            char text[32];
            std::snprintf(text, sizeof text, "%.0f", Median(values));
            return std::string(text);
        };
        lines.push_back(
            kind + ": first row finished " + count([](const TArcadeRun& r) { return !r.rowSecondsLeft.empty(); }) +
            ", boss reached " + count([](const TArcadeRun& r) { return r.bossReached; }) +
            ", seconds left after row 3 " +
            median([](const TArcadeRun& r) { return r.rowSecondsLeft.size() == kRows ? r.rowSecondsLeft.back() : 0; }) +
            ", boss won " + count([](const TArcadeRun& r) { return r.bossWon; }) + "; medians: used " +
            median([](const TArcadeRun& r) { return r.split.Sum(); }) + ", play " +
            median([](const TArcadeRun& r) { return r.split.play; }) + ", penalty " +
            median([](const TArcadeRun& r) { return r.split.mistakes; }) + ", scenes " +
            median([](const TArcadeRun& r) { return r.split.scenes; }) + ", floor " +
            median([](const TArcadeRun& r) { return r.split.floor; }) + ", late " +
            median([](const TArcadeRun& r) { return r.lateSeconds; }));
    }
    return lines;
}
