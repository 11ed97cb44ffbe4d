// The main menu, options, time limit and instructions screens, pass by pass on the virtual clock
// with scripted keys, in a scratch working directory whose options.dat is read back as a restart
// would.
#include "front_end_fixture.hpp"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "arcade/scoreboard/net_request.hpp"
#include "foundation/game_input.hpp"
#include "foundation/web_hosts.hpp"
#include "platform/clock.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/screen_grab.hpp"
#include "platform/system.hpp"

namespace {

// Key codes for answering the yes/no prompts, injected just like the vk codes.
constexpr int kKeyY = 89, kKeyN = 78;

class MenuScreensTest : public FrontEndTest {
protected:
    void SetUp() override {
        FrontEndTest::SetUp();
        // Creates the profile folders inside the scratch directory, which the work member set up
        // before SetUp ran.
        CreateDataFolders();
        profile->Init();  // the scratch profile: empty files, every option at its default
        gameState = GAMESTATE_MAIN_MENU;
        // Records the last argument, the target handed to the opener, and reports success without
        // starting any browser.
        SetUrlOpenerForTests([this](const std::vector<std::string>& args) {
            opened.push_back(args.back());
            return true;
        });
    }
    void TearDown() override {
        SetUrlOpenerForTests(nullptr);
        FrontEndTest::TearDown();
    }
    // A fresh profile read from disk, so it shows only what has been saved, as a restart would see
    // it.
    TProfile Reloaded() const {
        TProfile reloaded;
        reloaded.Init();
        return reloaded;
    }
    TScopedWorkDir work;
    std::vector<std::string> opened;
};

TEST_F(MenuScreensTest, EveryMainMenuItemReachesItsScreen) {
    struct Case {
        int option;
        int state;
    } cases[] = {{0, GAMESTATE_SELECT_ARCADE}, {1, GAMESTATE_TREASURES}, {3, GAMESTATE_INSTRUCTIONS},
                 {4, GAMESTATE_OPTIONS}, {5, GAMESTATE_MAIN_MENU}};
    // Set to non-zero values so the checks at the end can show that entering those screens resets
    // their cursors.
    top->menuInstructions->option = 2;
    top->menuOptions->option = 3;
    for (const Case& c : cases) {
        gameState = GAMESTATE_MAIN_MENU;
        top->menuMain->option = c.option;
        // A pass result of 1 means the screen loop keeps running.
        EXPECT_EQ(Press(vk::SPACE), 1);
        EXPECT_EQ(gameState, c.state) << "option " << c.option;
    }
    EXPECT_EQ(top->menuInstructions->option, 0);
    EXPECT_EQ(top->menuOptions->option, 0);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], MakerSiteAddress());
}

TEST_F(MenuScreensTest, QuitAnsweredNoKeepsTheMenuAndYesEndsIt) {
    top->menuMain->option = 6;
    // Set before the press, because the question comes up during the pass itself.
    Answer({kKeyN});
    const long before = GfxPresentCount();
    EXPECT_EQ(Press(vk::SPACE), 1);
    // Answer sends its key only once two presents have passed since it was set.
    EXPECT_EQ(GfxPresentCount() - before, 2) << "the menu frame, then the question's";
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    Answer({kKeyY});
    // A result of 0 ends the screen loop.
    EXPECT_EQ(Press(vk::SPACE), 0);
}

// The board's download stands in for the server: it answers as told and counts its calls.
struct TBoardTop : TTop {
    int NetGetScores(int force, int minDelay) override {
        // Records (force, minDelay) for each call.
        calls.push_back({force, minDelay});
        return answer;
    }
    int answer = 0;
    std::vector<std::pair<int, int>> calls;
};

TEST_F(MenuScreensTest, TheScoreboardAsksOnceARunAndOpensOnlyADownloadedBoard) {
    auto board = std::make_shared<TBoardTop>();
    board->Init();
    top = board;
    onlineConsent = 0;
    top->menuMain->option = 2;
    Press(vk::SPACE);
    // Without a board name, the menu goes to naming a board and makes no download.
    EXPECT_EQ(gameState, GAMESTATE_NEW_SCOREBOARD) << "no board name yet";
    EXPECT_TRUE(board->calls.empty());

    profile->scoreboardID = "FRIDAY CLUB";
    gameState = GAMESTATE_MAIN_MENU;
    Answer({kKeyN});
    Press(vk::SPACE);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    // Declining leaves consent at 0 and asks the server nothing.
    EXPECT_EQ(onlineConsent, 0);
    EXPECT_TRUE(board->calls.empty());

    Answer({kKeyY});
    Press(vk::SPACE);
    EXPECT_EQ(onlineConsent, 1);
    // One download, with force 0 and minDelay 1.
    EXPECT_EQ(board->calls, (std::vector<std::pair<int, int>>{{0, 1}}));
    // An answer of 0 counts as failed, so the board does not open.
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU) << "a failed download";

    board->answer = 1;
    top->menuScoreboard->option = 2;
    const long before = GfxPresentCount();
    Press(vk::SPACE);
    // One present only: consent is already given, so no question frame comes up.
    EXPECT_EQ(GfxPresentCount() - before, 1) << "agreed once, not asked again";
    EXPECT_EQ(gameState, GAMESTATE_SCOREBOARD);
    EXPECT_EQ(top->menuScoreboard->option, 0);
    // onlineConsent is global and outlives the test, so it is put back here.
    onlineConsent = 0;
}

// The cursor stands on each of the seven items in turn, going down and coming back up.
TEST_F(MenuScreensTest, TheCursorVisitsEveryItemAndEscapeGoesToTheSplash) {
    std::vector<int> down, up;
    Pass();
    for (int i = 0; i < 8; ++i) {
        // Eight presses for seven items. Because repeated positions are skipped, a final press
        // that sticks at 6 shows that the cursor stops at the end.
        if (down.empty() || down.back() != top->menuMain->option) down.push_back(top->menuMain->option);
        Press(vk::DOWN);
    }
    for (int i = 0; i < 8; ++i) {
        if (up.empty() || up.back() != top->menuMain->option) up.push_back(top->menuMain->option);
        Press(vk::UP);
    }
    EXPECT_EQ(down, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(up, (std::vector<int>{6, 5, 4, 3, 2, 1, 0}));

    top->menuMain->option = 4;
    Press(vk::ESCAPE);
    EXPECT_EQ(gameState, GAMESTATE_SPLASH);
    // Escape also resets the main menu cursor to 0.
    EXPECT_EQ(top->menuMain->option, 0);

    // With the left Shift held the intro plays again (skipped here), and the cursor stays.
    gameState = GAMESTATE_MAIN_MENU;
    top->menuMain->option = 4;
    // Shift held through the Escape pass makes the intro play; the scripted Space skips it, which
    // takes more than one present.
    InjectKeyDown(vk::LSHIFT);
    Answer({vk::SPACE});
    const long before = GfxPresentCount();
    Press(vk::ESCAPE);
    InjectKeyUp(vk::LSHIFT);
    EXPECT_GT(GfxPresentCount() - before, 1);
    EXPECT_EQ(gameState, GAMESTATE_SPLASH);
    EXPECT_EQ(top->menuMain->option, 4);
}

TEST_F(MenuScreensTest, VolumesFollowTheSlidersLiveAndPersistWhenTheOptionsAreLeft) {
    profile->musicVolume = 1;
    profile->fxVolume = 0.3f;
    top->NewTrack("tovrin_intro.ogg", 0);
    // Music must be playing so that the slider changes reach the mixer.
    top->StartMusic();
    top->menuMain->option = 4;
    Press(vk::SPACE);
    ASSERT_EQ(gameState, GAMESTATE_OPTIONS);
    // Each slider sits at volume × 10: 1 gives 10 and 0.3 gives 3.
    EXPECT_EQ(top->menuOptionsMusic->option, 10);
    EXPECT_EQ(top->menuOptionsFX->option, 3);

    Press(vk::DOWN);
    Press(vk::DOWN);
    ASSERT_EQ(top->menuOptions->option, 2);
    Press(vk::LEFT);
    EXPECT_FLOAT_EQ(profile->musicVolume, 0.9f);
    // The mixer runs at music volume × 0.4, so 0.9 gives 0.36.
    EXPECT_FLOAT_EQ(fmodSystem.Volume(), 0.9f * 0.4f);
    for (int i = 0; i < 9; ++i) Press(vk::LEFT);
    EXPECT_FLOAT_EQ(profile->musicVolume, 0);
    // At zero the music is paused rather than played silently; the press to 0.1 resumes it.
    EXPECT_TRUE(fmodSystem.IsPaused());
    Press(vk::RIGHT);
    EXPECT_FLOAT_EQ(profile->musicVolume, 0.1f);
    EXPECT_EQ(top->MusicIsPlaying(), 1);

    Press(vk::DOWN);
    for (int i = 0; i < 3; ++i) Press(vk::LEFT);
    EXPECT_FLOAT_EQ(profile->fxVolume, 0);
    sounds.clear();
    Press(vk::UP);  // the move sound, at effects volume 0
    // A sound at effects volume 0 is not started at all, so no event is logged.
    EXPECT_TRUE(sounds.empty());
    // 0.3 was only set in memory, so the disk still holds the value saved by Init in SetUp.
    EXPECT_FLOAT_EQ(Reloaded().fxVolume, 0.5f) << "saved before the screen was left";

    Press(vk::ESCAPE);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    const TProfile restarted = Reloaded();
    EXPECT_FLOAT_EQ(restarted.musicVolume, 0.1f);
    EXPECT_FLOAT_EQ(restarted.fxVolume, 0);
}

TEST_F(MenuScreensTest, AltCSOnTheOptionsAsksAndStartsANewPlayer) {
    constexpr int kKeyC = 67, kKeyS = 83;
    profile->timeHandicap = 4;
    profile->musicVolume = 1;
    // Saves a non-default handicap so the answers can be told apart on disk.
    profile->SaveOptions();
    top->menuMain->option = 4;
    Press(vk::SPACE);
    ASSERT_EQ(gameState, GAMESTATE_OPTIONS);
    for (int answer : {kKeyN, kKeyY}) {
        // Alt and C are held while S is pressed, forming the chord.
        InjectKeyDown(vk::LMENU);
        InjectKeyDown(kKeyC);
        Answer({answer});
        Press(kKeyS);
        InjectKeyUp(kKeyC);
        InjectKeyUp(vk::LMENU);
        // Clears any script left over, so it cannot answer a later prompt.
        SetPumpHook(nullptr);
        // Yes starts a new player with handicap 2, in memory and on disk; No keeps 4.
        const int expected = answer == kKeyY ? 2 : 4;
        EXPECT_EQ(profile->timeHandicap, expected);
        EXPECT_EQ(Reloaded().timeHandicap, expected);
    }
    // The new player's music volume puts the slider at 5.
    EXPECT_EQ(top->menuOptionsMusic->option, 5) << "the slider follows the volume put back";
}

TEST_F(MenuScreensTest, TheTimeLimitIsStoredByFireAndLeftAsItWasByEscape) {
    gameState = GAMESTATE_OPTIONS;
    top->menuOptions->option = 1;
    Press(vk::SPACE);
    ASSERT_EQ(gameState, GAMESTATE_HANDICAP);
    // The cursor opens on the stored handicap.
    EXPECT_EQ(top->menuHandicap->option, 2);
    Press(vk::DOWN);
    // Escape discards the moved cursor.
    Press(vk::ESCAPE);
    EXPECT_EQ(gameState, GAMESTATE_OPTIONS);
    EXPECT_EQ(profile->timeHandicap, 2);

    Press(vk::SPACE);
    EXPECT_EQ(top->menuHandicap->option, 2);  // the stored choice, not where the cursor was left
    Press(vk::DOWN);
    Press(vk::DOWN);
    // Two presses down from 2 lands on 4, and fire stores it.
    Press(vk::SPACE);
    EXPECT_EQ(gameState, GAMESTATE_OPTIONS);
    EXPECT_EQ(profile->timeHandicap, 4);
    top->menuOptions->option = 0;
    // Item 0 leaves the options; the stored handicap is read back from disk.
    Press(vk::SPACE);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    EXPECT_EQ(Reloaded().timeHandicap, 4);
}

TEST_F(MenuScreensTest, TheDisplayAndRendererSwitchAndPersist) {
    gameState = GAMESTATE_OPTIONS;
    top->menuOptions->option = 4;
    // The widescreen warning waits for fire; then the question.
    Answer({vk::SPACE, kKeyY});
    Press(vk::SPACE);
    SetPumpHook(nullptr);
    EXPECT_EQ(profile->isFullscreen, 1);
    // GfxDepth is above 0 in full screen and 0 in a window.
    EXPECT_GT(GfxDepth(), 0);
    EXPECT_EQ(top->menuOptions->option, 0);
    TProfile restarted = Reloaded();
    EXPECT_EQ(restarted.isFullscreen, 1);
    EXPECT_EQ(restarted.fullscreenConfirmed, 1);

    // Confirmed once, full screen asks no more; NO changes nothing.
    top->menuOptions->option = 4;
    // No keeps full screen; the following Yes returns to a window.
    Answer({kKeyN});
    Press(vk::SPACE);
    EXPECT_EQ(profile->isFullscreen, 1);
    Answer({kKeyY});
    Press(vk::SPACE);
    EXPECT_EQ(profile->isFullscreen, 0);
    EXPECT_EQ(GfxDepth(), 0);
    EXPECT_EQ(Reloaded().isFullscreen, 0);

    // Item 5 toggles the renderer from 0 to 1 and back; each switch is asked, applied and saved.
    for (int driver : {1, 0}) {
        top->menuOptions->option = 5;
        Answer({kKeyY});
        Press(vk::SPACE);
        EXPECT_EQ(profile->graphicsDriver, driver);
        EXPECT_EQ(GfxSelectedRenderer(), driver);
        EXPECT_EQ(Reloaded().graphicsDriver, driver);
    }
    EXPECT_EQ(gameState, GAMESTATE_OPTIONS);
}

// Pixels of the page panel in the page's heading and text colours, once the scanlines are on.
struct TPageColours {
    int yellow = 0, orange = 0;
};

TPageColours PagePanelColours() {
    TPageColours colours;
    // The grabbed rectangle covers the page panel.
    auto shot = ImgGrabPixmap(228, 326, 364, 144);
    for (unsigned p : shot->argb) {
        const int r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
        // Skips dark or bluish pixels. Green above 85% of red counts as yellow and below 70% as
        // orange: (255,230,0) is yellow and (255,150,0) is orange.
        if (r < 80 || b > r / 3) continue;
        if (g > r * 85 / 100) colours.yellow += 1;
        else if (g < r * 70 / 100) colours.orange += 1;
    }
    return colours;
}

TEST_F(MenuScreensTest, InstructionPagesFollowTheCursorAndTheManualOpensInTheBrowser) {
    std::filesystem::create_directories("game/doc");
    std::ofstream("game/doc/manual.htm") << "<html></html>";
    gameState = GAMESTATE_INSTRUCTIONS;
    Pass();
    const TPageColours goal = PagePanelColours();
    EXPECT_GT(goal.yellow, 0);
    EXPECT_GT(goal.orange, goal.yellow);  // three orange lines under the heading
    // Four presses down from 0 stop at 3, the credits page.
    for (int i = 0; i < 4; ++i) Press(vk::DOWN);
    EXPECT_EQ(top->menuInstructions->option, 3);
    const TPageColours credits = PagePanelColours();
    EXPECT_GT(credits.yellow, 0);
    EXPECT_EQ(credits.orange, 0);  // every credits line is yellow

    Press(vk::SPACE);  // nothing to do on the credits
    Press(vk::UP);
    // Item 2 opens the manual without leaving the screen.
    Press(vk::SPACE);
    EXPECT_EQ(gameState, GAMESTATE_INSTRUCTIONS);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "file://" + std::filesystem::canonical("game/doc/manual.htm").string());

    Press(vk::UP);
    Press(vk::UP);
    // Item 0 returns to the main menu.
    Press(vk::SPACE);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    gameState = GAMESTATE_INSTRUCTIONS;
    Press(vk::ESCAPE);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
}

}  // namespace
