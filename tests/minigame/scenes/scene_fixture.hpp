#pragma once
// A real minigame of the data set played by a runner inside its cabinet's monitor, with the shared
// media, a profile and the front end's music state, for the scene tests. Scenes run through the
// harness; frames they save go to <build>/scene-frames/.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../scene_harness.hpp"
#include "minigame/runner/minigame.hpp"
#include "test_support.hpp"

class SceneTest : public ::testing::Test {
protected:
    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A runner of the minigame with that many levels on the level index, built without its scene.
    void Start(const std::string& id, int levels, int index);
    // Where a scene saves its frame for a look.
    static std::string FramePath(const std::string& name);

    std::shared_ptr<TMiniGame> game;
    std::unique_ptr<TScopedWorkDir> work;
};

// The time a scene of ms lasts in 60 Hz frames, give or take the first tick.
inline int FramesOf(int ms) { return (ms + 15) / 16; }

// Frame counts of the scenes measured on timers may land a frame either way of the nominal count.
#define EXPECT_FRAMES(actual, expected) EXPECT_NEAR(double(actual), double(expected), 1.0)
