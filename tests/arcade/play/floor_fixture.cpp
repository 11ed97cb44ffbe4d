/*
 * Implements the FloorTest fixture. The suite setup opens the test display, registers constants,
 * builds the bonus tables, loads the build's shared media and sets 60 frames a second, all once.
 * It then keeps a copy of the tuning values and one splash monitor. Each test's SetUp hands both
 * back along with fresh data folders, a defaulted profile, a new front end, reset decks and a new
 * TGame1, so tuning changed by one test does not reach the next. Minigame folders are built from
 * hogger's files plus a generated preview strip, and time moves only through NextFrame's virtual
 * clock.
 */
#include "floor_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>

#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "core/profile.hpp"
#include "foundation/deck.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/tuning.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "platform/clock.hpp"
#include "platform/screen_grab.hpp"
#include "platform/system.hpp"

namespace fs = std::filesystem;

namespace {
// Taken after the media load in SetUpTestSuite; SetUp copies it back into dynamicValues before
// every test.
std::map<std::string, std::string> builtDynamicValues;  // the data set's tuning values
// Made once per suite and given to each test's new TTop.
std::shared_ptr<TMonitor> splashMonitor;  // the loading display draws in it
}  // namespace

std::vector<std::string> ArcadeList(int count) {
    std::vector<std::string> ids;
    // Pads ids under ten with a zero, so 12 gives g01 … g09, g10, g11, g12.
    for (int i = 1; i <= count; ++i) ids.push_back((i < 10 ? "g0" : "g") + std::to_string(i));
    return ids;
}

void FloorTest::SetUpTestSuite() {
    OpenTestDisplay();
    RegisterNamedConstants();
    InitBonusTables();
    LoadSharedMediaOfBuild();
    SetFrameRate(60);
    // Captured after the setup steps above, so the copy holds whatever they left in dynamicValues.
    builtDynamicValues = dynamicValues;
    splashMonitor = CreateSplashMonitor();
}

void FloorTest::SetUp() {
    CreateDataFolders();
    profile = std::make_shared<TProfile>();
    profile->SetDefaults();
    top = std::make_shared<TTop>();
    top->splashMonitor = splashMonitor;
    dynamicValues = builtDynamicValues;
    ResetDecks();
    game = std::make_shared<TGame1>();
}

void FloorTest::TearDown() {
    // Drops the timers the cabinets and the game registered under these contexts, so none of them
    // fire in the next test.
    RemoveTimersByContext("TCABINET");
    RemoveTimersByContext("TGAME");
}

void FloorTest::MakeMinigames(const std::vector<std::string>& ids) {
    const fs::path source = BuildPath("game/arcades/minigames/hogger");
    for (const auto& id : ids) {
        const fs::path folder = fs::path("game/arcades/minigames") / id;
        fs::create_directories(folder);
        // Overwriting lets MakeMinigames run again for an id whose folder already exists.
        for (const char* name : {"marquee.png", "treasure.png", "cabinet.dat"})
            fs::copy_file(source / name, folder / name, fs::copy_options::overwrite_existing);
        auto strip = std::make_shared<TPixmap>();
        strip->width = 180;
        strip->height = 54;
        // Each of the 54 rows is 180 opaque pixels in three 60-wide cells: x / 60 picks the cell,
        // so x 119 takes kPreviewCells[1], and OR with 0xFF000000 makes the pixel fully opaque.
        for (int y = 0; y < 54; ++y)
            for (int x = 0; x < 180; ++x) strip->argb.push_back(0xFF000000u | kPreviewCells[x / 60]);
        ImgSavePng(strip, (folder / "screen.png").string(), 1);
    }
}

std::shared_ptr<TCabinet> FloorTest::LoadedCabinet(const std::string& id, float x) {
    // The folder must exist before LoadCabinetConfig reads it, and Init runs before the images are
    // loaded.
    MakeMinigames({id});
    auto cabinet = std::make_shared<TCabinet>();
    cabinet->minigameID = id;
    cabinet->cabinetConfig = LoadCabinetConfig(id);
    cabinet->Init();
    cabinet->LoadImages(nullptr);
    cabinet->x = x;
    return cabinet;
}

void FloorTest::NextFrame() {
    // 16 ms is 1000 / 60 cut to whole milliseconds.
    AdvanceVirtualClock(16);
    ++frameCount;
}

// Steps until game time modulo period falls in [from, from + 16); with period 400 and from 208 it
// stops at a time like 1008 or 1015.
void FloorTest::WaitForPhase(int period, int from) {
    while (GameMillisecs() % period < from || GameMillisecs() % period >= from + 16) NextFrame();
}

std::string FloorTest::ScoreFile() {
    // A missing file leaves the stream empty, so the result is an empty string.
    std::ifstream in(std::string(kProfileFolder) + "score.dat");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Copies the full 800 by 600 screen at construction, so later drawing does not change it.
TFrameGrab::TFrameGrab() : pixels(ImgGrabPixmap(0, 0, 800, 600)) {}

// Masking off alpha means colour tests and Red, Green and Blue see only RGB, and any black pixel
// reads 0.
unsigned TFrameGrab::At(int x, int y) const { return ImgReadPixel(pixels, x, y) & 0xFFFFFFu; }

// Tests each pixel of [x, x + w) by [y, y + h) once, row by row.
int TFrameGrab::Count(int x, int y, int w, int h, bool (*test)(unsigned)) const {
    int n = 0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) n += test(At(px, py)) ? 1 : 0;
    return n;
}

// Scans column by column, so the first hit found lies in the leftmost passing column.
int TFrameGrab::FirstColumn(int x, int y, int w, int h, bool (*test)(unsigned)) const {
    for (int px = x; px < x + w; ++px)
        for (int py = y; py < y + h; ++py)
            if (test(At(px, py))) return px;
    return -1;
}
