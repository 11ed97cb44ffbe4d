// The minigames of the data set played by the engine: a long run of random input through every
// level ends without an error, and a small rule-based player wins level 1 of each within the time
// a player has for it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <random>

#include "core/profile.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_input.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/actor.hpp"
#include "minigame/world/actor_class.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "minigame/scene_harness.hpp"
#include "players/minigame_players.hpp"
#include "players/minigame_run.hpp"
#include "platform/clock.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/system.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;

namespace {

constexpr int kFramesPerSecond = 60;

using TPlaySession = TMinigameRun;

// Plays on with no keys until the class has an actor out, or till `seconds` of the session.
void IdleUntilOneIsOut(TPlaySession& session, const tActorClass& actors, int seconds) {
    while (session.frames < seconds * kFramesPerSecond && actors.lActors.IsEmpty()) session.Frame({}, false);
}

struct TPlayCase {
    const char* id;
    int level;  // 0-based
};
void PrintTo(const TPlayCase& c, std::ostream* out) { *out << c.id << " level " << c.level + 1; }

// Every level of every game; the prize game has one.
std::vector<TPlayCase> EveryLevel() {
    std::vector<TPlayCase> cases;
    for (const std::string& id : MinigameIds())
        for (int level = 0; level < LevelsOf(id); ++level) cases.push_back({id.c_str(), level});
    return cases;
}

std::vector<TPlayCase> FirstLevels() {
    std::vector<TPlayCase> cases;
    for (const std::string& id : MinigameIds()) cases.push_back({id.c_str(), 0});
    return cases;
}

class MinigamePlayTest : public ::testing::TestWithParam<TPlayCase> {
protected:
    static void SetUpTestSuite() {
        OpenTestDisplay();
        LoadSharedMediaOfBuild();
    }
    // The game folder under a scratch working directory: the minigame's own folder copied (the
    // monitor writes its bezel there), everything else linked.
    void SetUp() override {
        profile = std::make_shared<TProfile>();
        const std::string id = GetParam().id;
        fs::create_directories("game/arcades/minigames");
        for (const auto& e : fs::directory_iterator(BuildPath("game")))
            if (e.path().filename() != "arcades") fs::create_directory_symlink(e.path(), "game" / e.path().filename());
        fs::create_directory_symlink(BuildPath("game/arcades/common"), "game/arcades/common");
        fs::copy(BuildPath("game/arcades/minigames/" + id), "game/arcades/minigames/" + id, fs::copy_options::recursive);
        CreateDataFolders();
    }
    TScopedWorkDir work;
};

class MinigameSoakTest : public MinigamePlayTest {};

// Two minutes of game time (scenes included) of random input: directions held for a third of a
// second at a time, fire pressed at random, the level started again whenever it ends; every 30th
// frame of play is drawn.
TEST_P(MinigameSoakTest, RandomInputForTwoMinutesRunsWithoutError) {
    const TPlayCase& c = GetParam();
    const unsigned seed = 1000u + unsigned(c.level);
    std::mt19937 rnd(seed);
    int played = 0, starts = 0;
    const int until = SysTimeMs() + 120 * 1000;
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        while (SysTimeMs() < until) {
            TPlaySession session(c.id, c.level, seed + unsigned(starts++));
            TKeys keys;
            bool playing = true;
            while (playing && SysTimeMs() < until) {
                if (played % 20 == 0) {
                    const unsigned pick = rnd();
                    keys = {(pick & 3) == 1, (pick & 3) == 2, (pick >> 2 & 3) == 1, (pick >> 2 & 3) == 2, false};
                }
                keys.fire = rnd() % 3 == 0;
                playing = session.Frame(keys, played % 30 == 0);
                ++played;
            }
        }
    });
    EXPECT_FALSE(fatal) << *fatal;
}

// The level played by its game's rule-based player on a seed, its keys acting as they are chosen
// (no lag to learn but none), until it ends or a minute passes: it must be won, costing fewer than
// `seconds` of the arcade's countdown (every mistake costs five seconds of it).
void ExpectWonWithin(const TPlayCase& c, unsigned seed, int seconds) {
    TMinigamePlayer player = PlayerFor(c.id);
    ASSERT_TRUE(player);
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(c.id, c.level, seed);
        const int limit = 60 * kFramesPerSecond;
        bool playing = true;
        while (playing && session.frames < limit) playing = session.Frame(player(session.Level()), false);
        EXPECT_EQ(session.Game().isWon, 1) << "level not won in " << session.frames << " frames, counter "
                                           << session.Level().counter << " of " << session.Level().counterGoal;
        const int cost = session.frames / kFramesPerSecond + 5 * session.Game().numMistakes;
        EXPECT_LT(cost, seconds) << session.Game().numMistakes << " mistakes";
    });
    EXPECT_FALSE(fatal) << *fatal;
}

// Level 1 won on several seeds by a player who chooses its keys from the world every frame, with
// time to spare on the arcade's countdown.
TEST_P(MinigamePlayTest, RuleBasedPlayerWinsLevelOne) {
    for (unsigned seed : {7u, 8u, 9u}) ExpectWonWithin(GetParam(), seed, 60);
}

class MinigameNoLagTest : public MinigamePlayTest {};

// A player that learns how late its keys land from the hero's answers plays as well with no lag as
// with a person's quarter second: one that keeps assuming the quarter second hops and steers from
// where it thinks the hero will be, and runs into what it should avoid.
TEST_P(MinigameNoLagTest, RuleBasedPlayerWinsAsFastAsWithALag) {
    for (unsigned seed : {7u, 8u, 9u}) ExpectWonWithin(GetParam(), seed, 25);
}

class MinigameBossTest : public MinigamePlayTest {};

// A boss as the arcade plays it: the rule-based player plays all four levels on its three lives, and
// the virus's host going down on level 4 (the flagship's core, the doomsday satellite) ends the game
// the boss's way: the virus dies, the final bonuses count and the cutscene plays (fire pressed now and
// then to move it on).
// Three lives for four levels is a close thing for this player, so a lost run tries the next seed.
TEST_P(MinigameBossTest, WonThroughLevelFourToTheVictoryCutscene) {
    TMinigamePlayer player = PlayerFor(GetParam().id);
    TSoundLog sounds;
    std::string lost;
    for (unsigned seed : {7u, 8u, 9u}) {
        sounds.Clear();
        bool won = false;
        std::optional<std::string> fatal = FatalMessageIfAny([&] {
            // (set inside: the fatal-screen watch has its own hook on the input pump)
            TSceneHarness harness(8 * 60 * kFramesPerSecond);
            for (int f = 1; f < 8 * 60 * kFramesPerSecond; f += 40) harness.PressAt(f, vk::SPACE);
            TPlaySession session(GetParam().id, 0, seed, true);
            harness.Run([&] {
                while (session.frames < 4 * 60 * kFramesPerSecond && session.Frame(player(session.Level()), false)) {
                }
            });
            EXPECT_FALSE(harness.HitCap());
            won = session.Game().isWon == 1 && session.Game().virusIsDead == 1;
            lost += " seed " + std::to_string(seed) + " on level " + std::to_string(session.Game().currentLevelIndex + 1);
        });
        ASSERT_FALSE(fatal) << *fatal;
        if (won) break;
    }
    ASSERT_EQ(profile->virusesDefeated, std::vector<std::string>{GetParam().id}) << "lost:" << lost;
    const auto started = sounds.Started();
    auto at = [&](const std::string& name) { return std::find(started.begin(), started.end(), name) - started.begin(); };
    EXPECT_LT(at("sndVirusTaunt2"), at("sndMinigamePreexplode"));
    EXPECT_LT(at("sndMinigamePreexplode"), at("sndCrowdCheer"));
    EXPECT_LT(at("sndCrowdCheer"), at("sndMinigameEpilogue"));
    EXPECT_LT(at("sndMinigameEpilogue"), std::ptrdiff_t(started.size()));
}

class MinigameIdleTest : public MinigamePlayTest {};

// Hogger's farmer, alone in the maze (the dogs kept in the kennel), catches a hog that stands still
// at its start; he then goes back into the barn and has to walk all the way out again, so he does not
// wait at the restart point and catch it the moment its protection ends.
TEST_P(MinigameIdleTest, FarmerGoesHomeAfterACatch) {
    std::ofstream("game/arcades/minigames/hogger/game.vid", std::ios::app) << "\n[LEVEL-3]\n[ACTOR-1]\nIS_ACTIVE FALSE\n";
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session("hogger", GetParam().level, 11);
        int mistakes = 0, lastCaught = -1;
        while (session.frames < 75 * kFramesPerSecond && session.Frame({}, false)) {
            if (session.Game().numMistakes == mistakes) continue;
            mistakes = session.Game().numMistakes;
            if (lastCaught >= 0) {
                ASSERT_GE(session.frames - lastCaught, 4 * kFramesPerSecond)
                    << "caught at frames " << lastCaught << " and " << session.frames;
            }
            lastCaught = session.frames;
        }
        EXPECT_GE(mistakes, 2) << "the farmer should come out again";
    });
    EXPECT_FALSE(fatal) << *fatal;
}

class MinigameWallTest : public MinigamePlayTest {};

// Basement's Bad Guys, level 3: the hero walking up into a wall stops below it, but walking up into
// the stretch that is only paint takes him into the sealed room, where he finds the dragon egg.
TEST_P(MinigameWallTest, OnlyThePaintedWallLetsTheHeroThroughToTheEgg) {
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(GetParam().id, GetParam().level, 5);
        TSprite1& hero = *session.Level().player->sprite;
        const TKeys up{false, false, true, false, false};
        hero.x = 435, hero.y = 140;
        for (int f = 0; f < 60; ++f) session.Frame(up, false);
        EXPECT_GE(hero.y, 130) << "through the wall above";
        hero.x = 480, hero.y = 140;
        for (int f = 0; f < 120 && !session.Game().foundTreasure; ++f) session.Frame(up, false);
        EXPECT_EQ(session.Game().foundTreasure, 1) << "stopped at " << hero.y;
    });
    EXPECT_FALSE(fatal) << *fatal;
}

class MinigameRamTest : public MinigamePlayTest {};

// Miami Heist, level 2: the first police launch that rams the boat loses the pink diamond overboard
// just ahead of it, and the boat holding its course scoops it up.
TEST_P(MinigameRamTest, ARammedLaunchDropsTheDiamondAheadOfTheBoat) {
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(GetParam().id, GetParam().level, 5);
        const TLevel& level = session.Level();
        const TSprite1& boat = *level.player->sprite;
        auto launches = level.GetActorClass(1);
        IdleUntilOneIsOut(session, *launches, 20);
        ASSERT_FALSE(launches->lActors.IsEmpty()) << "no launch came";
        TSprite1& launch = *launches->lActors.ToVector().front()->sprite;
        launch.x = boat.x, launch.y = boat.y + 20;
        auto diamonds = level.GetActorClass(5);
        for (int f = 0; f < 10 && diamonds->lActors.IsEmpty(); ++f) session.Frame({}, false);
        ASSERT_FALSE(diamonds->lActors.IsEmpty()) << "no diamond after the ram";
        EXPECT_LT(diamonds->lActors.ToVector().front()->sprite->y, boat.y - 30);
        for (int f = 0; f < 3 * kFramesPerSecond && !session.Game().foundTreasure; ++f) session.Frame({}, false);
        EXPECT_EQ(session.Game().foundTreasure, 1);
    });
    EXPECT_FALSE(fatal) << *fatal;
}

// Miami Heist: a ram shuts the van's chutes, so no bag comes down the canal for five seconds, and
// then they spill again.
class MinigameChuteTest : public MinigamePlayTest {};
TEST_P(MinigameChuteTest, ARamStopsTheBagsForFiveSeconds) {
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(GetParam().id, GetParam().level, 5);
        const TLevel& level = session.Level();
        const TSprite1& boat = *level.player->sprite;
        auto launches = level.GetActorClass(1), bags = level.GetActorClass(0);
        IdleUntilOneIsOut(session, *launches, 20);
        ASSERT_FALSE(launches->lActors.IsEmpty()) << "no launch came";
        const auto launch = launches->lActors.ToVector().front();
        for (int f = 0; f < kFramesPerSecond && session.Game().numMistakes == 0; ++f) {
            launch->sprite->x = boat.x, launch->sprite->y = boat.y + 20;
            session.Frame({}, false);
        }
        ASSERT_EQ(session.Game().numMistakes, 1) << "the launch did not ram the boat";
        const auto seen = bags->lActors.ToVector();
        const auto newBag = [&] {
            for (const auto& a : bags->lActors.ToVector())
                if (std::find(seen.begin(), seen.end(), a) == seen.end()) return true;
            return false;
        };
        const int rammed = session.frames;
        while (session.frames < rammed + 5 * kFramesPerSecond - 10 && !newBag()) session.Frame({}, false);
        EXPECT_FALSE(newBag()) << "a bag came " << session.frames - rammed << " frames after the ram";
        while (session.frames < rammed + 8 * kFramesPerSecond && !newBag()) session.Frame({}, false);
        EXPECT_TRUE(newBag()) << "no bag came again, " << session.Game().numMistakes << " mistakes";
    });
    EXPECT_FALSE(fatal) << *fatal;
}

class MinigameGutterTest : public MinigamePlayTest {};

// Up Your Alley: a ball bowled well wide ends in the gutter, and that one ball is one mistake with
// one gutter sound.
TEST_P(MinigameGutterTest, AGutterBallIsOneMistake) {
    TSoundLog sounds;
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(GetParam().id, GetParam().level, 5);
        TSoundLog::Name(session.Game().config->sound.at("gutter"), "gutter");
        const TSprite1& arrow = *session.Level().player->sprite;
        const TKeys left{true, false, false, false, false}, fire{false, false, false, false, true};
        while (session.frames < 5 * kFramesPerSecond && std::remainder(arrow.angle, 360.0f) > -40) session.Frame(left, false);
        session.Frame(fire, false);
        ASSERT_EQ(session.Level().lBullets.Count(), 1u) << "no ball bowled";
        while (session.frames < 10 * kFramesPerSecond && session.Level().lBullets.Count() > 0) session.Frame({}, false);
        EXPECT_EQ(session.Game().numMistakes, 1);
        const auto started = sounds.Started();
        EXPECT_EQ(std::count(started.begin(), started.end(), "gutter"), 1);
    });
    EXPECT_FALSE(fatal) << *fatal;
}

class MinigameStunTest : public MinigamePlayTest {};

// Fortran, level 1: a bug that catches the cursor costs a life and goes back into the nest, so it
// cannot reboot beside the cursor; a bug that a pulse hits is stunned where it is, lies still there
// (it does not slide on through the memory planes), and reboots there as a bug in the lane.
TEST_P(MinigameStunTest, AStunnedBugLiesStillAndRebootsInItsLane) {
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(GetParam().id, GetParam().level, 5);
        const TLevel& level = session.Level();
        auto bugs = level.GetActorClass(1), stunned = level.GetActorClass(5);
        IdleUntilOneIsOut(session, *bugs, 40);
        ASSERT_FALSE(bugs->lActors.IsEmpty()) << "no bug came";
        TSprite1& cursor = *level.player->sprite;
        const auto catcher = bugs->lActors.ToVector().front();
        cursor.x = catcher->sprite->x, cursor.y = catcher->sprite->y;
        session.Frame({}, false);
        EXPECT_EQ(session.Game().numMistakes, 1);
        EXPECT_TRUE(stunned->lActors.IsEmpty()) << "the bug that caught the cursor was stunned beside it";
        for (const auto& a : bugs->lActors.ToVector()) EXPECT_NE(a, catcher) << "the bug that caught the cursor stayed";
        cursor.x = 40, cursor.y = 45;  // the top-left corner, far from the nest

        IdleUntilOneIsOut(session, *bugs, 40);
        ASSERT_FALSE(bugs->lActors.IsEmpty()) << "no bug came again";
        bugs->lActors.ToVector().front()->HandleEffects(bugs->config->bulletCollisionEffects);
        ASSERT_EQ(stunned->lActors.Count(), 1u) << "the pulse did not stun the bug";
        const TSprite1& lying = *stunned->lActors.ToVector().front()->sprite;
        const float x = lying.x, y = lying.y;
        cursor.x = x < 270 ? 500 : 40;  // out of the way of the reboot
        for (int f = 0; f < 2 * kFramesPerSecond; ++f) session.Frame({}, false);
        ASSERT_EQ(stunned->lActors.Count(), 1u);
        EXPECT_EQ(lying.x, x);
        EXPECT_EQ(lying.y, y);
        for (int f = 0; f < 2 * kFramesPerSecond && !stunned->lActors.IsEmpty(); ++f) session.Frame({}, false);
        ASSERT_TRUE(stunned->lActors.IsEmpty()) << "it did not reboot";
        const TMaze& maze = *level.config->maze;
        for (const auto& a : bugs->lActors.ToVector()) {
            const int i = int(std::lround((a->sprite->x - maze.leftX) / float(maze.cellSizeX)));
            const int j = int(std::lround((a->sprite->y - maze.topY) / float(maze.cellSizeY)));
            EXPECT_FALSE(a->sprite->CollidesWithMaze(maze.leftX + float(i * maze.cellSizeX), maze.topY + float(j * maze.cellSizeY)))
                << "a bug at " << a->sprite->x << "," << a->sprite->y << " is off the lanes";
        }
    });
    EXPECT_FALSE(fatal) << *fatal;
}

class MinigameUndefendedTest : public MinigamePlayTest {};

// World War III, levels 1 and 2: a globe left undefended is not a cleared level. Every missile that
// lands, or splits into warheads, comes again, and one salvo flies at a time, so the cities burn
// about once a salvo rather than with every missile.
TEST_P(MinigameUndefendedTest, MissilesThatLandComeAgainASalvoAtATime) {
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(GetParam().id, GetParam().level, 5);
        constexpr int kSeconds = 40;
        bool running = true;
        while (running && session.frames < kSeconds * kFramesPerSecond) running = session.Frame({}, false);
        EXPECT_TRUE(running) << "the level ended at frame " << session.frames;
        EXPECT_GE(session.Game().numMistakes, 4);
        EXPECT_LE(session.Game().numMistakes, kSeconds / 4);
    });
    EXPECT_FALSE(fatal) << *fatal;
}

class MinigameJamTest : public MinigamePlayTest {};

// A survival clock that a mistake stops: O Type's blot jams the carriage, Ninja 1999's breach raises
// the firewall round the core. The clock is gone while its stand-in stands, the next mark comes a
// whole mark after it ends, and a bug that crawls into the firewall burns without a mistake.
TEST_P(MinigameJamTest, AMistakeStopsTheClockUntilItsStandInEnds) {
    struct TJam {
        int hazard, struck, standIn, untilMarkMs;  // struck: the hero (-1) or the first actor of that class
    };
    static const std::map<std::string, TJam> kJams = {{"o_type", {1, -1, 5, 3000}}, {"ninja_1999", {2, 1, 6, 6000}}};
    const TJam jam = kJams.at(GetParam().id);
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(GetParam().id, GetParam().level, 5);
        const TLevel& level = session.Level();
        auto hazards = level.GetActorClass(jam.hazard), clock = level.GetActorClass(0), standIn = level.GetActorClass(jam.standIn);
        // The newest hazard put on the struck one, or that far back along its own way there.
        const auto strike = [&](float back) {
            const TSprite1& at = jam.struck < 0 ? *level.player->sprite : *level.GetActorClass(jam.struck)->lActors.First()->sprite;
            TSprite1& hazard = *hazards->lActors.Last()->sprite;
            const float speed = std::max(std::hypot(hazard.speedX, hazard.speedY), 0.01f);
            hazard.x = at.x - hazard.speedX / speed * back, hazard.y = at.y - hazard.speedY / speed * back;
            session.Frame({}, false);
        };
        while (session.frames < 20 * kFramesPerSecond && (level.counter < 1 || hazards->lActors.Count() < 2)) session.Frame({}, false);
        ASSERT_GE(hazards->lActors.Count(), 2u) << "too few came by mark " << level.counter;
        const int counter = level.counter;
        const int start = session.frames;
        strike(0);
        ASSERT_TRUE(clock->lActors.IsEmpty()) << "the clock still runs";
        ASSERT_EQ(standIn->lActors.Count(), 1u);
        for (int f = 0; f < kFramesPerSecond; ++f) session.Frame({}, false);  // past a mistake's grace
        if (jam.struck >= 0) {
            const int mistakes = session.Game().numMistakes;
            strike(46);  // on the firewall, short of the core
            for (int f = 0; f < kFramesPerSecond; ++f) session.Frame({}, false);
            EXPECT_EQ(session.Game().numMistakes, mistakes) << "a bug that crawled into the firewall cost a mistake";
        }
        while (session.frames < start + jam.untilMarkMs * kFramesPerSecond / 1000 - 3) session.Frame({}, false);
        EXPECT_EQ(level.counter, counter) << "a mark while the clock stood";
        while (session.frames < 60 * kFramesPerSecond && level.counter == counter) session.Frame({}, false);
        EXPECT_EQ(level.counter, counter + 1) << "the clock did not start again";
    });
    EXPECT_FALSE(fatal) << *fatal;
}

// Ninja 1999: a bug that bites the ninja stops the clock as a breach does, the firewall standing
// round the core in its place.
class MinigameBiteTest : public MinigamePlayTest {};
TEST_P(MinigameBiteTest, ABiteStopsTheClockToo) {
    std::optional<std::string> fatal = FatalMessageIfAny([&] {
        TPlaySession session(GetParam().id, GetParam().level, 5);
        const TLevel& level = session.Level();
        auto bugs = level.GetActorClass(2), clock = level.GetActorClass(0), firewall = level.GetActorClass(6);
        IdleUntilOneIsOut(session, *bugs, 10);
        ASSERT_FALSE(bugs->lActors.IsEmpty()) << "no bug came";
        const TSprite1& ninja = *level.player->sprite;
        const auto bug = bugs->lActors.Last();
        for (int f = 0; f < kFramesPerSecond && session.Game().numMistakes == 0; ++f) {
            bug->sprite->x = ninja.x, bug->sprite->y = ninja.y;
            session.Frame({}, false);
        }
        ASSERT_EQ(session.Game().numMistakes, 1) << "the bug did not bite";
        EXPECT_TRUE(clock->lActors.IsEmpty()) << "the clock still runs";
        EXPECT_EQ(firewall->lActors.Count(), 1u);
    });
    EXPECT_FALSE(fatal) << *fatal;
}

std::string CaseName(const ::testing::TestParamInfo<TPlayCase>& info) {
    return std::string(info.param.id) + "_" + std::to_string(info.param.level + 1);
}

// The treasure's scene flushes the input; a direction the player still holds is pressed afresh,
// so the clown who found the golden nose can still turn round.
class MinigameTreasureInputTest : public MinigamePlayTest {};
TEST_P(MinigameTreasureInputTest, AHeldDirectionOutlastsTheTreasureScene) {
    TPlaySession run(GetParam().id, GetParam().level, 7);
    const TKeys right{false, true, false, false, false};
    ASSERT_TRUE(run.Frame(right, false));
    run.Game().foundTreasure = 1;
    FlushAllInput();
    ASSERT_TRUE(run.Frame(right, false));
    EXPECT_TRUE(InputKeyHeld(vk::RIGHT));
    ASSERT_TRUE(run.Frame({}, false));
    EXPECT_FALSE(InputKeyHeld(vk::RIGHT));
}

INSTANTIATE_TEST_SUITE_P(DataSet, MinigamePlayTest, ::testing::ValuesIn(FirstLevels()), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameNoLagTest, ::testing::Values(TPlayCase{"o_type", 1}, TPlayCase{"pizzaroids", 1}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameBossTest, ::testing::Values(TPlayCase{"star_chores", 0}, TPlayCase{"world_war_iii", 0}, TPlayCase{"fortran", 0}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameWallTest, ::testing::Values(TPlayCase{"basements_bad_guys", 2}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameRamTest, ::testing::Values(TPlayCase{"miami_heist", 1}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameStunTest, ::testing::Values(TPlayCase{"fortran", 0}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameGutterTest, ::testing::Values(TPlayCase{"up_your_alley", 0}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameJamTest, ::testing::Values(TPlayCase{"o_type", 0}, TPlayCase{"ninja_1999", 0}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameChuteTest, ::testing::Values(TPlayCase{"miami_heist", 0}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameBiteTest, ::testing::Values(TPlayCase{"ninja_1999", 0}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameIdleTest, ::testing::Values(TPlayCase{"hogger", 2}, TPlayCase{"hogger", 3}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameTreasureInputTest, ::testing::Values(TPlayCase{"clowns_revenge", 1}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameUndefendedTest, ::testing::Values(TPlayCase{"world_war_iii", 0}, TPlayCase{"world_war_iii", 1}), CaseName);
INSTANTIATE_TEST_SUITE_P(DataSet, MinigameSoakTest, ::testing::ValuesIn(EveryLevel()), CaseName);

}  // namespace
