// The treasures screen drawn from profile fixtures, and the prize game played from it to its end on
// the front-end monitor: by a rule-based player to a win, and left with ESC.
#include "front_end_fixture.hpp"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "players/minigame_players.hpp"
#include "arcade/frontend/screen_table.hpp"
#include "core/shared_media.hpp"
#include "foundation/frame.hpp"
#include "minigame/monitor/monitor.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/level.hpp"
#include "platform/clock.hpp"
#include "platform/image.hpp"
#include "platform/screen_grab.hpp"
#include "platform/system.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kKeyE = 69, kKeyN = 78;

class TreasuresScreenTest : public FrontEndTest {
protected:
    // The game folder under a scratch directory: the prize game's folder copied (its monitor caches
    // its bezel there), everything else linked.
    void SetUp() override {
        FrontEndTest::SetUp();
        fs::create_directories("game/arcades/minigames");
        for (const auto& e : fs::directory_iterator(BuildPath("game")))
            if (e.path().filename() != "arcades") fs::create_directory_symlink(e.path(), "game" / e.path().filename());
        fs::create_directory_symlink(BuildPath("game/arcades/common"), "game/arcades/common");
        fs::copy(BuildPath("game/arcades/minigames/special"), "game/arcades/minigames/special", fs::copy_options::recursive);
        CreateDataFolders();
        scanlinesOn = 0;
        gameState = GAMESTATE_TREASURES;
    }
    void TearDown() override {
        keysHeld.ReleaseAll();
        FrontEndTest::TearDown();
    }
    // A profile holding the first n treasures of 27 ids, electron_zombies's among them unless left out.
    void GiveTreasures(int n, bool withZombies) {
        TImagePtr image = ImgLoad(BuildPath("game/arcades/minigames/special/treasure.png"));
        ImgCenterHandle(image);  // as the profile loads them
        for (int i = 0; i < n; ++i) {
            const std::string id = i == 0 && withZombies ? "electron_zombies" : "game_" + std::to_string(i);
            profile->treasures.push_back(id);
            profile->imgTreasure[id] = image;
        }
        profile->hasAllTreasures = n == 27 ? 1 : 0;
    }
    int Pass() { return (top.get()->*ScreenForState(gameState)->run)(); }
    void Press(int key) {
        InjectKeyPress(key);
        Pass();
        AdvanceVirtualClock(301);
    }
    void HoldDown() {
        InjectKeyDown(vk::DOWN);
        Pass();
        InjectKeyUp(vk::DOWN);
        AdvanceVirtualClock(301);
    }
    TScopedWorkDir work;
    THeldKeys keysHeld;
};

// The slot centre of treasure i on the presented frame, and whether a treasure is drawn there (the
// empty slot is black inside its blue ring).
bool SlotFilled(int i, int gridTop) {
    auto pixel = ImgGrabPixmap(248 + 40 * (i % 9), gridTop + 30 + 40 * (i / 9), 1, 1);
    const unsigned argb = ImgReadPixel(pixel, 0, 0);
    return (argb & 0xFFFFFFu) != 0;
}

// The timers of the context in the registry.
size_t TimersOf(const std::string& context) {
    const auto timers = timerRegistry.ToVector();
    return size_t(std::count_if(timers.begin(), timers.end(), [&](const auto& t) { return t->context == context; }));
}

// Orange pixels in the band of the hint line.
bool HintShown() {
    auto band = ImgGrabPixmap(250, 440, 320, 40);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 320; ++x) {
            const unsigned c = ImgReadPixel(band, x, y);
            const int r = int(c >> 16 & 255), g = int(c >> 8 & 255), b = int(c & 255);
            if (r > 150 && g > r / 3 && g < r * 3 / 4 && b < 60) return true;
        }
    return false;
}

TEST_F(TreasuresScreenTest, SlotsHintAndPrizeEntryFollowTheTreasuresFound) {
    struct Case {
        int found;
        bool withZombies;
        bool hint;
    } cases[] = {{0, false, true}, {26, false, true}, {26, true, false}, {27, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.found) + (c.withZombies ? " with zombies" : " without zombies"));
        profile->treasures.clear();
        profile->imgTreasure.clear();
        GiveTreasures(c.found, c.withZombies);
        gameState = GAMESTATE_TREASURES;
        top->menuTreasures->option = 0;
        Pass();
        const int gridTop = c.found == 27 ? 260 : 230;
        for (int i = 0; i < 27; ++i) EXPECT_EQ(SlotFilled(i, gridTop), i < c.found) << "slot " << i;
        EXPECT_EQ(HintShown(), c.hint);
        // The prize entry is there only with every treasure: without it, down does not move the
        // arrow and fire goes back to the main menu.
        HoldDown();
        EXPECT_EQ(top->menuTreasures->option, c.found == 27 ? 1 : 0);
        if (c.found == 27) {
            HoldDown();
            EXPECT_EQ(top->menuTreasures->option, 1) << "the menu stops at its end";
            InjectKeyDown(vk::UP);
            Pass();
            InjectKeyUp(vk::UP);
            AdvanceVirtualClock(301);
            EXPECT_EQ(top->menuTreasures->option, 0);
        }
        Press(vk::SPACE);
        EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    }
}

TEST_F(TreasuresScreenTest, AltEAnsweredNoKeepsTheTreasuresAndYesErasesThem) {
    GiveTreasures(5, true);
    for (int answer : {kKeyN, 89}) {
        SetPumpHook([answer, last = GfxPresentCount()] {
            if (GfxPresentCount() == last + 2) InjectKeyPress(answer);
        });
        InjectKeyDown(vk::LMENU);
        Press(kKeyE);
        InjectKeyUp(vk::LMENU);
        EXPECT_EQ(profile->treasures.size(), answer == kKeyN ? 5u : 0u);
    }
    Press(vk::ESCAPE);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
}

// Every treasure found, the prize entry chosen: the game starts with no arcade game behind it, runs
// to its end, and the treasures screen is back with its menu on the first entry and the front-end
// monitor's display switches off.
TEST_F(TreasuresScreenTest, ThePrizeGameIsWonByAPlayerAndFireCutsTheThanksShort) {
    GiveTreasures(27, true);
    top->menuTreasures->option = 1;
    TMinigamePlayer player = PlayerFor("special");
    long wonAt = -1;
    int maxSecsLeft = 0;
    SetPumpHook([&] {
        TMiniGame* runner = top->specialRunner.get();
        if (wonAt < 0 && Played(sndMinigameBonus, 0.7f)) wonAt = GfxPresentCount();
        if (wonAt >= 0) {
            InjectKeyPress(vk::SPACE);  // every phase of the thanks ends at the next frame
            return;
        }
        if (!runner || !runner->currentLevel || runner->currentLevel->player == nullptr) return;
        if (top->splashMonitor->clock) maxSecsLeft = std::max(maxSecsLeft, top->splashMonitor->clock->numSecsLeft);
        keysHeld.Apply(player(*runner->currentLevel));
    });
    Press(vk::SPACE);
    SetPumpHook(nullptr);
    ASSERT_GE(wonAt, 0) << "the prize game was not won";
    EXPECT_EQ(TimesPlayed(sndMinigameBonus, 0.7f), 1);
    EXPECT_EQ(maxSecsLeft, 30);
    const long after = GfxPresentCount() - wonAt;
    EXPECT_GE(after, 85) << "YOU WIN! stays for a second and a half";
    EXPECT_LE(after, 100) << "fire cuts each phase of the thanks short";
    EXPECT_EQ(gameState, GAMESTATE_TREASURES);
    EXPECT_EQ(top->menuTreasures->option, 0);
    EXPECT_EQ(top->specialRunner, nullptr);
    EXPECT_EQ(top->splashMonitor->hasStats, 0);
    EXPECT_EQ(top->splashMonitor->hasClock, 0);
    EXPECT_EQ(top->splashMonitor->hasLives, 0);
    EXPECT_TRUE(top->splashMonitor->mainImage) << "the front-end monitor outlives the runner";
    EXPECT_EQ(profile->treasures.size(), 27u) << "the prize game's treasure is never recorded";
}

TEST_F(TreasuresScreenTest, EscapeEndsThePrizeGameWithNoMessageOrThanks) {
    GiveTreasures(27, true);
    top->menuTreasures->option = 1;
    const size_t gameTimers = TimersOf("TGAME"), minigameTimers = TimersOf("TMINIGAME");
    long escapedAt = -1;
    SetPumpHook([&] {
        TMiniGame* runner = top->specialRunner.get();
        if (escapedAt < 0 && runner && runner->currentLevel && runner->frame > 30) {
            escapedAt = GfxPresentCount();
            InjectKeyPress(vk::ESCAPE);
        }
    });
    Press(vk::SPACE);
    SetPumpHook(nullptr);
    ASSERT_GE(escapedAt, 0);
    EXPECT_LE(GfxPresentCount() - escapedAt, 2);
    EXPECT_FALSE(Played(sndMinigameBonus, 0.7f));
    EXPECT_EQ(gameState, GAMESTATE_TREASURES);
    EXPECT_EQ(top->menuTreasures->option, 0);
    EXPECT_EQ(top->splashMonitor->hasStats, 0);
    EXPECT_EQ(top->splashMonitor->hasClock, 0);
    // The prize game leaves no timer of its own behind, its clock's tick included.
    EXPECT_EQ(top->splashMonitor->clock, nullptr);
    EXPECT_EQ(TimersOf("TGAME"), gameTimers);
    EXPECT_EQ(TimersOf("TMINIGAME"), minigameTimers);
}

}  // namespace
