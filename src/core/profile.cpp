#include "core/profile.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <stdexcept>

#include "core/loader.hpp"
#include "foundation/error_report.hpp"
#include "foundation/key_value_files.hpp"
#include "foundation/line_files.hpp"
#include "foundation/number_text.hpp"
#include "foundation/screenshot.hpp"
#include "foundation/text_util.hpp"
#include "foundation/trace.hpp"
#include "platform/file_system.hpp"
#include "platform/system.hpp"

std::shared_ptr<TProfile> profile = std::make_shared<TProfile>();

namespace {

using TKeyValues = std::map<std::string, std::string>;

std::string ProfileFile(const char* name) { return std::string(kProfileFolder) + name; }

constexpr const char* kMinigameFolders = "game/arcades/minigames";

// A profile file holds a few hundred bytes; one far larger is not the game's, and is refused at once.
constexpr long kMostProfileFileBytes = 1L << 20;

// The value of a key, or the default when the key is missing; a present but empty value stays empty.
std::string StringOrDefault(const TKeyValues& values, const std::string& key, const std::string& fallback) {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

int IntOrDefault(const TKeyValues& values, const std::string& key, int fallback) {
    auto it = values.find(key);
    return it == values.end() ? fallback : RtStringToInt(it->second);
}

// A hand-edited file must not choose a setting that does not exist: a value outside low..high reads
// as the default.
int IntInRangeOrDefault(const TKeyValues& values, const std::string& key, int low, int high, int fallback) {
    const int value = IntOrDefault(values, key, fallback);
    return value >= low && value <= high ? value : fallback;
}

float FloatOrDefault(const TKeyValues& values, const std::string& key, float fallback) {
    auto it = values.find(key);
    return it == values.end() ? fallback : float(RtStringToFloat(it->second));
}

// The pieces between commas, in place: "7000,0," has an empty third piece.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(',', start);
        pieces.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) return pieces;
        start = comma + 1;
    }
}

bool IsMinigameId(const std::string& id) {
    return !id.empty() && std::all_of(id.begin(), id.end(), [](unsigned char c) { return std::isalnum(c) || c == '_'; });
}

int ScoreValue(const std::map<std::string, std::string>& map, const std::string& id) {
    auto it = map.find(id);
    return it == map.end() ? 0 : RtStringToInt(it->second);
}

}  // namespace

// A missing file is created empty first, so every key then falls back to its default.
std::vector<std::string> TProfile::ReadProfileLines(const char* name) {
    if (unreadableFiles.count(name)) return {};
    const std::string path = ProfileFile(name);
    try {
        // Read under the rule a save follows: what a link out of the data folder leads to is someone
        // else's, and would reach the report the player is asked to send.
        if (IsLinkLeadingOutOfDataFolder(path))
            throw std::runtime_error("File '" + path + "' is not read: it is a link that leads out of the " +
                                     kDataFolder + " folder.");
        EnsureFileExists(path);
        return ReadLines(path, kMostProfileFileBytes);
    } catch (const std::runtime_error& e) {
        // A damaged profile must not keep the game from starting, nor be lost to the next save.
        unreadableFiles.insert(name);
        const std::string message = std::string(e.what()) + " The game uses its defaults and leaves the file as it is.";
        std::fprintf(stderr, "%s\n", message.c_str());
        AddNote(message);
        return {};
    }
}

TKeyValues TProfile::ReadProfileKeys(const char* name) { return KeyValuesOfLines(ReadProfileLines(name)); }

void TProfile::WriteProfileLines(const char* name, const std::vector<std::string>& lines) {
    if (!unreadableFiles.count(name)) WriteLines(ProfileFile(name), lines);
}

void TProfile::WriteProfileFilesTogether(const std::vector<TLineFile>& files) {
    std::vector<TLineFile> writable;
    for (const auto& file : files)
        if (!unreadableFiles.count(file.name)) writable.push_back(file);
    WriteLineFilesTogether(kProfileFolder, writable);
}

int TProfile::Init() {
    LoadOptions();
    LoadState();
    LoadTreasures();
    LoadScores();
    LoadVirusesDefeated();
    return 0;
}

int TProfile::LoadOptions() {
    Trace("profile.LoadOptions");
    TKeyValues v = ReadProfileKeys("options.dat");
    isFullscreen = IntInRangeOrDefault(v, "FULLSCREEN", 0, 1, 0);
    fullscreenConfirmed = IntInRangeOrDefault(v, "FULLSCREEN_CONFIRMED", 0, 1, 0);
    musicVolume = FloatOrDefault(v, "MUSIC_VOLUME", 0.5f);
    fxVolume = FloatOrDefault(v, "FX_VOLUME", 0.5f);
    vsync = IntInRangeOrDefault(v, "VSYNC", -1, 1, -1);  // unset, off, on
    graphicsDriver = IntInRangeOrDefault(v, "GRAPHICS_DRIVER", 0, 1, 0);
    timeHandicap = IntInRangeOrDefault(v, "TIME_HANDICAP", 0, 4, 2);  // one of the five time limits
    scoreboardID = StringOrDefault(v, "SCOREBOARD", "");
    initials = StringOrDefault(v, "INITIALS", "");
    // A volume outside its scale would put the slider off it.
    musicVolume = std::clamp(musicVolume, 0.0f, 1.0f);
    fxVolume = std::clamp(fxVolume, 0.0f, 1.0f);
    return 0;
}

int TProfile::SetDefaults() {
    isFullscreen = 0;
    fullscreenConfirmed = 0;
    musicVolume = 0.5f;
    fxVolume = 0.5f;
    initials.clear();
    scoreboardID.clear();
    timeHandicap = 2;
    vsync = -1;
    graphicsDriver = 0;
    isFirstReserve = isFirstMinigame = isFirstMistake = isFirstCounter = 1;
    isFirstBonus = isFirstConnect = isFirstMultiplier = 1;
    return 0;
}

int TProfile::LoadScores() {
    Trace("profile.LoadScores");
    arcadeHiScore.clear();
    arcadeWins.clear();
    arcadeAttempts.clear();
    forceArcadeUnlock = 0;
    for (const auto& [key, value] : ReadProfileKeys("score.dat")) {
        if (key == "FORCE_UNLOCK") {
            forceArcadeUnlock = RtStringToInt(value);
            continue;
        }
        std::string id = UpperCase(key);
        std::vector<std::string> pieces = SplitAtCommas(value);
        // A count below 0 (a hand-edited file) reads as 0, as other values no game can make do.
        for (std::string& piece : pieces)
            if (RtStringToInt(piece) < 0) piece = "0";
        if (pieces.size() >= 2) {
            arcadeHiScore[id] = pieces[0];
            arcadeWins[id] = pieces[1];
        }
        if (pieces.size() >= 3) arcadeAttempts[id] = pieces[2];
    }
    UpdateTotalScores();
    return 0;
}

int TProfile::UpdateTotalScores() {
    totalHiscore = totalWins = totalAttempts = 0;
    for (const auto& [id, score] : arcadeHiScore) {
        totalHiscore = std::max(totalHiscore, RtStringToInt(score));
        totalWins = AddSaturated(totalWins, ScoreValue(arcadeWins, id));
        totalAttempts = AddSaturated(totalAttempts, ScoreValue(arcadeAttempts, id));
    }
    return 0;
}

int TProfile::EraseScores() {
    arcadeHiScore.clear();
    arcadeWins.clear();
    arcadeAttempts.clear();
    SaveScores();
    LoadScores();
    return 0;
}

int TProfile::SaveScores() {
    Trace("profile.SaveScores");
    std::vector<std::string> lines;
    for (const auto& [id, score] : arcadeHiScore) {
        auto wins = arcadeWins.find(id);
        if (wins == arcadeWins.end()) continue;
        auto attempts = arcadeAttempts.find(id);
        lines.push_back(id + " " + score + "," + wins->second + "," +
                        (attempts == arcadeAttempts.end() ? "" : attempts->second));
    }
    lines.push_back("FORCE_UNLOCK " + std::to_string(forceArcadeUnlock));
    WriteProfileLines("score.dat", lines);
    UpdateTotalScores();
    return 0;
}

int TProfile::CleanSlate() {
    Trace("profile.CleanSlate");
    SetDefaults();
    virusesDefeated.clear();
    treasures.clear();
    imgTreasure.clear();
    // The five files change as one: a game killed partway starts again with the whole old profile or
    // the whole new one, never with its scores gone and its treasures kept.
    WriteProfileFilesTogether({{"options.dat", OptionsLines()},
                               {"state.dat", {}},
                               {"vrs.dat", {}},
                               {"treasures.dat", {}},
                               {"score.dat", {}}});
    LoadState();
    UpdateHasAllTreasures();
    LoadScores();
    ClearLogs();
    ClearScreenshots();
    WriteSupportSnapshot("");
    return 0;
}

int TProfile::LoadState() {
    Trace("profile.LoadState");
    TKeyValues v = ReadProfileKeys("state.dat");
    isFirstReserve = IntOrDefault(v, "IS_FIRST_RESERVE", 1);
    isFirstMinigame = IntOrDefault(v, "IS_FIRST_MINIGAME", 1);
    isFirstMistake = IntOrDefault(v, "IS_FIRST_MISTAKE", 1);
    isFirstCounter = IntOrDefault(v, "IS_FIRST_COUNTER", 1);
    isFirstBonus = IntOrDefault(v, "IS_FIRST_BONUS", 1);
    isFirstConnect = IntOrDefault(v, "IS_FIRST_CONNECT", 1);
    isFirstMultiplier = IntOrDefault(v, "IS_FIRST_MULTIPLIER", 1);
    return 0;
}

// Only the pictures the game named, and never in a folder a link takes out of data/ (the player's own
// picture folder, say): whatever else is there is someone's.
int TProfile::ClearScreenshots() {
    const std::string folder = "data/screenshots";
    std::vector<std::string> names;
    if (!LiesInsideDataFolder(folder) || !ListFolder(folder, names)) return 0;
    for (const std::string& name : names)
        if (IsScreenshotName(name) || name == "Thumbs.db") unlink(ResolvePath(folder + "/" + name).c_str());
    return 0;
}

int TProfile::ClearState() {
    WriteProfileLines("state.dat", {});
    LoadState();
    return 0;
}

int TProfile::ClearScores() {
    WriteProfileLines("score.dat", {});
    LoadScores();
    return 0;
}

std::string PrepareDataFolders() {
    std::string why;
    const TJournalOutcome cleanSlate = CreateDataFolders(why);
    if (cleanSlate == TJournalOutcome::Completed) {
        TProfile::ClearLogs();
        TProfile::ClearScreenshots();
    }
    return cleanSlate == TJournalOutcome::Pending ? why : "";
}

int TProfile::ClearLogs() {
    for (const char* log : {kStartupLogPath, "data/logs/bench_results.txt"}) KeepLogGoing([log] { WriteLines(log, {}); });
    return 0;
}

int TProfile::EraseTreasures() {
    treasures.clear();
    imgTreasure.clear();
    SaveTreasures();
    return 0;
}

int TProfile::SaveState() {
    Trace("profile.SaveState");
    WriteProfileLines("state.dat", KeyValueLines({{"IS_FIRST_RESERVE", std::to_string(isFirstReserve)},
                                                  {"IS_FIRST_MINIGAME", std::to_string(isFirstMinigame)},
                                                  {"IS_FIRST_MISTAKE", std::to_string(isFirstMistake)},
                                                  {"IS_FIRST_COUNTER", std::to_string(isFirstCounter)},
                                                  {"IS_FIRST_BONUS", std::to_string(isFirstBonus)},
                                                  {"IS_FIRST_CONNECT", std::to_string(isFirstConnect)},
                                                  {"IS_FIRST_MULTIPLIER", std::to_string(isFirstMultiplier)}}));
    return 0;
}

int TProfile::SaveOptions() {
    Trace("profile.SaveOptions");
    if (isFullscreen == 1 && fullscreenConfirmed == 0) fullscreenConfirmed = 1;
    WriteProfileLines("options.dat", OptionsLines());
    return 0;
}

std::vector<std::string> TProfile::OptionsLines() const {
    return KeyValueLines({{"FULLSCREEN_CONFIRMED", std::to_string(fullscreenConfirmed)},
                          {"FULLSCREEN", std::to_string(isFullscreen)},
                          {"MUSIC_VOLUME", RtFloatToString(musicVolume)},
                          {"FX_VOLUME", RtFloatToString(fxVolume)},
                          {"VSYNC", std::to_string(vsync)},
                          {"GRAPHICS_DRIVER", std::to_string(graphicsDriver)},
                          {"INITIALS", initials},
                          {"SCOREBOARD", scoreboardID},
                          {"TIME_HANDICAP", std::to_string(timeHandicap)}});
}

int TProfile::LoadTreasures() {
    Trace("profile.LoadTreasures");
    treasures.clear();
    imgTreasure.clear();
    // Listed once, so a damaged file of many lines costs a look-up a line, not a search of the disk.
    std::vector<std::string> folders;
    ListFolder(kMinigameFolders, folders);
    const std::set<std::string> minigames(folders.begin(), folders.end());
    for (const std::string& id : ReadProfileLines("treasures.dat")) LoadTreasure(id, minigames);
    UpdateHasAllTreasures();
    return 0;
}

int TProfile::LoadTreasure(const std::string& id, const std::set<std::string>& minigames) {
    const std::string path = std::string(kMinigameFolders) + "/" + id + "/treasure.png";
    if (HasTreasure(id)) return 0;  // listed twice: kept once
    // Ids become folder names: a line that is not a minigame's id (letters, digits, "_") is dropped
    // like a missing treasure, never followed out of the folder, nor copied into the report.
    if (!IsMinigameId(id)) {
        AddNote("Treasure skipped: a line of treasures.dat is not a minigame's id");
        return 0;
    }
    if (!minigames.count(id) || !FileExists(path)) {
        AddNote("Treasure " + path + " doesn't exist");
        return 0;
    }
    loader->Absolute(1);
    TImagePtr image = loader->LoadImage1(path, IMG_DEFAULT_FLAGS, 0);
    loader->Absolute(0);
    ImgCenterHandle(image);
    imgTreasure[id] = image;
    treasures.push_back(id);
    return 0;
}

int TProfile::SaveTreasures() {
    Trace("profile.SaveTreasures");
    WriteProfileLines("treasures.dat", treasures);
    UpdateHasAllTreasures();
    return 0;
}

TImagePtr TProfile::TreasureImage(const std::string& id) const {
    auto it = imgTreasure.find(id);
    return it == imgTreasure.end() ? nullptr : it->second;
}

int TProfile::HasTreasure(const std::string& id) const { return imgTreasure.count(id) ? 1 : 0; }

int TProfile::AddTreasure(const std::string& id, const TImagePtr& image) {
    if (HasTreasure(id)) return 0;
    treasures.push_back(id);
    imgTreasure[id] = image;
    SaveTreasures();
    UpdateHasAllTreasures();
    return 0;
}

int TProfile::UpdateHasAllTreasures() {
    hasAllTreasures = treasures.size() > 26 ? 1 : 0;
    return 0;
}

int TProfile::LoadVirusesDefeated() {
    Trace("profile.LoadVirusesDefeated");
    virusesDefeated = ReadProfileLines("vrs.dat");
    return 0;
}

int TProfile::AddVirusDefeated(const std::string& id) {
    if (std::find(virusesDefeated.begin(), virusesDefeated.end(), id) != virusesDefeated.end()) return 0;
    virusesDefeated.push_back(id);
    SaveVirusesDefeated();
    return 0;
}

int TProfile::SaveVirusesDefeated() {
    Trace("profile.SaveVirusesDefeated");
    WriteProfileLines("vrs.dat", virusesDefeated);
    return 0;
}

int TProfile::EraseVirusesDefeated() {
    virusesDefeated.clear();
    SaveVirusesDefeated();
    return 0;
}
