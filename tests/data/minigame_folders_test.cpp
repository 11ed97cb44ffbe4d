// The minigame folders of the data set as a build leaves them in <build>/game: each loads its whole
// configuration (every level, picture and sound) without an error, and each level has a goal that
// can be reached, bonus letters where they pay, and the game's treasure where its hint says.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "core/profile.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/config/minigame_config.hpp"
#include "minigame/config/vid_reader.hpp"
#include "platform/image.hpp"
#include "players/minigame_players.hpp"
#include "test_support.hpp"

namespace {

struct TFolder {
    const char* id;
    int treasureLevel;  // 1-based level whose class carries the treasure; 0 = none
};

const TFolder kFolders[] = {
    {"hogger", 1},     {"shape_invaders", 3}, {"electron_zombies", 2},
    {"pizzaroids", 2}, {"fritz_ski", 3},      {"special", 0},
    {"captain_uranus", 3}, {"air_supply", 2}, {"high_climber", 2}, {"shark_safari", 1}, {"stoc_man", 2},
    {"candy_lander", 3}, {"hail_mary", 2}, {"star_chores", 2}, {"o_type", 1},
    {"magic_missile", 1},
    {"moonwalk_patrol", 3},
    {"clowns_revenge", 2},
    {"miami_heist", 2},
    {"world_war_iii", 1},
    {"soda_jerk", 2},
    {"ninja_1999", 3},
    {"car_hunter", 2},
    {"basements_bad_guys", 3},
    {"astro_terrestrial", 1},
    {"1492", 3},
    {"up_your_alley", 1},
    {"fortran", 1},
};

void PrintTo(const TFolder& folder, std::ostream* out) { *out << folder.id; }

class MinigameFolderTest : public ::testing::TestWithParam<TFolder> {
protected:
    void SetUp() override {
        OpenTestDisplay();
        RegisterNamedConstants();
        profile = std::make_shared<TProfile>();
        std::filesystem::create_directory_symlink(BuildPath("game"), "game");
    }
    void TearDown() override {
        if (config) config->Cleanup();
    }
    // The folder's configuration, or a failure naming the fatal error it ended on.
    std::shared_ptr<TMinigameConfig> Load(const std::string& id) {
        auto loaded = std::make_shared<TMinigameConfig>();
        std::optional<std::string> fatal = FatalMessageIfAny([&] { loaded->Init(id, nullptr); });
        if (fatal) {
            ADD_FAILURE() << id << ": " << *fatal;
            return nullptr;
        }
        return config = loaded;
    }

    TScopedWorkDir work;
    std::shared_ptr<TMinigameConfig> config;
};

// The level's goal can be met: a counter of n, the finite total of a class that spawns, a place to
// reach, or enemies that are all finite or all spawned by others.
void ExpectReachableGoal(const TLevelConfig& level) {
    if (level.counterGoalActorClass >= 0) {
        auto goal = level.lActorClassConfigs->ValueAtIndex(size_t(level.counterGoalActorClass));
        EXPECT_EQ(goal->isActive, 1);
        EXPECT_LT(goal->maxSpawnActors, int32_t(INF)) << "the goal class must have a finite total";
        EXPECT_NE(goal->spawnTrigger, SPAWN_TRIGGER_NONE);
        return;
    }
    if (level.counterGoal > 0) return;
    // A place to reach: an actor that is placed and ends the level at the hero's touch.
    for (size_t n = 0; n < level.lActorClassConfigs->Count(); ++n) {
        auto c = level.lActorClassConfigs->ValueAtIndex(n);
        if (c->isActive && c->spawnTrigger != SPAWN_TRIGGER_NONE && c->playerCollisionEffects->HasEffect(EFFECT_ADVANCE_LEVEL)) return;
    }
    ASSERT_EQ(level.allEnemiesDeadEffect->HasEffect(EFFECT_ADVANCE_LEVEL), 1) << "a level needs a goal";
    int enemies = 0;
    for (size_t n = 0; n < level.lActorClassConfigs->Count(); ++n) {
        auto c = level.lActorClassConfigs->ValueAtIndex(n);
        if (!c->isActive || !c->isEnemy) continue;
        ++enemies;
        // An enemy class that spawns by itself without end never lets the level clear.
        if (c->maxSpawnActors >= int32_t(INF)) {
            EXPECT_EQ(c->spawnTrigger, SPAWN_TRIGGER_NONE) << "class " << n;
        }
    }
    EXPECT_GT(enemies, 0);
}

// The monitor's counter bar is 250 pixels wide and each mark 16: past 15 marks they run together.
constexpr int kMostCounterMarks = 15;

int CounterGoal(const TLevelConfig& level) {
    if (level.counterGoalActorClass < 0) return level.counterGoal;
    return level.lActorClassConfigs->ValueAtIndex(size_t(level.counterGoalActorClass))->maxSpawnActors;
}

// Whatever resets the hero on touch leaves (or goes home, or turns into something else), so it is
// not waiting at the restart point.
void ExpectResettersRemoveThemselves(const TLevelConfig& level) {
    for (size_t n = 0; n < level.lActorClassConfigs->Count(); ++n) {
        auto c = level.lActorClassConfigs->ValueAtIndex(n);
        const TEffectList& touch = *c->playerCollisionEffects;
        if (!c->isActive || !(touch.HasEffect(EFFECT_RESET_PLAYER) || touch.HasEffect(EFFECT_RESET_LEVEL))) continue;
        EXPECT_TRUE(touch.HasEffect(EFFECT_DELETE_SELF) || touch.HasEffect(EFFECT_RECYCLE_SELF) || touch.HasEffect(EFFECT_MORPH_SELF))
            << "class " << n;
    }
}

// A spawn map is read as one picture: one as many times as wide as it is high is cut into square
// frames, and only the first frame's places would ever be used.
void ExpectSpawnMapsWhole(const TLevelConfig& level) {
    for (size_t n = 0; n < level.lActorClassConfigs->Count(); ++n) {
        auto c = level.lActorClassConfigs->ValueAtIndex(n);
        if (c->isActive && c->spawnOrigin == SPAWN_ORIGIN_MAP && c->imgSpawnMap) {
            EXPECT_EQ(ImgFrameCount(c->imgSpawnMap), 1) << "class " << n << "'s spawn map";
        }
    }
}

TEST_P(MinigameFolderTest, LoadsEveryLevelWithAGoalBonusesAndItsTreasure) {
    const TFolder& folder = GetParam();
    auto minigame = Load(folder.id);
    ASSERT_NE(minigame, nullptr);
    ASSERT_EQ(minigame->lLevelConfigs->Count(), 4u);
    EXPECT_FALSE(minigame->winMessage1.empty());
    int treasureLevel = 0;
    for (int n = 0; n < LevelsOf(folder.id); ++n) {
        SCOPED_TRACE("level " + std::to_string(n + 1));
        auto level = minigame->Level(n);
        ExpectReachableGoal(*level);
        ExpectResettersRemoveThemselves(*level);
        ExpectSpawnMapsWhole(*level);
        // (the prize game's counter is kept by the treasures screen, not the bar)
        if (LevelsOf(folder.id) == 4 && !level->doHideCounter) {
            EXPECT_LE(CounterGoal(*level), kMostCounterMarks);
        }
        int bonusClasses = 0;
        for (size_t k = 0; k < level->lActorClassConfigs->Count(); ++k) {
            auto c = level->lActorClassConfigs->ValueAtIndex(k);
            if (c->isActive && c->isBonus) ++bonusClasses;
            auto range = c->spriteConfig->treasureActorRange;
            if (c->isActive && range && range->GetMin() >= 1) {
                EXPECT_EQ(treasureLevel, 0) << "a second treasure class";
                treasureLevel = n + 1;
                EXPECT_NE(c->spriteConfig->treasureImage, nullptr);
                EXPECT_TRUE(c->playerCollisionEffects->HasEffect(EFFECT_TREASURE) ||
                            c->bulletCollisionEffects->HasEffect(EFFECT_TREASURE) ||
                            (c->actorCollisionEffects && c->actorCollisionEffects->HasEffect(EFFECT_TREASURE)) ||
                            (c->hitPointEffects && c->hitPointEffects->HasEffect(EFFECT_TREASURE)));
            }
        }
        // Bonus letters on the first three levels; the virus level pays none, so it shows none.
        if (LevelsOf(folder.id) == 4) {
            EXPECT_EQ(bonusClasses > 0, n < 3);
        }
    }
    EXPECT_EQ(treasureLevel, folder.treasureLevel);
}

// The hecklers' seats maps place every seat they light: a map four times as wide as it is high
// would be cut into four square frames and place hecklers only on the first frame's six seats.
// Level 1 opens the middle twelve seats of the lower three tiers, level 2 fourteen on each of the
// four, levels 3 and 4 all sixteen.
TEST_F(MinigameFolderTest, ClownsRevengeSeatsMapsPlaceEverySeatTheyLight) {
    auto minigame = Load("clowns_revenge");
    ASSERT_NE(minigame, nullptr);
    const size_t seats[4] = {36, 56, 64, 64};
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(minigame->Level(n)->lActorClassConfigs->ValueAtIndex(0)->spawnDeck->Count(), seats[n]) << "level " << n + 1;
    }
}

// The folders the tests and tools play are the data set's: every folder with a game.vid, each with a
// row above.
TEST(DataSetFolders, TheListOfMinigamesIsTheDataSet) {
    std::set<std::string> onDisk, listed(MinigameIds().begin(), MinigameIds().end()), inTable;
    for (const auto& e : std::filesystem::directory_iterator(BuildPath("game/arcades/minigames")))
        if (std::filesystem::exists(e.path() / "game.vid")) onDisk.insert(e.path().filename().string());
    for (const TFolder& folder : kFolders) inTable.insert(folder.id);
    EXPECT_EQ(listed.size(), MinigameIds().size());
    EXPECT_EQ(listed, onDisk);
    EXPECT_EQ(inTable, onDisk);
}

INSTANTIATE_TEST_SUITE_P(DataSet, MinigameFolderTest, ::testing::ValuesIn(kFolders),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
