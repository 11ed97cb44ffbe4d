// The front end's screen loop run from scripted states, going back with ESC, the F12 screenshot and
// the splash screen's pass: the coin, "PRESS START", and leaving by ESC.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>

#include "arcade/frontend/front_end_fixture.hpp"
#include "arcade/frontend/game_state.hpp"
#include "core/shared_media.hpp"
#include "foundation/game_input.hpp"
#include "foundation/trace.hpp"
#include "platform/image.hpp"
#include "platform/screen_grab.hpp"
#include "platform/system.hpp"

namespace {

using ScreenLoopTest = FrontEndTest;

// A front end whose splash and game passes follow a script of states: each pass notes its name and
// moves gameState to the next state; the splash quits (returns 0) once the script is used up. The
// game's pass returns 0 too, which must not end the loop: only the splash and the main menu quit.
struct TScriptedTop : TTop {
    std::vector<int> script;
    size_t passes = 0;
    std::string seen;
    int Pass(const char* name) {
        seen += name;
        if (passes == script.size()) return 0;
        gameState = script[passes++];
        return 1;
    }
    int ScreenSplash() override { return Pass("splash "); }
    int LoopPlayGame() override {
        Pass("game ");
        return 0;
    }
};

TEST_F(ScreenLoopTest, EachPassRunsTheStatesScreenAndAStateWithoutOneIsFatal) {
    auto scripted = std::make_shared<TScriptedTop>();
    scripted->Init();
    scripted->script = {GAMESTATE_START_GAME, GAMESTATE_SPLASH, GAMESTATE_START_GAME, GAMESTATE_SPLASH};
    gameState = GAMESTATE_SPLASH;
    EXPECT_EQ(scripted->MainLoop(), 0);
    EXPECT_EQ(scripted->seen, "splash game splash game splash ");

    // States that only a running game has (and the unused numbers) never spin the loop silently.
    TScopedWorkDir work;
    for (int state : {GAMESTATE_FLOOR, GAMESTATE_MINIGAME, GAMESTATE_GAME_LOST, GAMESTATE_GAME_WON, 8, 13, 14, -1}) {
        scripted->script = {GAMESTATE_SPLASH, state};
        scripted->passes = 0;
        gameState = GAMESTATE_SPLASH;
        EXPECT_EQ(FatalMessageOf([&] { scripted->MainLoop(); }), "No screen for game state " + std::to_string(state));
        EXPECT_EQ(scripted->passes, 2u);
    }
}

TEST_F(ScreenLoopTest, EscapeGoesToTheStateWithTheHitSoundAndForgetsTheInput) {
    gameState = GAMESTATE_OPTIONS;
    InjectKeyPress(vk::SPACE);
    EXPECT_EQ(EscapeToScreen(GAMESTATE_MAIN_MENU), 0);
    EXPECT_EQ(gameState, GAMESTATE_OPTIONS);
    EXPECT_EQ(InputFireHit(), 1) << "without ESC nothing is dropped";

    InjectKeyPress(vk::SPACE);
    InjectKeyDown(vk::LEFT);
    InjectKeyPress(vk::ESCAPE);
    EXPECT_EQ(EscapeToScreen(GAMESTATE_HANDICAP), 1);
    EXPECT_EQ(gameState, GAMESTATE_HANDICAP);
    EXPECT_TRUE(Played(sndMenuMenuhit, 0.25f));
    EXPECT_EQ(InputFireHit(), 0);
    EXPECT_FALSE(InputKeyHeld(vk::LEFT));
    EXPECT_EQ(EscapeToScreen(GAMESTATE_MAIN_MENU), 0) << "one press goes back once";
}

TEST_F(ScreenLoopTest, F12SavesThePresentedFrameUncompressedUnderItsTimeStamp) {
    TScopedWorkDir work;
    CreateDataFolders();
    const auto shots = [] {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::directory_iterator("data/screenshots")) found.push_back(entry.path());
        return found;
    };
    top->ScreenSplash();
    EXPECT_TRUE(shots().empty());
    InjectKeyPress(vk::F12);
    top->ScreenSplash();
    const auto saved = shots();
    ASSERT_EQ(saved.size(), 1u);
    EXPECT_TRUE(std::regex_match(saved[0].filename().string(), std::regex("[0-9]{14}_menu\\.png")))
        << saved[0];
    // 800 x 600 pixels of three bytes or more, stored without compression.
    EXPECT_GT(std::filesystem::file_size(saved[0]), 800u * 600u * 3u);
    auto image = ImgLoad(saved[0].string());
    auto pixels = ImgLock(image, 0);
    ASSERT_TRUE(pixels);
    EXPECT_EQ(pixels->width, 800);
    for (auto [x, y] : {std::pair{20, 20}, {400, 230}, {660, 560}})
        EXPECT_EQ(ImgReadPixel(pixels, x, y) & 0xFFFFFF, ReadBackPixel(x, y) & 0xFFFFFF) << x << "," << y;
}

TEST_F(ScreenLoopTest, AScreenshotThatCannotBeSavedIsSaidAndPlayGoesOn) {
    TScopedWorkDir work;
    std::filesystem::create_directories("data");
    std::ofstream("data/screenshots") << "a file where the folder should be";
    crashNotes.clear();
    InjectKeyPress(vk::F12);
    testing::internal::CaptureStderr();
    top->ScreenSplash();
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(std::regex_search(said, std::regex("Can't save screenshot data/screenshots/[0-9]{14}_menu\\.png\n")))
        << said;
    ASSERT_FALSE(said.empty());
    EXPECT_NE(std::find(crashNotes.begin(), crashNotes.end(), said.substr(0, said.size() - 1)), crashNotes.end());
}

TEST_F(ScreenLoopTest, SplashCountsACoinAfterItsDelayAndStartGoesToTheMainMenu) {
    gameState = GAMESTATE_SPLASH;
    InjectKeyPress(vk::SPACE);
    top->ScreenSplash();
    const int coinAt = GameMillisecs();
    EXPECT_TRUE(top->mainMenuTimer->isOn());
    EXPECT_EQ(TimesPlayed(sndArcadeInsertCoin, 0.8f), 1);

    // A second coin while the first drops does nothing; the credit counts 1300 ms after the first.
    bool second = false;
    while (top->coinInserted == 0 && GameMillisecs() - coinAt < 3000) {
        if (!second && GameMillisecs() - coinAt > 400) {
            second = true;
            InjectKeyPress(vk::SPACE);
        }
        top->ScreenSplash();
    }
    EXPECT_EQ(top->coinInserted, 1);
    EXPECT_GE(GameMillisecs() - coinAt, 1300);
    EXPECT_LT(GameMillisecs() - coinAt, 1300 + 50);
    EXPECT_EQ(TimesPlayed(sndArcadeInsertCoin, 0.8f), 1);
    EXPECT_TRUE(Played(sndMenuStart, 0.2f));
    EXPECT_EQ(gameState, GAMESTATE_SPLASH);

    InjectKeyPress(vk::SPACE);
    EXPECT_EQ(top->ScreenSplash(), 1);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    EXPECT_EQ(top->coinInserted, 0);
    EXPECT_TRUE(Played(sndCabinetInsert[1], 0.6f));
}

TEST_F(ScreenLoopTest, EscapeOnTheSplashQuitsOnlyOnYesAndWithShiftReplaysTheIntro) {
    for (auto [answer, result] : {std::pair{'N', 1}, {'Y', 0}}) {
        InjectKeyPress(vk::ESCAPE);
        const long at = GfxPresentCount() + 2;  // the splash frame, then the question's first
        SetPumpHook([at, key = answer] {
            if (GfxPresentCount() == at) InjectKeyPress(key);
        });
        EXPECT_EQ(top->ScreenSplash(), result) << answer;
    }

    top->menuMain->option = 3;
    top->coinInserted = 1;
    traceList.clear();
    InjectKeyDown(vk::LSHIFT);
    InjectKeyPress(vk::ESCAPE);
    FireAfterPresents(3);  // skips the intro in its first frames
    EXPECT_EQ(top->ScreenSplash(), 1);
    EXPECT_NE(std::find(traceList.begin(), traceList.end(), "PlayIntro"), traceList.end());
    EXPECT_EQ(top->menuMain->option, 0);
    EXPECT_EQ(top->coinInserted, 0);
    EXPECT_EQ(gameState, GAMESTATE_SPLASH);
    InjectKeyUp(vk::LSHIFT);
}

}  // namespace
