#pragma once
// The player profile: options, first-time help flags, per-arcade scores, treasures and defeated
// viruses. One global `profile`, created at start-up.
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/line_files.hpp"
#include "foundation/object.hpp"
#include "platform/image.hpp"

struct TProfile : TObject {
    int isFullscreen = 0;
    int fullscreenConfirmed = 0;
    float musicVolume = 0.5f;
    float fxVolume = 0.5f;
    std::string initials;
    std::string scoreboardID;
    int timeHandicap = 2;
    std::vector<std::string> treasures;
    std::map<std::string, TImagePtr> imgTreasure;
    int isFirstReserve = 1;
    int isFirstMinigame = 1;
    int isFirstMistake = 1;
    int isFirstCounter = 1;
    int isFirstBonus = 1;
    int isFirstConnect = 1;
    int isFirstMultiplier = 1;
    int vsync = -1;
    int graphicsDriver = 0;
    std::map<std::string, std::string> arcadeHiScore;
    std::map<std::string, std::string> arcadeWins;
    std::map<std::string, std::string> arcadeAttempts;
    int totalHiscore = 0;
    int totalWins = 0;
    int totalAttempts = 0;
    std::vector<std::string> virusesDefeated;
    int forceArcadeUnlock = 0;
    int hasAllTreasures = 0;
    int isStandardAspectRatio = 0;

    // Reads the five files: options, state, treasures, scores, defeated viruses.
    int Init();
    int LoadOptions();
    // The option fields and the seven first-time flags to their defaults.
    int SetDefaults();
    int LoadScores();
    int UpdateTotalScores();
    int EraseScores();
    int SaveScores();
    // Back to a new player: defaults, no progress, no logs, no screenshots.
    int CleanSlate();
    int LoadState();
    static int ClearScreenshots();
    int ClearState();
    int ClearScores();
    static int ClearLogs();
    int EraseTreasures();
    int SaveState();
    int SaveOptions();
    int LoadTreasures();
    // The treasure of the minigame, when the id is one of the minigame folders and its picture loads.
    int LoadTreasure(const std::string& id, const std::set<std::string>& minigames);
    int SaveTreasures();
    TImagePtr TreasureImage(const std::string& id) const;
    int HasTreasure(const std::string& id) const;
    int AddTreasure(const std::string& id, const TImagePtr& image);
    int UpdateHasAllTreasures();
    int LoadVirusesDefeated();
    int AddVirusDefeated(const std::string& id);
    int SaveVirusesDefeated();
    int EraseVirusesDefeated();

    // The files of this profile that could not be read in this run: the game plays on with their
    // defaults and never writes them, so whatever they hold is still there for the player.
    std::set<std::string> unreadableFiles;

private:
    // The lines of a profile file, created empty when missing; none when it cannot be read.
    std::vector<std::string> ReadProfileLines(const char* name);
    std::map<std::string, std::string> ReadProfileKeys(const char* name);
    void WriteProfileLines(const char* name, const std::vector<std::string>& lines);
    // The files as one change, each skipped when it could not be read.
    void WriteProfileFilesTogether(const std::vector<TLineFile>& files);
    // "options.dat" as the option fields stand.
    std::vector<std::string> OptionsLines() const;
};

constexpr const char* kProfileFolder = "data/profiles/default/";

extern std::shared_ptr<TProfile> profile;

// The first step of a start, before anything is saved: makes the data folders and completes what saves
// killed mid-way left in them (CreateDataFolders). When that finished a clean slate, the logs and the
// screenshots are emptied too, as the clean slate itself empties them. A clean slate that could not
// be completed answers why ("" otherwise): the game must not start, since the start that completes
// it would undo whatever this run saved.
std::string PrepareDataFolders();
