/*
 * Tests the player profile's five files in the profile folder: options, state, score, treasures
 * and viruses. It covers how they load, how out-of-range or damaged values fall back or clamp, how
 * they save, and how the clean slate resets them. Each test starts in a scoped work folder with
 * fresh data folders, a complete loader, cleared crash notes and a defaulted profile. It then
 * writes exact bytes, calls the load, init, save or clear methods, and compares fields, file bytes
 * or crash notes. Several tests fork a child and kill it partway through writing, then check that
 * the next load sees either the whole old profile or the whole new one.
 */
#include "core/profile.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "core/loader.hpp"
#include "foundation/error_report.hpp"
#include "foundation/line_files.hpp"
#include "foundation/trace.hpp"
#include "platform/file_system.hpp"
#include "platform/image_codec.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace {

// Reads the whole file as raw bytes. A file that cannot be opened gives an empty string, so an
// empty result does not tell a missing file from an empty one.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Creates the parent folders first, so a test can put a file anywhere, even where a folder must
// stand in for a profile file. Binary mode keeps \r\n and embedded zero bytes exactly as given.
void Write(const std::string& path, const std::string& bytes) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Joins the folder constant and the name with no separator added.
std::string ProfilePath(const std::string& name) { return std::string(kProfileFolder) + name; }

class ProfileTest : public ::testing::Test {
protected:
    // Crash notes are cleared here so that each test counts only the notes its own calls produce.
    // The profile is defaulted last, so Init and the Load methods start from default values.
    void SetUp() override {
        CreateDataFolders();
        loader = std::make_shared<TLoader>();
        loader->SetDraw(0);
        loader->SetComplete();
        crashNotes.clear();
        snapshotWritten = 0;  // once a run: an earlier test's clean slate or fatal screen may have written it
        p = std::make_shared<TProfile>();
        p->SetDefaults();
    }
    // Writes a 2×2 image, all four pixels the same value, at the minigame's treasure path so that
    // LoadTreasures finds a real picture. A failed ASSERT returns only from this helper, not from
    // the calling test.
    void MakeTreasure(const std::string& id) {
        TDecodedImage img{2, 2, {0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u, 0xFFFF0000u}};
        std::vector<unsigned char> png;
        ASSERT_TRUE(EncodePng(img, 6, png));
        Write("game/arcades/minigames/" + id + "/treasure.png", std::string(png.begin(), png.end()));
    }
    // Declared before p, so p is destroyed first, while the work folder still exists.
    TScopedWorkDir work;
    std::shared_ptr<TProfile> p;
};

// Init on an empty folder gives defaults and creates each of the five files with zero bytes. All
// seven first-time flags start at 1, so their sum is 7.
TEST_F(ProfileTest, NoFilesAtAllGiveTheDefaultsAndEmptyFiles) {
    p->Init();
    EXPECT_EQ(p->isFullscreen, 0);
    EXPECT_EQ(p->musicVolume, 0.5f);
    EXPECT_EQ(p->fxVolume, 0.5f);
    EXPECT_EQ(p->graphicsDriver, 0);
    EXPECT_EQ(p->timeHandicap, 2);
    EXPECT_EQ(p->isFirstReserve + p->isFirstMinigame + p->isFirstMistake + p->isFirstCounter + p->isFirstBonus +
                  p->isFirstConnect + p->isFirstMultiplier,
              7);
    EXPECT_TRUE(p->arcadeHiScore.empty());
    EXPECT_TRUE(p->treasures.empty());
    for (const char* f : {"options.dat", "state.dat", "score.dat", "treasures.dat", "vrs.dat"}) {
        EXPECT_TRUE(std::filesystem::exists(ProfilePath(f))) << f;
        EXPECT_EQ(std::filesystem::file_size(ProfilePath(f)), 0u) << f;
    }
}

// Keys missing from the file keep their defaults. Only FX_VOLUME moves, to 0.
TEST_F(ProfileTest, OneOptionChangesOnlyItself) {
    Write(ProfilePath("options.dat"), "FX_VOLUME 0\r\n");
    p->LoadOptions();
    EXPECT_EQ(p->fxVolume, 0.0f);
    EXPECT_EQ(p->musicVolume, 0.5f);
    EXPECT_EQ(p->vsync, -1);
    EXPECT_EQ(p->timeHandicap, 2);
}

// Saving writes every key in a fixed order with \r\n line ends and floats to nine decimals. The
// empty scoreboard id is still written, as the key followed by a space.
TEST_F(ProfileTest, OptionsRoundTripByteForByte) {
    p->isFullscreen = 1;
    p->initials = "ABC";
    p->timeHandicap = 4;
    p->SaveOptions();
    EXPECT_EQ(Bytes(ProfilePath("options.dat")),
              "FULLSCREEN_CONFIRMED 1\r\nFULLSCREEN 1\r\nMUSIC_VOLUME 0.500000000\r\nFX_VOLUME 0.500000000\r\n"
              "VSYNC -1\r\nGRAPHICS_DRIVER 0\r\nINITIALS ABC\r\nSCOREBOARD \r\nTIME_HANDICAP 4\r\n");
    TProfile back;
    // Preset to a non-default value to prove that loading overwrites it with the empty value from
    // the file.
    back.scoreboardID = "stale";
    back.LoadOptions();
    EXPECT_EQ(back.isFullscreen, 1);
    EXPECT_EQ(back.fullscreenConfirmed, 1);
    EXPECT_EQ(back.initials, "ABC");
    EXPECT_EQ(back.scoreboardID, "");  // present but empty reads as empty, not as the default
    EXPECT_EQ(back.timeHandicap, 4);
}

// The lowercase key is stored in upper case. The test expects a total high score of 7000 from
// scores of 5000 and 7000, while wins (2+0) and attempts (9) add up.
TEST_F(ProfileTest, ScoresTotalAndWriteBackTheirMissingAttempts) {
    Write(ProfilePath("score.dat"), "ARCADE1 5000,2,9\r\narcade2 7000,0\r\nFORCE_UNLOCK 1\r\n");
    p->LoadScores();
    EXPECT_EQ(p->totalHiscore, 7000);
    EXPECT_EQ(p->totalWins, 2);
    EXPECT_EQ(p->totalAttempts, 9);
    EXPECT_EQ(p->forceArcadeUnlock, 1);
    EXPECT_EQ(p->arcadeHiScore.count("ARCADE2"), 1u);
    p->SaveScores();
    // The missing attempts field is written back as an empty field after a trailing comma, and
    // FORCE_UNLOCK keeps its place at the end.
    EXPECT_EQ(Bytes(ProfilePath("score.dat")), "ARCADE1 5000,2,9\r\nARCADE2 7000,0,\r\nFORCE_UNLOCK 1\r\n");
    p->ClearScores();
    EXPECT_TRUE(p->arcadeHiScore.empty() && p->arcadeWins.empty() && p->arcadeAttempts.empty());
    EXPECT_EQ(p->forceArcadeUnlock, 0);
}

// Hand-edited and damaged files load as the defaults plus what is valid in them, and save sound.
TEST_F(ProfileTest, DamagedFilesLoadSafelyAndSaveSound) {
    struct Case {
        const char* file;
        std::string bytes;
    };
    // Damage covered: out-of-range and nan values, bare \r or \n line ends, non-text bytes,
    // numbers too long for an int, missing or extra fields, and treasure ids that are path parts,
    // empty or repeated. No treasure image exists, so every treasure list stays empty.
    for (const Case& c : {Case{"options.dat", "TIME_HANDICAP 9\nMUSIC_VOLUME 7\nFX_VOLUME -1\n"},
                          Case{"options.dat", "TIME_HANDICAP -3\nFX_VOLUME nan\nMUSIC_VOLUME 0.25\rFULLSCREEN 1\r"},
                          Case{"options.dat", std::string("\x00\xff\x13 \x9a\n\x01 VSYNC", 12)},
                          Case{"score.dat", "ARCADE1 99999999999999999999,99999999999999999999,5\nARCADE2 "
                                            "99999999999999999999,99999999999999999999\n"},
                          Case{"score.dat", "ARCADE1\nARCADE2 ,\n,,,\nARCADE3 1,2,3,4,5\n"},
                          Case{"treasures.dat", "../../x\n.\n..\n\nhogger\nhogger\n"}}) {
        Write(ProfilePath(c.file), c.bytes);
        // Reset before each case so that values from an earlier case cannot carry over.
        p->SetDefaults();
        p->Init();
        EXPECT_GE(p->timeHandicap, 0);
        EXPECT_LE(p->timeHandicap, 4);
        EXPECT_GE(p->musicVolume, 0.0f);
        EXPECT_LE(p->musicVolume, 1.0f);
        EXPECT_GE(p->fxVolume, 0.0f);
        EXPECT_LE(p->fxVolume, 1.0f);
        EXPECT_GE(p->totalHiscore, 0);
        EXPECT_GE(p->totalWins, 0);
        EXPECT_TRUE(p->treasures.empty());
        p->SaveOptions();
        p->SaveScores();
        p->SaveTreasures();
        // A second profile reads back what p saved, so equal values show that a save writes what
        // the load produced.
        TProfile back;
        back.Init();
        EXPECT_EQ(back.timeHandicap, p->timeHandicap) << c.bytes;
        EXPECT_EQ(back.totalHiscore, p->totalHiscore) << c.bytes;
        std::filesystem::remove(ProfilePath(c.file));
    }
    // Shows how each key falls back: handicap 9 is out of range and returns to the default 2,
    // while volumes clamp, 7 becoming 1 and -1 becoming 0.
    Write(ProfilePath("options.dat"), "TIME_HANDICAP 9\nMUSIC_VOLUME 7\nFX_VOLUME -1\n");
    p->LoadOptions();
    EXPECT_EQ(p->timeHandicap, 2);
    EXPECT_EQ(p->musicVolume, 1.0f);
    EXPECT_EQ(p->fxVolume, 0.0f);
    // Each setting outside the values it can take reads as its default, and is saved back so.
    const struct {
        const char* line;
        // A pointer to an int member, so one loop can check a different field for each row.
        int TProfile::*field;
        int value;
    } settings[] = {
        {"GRAPHICS_DRIVER 2147483647", &TProfile::graphicsDriver, 0}, {"GRAPHICS_DRIVER 1", &TProfile::graphicsDriver, 1},
        {"GRAPHICS_DRIVER -1", &TProfile::graphicsDriver, 0},         {"VSYNC 2147483647", &TProfile::vsync, -1},
        {"VSYNC -2", &TProfile::vsync, -1},                           {"VSYNC 1", &TProfile::vsync, 1},
        {"VSYNC 0", &TProfile::vsync, 0},                             {"FULLSCREEN 2", &TProfile::isFullscreen, 0},
        {"FULLSCREEN 1", &TProfile::isFullscreen, 1},                 {"TIME_HANDICAP 5", &TProfile::timeHandicap, 2},
        {"TIME_HANDICAP 0", &TProfile::timeHandicap, 0},              {"TIME_HANDICAP 4", &TProfile::timeHandicap, 4},
        {"FULLSCREEN_CONFIRMED -2147483648", &TProfile::fullscreenConfirmed, 0},
        {"FULLSCREEN_CONFIRMED 1", &TProfile::fullscreenConfirmed, 1},
    };
    // Each row is checked twice: straight after loading, and after a save and reload. This proves
    // that a rejected value is saved as the default, not as the text from the file.
    for (const auto& s : settings) {
        Write(ProfilePath("options.dat"), std::string(s.line) + "\r\n");
        p->SetDefaults();
        p->LoadOptions();
        EXPECT_EQ((*p).*s.field, s.value) << s.line;
        p->SaveOptions();
        p->SetDefaults();
        p->LoadOptions();
        EXPECT_EQ((*p).*s.field, s.value) << s.line << ", saved";
    }
    // The overlong high score reads as 2147483647, and the two win counts of 2147483647 add
    // without wrapping.
    Write(ProfilePath("score.dat"), "ARCADE1 99999999999999999999,2147483647\nARCADE2 5,2147483647\n");
    p->LoadScores();
    EXPECT_EQ(p->totalHiscore, 2147483647);
    EXPECT_EQ(p->totalWins, 2147483647);  // the sum saturates
}

// The same id appears twice, a path form appears once, and an id with no image appears once. Only
// the first "hogger" is kept, the path form gets one generic note, and the missing image gets its
// own note.
TEST_F(ProfileTest, TreasuresLoadByPlainIdsOnlyAndCountOnce) {
    MakeTreasure("hogger");
    Write(ProfilePath("treasures.dat"), "hogger\n../hogger\nmissing\nhogger\n");
    p->LoadTreasures();
    EXPECT_EQ(p->treasures, std::vector<std::string>{"hogger"});
    ASSERT_TRUE(p->TreasureImage("hogger"));
    // The handle on the 2-pixel-wide image is expected at 1.0.
    EXPECT_EQ(p->TreasureImage("hogger")->handleX, 1.0f);
    EXPECT_EQ(std::count(crashNotes.begin(), crashNotes.end(),
                         "Treasure skipped: a line of treasures.dat is not a minigame's id"),
              1);
    EXPECT_NE(std::find(crashNotes.begin(), crashNotes.end(),
                        "Treasure game/arcades/minigames/missing/treasure.png doesn't exist"),
              crashNotes.end());
    EXPECT_EQ(std::count(crashNotes.begin(), crashNotes.end(), "Treasure game/arcades/minigames/hogger/treasure.png doesn't exist"),
              0) << "a treasure listed twice is there";
    // Only loaded ids are saved, each on its own \r\n line.
    p->SaveTreasures();
    EXPECT_EQ(Bytes(ProfilePath("treasures.dat")), "hogger\r\n");

    // Adding an id already held changes nothing. Then hogger plus game1 to game25 makes 26 entries
    // with the flag still 0, and game26 makes 27 and sets it. Each add saves, so the file ends
    // with 27 lines.
    auto image = ImgCreate(1, 1);
    p->AddTreasure("hogger", image);
    EXPECT_EQ(p->treasures.size(), 1u);
    for (int i = 1; i < 26; ++i) p->AddTreasure("game" + std::to_string(i), image);
    EXPECT_EQ(p->hasAllTreasures, 0);
    p->AddTreasure("game26", image);
    EXPECT_EQ(p->hasAllTreasures, 1);
    EXPECT_EQ(ReadLines(ProfilePath("treasures.dat")).size(), 27u);
}

// Counts below 0 can only come from a hand-edited file: they read, show and save as 0.
TEST_F(ProfileTest, NegativeScoreCountsReadAsZero) {
    // Trace: -500, -5 and -7 become 0. The minimum int wins count becomes 0. "-0" is kept as text
    // but counts as 0. " -1", with its leading space, becomes 0. Totals are 300, then 0+0+2=2
    // wins, and 0+4+0=4 attempts.
    Write(ProfilePath("score.dat"), "ARCADE1 -500,-5,-7\r\nARCADE2 300,-2147483648,4\r\nARCADE3 -0,2, -1\r\n");
    p->LoadScores();
    EXPECT_EQ(p->arcadeHiScore, (std::map<std::string, std::string>{{"ARCADE1", "0"}, {"ARCADE2", "300"}, {"ARCADE3", "-0"}}));
    EXPECT_EQ(p->arcadeWins, (std::map<std::string, std::string>{{"ARCADE1", "0"}, {"ARCADE2", "0"}, {"ARCADE3", "2"}}));
    EXPECT_EQ(p->totalHiscore, 300);
    EXPECT_EQ(p->totalWins, 2);
    EXPECT_EQ(p->totalAttempts, 4);
    p->SaveScores();
    // FORCE_UNLOCK 0 is written even though the file had no such line.
    EXPECT_EQ(Bytes(ProfilePath("score.dat")), "ARCADE1 0,0,0\r\nARCADE2 300,0,4\r\nARCADE3 -0,2,0\r\nFORCE_UNLOCK 0\r\n");
}

// A damaged file's bytes never reach the report: a line that is no minigame's id is not named.
TEST_F(ProfileTest, BytesThatAreNotTextNeverReachTheReport) {
    // Both lines fail the id check, so the report carries two generic notes and none of the line
    // text.
    Write(ProfilePath("treasures.dat"), "bad\x01\x1B[2J\xE9\r\nroot:x:0:0:root:/root:/bin/bash\r\n");
    p->LoadTreasures();
    const std::vector<std::string> report = BuildErrorReport("");
    EXPECT_EQ(std::count(report.begin(), report.end(), "Treasure skipped: a line of treasures.dat is not a minigame's id"),
              2);
    for (const std::string& line : report) {
        EXPECT_EQ(line.find("bad"), std::string::npos) << line;
        EXPECT_EQ(line.find("root:"), std::string::npos) << line;
    }
}

// A profile file that is a link out of the data folder is not read, as a save does not write through
// it: its defaults are used and it stays as it is. A link inside the data folder is read.
TEST_F(ProfileTest, AProfileFileLinkedOutOfTheDataFolderIsNotRead) {
    namespace fs = std::filesystem;
    Write("elsewhere/passwd", "root:x:0:0:root:/root:/bin/bash\r\n");
    Write("data/mine/score.dat", "ARCADE1 5000,2,9\r\n");
    Write(ProfilePath("options.dat"), "TIME_HANDICAP 0\r\n");
    // Absolute targets. One leads outside data/, the other to a file inside data/ under another
    // folder.
    fs::create_symlink(fs::absolute("elsewhere/passwd"), ProfilePath("treasures.dat"));
    fs::create_symlink(fs::absolute("data/mine/score.dat"), ProfilePath("score.dat"));
    testing::internal::CaptureStderr();
    ASSERT_NO_THROW(p->Init());
    const std::string said = testing::internal::GetCapturedStderr();
    // Only the link leading outside is refused. The link inside is followed, and its score is
    // loaded.
    EXPECT_EQ(p->unreadableFiles, std::set<std::string>{"treasures.dat"});
    EXPECT_NE(said.find("File '" + ProfilePath("treasures.dat") + "' is not read: it is a link that leads out of the data folder."),
              std::string::npos)
        << said;
    EXPECT_EQ(p->totalHiscore, 5000) << "a link inside the data folder is read";
    // Adding a treasure saves treasures.dat, yet the link stays a link and its target keeps its
    // bytes.
    p->AddTreasure("hogger", ImgCreate(1, 1));
    EXPECT_TRUE(fs::is_symlink(ProfilePath("treasures.dat")));
    EXPECT_EQ(Bytes("elsewhere/passwd"), "root:x:0:0:root:/root:/bin/bash\r\n");
    WriteSupportSnapshot("");
    // The support snapshot carries none of the outside file's contents.
    EXPECT_EQ(Bytes(kSupportSnapshotPath).find("root:"), std::string::npos);
}

TEST_F(ProfileTest, StateAndVirusesRoundTrip) {
    p->isFirstBonus = 0;
    // State is saved first, then a virus is added twice: it is stored once and persists, and the
    // unchanged flags read back as 1.
    p->SaveState();
    p->AddVirusDefeated("hogger");
    p->AddVirusDefeated("hogger");
    TProfile back;
    back.Init();
    EXPECT_EQ(back.isFirstBonus, 0);
    EXPECT_EQ(back.isFirstReserve, 1);
    EXPECT_EQ(back.virusesDefeated, std::vector<std::string>{"hogger"});
}

TEST_F(ProfileTest, CleanSlateForgetsEverything) {
    // Opened first so that the startup log contains a renderer line to be cleared.
    OpenTestDisplay();  // the start-up log names the renderer
    loader = std::make_shared<TLoader>();
    loader->SetDraw(0);
    // A fresh loader that keeps its log, so the startup log has content before the clean slate.
    loader->KeepLog(1);
    loader->UpdateProgress("hogger/marquee.png");
    loader->SetComplete();
    ASSERT_NE(Bytes(kStartupLogPath).find("\r\nRenderer: "), std::string::npos);
    Write("data/logs/bench_results.txt", "frame 1.2 ms\r\n");
    Write("data/screenshots/20240101000000_menu.png", "x");
    Write("data/screenshots/keep.txt", "x");
    p->AddVirusDefeated("hogger");
    p->AddTreasure("hogger", ImgCreate(1, 1));
    p->timeHandicap = 0;
    // The clean slate is expected to do all of this together: restore default options, empty the
    // viruses and treasures, remove game-named screenshots, keep other files, write the support
    // snapshot, and empty the startup and benchmark logs.
    p->CleanSlate();
    EXPECT_EQ(p->timeHandicap, 2);
    EXPECT_TRUE(p->virusesDefeated.empty());
    EXPECT_TRUE(p->treasures.empty());
    EXPECT_FALSE(std::filesystem::exists("data/screenshots/20240101000000_menu.png"));
    EXPECT_TRUE(std::filesystem::exists("data/screenshots/keep.txt"));
    EXPECT_TRUE(std::filesystem::exists("data/logs/support_snapshot.htm"));
    EXPECT_EQ(Bytes(kStartupLogPath), "");
    EXPECT_EQ(Bytes("data/logs/bench_results.txt"), "");
    // The renderer changed in the options afterwards: the log stays empty until the next start.
    loader->NoteRenderer("Renderer: opengl (OPEN-GL is chosen in the options)");
    EXPECT_EQ(Bytes(kStartupLogPath), "");
}

// The clean slate removes only the pictures the game named, and nothing in a screenshots folder that
// is a link out of data/ (the player's own picture folder).
TEST_F(ProfileTest, TheCleanSlateRemovesOnlyTheGamesOwnPictures) {
    namespace fs = std::filesystem;
    // The game's own pictures are named by a timestamp and a name, plus Thumbs.db. The other names
    // differ from that pattern only slightly.
    const std::vector<std::string> ours = {"20240101000000_menu.png", "20240101000000_mini_hogger-2.png", "Thumbs.db"};
    const std::vector<std::string> theirs = {"holiday.png", "20240101000000 copy.png", "notes.txt"};
    for (const bool linkedOut : {false, true}) {
        SCOPED_TRACE(linkedOut ? "linked out" : "inside data/");
        // On a link, remove_all removes the link and not its target, so the outside pictures
        // folder is removed on the next line.
        fs::remove_all("data/screenshots");
        fs::remove_all("pictures");
        const std::string folder = linkedOut ? "pictures/" : "data/screenshots/";
        fs::create_directories(folder);
        // In this run data/screenshots is a link to a folder outside data/. Nothing there may be
        // removed, not even names that match the pattern.
        if (linkedOut) fs::create_directory_symlink(fs::absolute("pictures"), "data/screenshots");
        for (const auto& name : ours) Write(folder + name, "x");
        for (const auto& name : theirs) Write(folder + name, "x");
        p->CleanSlate();
        for (const auto& name : ours) EXPECT_EQ(fs::exists(folder + name), linkedOut) << name;
        for (const auto& name : theirs) EXPECT_TRUE(fs::exists(folder + name)) << name;
    }
    // Removes the link left by the last run.
    fs::remove("data/screenshots");
}

// A clean slate killed once its journal was written is finished by the next start, the logs and the
// screenshots emptied as the clean slate itself empties them; one the start cannot finish keeps them.
TEST_F(ProfileTest, ACleanSlateFinishedAtTheNextStartAlsoEmptiesTheLogsAndScreenshots) {
    for (const bool finishable : {false, true}) {
        SCOPED_TRACE(finishable ? "finished" : "not finished");
        Write(ProfilePath("score.dat"), "ARCADE1 5000,1,1\r\n");
        if (finishable) Write(ProfilePath("options.dat"), "INITIALS OLD\r\n");
        else Write(ProfilePath("options.dat/kept.txt"), "x");  // a folder in its place cannot be replaced
        // The journal lists both files to be replaced.
        Write(ProfilePath("together.journal"), "score.dat 0\noptions.dat 0\n");
        Write("data/logs/bench_results.txt", "old figures");
        Write("data/screenshots/20240101000000_menu.png", "x");
        Write("data/screenshots/keep.txt", "x");
        testing::internal::CaptureStderr();
        // An empty result lets the start continue. A non-empty result comes from the unfinished
        // journal.
        EXPECT_EQ(PrepareDataFolders().empty(), finishable) << "one not finished stops the start";
        testing::internal::GetCapturedStderr();
        // score.dat reads empty in both runs, even when options.dat blocks the rest.
        EXPECT_EQ(Bytes(ProfilePath("score.dat")), "");
        // An unfinished journal stays, and the logs and screenshots stay with it.
        EXPECT_EQ(std::filesystem::exists(ProfilePath("together.journal")), !finishable);
        EXPECT_EQ(Bytes("data/logs/bench_results.txt"), finishable ? "" : "old figures");
        EXPECT_EQ(std::filesystem::exists("data/screenshots/20240101000000_menu.png"), !finishable);
        EXPECT_TRUE(std::filesystem::exists("data/screenshots/keep.txt"));
        // Removes the file or the folder standing in for it before the next run.
        std::filesystem::remove_all(ProfilePath("options.dat"));
    }
    // Without a journal the start leaves them.
    Write("data/logs/bench_results.txt", "figures");
    PrepareDataFolders();
    EXPECT_EQ(Bytes("data/logs/bench_results.txt"), "figures");
}

// What a player would notice of a profile: one fact from each of the five files.
struct TProfileFacts {
    std::string initials;
    // These defaults make a default-constructed value match what a cleared profile is expected to
    // show.
    int isFirstBonus = 1;
    int totalHiscore = 0;
    std::vector<std::string> treasures, viruses;
    // Compares all five facts, including the order of both lists.
    bool operator==(const TProfileFacts&) const = default;
};

// Takes one fact from each of the five files.
TProfileFacts FactsOf(const TProfile& q) {
    return {q.initials, q.isFirstBonus, q.totalHiscore, q.treasures, q.virusesDefeated};
}

// The clean slate killed between any two steps of its writing (a file's temporary made, written,
// renamed, its folder synced; the journal removed), in a child: the next start finds the whole old
// profile or the whole new one, and nothing of the writing left behind.
TEST_F(ProfileTest, ACleanSlateKilledAtAnyStepLeavesTheWholeOldProfileOrTheWholeNew) {
    const TScopedWorkDir memory(true);  // a kill at every step makes hundreds of synced writes
    // The new work folder needs its data folders again.
    CreateDataFolders();
    MakeTreasure("hogger");
    const TProfileFacts earlier{"OLD", 0, 5000, {"hogger"}, {"hogger"}}, cleared;
    // Writes each of the five files through its own save method, so every file holds a non-default
    // fact.
    auto saveTheEarlierProfile = [&] {
        TProfile e;
        e.SetDefaults();
        e.initials = "OLD";
        e.SaveOptions();
        e.isFirstBonus = 0;
        e.SaveState();
        e.arcadeHiScore["ARCADE1"] = "5000";
        e.arcadeWins["ARCADE1"] = "1";
        e.SaveScores();
        e.AddTreasure("hogger", ImgCreate(1, 1));
        e.AddVirusDefeated("hogger");
    };
    int olds = 0, news = 0;
    // Each step kills the child at one more replace step. The loop ends only once a run shows the
    // cleared profile with no journal left, which must happen before step passes the number of
    // steps. Otherwise the child exits by itself and the assertion below stops the test.
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        saveTheEarlierProfile();
        p->Init();
        const pid_t child = fork();
        // The forked child inherits p as loaded in the parent, so its clean slate starts from the
        // old profile.
        if (child == 0) {
            int steps = 0;
            SetReplaceStepHookForTests([&] {
                if (++steps == step) raise(SIGKILL);
            });
            p->CleanSlate();
            // _exit skips the exit handlers and stream flushing the child inherits from the test
            // process.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // Checked before the simulated start, which may act on a leftover journal.
        const bool journalLeft = std::filesystem::exists(ProfilePath("together.journal"));
        CreateDataFolders();  // the next start
        TProfile next;
        next.SetDefaults();
        next.Init();
        const TProfileFacts facts = FactsOf(next);
        EXPECT_TRUE(facts == earlier || facts == cleared) << "half a clean slate: " << facts.initials << ", "
                                                          << facts.totalHiscore << ", " << facts.treasures.size();
        // Each comparison adds 0 or 1.
        olds += facts == earlier;
        news += facts == cleared;
        // Only the five profile files may remain. A temporary file or journal left behind fails
        // the test.
        for (const auto& entry : std::filesystem::directory_iterator(kProfileFolder))
            EXPECT_TRUE(std::set<std::string>({"options.dat", "state.dat", "score.dat", "treasures.dat", "vrs.dat"})
                            .count(entry.path().filename()))
                << entry.path() << " left behind";
        ASSERT_TRUE(WIFSIGNALED(status)) << "the clean slate ended before its profile was all written: " << status;
        if (facts == cleared && !journalLeft) break;  // past the profile: logs and screenshots follow
    }
    // Both outcomes must occur, the cleared one more than once, which shows that the kills fell
    // both before and after the switch.
    EXPECT_GT(olds, 0);
    EXPECT_GT(news, 1);
}

// A file that cannot be read (here a folder in its place, or a file the player may not read) costs
// only its own settings: the rest of the profile loads, and no save in the run writes over it.
TEST_F(ProfileTest, AFileThatCannotBeReadStartsWithItsDefaultsAndIsNeverWritten) {
    const char* files[] = {"options.dat", "state.dat", "score.dat", "treasures.dat", "vrs.dat"};
    // A folder in the file's place, or a file far larger than any the game writes (the reader's limit
    // once let 128 MiB through, which took many seconds to read).
    const std::string tooLarge = std::string(size_t(1) << 20, 'Z') + "\n";
    for (const bool folder : {true, false})
    for (const char* broken : files) {
        SCOPED_TRACE(folder ? "a folder" : "too large");
        // Each run starts from an empty profile folder.
        std::filesystem::remove_all(kProfileFolder);
        const std::string kept = folder ? ProfilePath(broken) + "/kept.txt" : ProfilePath(broken);
        // The two files that are not broken get non-default values, so the test can see that only
        // the broken file's settings are lost.
        if (std::string(broken) != "options.dat") Write(ProfilePath("options.dat"), "TIME_HANDICAP 0\r\n");
        if (std::string(broken) != "score.dat") Write(ProfilePath("score.dat"), "ARCADE1 5000,2,9\r\n");
        Write(kept, folder ? "the player's" : tooLarge);
        crashNotes.clear();
        TProfile q;
        q.SetDefaults();
        ASSERT_NO_THROW(q.Init()) << broken;
        EXPECT_EQ(q.unreadableFiles, std::set<std::string>{broken});
        EXPECT_EQ(q.timeHandicap, std::string(broken) == "options.dat" ? 2 : 0) << broken;
        EXPECT_EQ(q.totalHiscore, std::string(broken) == "score.dat" ? 0 : 5000) << broken;
        // Exactly one note is expected, naming the path and saying the file is kept.
        ASSERT_EQ(crashNotes.size(), 1u) << broken;
        EXPECT_NE(crashNotes[0].find(ProfilePath(broken)), std::string::npos) << crashNotes[0];
        EXPECT_NE(crashNotes[0].find("leaves the file as it is"), std::string::npos) << crashNotes[0];
        if (!folder) {
            EXPECT_NE(crashNotes[0].find("more than 1048576 bytes"), std::string::npos) << crashNotes[0];
        }
        // Every save and clear runs once, and none may write over the broken file. The other four
        // must end up as regular files.
        q.isFirstBonus = 0;
        q.SaveOptions();
        q.SaveState();
        q.SaveScores();
        q.AddVirusDefeated("hogger");
        q.AddTreasure("hogger", ImgCreate(1, 1));
        q.ClearState();
        q.ClearScores();
        EXPECT_EQ(Bytes(kept), folder ? "the player's" : tooLarge) << broken;
        for (const char* f : files) {
            if (f != broken) { EXPECT_TRUE(std::filesystem::is_regular_file(ProfilePath(f))) << f; }
        }
        EXPECT_EQ(crashNotes.size(), 1u) << "said once, at reading";
    }
    // The permission check would prove nothing for root.
    if (geteuid() == 0) return;  // root reads every file
    std::filesystem::remove_all(kProfileFolder);
    Write(ProfilePath("score.dat"), "ARCADE1 5000,2,9\r\n");
    // With no permissions the file cannot be read. Saving must not replace it, and permissions are
    // restored before it is read back.
    std::filesystem::permissions(ProfilePath("score.dat"), std::filesystem::perms::none);
    TProfile q;
    ASSERT_NO_THROW(q.Init());
    q.SaveScores();
    std::filesystem::permissions(ProfilePath("score.dat"), std::filesystem::perms::owner_all);
    EXPECT_EQ(Bytes(ProfilePath("score.dat")), "ARCADE1 5000,2,9\r\n");
}

// A save killed at any moment leaves a whole file behind: the old one or the new one.
TEST_F(ProfileTest, KilledSavesNeverLeaveAHalfWrittenFile) {
    // before holds the default options and after holds music at 0.25. A killed save must leave
    // exactly one of the two.
    p->SaveOptions();
    const std::string before = Bytes(ProfilePath("options.dat"));
    p->musicVolume = 0.25f;
    p->SaveOptions();
    const std::string after = Bytes(ProfilePath("options.dat"));
    for (int round = 0; round < 12; ++round) {
        pid_t child = fork();
        if (child == 0) {
            // The child alternates between the two versions until it is killed. It never exits by
            // itself.
            for (int i = 0;; ++i) {
                p->musicVolume = (i % 2) ? 0.25f : 0.5f;
                p->SaveOptions();
            }
        }
        // Waits 2 ms plus 1.5 ms for each round, from 2 ms up to 18.5 ms in round 11, so the kills
        // land at different points in a save.
        usleep(useconds_t(2000 + round * 1500));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        std::string now = Bytes(ProfilePath("options.dat"));
        EXPECT_TRUE(now == before || now == after) << "round " << round << ": " << now;
    }
}

}  // namespace
