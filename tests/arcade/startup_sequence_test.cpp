// The start-up that tools and tests share with the game: same tables, globals, media and draw defaults.
#include <gtest/gtest.h>

#include "arcade/frontend/top.hpp"
#include "arcade/startup/program.hpp"
#include "core/countdown_clock.hpp"
#include "core/loader.hpp"
#include "foundation/error_report.hpp"
#include "foundation/frame.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/runner/bonus_tables.hpp"
#include "minigame/world/player.hpp"
#include "platform/image.hpp"
#include "test_support.hpp"

namespace {

TEST(StartupSequenceTest, SilentFormSetsUpWhatTheGameUsesAndDrawsCrisp) {
    OpenTestDisplay();
    ImgSetDefaultFlags(IMG_FILTERED | IMG_MIPMAPPED);  // a fresh process's platform default
    LoadSharedMediaOfBuild();
    EXPECT_EQ(ImgDefaultFlags(), 0);
    // A minigame's sprite loaded later takes the defaults: unfiltered, as the game draws it.
    TImagePtr sprite = ImgLoad(BuildPath("game/arcades/minigames/hogger/hog.png"));
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->flags, 0);

    EXPECT_EQ(bonusWords[2], "AWESOME");
    EXPECT_EQ(handicapNames[4], "HOT-SHOT");
    EXPECT_EQ(keyAngleTable[0][1][1][0], 135.0f);
    EXPECT_TRUE(constMap);
    EXPECT_EQ(buildType, "FULL");
    EXPECT_FALSE(checksumSalt.empty());
    ASSERT_TRUE(loader);
    EXPECT_EQ(loader->doDraw, 0);
    EXPECT_TRUE(top);
    EXPECT_TRUE(endProgramHook);
    EXPECT_TRUE(musicUpkeepHook);
    EXPECT_EQ(startupFinished, 1);
}

// 177 shared media and one marquee per distinct minigame of the table: 27, not 42.
TEST(StartupSequenceTest, ArcadesLoadEachMarqueeOnceForTwoHundredFourSteps) {
    OpenTestDisplay();
    LoadSharedMediaOfBuild();
    EXPECT_EQ(loader->numSteps, 204);
    ASSERT_EQ(top->arcades.size(), 3u);
    EXPECT_EQ(top->arcades[1]->id, "ARCADE2");
    EXPECT_EQ(top->arcades[1]->shortID, "02");
    EXPECT_EQ(top->arcades[1]->minigames.size(), 14u);
    EXPECT_EQ(top->arcades[2]->minigames.back(), "fortran");
    ASSERT_EQ(top->allGames.size(), 24u);
    EXPECT_EQ(top->allGames.front(), "1492");
    EXPECT_EQ(top->allGames.back(), "up_your_alley");
    EXPECT_EQ(top->allBosses, (std::vector<std::string>{"star_chores", "world_war_iii", "fortran"}));
    EXPECT_EQ(top->grid1Dollar->numOptions, 24);
    EXPECT_EQ(top->grid1Dollar->sizeX, 4);
    EXPECT_TRUE(top->arcades[0]->MarqueeImage(13));
    EXPECT_EQ(top->arcades[0]->MarqueeImage(14), nullptr);
    EXPECT_EQ(MarqueeImageByName("hogger"), top->arcades[1]->MarqueeImage(11));
    EXPECT_EQ(MarqueeImageByName("special"), nullptr);
}

}  // namespace
