#pragma once
// A minigame runner on the fixture minigame "tiny", set up and driven the way the arcade game does
// it (through playmini's session): the engine started once, the cabinet's monitor, the game's
// countdown, and frames played with the driver's checks after each one.
#include <gtest/gtest.h>

#include <vector>
#include <memory>
#include <string>

#include "arcade/play/game.hpp"
#include "minigame/config/effects.hpp"
#include "minigame/runner/minigame.hpp"
#include "play_session.hpp"
#include "test_support.hpp"

constexpr const char* kTinyVid = "tests/fixtures/minigames/tiny/game.vid";

class RunnerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;

    // The session on tiny (its own game.vid unless another fixture is named), started at the level
    // (1 to 4; 4 is the virus level of a virus cabinet), without its opening scene unless asked.
    void StartSession(int level = 1, const std::string& vidFixture = kTinyVid, TInputScript* script = nullptr,
                      int frames = 0, bool openingScene = false);
    // A list of effects written as in game.vid ("SCORE(100)", "LOSE_LIFE").
    static TEffectListPtr Effects(const std::vector<std::string>& tokens);
    // One frame of time on the virtual clock, for timers.
    static void Wait(int ms);
    TGame1& Game() { return session->Game(); }

    TScopedWorkDir work;
    std::unique_ptr<TPlaySession> session;
    TMiniGame* runner = nullptr;
};
