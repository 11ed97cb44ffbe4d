/*
 * Builds the scene tests' world. Once per suite it opens the test display, registers constants and
 * tables, sets 60 fps, loads the shared media and makes the frame folder. Before each test it
 * makes a scratch working folder with the data set linked in, seeds the random generator with 7,
 * and makes a fresh profile and front end. Start builds a runner inside its cabinet's monitor, and
 * TearDown cleans up the game before releasing the scratch folder.
 */
#include "scene_fixture.hpp"

#include <filesystem>

#include "arcade/frontend/top.hpp"
#include "core/profile.hpp"
#include "foundation/deck.hpp"
#include "foundation/game_clock.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/monitor/cabinet_config.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "minigame/runner/boss_thanks.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;

void SceneTest::SetUpTestSuite() {
    OpenTestDisplay();
    RegisterNamedConstants();
    InitBonusTables();
    InitBossThanks();
    SetFrameRate(60);
    LoadSharedMediaOfBuild();
    fs::create_directories(BuildPath("scene-frames"));
}

void SceneTest::SetUp() {
    work = std::make_unique<TScopedWorkDir>();
    // The data set, read in place; what the game writes goes to the scratch folder's data/.
    fs::create_directory_symlink(BuildPath("game"), "game");
    CreateDataFolders();
    // A fixed seed, so the scenes draw the same random values on every run.
    SeedRandom(7);
    ResetDecks();
    throttleMap.clear();
    profile = std::make_shared<TProfile>();
    profile->SetDefaults();
    top = std::make_shared<TTop>();
    InputClearKeys();
}

void SceneTest::TearDown() {
    // Cleanup runs before the game, the front end and the scratch folder are released, in that
    // order.
    if (game) game->Cleanup();
    game.reset();
    top.reset();
    work.reset();
}

void SceneTest::Start(const std::string& id, int levels, int index) {
    game = std::make_shared<TMiniGame>();
    auto settings = LoadCabinetConfig(id);
    settings->minigameID.clear();  // the bezel is painted afresh, not cached in the data set
    game->monitor = CreateMonitor(settings, 0);
    game->multiplier = 1;
    game->Init(id, levels, nullptr);
    game->SetLevel(index, 0, 1);
}

std::string SceneTest::FramePath(const std::string& name) { return BuildPath("scene-frames/" + name + ".png"); }
