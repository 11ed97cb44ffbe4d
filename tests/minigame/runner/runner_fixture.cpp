/*
 * Starts the engine once per suite from the build folder, then for each session builds the tiny
 * minigame's data, copies its cabinet file in and opens a headless play session whose runner the
 * tests drive. Effect lists are parsed from game.vid tokens, and time moves on a virtual clock.
 */
#include "runner_fixture.hpp"

#include <filesystem>

#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "platform/clock.hpp"
#include "platform/system.hpp"
#include "minigame/tiny_minigame.hpp"

namespace fs = std::filesystem;

void RunnerTest::SetUpTestSuite() {
    const fs::path previous = fs::current_path();
    // The working folder is the build folder only while the engine starts, and is restored
    // afterwards.
    fs::current_path(BuildPath(""));
    StartEngine(true);
    fs::current_path(previous);
}

void RunnerTest::SetUp() { CreateDataFolders(); }

void RunnerTest::StartSession(int level, const std::string& vidFixture, TInputScript* script, int frames,
                              bool openingScene) {
    MakeTinyMinigame(vidFixture);
    fs::copy_file(SourcePath("tests/fixtures/minigames/tiny/cabinet.dat"), std::string(kTinyDir) + "/cabinet.dat",
                  fs::copy_options::overwrite_existing);
    TPlayOptions options;
    options.level = level;
    options.headless = true;
    options.frames = frames;
    options.openingScene = openingScene;
    session = std::make_unique<TPlaySession>("tiny", options, script);
    runner = &session->Runner();
}

TEffectListPtr RunnerTest::Effects(const std::vector<std::string>& tokens) {
    auto list = std::make_shared<TEffectList>();
    for (const std::string& token : tokens) list->AddLast(ParseEffect(token));
    return list;
}

void RunnerTest::Wait(int ms) {
    AdvanceVirtualClock(ms);
    // Adds one frame per whole 16 ms, plus one, so Wait(300) adds 19 frames.
    frameCount += ms / 16 + 1;
}
