// The arcade selection and 1-dollar picking screens, pass by pass with scripted keys on the arcades
// the start-up built.
#include "front_end_fixture.hpp"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "arcade/frontend/arcade_select.hpp"
#include "core/shared_media.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"

namespace {

constexpr int kKeyU = 85, kKeyY = 89;

class SelectScreensTest : public FrontEndTest {
protected:
    static void SetUpTestSuite() {
        FrontEndTest::SetUpTestSuite();
        built = top;  // the start-up's front end, with the arcades and their marquees
    }
    static void TearDownTestSuite() { built.reset(); }
    void SetUp() override {
        FrontEndTest::SetUp();
        top->arcades = built->arcades;
        top->imgArcadeMarquee = built->imgArcadeMarquee;
        top->allGames = built->allGames;
        top->allBosses = built->allBosses;
        top->grid1Dollar = CreateGrid(int(top->allGames.size()), 4);
        gameState = GAMESTATE_SELECT_ARCADE;
    }
    void Choose(int row, int arcade) {
        top->menuArcade->option = row;
        top->menuArcadeNum->option = arcade;
        Press(vk::SPACE);
    }
    int Hits() const { return TimesPlayed(sndMenuMenuhit, 0.25f); }
    const std::vector<std::string>& Picks() const { return top->selectedArcade->minigames; }
    static inline std::shared_ptr<TTop> built;
};

TEST_F(SelectScreensTest, OnlyLeadingWonArcadesUnlock) {
    struct Case {
        std::map<std::string, std::string> wins;
        int force;
        int unlocked;
    } cases[] = {
        {{}, 0, 0},
        {{{"ARCADE1", "0"}, {"ARCADE2", "1"}}, 0, 0},
        {{{"ARCADE1", "1"}}, 0, 1},
        {{{"ARCADE1", "2"}, {"ARCADE2", "1"}, {"ARCADE3", "0"}}, 0, 2},
        {{{"ARCADE1", "1"}, {"ARCADE2", "1"}, {"ARCADE3", "5"}}, 0, 3},
        {{{"ARCADE2", "1"}}, 1, 3},
        {{{"ARCADE1", "$1"}, {"ARCADE2", "-0"}}, 0, 1},  // read as the profile reads its numbers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.unlocked);
        profile->arcadeWins = c.wins;
        profile->forceArcadeUnlock = c.force;
        EXPECT_EQ(UnlockedArcades(*profile), c.unlocked);
        // The arcade after the last unlocked one, and both modes until all three are won, only
        // play the hit sound; an unlocked choice starts.
        for (int row : {kSelectArcade, kSelectMystery, kSelect1Dollar}) {
            gameState = GAMESTATE_SELECT_ARCADE;
            top->selectedArcade = nullptr;
            const int arcade = std::min(c.unlocked + 1, kArcadeCount - 1);
            const int locked = row == kSelectArcade ? arcade > c.unlocked : c.unlocked < kArcadeCount;
            const int hits = Hits();
            Choose(row, arcade);
            EXPECT_EQ(top->currentArcadeLocked, locked) << row;
            EXPECT_EQ(Hits(), hits + 1);
            const int started = row == kSelect1Dollar ? GAMESTATE_SELECT_1DOLLAR : GAMESTATE_START_GAME;
            EXPECT_EQ(gameState, locked ? GAMESTATE_SELECT_ARCADE : started) << row;
            EXPECT_EQ(top->selectedArcade == nullptr, locked == 1) << row;
        }
    }
}

TEST_F(SelectScreensTest, ChoosingAnArcadeStartsItsGame) {
    profile->arcadeWins = {{"ARCADE1", "1"}, {"ARCADE2", "3"}};
    Choose(kSelectArcade, 2);
    EXPECT_EQ(gameState, GAMESTATE_START_GAME);
    ASSERT_EQ(top->selectedArcade, top->arcades[2]);
    EXPECT_EQ(top->selectedArcade->bossNum, 2);
    EXPECT_EQ(top->selectedArcade->minigames.back(), "fortran");
    EXPECT_EQ(top->selectedPlayMode, PLAYMODE_ARCADE);

    gameState = GAMESTATE_SELECT_ARCADE;
    Choose(kSelectBack, 0);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
}

TEST_F(SelectScreensTest, MysteryMixDealsThirteenDistinctGamesAndABoss) {
    const std::set<std::string> games(top->allGames.begin(), top->allGames.end());
    std::set<std::string> bossesSeen;
    for (unsigned seed = 1; seed <= 60; ++seed) {
        SeedRandom(seed);
        auto mix = DealMysteryMix(top->allGames, top->allBosses);
        ASSERT_EQ(mix->minigames.size(), 14u);
        const std::set<std::string> dealt(mix->minigames.begin(), mix->minigames.end() - 1);
        EXPECT_EQ(dealt.size(), 13u);
        for (const auto& id : dealt) EXPECT_TRUE(games.count(id)) << id;
        ASSERT_GE(mix->bossNum, 0);
        ASSERT_LT(mix->bossNum, 3);
        EXPECT_EQ(mix->minigames.back(), top->allBosses[size_t(mix->bossNum)]);
        bossesSeen.insert(mix->minigames.back());
        SeedRandom(seed);
        EXPECT_EQ(DealMysteryMix(top->allGames, top->allBosses)->minigames, mix->minigames);
    }
    EXPECT_EQ(bossesSeen.size(), 3u);

    profile->forceArcadeUnlock = 1;
    Choose(kSelectMystery, 0);
    EXPECT_EQ(gameState, GAMESTATE_START_GAME);
    EXPECT_EQ(top->selectedArcade->id, "MYSTERY");
    EXPECT_EQ(top->selectedArcade->shortID, "MM");
    EXPECT_EQ(top->selectedPlayMode, PLAYMODE_MYSTERY);
}

TEST_F(SelectScreensTest, OneDollarDashPlaysFourPicksWithRepeats) {
    profile->forceArcadeUnlock = 1;
    top->selectedArcade = top->arcades[0];  // a whole arcade played before is no pick list
    Choose(kSelect1Dollar, 0);
    ASSERT_EQ(gameState, GAMESTATE_SELECT_1DOLLAR);
    EXPECT_TRUE(Picks().empty());
    EXPECT_EQ(top->menu1Dollar->option, 0);

    const int hits = Hits();
    Press(vk::BACK);  // undo with nothing picked is silent
    EXPECT_EQ(Hits(), hits);
    Press(vk::SPACE);
    Press(vk::SPACE);
    const std::string first = top->allGames[0];
    EXPECT_EQ(Picks(), (std::vector<std::string>{first, first}));

    // Down off the grid's last row in column 0 lands on back; play refuses two picks.
    for (int row = 0; row < 6; ++row) Press(vk::DOWN);
    EXPECT_EQ(top->menu1Dollar->option, 1);
    EXPECT_EQ(top->menu1DollarTools->option, 0);
    Press(vk::RIGHT);
    Press(vk::RIGHT);
    Press(vk::SPACE);
    EXPECT_EQ(gameState, GAMESTATE_SELECT_1DOLLAR);

    // Leaving and coming back keeps the picks, the cursor on undo.
    Press(vk::ESCAPE);
    ASSERT_EQ(gameState, GAMESTATE_SELECT_ARCADE);
    Choose(kSelect1Dollar, 0);
    ASSERT_EQ(gameState, GAMESTATE_SELECT_1DOLLAR);
    EXPECT_EQ(Picks().size(), 2u);
    EXPECT_EQ(top->menu1Dollar->option, 1);
    EXPECT_EQ(top->menu1DollarTools->option, 1);

    // Up from undo enters the last row's second cell.
    Press(vk::UP);
    EXPECT_EQ(top->menu1Dollar->option, 0);
    const int cell = top->grid1Dollar->numOptions - 3;
    EXPECT_EQ(top->grid1Dollar->option, cell);
    for (int k = 0; k < 3; ++k) Press(vk::SPACE);  // the third is one too many
    const std::string second = top->allGames[size_t(cell)];
    EXPECT_EQ(Picks(), (std::vector<std::string>{first, first, second, second}));

    Press(vk::DOWN);  // column 1 leads to undo
    EXPECT_EQ(top->menu1DollarTools->option, 1);
    Press(vk::RIGHT);
    Press(vk::SPACE);
    EXPECT_EQ(gameState, GAMESTATE_START_GAME);
    EXPECT_EQ(top->selectedPlayMode, PLAYMODE_1DOLLAR);
    EXPECT_EQ(top->selectedArcade->id, "1DOLLAR");
    EXPECT_EQ(top->selectedArcade->shortID, "DD");
    EXPECT_EQ(Picks().size(), 4u);

    // The picks survive the game for the next dash.
    gameState = GAMESTATE_SELECT_ARCADE;
    Choose(kSelect1Dollar, 0);
    EXPECT_EQ(Picks().size(), 4u);
}

TEST_F(SelectScreensTest, AltUAnsweredYesUnlocksAllAndSavesIt) {
    TScopedWorkDir work;
    CreateDataFolders();
    profile->Init();
    InjectKeyDown(vk::LMENU);
    Answer({kKeyY});
    Press(kKeyU);
    InjectKeyUp(vk::LMENU);
    SetPumpHook(nullptr);
    EXPECT_EQ(profile->forceArcadeUnlock, 1);
    TProfile reloaded;
    reloaded.Init();
    EXPECT_EQ(reloaded.forceArcadeUnlock, 1);
    EXPECT_EQ(UnlockedArcades(reloaded), 3);
}

}  // namespace

// A locked arcade's marquees are dimmed but still bright in places; the word stays readable because
// every pixel round it is the plate's dark, and within the word only its white (halved on the
// scanline rows) stands out.
TEST_F(SelectScreensTest, LockedReadsOnADarkPlateOverTheMarquees) {
    profile->arcadeWins.clear();
    top->menuArcade->option = kSelectArcade;
    top->menuArcadeNum->option = 1;
    Pass();
    ASSERT_EQ(top->currentArcadeLocked, 1);
    int letters = 0;
    for (int y = 262; y < 290; ++y)
        for (int x = 458; x < 574; ++x) {
            const unsigned p = ReadBackPixel(x, y);
            const int r = int(p >> 16 & 255), g = int(p >> 8 & 255), b = int(p & 255);
            const bool inWord = x >= 468 && x < 564 && y >= 267 && y < 283;
            if (inWord && r == g && g == b && r > 100) {
                ++letters;
                continue;
            }
            EXPECT_LT(30 * r + 59 * g + 11 * b, 60 * 100) << x << "," << y;  // dark to the eye
        }
    EXPECT_GT(letters, 400);
}
