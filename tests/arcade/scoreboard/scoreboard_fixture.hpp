#pragma once
// What the scoreboard suites start from: the display and shared media, a profile on the board
// "Friday Club" with the initials ZAP, a game of arcade 02 worth 12345 to offer, and the client's
// time limits, input hook and server given back after each case.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "arcade/frontend/splash_frame.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/game.hpp"
#include "core/profile.hpp"
#include "foundation/http_client.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

class TScoreboardFixture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        OpenTestDisplay();
        LoadSharedMediaOfBuild();
        top->splashMonitor = CreateSplashMonitor();
    }
    void SetUp() override {
        CreateDataFolders();
        saved = httpTimeouts;
        profile->SetDefaults();
        profile->isFirstConnect = 0;
        profile->scoreboardID = "Friday Club";
        profile->initials = "ZAP";
        game = std::make_shared<TGame1>();
        game->arcade = std::make_shared<TArcade>();
        game->arcade->shortID = "02";
        game->score = 12345;
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        InputClearKeys();
        httpTimeouts = saved;
        ::unsetenv("QUARXEL_WEB_HOST");
    }
    static void UseServer(const std::string& hostAndPort) { ::setenv("QUARXEL_WEB_HOST", hostAndPort.c_str(), 1); }
    static void UseServerOn(int port) { UseServer("127.0.0.1:" + std::to_string(port)); }

    TScopedWorkDir work;
    THttpTimeouts saved;
    std::shared_ptr<TGame1> game;
};
