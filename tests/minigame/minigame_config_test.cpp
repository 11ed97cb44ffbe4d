// The fixture minigame read into its configuration for all four levels, the key rules of each
// section, and the data errors that end on the fatal screen.
#include "minigame/config/minigame_config.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

#include "core/profile.hpp"
#include "minigame/config/const_map.hpp"
#include "platform/image.hpp"
#include "test_support.hpp"
#include "tiny_minigame.hpp"

namespace {

// The fixture's game.vid is read whole and in binary, so line endings and every byte reach the
// tests as they are in the file.
std::string FixtureText() {
    std::ifstream in(SourcePath("tests/fixtures/minigames/tiny/game.vid"), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture with each `from` replaced by its `to` (every one must be found).
std::string Edited(const std::vector<std::pair<std::string, std::string>>& edits) {
    std::string text = FixtureText();
    for (const auto& [from, to] : edits) {
        // Only the first occurrence is replaced, and each edit searches the text as the edits
        // before it left it.
        size_t at = text.find(from);
        // A missing `from` records a failure but the text is still returned, with that edit
        // skipped.
        EXPECT_NE(at, std::string::npos) << from;
        if (at != std::string::npos) text.replace(at, from.size(), to);
    }
    return text;
}

// Counts the progress ticks that Init gives to the loading floor passed to it.
struct CountingFloor : TLoadingFloor {
    int ticks = 0;
    void TickWhileLoading() override { ++ticks; }
};

class MinigameConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        RegisterNamedConstants();
        // An effects volume of 0.8 makes the expected loop and move channel volume 0.4, which is
        // half of it.
        profile = std::make_shared<TProfile>();
        profile->fxVolume = 0.8f;
        MakeTinyMinigame();
    }
    void TearDown() override {
        // Only the config left in the member is cleaned here. A test that loads several configs
        // cleans the earlier ones itself or drops them by setting config to null.
        if (config) config->Cleanup();
    }
    // The fixture folder with this game.vid, configured.
    std::shared_ptr<TMinigameConfig> Load(const std::string& vid, TLoadingFloor* game = nullptr) {
        // Overwrites the folder's game.vid, so each load reads exactly the given text beside the
        // fixture's pictures and sounds.
        std::ofstream(std::string(kTinyDir) + "/game.vid", std::ios::binary) << vid;
        // A fresh config for every load, held in the member for TearDown.
        config = std::make_shared<TMinigameConfig>();
        config->Init("tiny", game);
        return config;
    }
    // Level index 0 is the file's [LEVEL-1].
    std::shared_ptr<TLevelConfig> Level1(const std::string& vid) { return Load(vid)->Level(0); }
    std::shared_ptr<TActorClassConfig> Actor(const std::shared_ptr<TLevelConfig>& level, int n) {
        // The n-th class in the level's list, as numbered by its ACTOR-n section.
        return level->lActorClassConfigs->ValueAtIndex(size_t(n));
    }
    std::string ErrorOf(const std::string& vid) {
        // The text of the fatal message that loading this game.vid raises.
        return FatalMessageOf([&] { Load(vid); });
    }
    // Every point of the deck, drawn once each, to the nearest pixel.
    static std::set<std::pair<float, float>> DrawAll(TSpawnDeck& deck) {
        std::set<std::pair<float, float>> points;
        // Draws Count() times. The deck deals every point once before any repeat, as the SpawnDeck
        // test checks, so the set holds each point once.
        for (size_t n = 0; n < deck.Count(); ++n) {
            TSpawnPointPtr p = deck.Draw();
            // Rounding absorbs float error from scaling fractions to screen pixels.
            points.insert({std::round(p->x), std::round(p->y)});
        }
        return points;
    }

    TScopedWorkDir work;
    std::shared_ptr<TMinigameConfig> config;
};

using Points = std::set<std::pair<float, float>>;

TEST_F(MinigameConfigTest, FixtureLoadsAllFourLevels) {
    CountingFloor floor;
    auto minigame = Load(FixtureText(), &floor);
    // 3 before the levels, 1 opening them, per level: B backgrounds, player, A classes, the level; 1 at the end.
    EXPECT_EQ(floor.ticks, 3 + 1 + 4 * (1 + 1 + 2 + 1) + 1);
    EXPECT_EQ(minigame->dir, "game/arcades/minigames/tiny");
    EXPECT_EQ(minigame->displayType, DISPLAY_TYPE_NORMAL);
    // Minigame-wide keys come from level 1 only: level 3's TREASURE_NAME is not read.
    EXPECT_EQ(minigame->winMessage1, "RUBY RING");
    // The quoted first value loses its quotes and has its underscore turned into a space, while
    // the second value is kept as written.
    EXPECT_EQ(minigame->winMessage2, "SPARE_LINE");
    ASSERT_NE(minigame->imgCollect, nullptr);
    float hx = 0, hy = 0;
    ImgGetHandle(minigame->imgCollect, hx, hy);
    EXPECT_EQ(hx, 6);
    ASSERT_EQ(minigame->lLevelConfigs->Count(), 4u);
    // Rock speed ranges per level. Level 3 sets none and has level 2's, because a key absent from
    // a level is taken from the level below it.
    const float speeds[][2] = {{1, 2}, {1.5f, 2.5f}, {1.5f, 2.5f}, {2, 3}};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        auto level = minigame->Level(n);
        EXPECT_EQ(level->counterGoal, 0);
        // -1 while COUNTER_GOAL names no class.
        EXPECT_EQ(level->counterGoalActorClass, -1);
        EXPECT_EQ(level->allEnemiesDeadEffect->HasEffect(EFFECT_ADVANCE_LEVEL), 1);
        EXPECT_FLOAT_EQ(level->scanlineAlpha, 0.2f);
        // The fixture writes 255,200.9,0: the values are separated by commas and truncated to
        // whole numbers.
        EXPECT_EQ(std::vector<int>({level->textColorR, level->textColorG, level->textColorB}), std::vector<int>({255, 200, 0}));
        EXPECT_EQ(level->floatTextColor->b, 0);
        EXPECT_EQ(level->floatTextColor->g, 255);
        EXPECT_EQ(level->cameraOffsetX, 0);
        EXPECT_EQ(level->prePlayerImage, nullptr);
        EXPECT_EQ(level->buttonEffects->hasEffects(), 0);
        ASSERT_EQ(level->mazeExists, 1);
        EXPECT_EQ(level->maze->numCellsX, 15);
        EXPECT_EQ(ImgWidth(level->maze->cellCollideImage), 14);  // default maze sprite size
        ASSERT_EQ(level->lBackgroundConfigs->Count(), 1u);
        auto background = level->lBackgroundConfigs->ValueAtIndex(0);
        EXPECT_EQ(background->isActive, 1);
        EXPECT_FLOAT_EQ(background->scrollSpeedY, 0.5f);
        EXPECT_FLOAT_EQ(background->alpha, 0);

        auto player = level->playerConfig;
        // START_POINT 0.5 0.85 is scaled to the 540x420 play screen: 0.5 x 540 = 270 and 0.85 x
        // 420 = 357.
        EXPECT_FLOAT_EQ(player->startX, 270);
        EXPECT_FLOAT_EQ(player->startY, 357);
        EXPECT_FLOAT_EQ(player->inertiaY, 0.85f);
        EXPECT_EQ(player->buttonDelayMS, 200);
        EXPECT_EQ(player->controlType, CONTROL_TYPE_NORMAL);
        EXPECT_EQ(player->moveChannel, nullptr);
        EXPECT_FLOAT_EQ(player->transitionScale, 1.0f);
        EXPECT_FLOAT_EQ(player->spriteConfig->boundaryRangeY->rmin, 210);
        // A sprite id joins the zero-based level index, the section name and the section number.
        EXPECT_EQ(player->spriteConfig->id, std::to_string(n) + "-PLAYER-0");
        // -1 marks an optional key that was not given; a given 0 is kept, as SpriteKeyRules shows.
        EXPECT_EQ(player->spriteConfig->mountActorNum, -1);
        EXPECT_EQ(player->spriteConfig->animWithBkg, -1);
        EXPECT_EQ(player->spriteConfig->explodeColor->r, 216);
        EXPECT_EQ(player->spriteConfig->chunkMove, 1);
        EXPECT_FLOAT_EQ(level->bulletConfig->spawnRadiusOffset, 4.0f);
        EXPECT_EQ(level->bulletConfig->spriteConfig->boundaryXEffects->HasEffect(EFFECT_DELETE_SELF), 1);

        ASSERT_EQ(level->lActorClassConfigs->Count(), 2u);
        auto rocks = Actor(level, 0), walkers = Actor(level, 1);
        EXPECT_EQ(rocks->id, "0");
        EXPECT_EQ(rocks->spriteConfig->id, std::to_string(n) + "-ACTOR-0");
        EXPECT_FLOAT_EQ(rocks->speedRange->rmin, speeds[n][0]);
        // 12 for levels 1 and 2, and 16 for levels 3 and 4.
        EXPECT_EQ(rocks->maxSpawnActors, n < 2 ? 12 : 16);
        EXPECT_EQ(rocks->spawnHeartbeatMS, 900);
        EXPECT_FLOAT_EQ(rocks->angleIncrement, 30);
        EXPECT_EQ(rocks->isEnemy, 1);
        EXPECT_EQ(rocks->prespawnDeck, nullptr);
        // POINTS 0.1 0.05 0.5 0.05 0.9 0.05 gives x values of 54, 270 and 486, and y = 0.05 x 420
        // = 21.
        EXPECT_EQ(DrawAll(*rocks->spawnDeck), (Points{{54, 21}, {270, 21}, {486, 21}}));
        EXPECT_EQ(ImgWidth(rocks->spriteConfig->rect), 16);  // the first frame of the 32x16 strip
        EXPECT_NE(rocks->spriteConfig->treasureImage, nullptr);
        EXPECT_FLOAT_EQ(rocks->spriteConfig->treasureActorRange->rmax, 8);
        EXPECT_EQ(walkers->isEnemy, 0);  // IS_ENEMY TRUE TRUE
        EXPECT_EQ(walkers->maxAliveActors, 989898);
        EXPECT_EQ(walkers->spawnGridActorsX, 2);
        // GRID 2x1 0.2..0.8 0.3..0.3 gives two columns, at 0.2 x 540 = 108 and 0.8 x 540 = 432,
        // and one row at 0.3 x 420 = 126.
        EXPECT_EQ(DrawAll(*walkers->spawnDeck), (Points{{108, 126}, {432, 126}}));
        EXPECT_EQ(walkers->spriteConfig->mazeBehavior, MAZE_BEHAVIOR_SEEK_PLAYER);
    }
    // Each level has its own objects, built from the shared media.
    EXPECT_NE(minigame->Level(0)->playerConfig, minigame->Level(1)->playerConfig);
    EXPECT_EQ(minigame->Level(0)->playerConfig->spriteConfig->images, minigame->Level(3)->playerConfig->spriteConfig->images);
}

TEST_F(MinigameConfigTest, LevelKeyRules) {
    struct Case {
        const char* line;
        int goal, goalClass;
        float scanline;
        int textR;
    };
    // With a class given, the goal count is not kept, so 12 1 reads as goal 0 for class 1. 1e20
    // saturates to INT32_MAX. A SCANLINE_ALPHA of 0 leaves 0.2, while a negative value is kept as
    // given.
    for (Case c : {Case{"COUNTER_GOAL 12", 12, -1, 0.2f, 255}, Case{"COUNTER_GOAL 0 1", 0, 1, 0.2f, 255},
                   Case{"COUNTER_GOAL 12 1", 0, 1, 0.2f, 255}, Case{"COUNTER_GOAL 1e20", INT32_MAX, -1, 0.2f, 255},
                   Case{"COUNTER_GOAL 0\n@SCANLINE_ALPHA 0", 0, -1, 0.2f, 255},
                   Case{"COUNTER_GOAL 0\n@SCANLINE_ALPHA 0.5", 0, -1, 0.5f, 255},
                   Case{"COUNTER_GOAL 0\n@SCANLINE_ALPHA -0.3", 0, -1, -0.3f, 255},
                   Case{"COUNTER_GOAL 0\n@TEXT_COLOR 0,0,0", 0, -1, 0.2f, 0}}) {
        SCOPED_TRACE(c.line);
        // The fixture's TEXT_COLOR line is removed so that each case may add its own, and the case
        // text replaces COUNTER_GOAL 0. A newline followed by '@' in that text starts an optional
        // key on the next line.
        auto level = Level1(Edited({{"@TEXT_COLOR 255,200.9,0\n", ""}, {"COUNTER_GOAL 0", c.line}}));
        EXPECT_EQ(level->counterGoal, c.goal);
        EXPECT_EQ(level->counterGoalActorClass, c.goalClass);
        EXPECT_FLOAT_EQ(level->scanlineAlpha, c.scanline);
        // Without a TEXT_COLOR line the red part is 255.
        EXPECT_EQ(level->textColorR, c.textR);
        // Cleaned here because the next Load replaces config, and TearDown would clean only the
        // last one.
        config->Cleanup();
    }
}

TEST_F(MinigameConfigTest, LevelCameraColoursMazeAndTreasureName) {
    // The extra optional keys are inserted after the fixture's @MAZE line, so they belong to level
    // 1.
    auto level = Level1(Edited({{"TREASURE_NAME \"RUBY_RING\" SPARE_LINE", "TREASURE_NAME RING"},
                                {"@MAZE maze 0.5 0.5 15 14", "@MAZE maze 0.5 0.5 15 14\n@MAZE_SPRITE_SIZE 10.7\n"
                                                            "@CAMERA_FOLLOW 0.5 0.25 TRUE\n@MULTIPLIER_POS 0.5 0.1\n"
                                                            "@FLOAT_TEXT_COLOR 1 2 3\n@BACKGROUND_COLOR 10.9 20 30"}}));
    EXPECT_EQ(config->winMessage1, "RING");
    // A single value fills only the first message, and the second is left empty.
    EXPECT_EQ(config->winMessage2, "");
    // 10.7 truncates to 10.
    EXPECT_EQ(ImgWidth(level->maze->cellCollideImage), 10);
    // CAMERA_FOLLOW 0.5 0.25 gives 0.5 x 540 = 270 and 0.25 x 420 = 105, and TRUE turns on the
    // camera boundary.
    EXPECT_EQ(level->cameraOffsetX, 270);
    EXPECT_EQ(level->cameraOffsetY, 105);
    EXPECT_EQ(level->doCameraBoundary, 1);
    // 0.1 x 420 = 42.
    EXPECT_FLOAT_EQ(level->multiplierY, 42);
    EXPECT_EQ(level->floatTextColor->b, 3);
    // 10.9 truncates to 10. FLOAT_TEXT_COLOR takes its three parts separated by blanks, not
    // commas.
    EXPECT_EQ(level->backgroundColorR, 10);
    config->Cleanup();

    // NULL keeps a maze object without a picture and marks the level as having no maze.
    level = Level1(Edited({{"@MAZE maze 0.5 0.5 15 14", "@MAZE NULL"}}));
    ASSERT_NE(level->maze, nullptr);
    EXPECT_EQ(level->maze->image, nullptr);
    EXPECT_EQ(level->mazeExists, 0);
}

TEST_F(MinigameConfigTest, AMazeSpriteSizeBelowOneOrBeyondThePlayScreenIsADataError) {
    for (const char* size : {"-1", "541", "16000"}) {
        SCOPED_TRACE(size);
        EXPECT_EQ(ErrorOf(Edited({{"@MAZE maze 0.5 0.5 15 14", std::string("@MAZE maze 0.5 0.5 15 14\n@MAZE_SPRITE_SIZE ") + size}})),
                  "Maze sprite size outside 1 to 540 pixels level=1 context=LEVEL-0, field=@MAZE_SPRITE_SIZE (slot 0), "
                  "line 10 of game/arcades/minigames/tiny/game.vid");
        // Drops the config of the failed load so that TearDown does not call Cleanup on it.
        config = nullptr;
    }
    // 540, the upper bound, is accepted.
    auto level = Level1(Edited({{"@MAZE maze 0.5 0.5 15 14", "@MAZE maze 0.5 0.5 15 14\n@MAZE_SPRITE_SIZE 540"}}));
    EXPECT_EQ(ImgWidth(level->maze->cellCollideImage), 540);
}

TEST_F(MinigameConfigTest, PrePlayerImageIsLoadedPerLevelAndOptional) {
    // A 10x6 picture, so its centred handle is at x 5.
    WriteSolidPng(std::string(kTinyDir) + "/preplayer.png", 10, 6);
    auto minigame = Load(FixtureText());
    ASSERT_NE(minigame->Level(0)->prePlayerImage, nullptr);
    // Each level loads its own image object instead of sharing one.
    EXPECT_NE(minigame->Level(0)->prePlayerImage, minigame->Level(1)->prePlayerImage);
    float hx = 0, hy = 0;
    ImgGetHandle(minigame->Level(0)->prePlayerImage, hx, hy);
    EXPECT_EQ(hx, 5);
}

// Instances are completed level by level: a gap is an empty section that fails on its first key.
TEST_F(MinigameConfigTest, ClassesAddedAtALaterLevel) {
    std::string valid = FixtureText();
    size_t actor1 = valid.find("[ACTOR-1]"), level2 = valid.find("[LEVEL-2]");
    // Level 1's ACTOR-1 section, from its header up to [LEVEL-2].
    std::string section = valid.substr(actor1, level2 - actor1);
    // substr(9) drops the 9-character [ACTOR-1] header, so the copy becomes class 2.
    std::string third = "[ACTOR-2]" + section.substr(9);
    // From level 3 on an effect may name the new class. DELETE_ACTORS ignores a class beyond the list
    // when it fires, so it may name one at any level.
    third.replace(third.find("PLAYER_COLLISION_EFFECT LOSE_LIFE"), 33, "PLAYER_COLLISION_EFFECT LOSE_LIFE SPAWN(2)");
    // The second edit finds level 1's line first, because it comes earlier in the text than the
    // copy.
    auto minigame = Load(Edited({{"[LEVEL-3]\n", "[LEVEL-3]\n" + third},
                                 {"PLAYER_COLLISION_EFFECT LOSE_LIFE\n", "PLAYER_COLLISION_EFFECT LOSE_LIFE DELETE_ACTORS(9)\n"}}));
    // Level 4 keeps the class added at level 3.
    const size_t counts[] = {2, 2, 3, 3};
    for (int n = 0; n < 4; ++n) EXPECT_EQ(minigame->Level(n)->lActorClassConfigs->Count(), counts[n]) << n;
    config = nullptr;
    // An ACTOR-3 with no ACTOR-2 at level 3 leaves ACTOR-2 as an empty section, which fails on its
    // first required key.
    EXPECT_EQ(ErrorOf(Edited({{"[LEVEL-3]\n", "[LEVEL-3]\n[ACTOR-3]" + section.substr(9)}})),
              "No value found for  level=3 context=ACTOR-2, field=IS_ACTIVE (slot 0), in game/arcades/minigames/tiny/game.vid"
              ": expected this required key in the section, at this level or one below");
}

TEST_F(MinigameConfigTest, PlayerKeyRules) {
    auto player = Level1(Edited({{"START_POINT 0.5 0.85", "START_POINT 0.2,0.9,0.8,0.9"},
                                 {"INERTIA 0.85", "INERTIA 0.9 0.5"},
                                 {"CONTROL_TYPE NORMAL", "CONTROL_TYPE FLAP 2 4"},
                                 {"BOUNDARY_RANGE_X SCREEN 0.05 0.95 HALT", "BOUNDARY_RANGE_X SCREEN 0.1 0.9 HALT"},
                                 {"IMAGE ship", "IMAGE ship\n@PEG_MOVEMENT 5 1 laser\n@TRANSITION 3.9 -4 0.5\n"
                                                "@RESPAWN_POINTS VERTICAL 0.5 0.5 0.1 0.2\n@MOVE_LOOP laser\n@WOBBLE 3 3 100"}}))
                      ->playerConfig;
    // START_POINT with four values gives two start points, (0.2, 0.9) and (0.8, 0.9), and the
    // player starts at one of them: x 108 or 432, y 0.9 x 420 = 378.
    EXPECT_EQ(player->startDeck->Count(), 2u);
    EXPECT_FLOAT_EQ(player->startY, 378);
    EXPECT_TRUE(player->startX == 108 || player->startX == 432) << player->startX;
    // Two INERTIA values set the across and down inertia separately.
    EXPECT_FLOAT_EQ(player->inertia, 0.9f);
    EXPECT_FLOAT_EQ(player->inertiaY, 0.5f);
    EXPECT_FLOAT_EQ(player->flapSpeedX, 2);
    EXPECT_FLOAT_EQ(player->flapSpeedY, 4);
    EXPECT_FLOAT_EQ(player->jumpSpeed, 0);
    EXPECT_EQ(player->doPegMovement, 1);
    EXPECT_FLOAT_EQ(player->pegSpeedX, 108);
    EXPECT_FLOAT_EQ(player->pegSpeedY, 0);
    EXPECT_NE(player->pegMoveSound, nullptr);
    // TRANSITION 3.9 -4 0.5 truncates the offsets to whole pixels, 3 and -4, and keeps the scale.
    EXPECT_EQ(player->transitionOffsetX, 3);
    EXPECT_EQ(player->transitionOffsetY, -4);
    EXPECT_FLOAT_EQ(player->transitionScale, 0.5f);
    EXPECT_EQ(player->respawnType, RESPAWN_POINTS_VERTICAL);
    ASSERT_EQ(player->respawnPoints.Count(), 2u);
    // RESPAWN_POINTS VERTICAL 0.5 0.5 0.1 0.2 yields two points, and the second has y 0.2 x 420 =
    // 84.
    EXPECT_FLOAT_EQ(player->respawnPoints.ValueAtIndex(1)->y, 84);
    EXPECT_EQ(player->spriteConfig->wobbleX, 0);  // read for actor classes only
    // The move loop: its own channel, started and paused at half the effects volume.
    ASSERT_NE(player->moveChannel, nullptr);
    EXPECT_TRUE(player->moveChannel->paused);
    EXPECT_FALSE(SndChannelPlaying(player->moveChannel));
    EXPECT_FLOAT_EQ(player->moveChannel->volume, 0.4f);
    config->Cleanup();

    struct Case { const char* inertia; const char* control; float inertiaY, jump, flap; };
    // A single INERTIA value also sets inertiaY, and so does the first of three. NORMAL ignores
    // extra values, while UP_JUMP takes its first value as the jump speed.
    for (Case c : {Case{"INERTIA 0.9", "CONTROL_TYPE NORMAL 2 4", 0.9f, 0, 0},
                   Case{"INERTIA 0.9 0.5 0.1", "CONTROL_TYPE UP_JUMP 3 0.5", 0.9f, 3, 0},
                   Case{"INERTIA 0.9", "CONTROL_TYPE BUTTON_JUMP 5", 0.9f, 5, 0}}) {
        SCOPED_TRACE(c.control);
        std::string control = c.control;
        // BUTTON_JUMP needs a third value, so this case expects a data error at slot 2 instead of
        // a loaded player.
        if (control == "CONTROL_TYPE BUTTON_JUMP 5") {
            EXPECT_EQ(ErrorOf(Edited({{"CONTROL_TYPE NORMAL", c.control}})),
                      "Not enough vals level=1 context=PLAYER-0, field=CONTROL_TYPE (slot 2), line 27 of "
                      "game/arcades/minigames/tiny/game.vid: expected at least 3 values, not 2");
            continue;
        }
        player = Level1(Edited({{"INERTIA 0.85", c.inertia}, {"CONTROL_TYPE NORMAL", c.control}}))->playerConfig;
        EXPECT_FLOAT_EQ(player->inertiaY, c.inertiaY);
        EXPECT_FLOAT_EQ(player->jumpSpeed, c.jump);
        EXPECT_FLOAT_EQ(player->flapSpeedX, c.flap);
        config->Cleanup();
    }
    // A second value of 0 turns peg movement off, and no move sound is loaded.
    player = Level1(Edited({{"IMAGE ship", "IMAGE ship\n@PEG_MOVEMENT 5 0"}}))->playerConfig;
    EXPECT_EQ(player->doPegMovement, 0);
    EXPECT_EQ(player->pegMoveSound, nullptr);
}

TEST_F(MinigameConfigTest, SpriteKeyRules) {
    // The fixture's player rotation block, which each case replaces whole.
    const std::string rotation = "ROTATION_TYPE NONE\nROTATION_RANGE 0 0 0\nROTATION_SPEED_MS 0\nIMAGE ship";
    struct Case { const char* keys; int frames; float increment, pointX; };
    // 8 frames over 360 degrees give an increment of 45. 0 frames become 2, which gives 180. 100
    // degrees over 3 frames are truncated to 33, and NONE with 1 frame has no increment. POINT
    // puts its pivot at 0.5 x 540 = 270, and a fractional ROTATION_SPEED_MS is accepted.
    for (Case c : {Case{"ROTATION_TYPE FACING\nROTATION_RANGE 0 360 8\nROTATION_SPEED_MS 100\nIMAGE ship", 8, 45, 0},
                   Case{"ROTATION_TYPE CLOCKWISE\nROTATION_RANGE 0..360 0\nROTATION_SPEED_MS 50.5\nIMAGE ship", 2, 180, 0},
                   Case{"ROTATION_TYPE POINT 0.5 0.5\nROTATION_RANGE 0 100 3\nROTATION_SPEED_MS 1\nIMAGE ship", 3, 33, 270},
                   Case{"ROTATION_TYPE NONE\nROTATION_RANGE 0 90 1\nROTATION_SPEED_MS 0\nIMAGE ship", 1, 0, 0}}) {
        SCOPED_TRACE(c.keys);
        auto sprite = Level1(Edited({{rotation, c.keys}}))->playerConfig->spriteConfig;
        EXPECT_EQ(sprite->rotationFrames, c.frames);
        EXPECT_FLOAT_EQ(sprite->rotationIncrement, c.increment);
        EXPECT_FLOAT_EQ(sprite->rotationPointX, c.pointX);
        config->Cleanup();
    }
    // Given values differ from absent ones, even when 0.
    auto level = Level1(Edited({{"IMAGE rock\n", "IMAGE rock\n@EXPLODE_COLOR 0,0,0\n@MOUNT_ACTOR 0\n@ANIMATE_WITH_BACKGROUND 0\n"
                                                 "@WOBBLE 2 3 400.9\n@DRIFT_X 5 1000\n@SCALE 1 2 300\n"},
                                {"IMAGE shot", "IMAGE shot\n@SPAWN_RADIUS 0\n@TIMER_EFFECT 300 DELETE_SELF"}}));
    // WOBBLE 2 3 400.9 gives a y of 3 and 400 ms. DRIFT_X 5 1000 gives a 1000 ms drift, and SCALE
    // 1 2 300 a 300 ms timer. SPAWN_RADIUS 0 overrides the bullet's 4.
    auto rock = Actor(level, 0)->spriteConfig;
    // The default explode red is 216, and an absent mount or background is -1, as the fixture test
    // shows.
    EXPECT_EQ(rock->explodeColor->r, 0);
    EXPECT_EQ(rock->mountActorNum, 0);
    EXPECT_EQ(rock->animWithBkg, 0);
    EXPECT_FLOAT_EQ(rock->wobbleY, 3);
    EXPECT_EQ(rock->wobbleMS, 400);
    EXPECT_FLOAT_EQ(rock->driftMSX, 1000);
    EXPECT_EQ(rock->scaleTimerMS, 300);
    EXPECT_FLOAT_EQ(level->bulletConfig->spawnRadiusOffset, 0);
    EXPECT_EQ(level->bulletConfig->timerMS, 300);
    EXPECT_EQ(level->bulletConfig->timerEffects->HasEffect(EFFECT_DELETE_SELF), 1);
    // A rect the size of the first image, opaque blue, handle at its centre.
    auto ship = level->playerConfig->spriteConfig;
    EXPECT_EQ(ImgWidth(ship->rect), 16);
    float hx = 0, hy = 0;
    ImgGetHandle(ship->rect, hx, hy);
    EXPECT_EQ(hx, 8);
    EXPECT_EQ(ImgReadPixel(ImgLock(ship->rect, 0), 3, 3), 0xFF0000FFu);
    ImgUnlock(ship->rect, 0);
    config->Cleanup();

    // A VECTOR display turns chunkMove off for the player and the actors alike. IMAGE NULL leaves
    // no images and no rect.
    level = Level1(Edited({{"DISPLAY_TYPE NORMAL", "DISPLAY_TYPE VECTOR"}, {"IMAGE ship", "IMAGE NULL"}}));
    EXPECT_EQ(level->playerConfig->spriteConfig->chunkMove, 0);
    EXPECT_EQ(Actor(level, 1)->spriteConfig->chunkMove, 0);
    EXPECT_TRUE(level->playerConfig->spriteConfig->images->empty());
    EXPECT_EQ(level->playerConfig->spriteConfig->rect, nullptr);
}

TEST_F(MinigameConfigTest, ActorKeyRules) {
    auto level = Level1(Edited({{"IS_ENEMY TRUE\n", "IS_ENEMY TRUE FALSE\n@SPAWN_MARGIN_BULLET 0.1\n@SPAWN_MARGIN_ACTOR 1 0.5\n"},
                                {"SPAWN_MARGIN_PLAYER 0.1\nSPAWN_TRIGGER HEARTBEAT", "SPAWN_MARGIN_PLAYER 0.1 0.2\nSPAWN_TRIGGER HEARTBEAT"},
                                {"SPAWN_TRIGGER HEARTBEAT 500 900 1", "SPAWN_TRIGGER HEARTBEAT 500 1000 0.5"},
                                {"ANGLE_RANGE ABSOLUTE 150..210 30", "ANGLE_RANGE TO_POINT 0..360 0 0.5 0.25"},
                                {"TOTAL_ACTORS 12", "TOTAL_ACTORS 1e20"},
                                {"IMAGE rock\n", "IMAGE rock\n@PRESPAWN 2 0.1 0.5 0.9 0.5\n@LOOP_SOUND laser\n@HIT_POINTS 3 SCORE(5)\n"
                                                 "@ACTOR_COLLISION_EFFECT 1 DELETE_SELF\n"},
                                {"SPAWN_TRIGGER LEVEL", "SPAWN_TRIGGER BUFFER 3 250"},
                                {"SPAWN_MIRROR NONE\nNUM_SPAWN_ACTORS 2", "SPAWN_MIRROR RANDOM TRUE FALSE\nNUM_SPAWN_ACTORS 2"},
                                {"SPAWN_ORIGIN GRID 2x1 0.2..0.8 0.3..0.3", "SPAWN_ORIGIN GRID 4x2 0.1..0.9 0.1..0.3"}}));
    auto rocks = Actor(level, 0), walkers = Actor(level, 1);
    // TRUE FALSE makes the class an enemy that is not optional.
    EXPECT_EQ(rocks->isEnemy, 1);
    EXPECT_EQ(rocks->isOptionalEnemy, 0);
    // SPAWN_MARGIN_PLAYER 0.1 0.2 gives 0.1 x 540 = 54 across and 0.2 x 420 = 84 down. The
    // walkers' single 0.1 serves both axes, giving 0.1 x 420 = 42 down.
    EXPECT_FLOAT_EQ(rocks->spawnMarginPlayerX, 54);
    EXPECT_FLOAT_EQ(rocks->spawnMarginPlayerY, 84);
    EXPECT_FLOAT_EQ(walkers->spawnMarginPlayerY, 42);
    EXPECT_FLOAT_EQ(rocks->spawnMarginBulletY, 42);
    // SPAWN_MARGIN_ACTOR 1 0.5 gives class 1 and 0.5 x 540 = 270.
    EXPECT_EQ(rocks->spawnMarginActorNum, 1);
    EXPECT_FLOAT_EQ(rocks->spawnMarginActorX, 270);
    // HEARTBEAT 500 1000 0.5 sets the first spawn time, the period and the chance.
    EXPECT_EQ(rocks->spawnHeartbeatFirstMS, 500);
    EXPECT_EQ(rocks->spawnHeartbeatMS, 1000);
    EXPECT_FLOAT_EQ(rocks->spawnHeartbeatChance, 0.5f);
    EXPECT_EQ(rocks->angleRangeType, ANGLE_RANGE_TO_POINT);
    // An increment of 0 reads as 1. The TO_POINT point is 0.5 x 540 = 270 across and 0.25 x 420 =
    // 105 down.
    EXPECT_FLOAT_EQ(rocks->angleIncrement, 1.0f);
    EXPECT_EQ(rocks->angleRangePointX, 270);
    EXPECT_EQ(rocks->angleRangePointY, 105);
    EXPECT_EQ(rocks->maxSpawnActors, INT32_MAX);  // saturated, never undefined
    // PRESPAWN 2 0.1 0.5 0.9 0.5 places two actors, at (54, 210) and (486, 210).
    EXPECT_EQ(rocks->preSpawnCount, 2);
    EXPECT_EQ(DrawAll(*rocks->prespawnDeck), (Points{{54, 210}, {486, 210}}));
    EXPECT_EQ(rocks->hitPoints, 3);
    EXPECT_EQ(rocks->actorCollisionNum, 1);
    EXPECT_EQ(walkers->spawnBufferNumActors, 3);
    EXPECT_EQ(walkers->spawnBufferMS, 250);
    EXPECT_EQ(walkers->spawnMirrorType, SPAWN_MIRROR_RANDOM);
    EXPECT_EQ(walkers->spawnMirrorX, 1);
    // A BUFFER trigger leaves no heartbeat.
    EXPECT_EQ(walkers->spawnHeartbeatMS, 0);
    // The grid: rows from the top, left to right.
    ASSERT_EQ(walkers->spawnDeck->Count(), 8u);
    // GRID 4x2 0.1..0.9 spaces 4 columns from 54 to 486, (486 - 54) / 3 = 144 apart. The rows fall
    // at 0.1 and 0.3 of 420, which is 42 and 126.
    const float xs[] = {54, 198, 342, 486};
    for (size_t n = 0; n < 8; ++n) {
        auto p = walkers->spawnDeck->ValueAtIndex(n);
        EXPECT_FLOAT_EQ(p->x, xs[n % 4]);
        EXPECT_FLOAT_EQ(p->y, n < 4 ? 42 : 126);
    }
    // The loop sound: paused at half the effects volume, stopped by Cleanup.
    TChannelPtr loop = rocks->loopChannel;
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->paused);
    EXPECT_FLOAT_EQ(loop->volume, 0.4f);
    config->Cleanup();
    // Cleanup stops the channel and releases the class's sprite config.
    EXPECT_FALSE(loop->active);
    EXPECT_EQ(rocks->spriteConfig, nullptr);
    // Already cleaned, so it is dropped here rather than cleaned again by TearDown.
    config = nullptr;

    level = Level1(Edited({{"SPAWN_ORIGIN GRID 2x1 0.2..0.8 0.3..0.3", "SPAWN_ORIGIN GRID 1x1 0.5..0.9 0.5..0.9"},
                           {"IS_ENEMY TRUE\n", "IS_ENEMY TRUE\n@IS_BONUS TRUE\n@ALWAYS_MOVE TRUE\n"}}));
    EXPECT_EQ(DrawAll(*Actor(level, 1)->spawnDeck), (Points{{270, 210}}));  // the minimum, not the middle
    EXPECT_EQ(Actor(level, 0)->isBonus, 1);
    // ALWAYS_MOVE TRUE is read into isParticle.
    EXPECT_EQ(Actor(level, 0)->isParticle, 1);
}

TEST_F(MinigameConfigTest, ActorOriginsOfHostsAndMaps) {
    // A 4x2 map that is all opaque black, so it yields no places.
    WriteSolidPng(std::string(kTinyDir) + "/dots.png", 4, 2, 0xFF000000u);
    auto level = Level1(Edited({{"SPAWN_ORIGIN POINTS 0.1 0.05 0.5 0.05 0.9 0.05", "SPAWN_ORIGIN MORPH 1\n@MORPH_IS_RELATIVE TRUE"},
                                {"SPAWN_ORIGIN GRID 2x1 0.2..0.8 0.3..0.3", "SPAWN_ORIGIN MAP dots 0 1 0 1"}}));
    // MORPH 1 makes class 1 the host and leaves this class's deck empty.
    EXPECT_EQ(Actor(level, 0)->spawnHostClass, 1);
    EXPECT_EQ(Actor(level, 0)->spawnMorphIsRelative, 1);
    EXPECT_EQ(Actor(level, 0)->spawnDeck->Count(), 0u);
    EXPECT_NE(Actor(level, 1)->imgSpawnMap, nullptr);
    EXPECT_EQ(Actor(level, 1)->spawnDeck->Count(), 0u);  // all opaque black
    // MAP dots 0 1 0 1 covers the whole screen down to 1 x 420 = 420.
    EXPECT_FLOAT_EQ(Actor(level, 1)->spawnRangeY->rmax, 420);
    // The levels that place the class on the same map share one deck of its places.
    for (int n = 1; n < 4; ++n) EXPECT_EQ(Actor(config->Level(n), 1)->spawnDeck, Actor(level, 1)->spawnDeck) << n;
}

TEST(SpawnMap, EveryPixelButOpaqueBlackIsAPoint) {
    OpenTestDisplay();
    auto full = CreateRange(0, 540), down = CreateRange(0, 420);
    auto map = ImgCreate(3, 3);
    auto pixels = ImgLock(map, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) ImgWritePixel(pixels, x, y, 0xFF000000u);
    // Only the centre pixel is not opaque black.
    ImgWritePixel(pixels, 1, 1, 0xFFFFFFFFu);
    ImgUnlock(map, 0);
    TSpawnDeck deck;
    AddSpawnMapPoints(map, *full, *down, deck);
    ASSERT_EQ(deck.Count(), 1u);
    // Pixels map across the range from end to end: 3 pixels over 0 to 540 give 0, 270 and 540, so
    // the centre one is at 270.
    EXPECT_FLOAT_EQ(deck.Draw()->x, 270);

    auto clear = ImgCreate(3, 3);
    pixels = ImgLock(clear, 0);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) ImgWritePixel(pixels, x, y, 0x00000000u);
    ImgUnlock(clear, 0);
    TSpawnDeck all;
    AddSpawnMapPoints(clear, *full, *down, all);
    EXPECT_EQ(all.Count(), 9u);
    // The last pixel, (2, 2), lands on the far ends, 540 and 420.
    EXPECT_FLOAT_EQ(all.ValueAtIndex(8)->x, 540);
    EXPECT_FLOAT_EQ(all.ValueAtIndex(8)->y, 420);
}

TEST(SpawnDeck, DealsEveryPointBeforeRepeatingAndIgnoresLateOnes) {
    TSpawnDeck deck;
    deck.AddPoint(54, 210);
    deck.AddPoint(486, 210);
    std::set<float> first{deck.Draw()->x};
    // Added after dealing has started; the test expects it never to be drawn.
    deck.AddPoint(999, 999);
    first.insert(deck.Draw()->x);
    // The first two draws deal both of the points added before.
    EXPECT_EQ(first, (std::set<float>{54, 486}));
    for (int n = 0; n < 20; ++n) EXPECT_NE(deck.Draw()->x, 999);
}

// Every data error says where it is (level, section, key and slot, then the line and the file) and
// what the file should hold there, after the words the error has always had.
TEST_F(MinigameConfigTest, DataErrorsSayWhereAndWhatWasExpected) {
    struct Case { std::string vid, message; };
    // Errors with a known line end with this place. A missing required key has no line and uses
    // inFile instead.
    const auto line = [](int n) { return ", line " + std::to_string(n) + " of game/arcades/minigames/tiny/game.vid"; };
    const std::string inFile = ", in game/arcades/minigames/tiny/game.vid";
    const std::string kGridTooFine =
        "Spawn grid finer than the play screen's 540x420 pixels level=1 context=ACTOR-1, field=SPAWN_ORIGIN (slot 1)" + line(89);
    const std::string kRequired = ": expected this required key in the section, at this level or one below";
    const std::string kFlipTypes = "CENTER_X, CENTER_Y, LEFT_RIGHT, LEFT_RIGHT_SHOOT, NONE, STATIC_X, STATIC_Y, UP_DOWN";
    const std::string kLevelNumber = ": expected a level number from 1 to 4";
    const std::string kSectionNumber = ": expected a whole number from 0 to 255";
    // Maps are checked under the same ACTOR-1 SPAWN_ORIGIN place as the grid they replace.
    const std::string map = " level=1 context=ACTOR-1, field=SPAWN_ORIGIN (slot 1)" + line(89);
    // Sides that are not multiples of each other: one frame each.
    WriteSolidPng(std::string(kTinyDir) + "/wide_map.png", 272, 6, 0xFF000000u);
    // lit_map is 1202x200 and fully transparent, so all 240400 pixels are places, more than 540 x
    // 420 = 226800.
    WriteSolidPng(std::string(kTinyDir) + "/lit_map.png", 1202, 200, 0x00000000u);
    const auto collision = [](int slot) {
        return " level=1 context=ACTOR-1, field=BULLET_COLLISION_EFFECT (slot " + std::to_string(slot) + ")";
    };
    const std::string kJoined = ": expected an effect name joined to its bracket, such as SCORE(100) (a blank splits the value)";
    // Slots count the values after the key from 0, and an a..b range counts as two values. A short
    // key therefore names its first missing slot, and an effect names the slot of its token; SCORE
    // (250) splits into SCORE and (250), the latter in slot 2. Level 1 has only classes 0 and 1
    // and background 0, so higher numbers fail and negative ones report the list index. The
    // @TIMER_EFFECT case lands in level 2, after the first SPEED_RANGE 1.5..2.5.
    const Case cases[] = {
        // Keys: missing, short, of the wrong form.
        {Edited({{"START_POINT 0.5 0.85", "START_POINT"}}),
         "Not enough vals level=1 context=PLAYER-0, field=START_POINT (slot 0)" + line(19) + ": expected two numbers, across and down"},
        {Edited({{"START_POINT 0.5 0.85", "START_POINT 0.5 0.85 0.2"}}),
         "Not enough vals level=1 context=PLAYER-0, field=START_POINT (slot 3)" + line(19) + ": expected at least 4 values, not 3"},
        {Edited({{"ANGLE_RANGE ABSOLUTE 150..210 30", "ANGLE_RANGE ABSOLUTE 0..360"}}),
         "Not enough vals level=1 context=ACTOR-0, field=ANGLE_RANGE (slot 3)" + line(66) + ": expected at least 4 values, not 3"},
        {Edited({{"SPAWN_ORIGIN POINTS 0.1 0.05 0.5 0.05 0.9 0.05", "SPAWN_ORIGIN POINTS 0.1 0.05 0.5"}}),
         "Not enough vals level=1 context=ACTOR-0, field=SPAWN_ORIGIN (slot 4)" + line(64) + ": expected at least 5 values, not 4"},
        {Edited({{"[PLAYER]\n", "[BACKGROUND-2]\nIS_ACTIVE TRUE\nIS_VISIBLE TRUE\nIS_OVERLAY FALSE\nSCROLL_SPEED 0 0\nIMAGE bkg_stars\n[PLAYER]\n"}}),
         "No value found for  level=1 context=BACKGROUND-1, field=IS_ACTIVE (slot 0)" + inFile + kRequired},
        {Edited({{"DISPLAY_TYPE NORMAL\n", ""}}),
         "No value found for  level=1 context=LEVEL-0, field=DISPLAY_TYPE (slot 0)" + inFile + kRequired},
        {Edited({{"IS_VISIBLE TRUE", "IS_VISIBLE MAYBE"}}),
         "Expecting boolean  level=1 context=BACKGROUND-0, field=IS_VISIBLE (slot 0)" + line(13) + ": expected TRUE or FALSE, not MAYBE"},
        {Edited({{"GRID 2x1", "GRID 4-2"}}),
         "Expecting #x# format level=1 context=ACTOR-1, field=SPAWN_ORIGIN (slot 1)" + line(89) + ": expected columns x rows such as 4x3, not 4-2"},
        {Edited({{"GRID 2x1", "GRID 30000x30000"}}), kGridTooFine},
        {Edited({{"GRID 2x1", "GRID 541x1"}}), kGridTooFine},
        {Edited({{"GRID 2x1", "GRID 1x421"}}), kGridTooFine},
        // A spawn map is bounded like a grid: every lit pixel is a place.
        {Edited({{"SPAWN_ORIGIN GRID 2x1 0.2..0.8 0.3..0.3", "SPAWN_ORIGIN MAP wide_map 0.5 1 0 1"}}),
         "Spawn map of 272x6 pixels finer than the 271x421 play-screen pixels its ranges cover" + map +
             ": expected a map of at most one pixel per play-screen pixel"},
        {Edited({{"SPAWN_ORIGIN GRID 2x1 0.2..0.8 0.3..0.3", "SPAWN_ORIGIN MAP lit_map 0 5 0 1"}}),
         "Spawn map with 240400 places, more than a grid's 540x420" + map + ": expected at most 226800 pixels that are not opaque black"},
        {Edited({{"ROTATION_TYPE NONE\nROTATION_RANGE 0 0 0\nROTATION_SPEED_MS 0\nIMAGE ship", "ROTATION_TYPE FACING\nROTATION_RANGE 0 0 0\nROTATION_SPEED_MS 0\nIMAGE ship"}}),
         "ROTATION_SPEED_MS must be a positive number, greater than zero level=1 context=PLAYER-0, field=ROTATION_SPEED_MS (slot 0)" + line(38)},
        {Edited({{"@MAZE maze 0.5 0.5 15 14", "@MAZE maze 0.5 0.5 0 14"}}),
         "Maze needs at least one column and one row, not 0x14 level=1 context=LEVEL-0, field=@MAZE (slot 3)" + line(9)},
        // Names: constants, effects, pictures and sounds that do not exist.
        {Edited({{"FLIP_TYPE LEFT_RIGHT", "FLIP_TYPE SIDEWAYS"}}),
         "No const for FLIP_TYPE_SIDEWAYS level=1 context=PLAYER-0, field=FLIP_TYPE (slot 0)" + line(35) + ": expected one of " + kFlipTypes},
        {Edited({{"PLAYER_COLLISION_EFFECT LOSE_LIFE\n", "PLAYER_COLLISION_EFFECT LOSE_LIFE MOO\n"}}),
         "No const for EFFECT_MOO level=1 context=ACTOR-1, field=PLAYER_COLLISION_EFFECT (slot 1)" + line(103) +
             ": expected an effect such as DELETE_SELF or SCORE(100)"},
        // Effects written wrongly: each would otherwise be read as another effect or number.
        {Edited({{"SCORE(250) SOUND(Boom)", "SCORE(250 SOUND(Boom)"}}),
         "Malformed effect SCORE(250" + collision(1) + line(104) + ": expected a number in brackets, such as SCORE(100)"},
        {Edited({{"SCORE(250)", "SCORE(x)"}}),
         "Malformed effect SCORE(x)" + collision(1) + line(104) + ": expected a number in brackets, such as SCORE(100)"},
        {Edited({{"SCORE(250)", "MORPH_SELF(TWO)"}}),
         "Malformed effect MORPH_SELF(TWO)" + collision(1) + line(104) + ": expected a class number in brackets, such as MORPH_SELF(1)"},
        {Edited({{"SCORE(250)", "SPAWN()"}}),
         "Malformed effect SPAWN()" + collision(1) + line(104) + ": expected a class number in brackets, such as SPAWN(1)"},
        {Edited({{"SCORE(250)", "SPAWN(1.5)"}}),
         "Malformed effect SPAWN(1.5)" + collision(1) + line(104) + ": expected a class number in brackets, such as SPAWN(1)"},
        {Edited({{"SOUND(Boom)", "SOUND()"}}),
         "Malformed effect SOUND()" + collision(2) + line(104) + ": expected a sound name in brackets, such as SOUND(boom)"},
        {Edited({{"SCORE(250)", "(EXPLODE12)"}}),
         "Malformed effect (EXPLODE12)" + collision(1) + line(104) + kJoined},
        {Edited({{"SCORE(250)", "SCORE (250)"}}),
         "Malformed effect (250)" + collision(2) + line(104) + kJoined},
        {Edited({{"SCORE(250)", "\"DELETE_SELF\""}}),
         "No const for EFFECT_\"DELETE_SELF\"" + collision(1) + line(104) + ": expected an effect written without quotes, such as DELETE_SELF"},
        {Edited({{"BOUNDARY_RANGE_X SCREEN 0.05 0.95 HALT", "BOUNDARY_RANGE_X SCREEN 0 1"}}),
         "No effects defined level=1 context=PLAYER-0, field=BOUNDARY_RANGE_X (slot 0)" + line(31) + ": expected an effect from slot 3 on"},
        {Edited({{"BULLET_COLLISION_EFFECT DELETE_SELF SCORE(250) SOUND(Boom)", "BULLET_COLLISION_EFFECT"}}),
         "No effects defined level=1 context=ACTOR-1, field=BULLET_COLLISION_EFFECT (slot 0)" + line(104) + ": expected an effect from slot 0 on"},
        {Edited({{"SOUND(Boom)", "SOUND(moo)"}}),
         "Can't find minigame sound 'moo' level=1 context=ACTOR-1, field=BULLET_COLLISION_EFFECT (slot 2)" + line(104)},
        {Edited({{"SHOOT_SOUND laser", "SHOOT_SOUND moo"}}),
         "Can't find minigame sound 'moo' level=1 context=PLAYER-0, field=SHOOT_SOUND (slot 0)" + line(30)},
        {Edited({{"SPAWN_ORIGIN GRID 2x1 0.2..0.8 0.3..0.3", "SPAWN_ORIGIN MAP nowhere 0 1 0 1"}}),
         "Can't find image game/arcades/minigames/tiny/nowhere.png level=1 context=ACTOR-1, field=SPAWN_ORIGIN (slot 1)" + line(89)},
        {Edited({{"IMAGE rock", "IMAGE nowhere"}}),
         "Can't find image game/arcades/minigames/tiny/nowhere.png level=1 context=ACTOR-0, field=IMAGE (slot 0)" + line(75)},
        // Effects that name a class or a background the level does not have, found as the level is read.
        {Edited({{"SOUND(Boom)", "SPAWN(2)"}}),
         "classNum too high: 2 > 1 level=1 context=ACTOR-1, field=BULLET_COLLISION_EFFECT (slot 2)" + line(104) +
             ": expected a class number from 0 to 1"},
        {Edited({{"PLAYER_COLLISION_EFFECT LOSE_LIFE\n", "PLAYER_COLLISION_EFFECT MORPH_SELF(-1)\n"}}),
         "List index out of range level=1 context=ACTOR-1, field=PLAYER_COLLISION_EFFECT (slot 0)" + line(103) +
             ": expected a class number from 0 to 1"},
        {Edited({{"HALT\nBOUNDARY_RANGE_Y", "HALT SPAWN_RELATIVE(7)\nBOUNDARY_RANGE_Y"}}),
         "classNum too high: 7 > 1 level=1 context=PLAYER-0, field=BOUNDARY_RANGE_X (slot 4)" + line(31) +
             ": expected a class number from 0 to 1"},
        {Edited({{"SPEED_RANGE 1.5..2.5", "SPEED_RANGE 1.5..2.5\n@TIMER_EFFECT 500 APPLY_TO_CLASS(5)"}}),
         "classNum too high: 5 > 1 level=2 context=ACTOR-0, field=@TIMER_EFFECT (slot 1)" + line(109) +
             ": expected a class number from 0 to 1"},
        {Edited({{"ALL_ENEMIES_DEAD_EFFECT ADVANCE_LEVEL", "ALL_ENEMIES_DEAD_EFFECT ADVANCE_LEVEL FLASH_BACKGROUND(1)"}}),
         "List index out of range level=1 context=LEVEL-0, field=ALL_ENEMIES_DEAD_EFFECT (slot 1)" + line(7) +
             ": expected a background number from 0 to 0"},
        // Keys that name a class or a background.
        {Edited({{"IMAGE rock\n", "IMAGE rock\n@ANIMATE_WITH_BACKGROUND 1\n"}}),
         "ANIMATE_WITH_BACKGROUND too high level=1 context=ACTOR-0, field=@ANIMATE_WITH_BACKGROUND (slot 0)" + line(76) +
             ": expected a background number from 0 to 0"},
        {Edited({{"IMAGE rock\n", "IMAGE rock\n@ANIMATE_WITH_BACKGROUND -1\n"}}),
         "List index out of range level=1 context=ACTOR-0, field=@ANIMATE_WITH_BACKGROUND (slot 0)" + line(76) +
             ": expected a background number from 0 to 0"},
        {Edited({{"SPAWN_ORIGIN GRID 2x1 0.2..0.8 0.3..0.3", "SPAWN_ORIGIN ACTOR 5"}}),
         "classNum too high: 5 > 1 level=1 context=ACTOR-1, field=SPAWN_ORIGIN (slot 1)" + line(89) +
             ": expected a class number from 0 to 1"},
        {Edited({{"COUNTER_GOAL 0", "COUNTER_GOAL 0 2"}}),
         "classNum too high: 2 > 1 level=1 context=LEVEL-0, field=COUNTER_GOAL (slot 1)" + line(8) +
             ": expected a class number from 0 to 1"},
        {Edited({{"IMAGE rock\n", "IMAGE rock\n@MOUNT_ACTOR 4\n"}}),
         "classNum too high: 4 > 1 level=1 context=ACTOR-0, field=@MOUNT_ACTOR (slot 0)" + line(76) +
             ": expected a class number from 0 to 1"},
        {Edited({{"IMAGE ship\n", "IMAGE ship\n@BACKGROUND_COLLISION_EFFECT 3 HALT\n"}}),
         "List index out of range level=1 context=PLAYER-0, field=@BACKGROUND_COLLISION_EFFECT (slot 0)" + line(40) +
             ": expected a background number from 0 to 0"},
        // Section headers.
        {Edited({{"[PLAYER]\n", "[ACTOR-10000000]\n[PLAYER]\n"}}),
         "Section number above 255, the most a minigame can use, section [ACTOR-10000000]" + line(18) + kSectionNumber},
        {Edited({{"[ACTOR-1]", "[ACTOR-x]"}}), "Malformed section number, section [ACTOR-x]" + line(80) + kSectionNumber},
        {Edited({{"[ACTOR-1]", "[ACTOR-1e30]"}}), "Malformed section number, section [ACTOR-1e30]" + line(80) + kSectionNumber},
        {Edited({{"[ACTOR-1]", "[ACTOR--1]"}}), "Malformed section number, section [ACTOR--1]" + line(80) + kSectionNumber},
        {Edited({{"[ACTOR-1]", "[ACTOR-1-2]"}}), "Malformed section number, section [ACTOR-1-2]" + line(80) + kSectionNumber},
        {Edited({{"[ACTOR-1]", "[ACTOR]"}}), "Malformed section number, section [ACTOR]" + line(80) + kSectionNumber},
        {Edited({{"[LEVEL-2]", "[LEVEL--1]"}}), "List index out of range, section [LEVEL--1]" + line(106) + kLevelNumber},
        {Edited({{"[LEVEL-2]", "[LEVEL-0]"}}), "List index out of range, section [LEVEL-0]" + line(106) + kLevelNumber},
        {Edited({{"[LEVEL-2]", "[LEVEL-two]"}}), "List index out of range, section [LEVEL-two]" + line(106) + kLevelNumber},
        {Edited({{"[LEVEL-2]", "[]"}}),
         "List index out of range, section []" + line(106) + ": expected a section name such as [ACTOR-0]"},
    };
    // Section numbers must be plain whole numbers up to 255, so a sign, an exponent, a second dash
    // or a missing number is malformed. A level number outside 1 to 4, or one that is not a
    // number, reports a list index instead.
    for (const Case& c : cases) EXPECT_EQ(ErrorOf(c.vid), c.message);
}

// A file of the folder that is there but does not load says why, and where it is named: the key of
// game.vid, the cabinet's picture it is, or the folder's scores it would spoil.
TEST_F(MinigameConfigTest, FilesThatDoNotLoadSayWhyAndWhere) {
    namespace fs = std::filesystem;
    const std::string dir = std::string(kTinyDir) + "/";
    const auto vidLine = [](int n) { return ", line " + std::to_string(n) + " of game/arcades/minigames/tiny/game.vid"; };
    const std::string rock = "Can't load image game/arcades/minigames/tiny/rock.png (";
    const std::string rockPlace = ") level=1 context=ACTOR-0, field=IMAGE (slot 0)" + vidLine(75);
    const std::string laser = "Can't load minigame sound 'laser' from game/arcades/minigames/tiny/laser.wav (";
    const std::string laserPlace = ") level=1 context=PLAYER-0, field=SHOOT_SOUND (slot 0)" + vidLine(30);
    // Replaces a file's contents with the given bytes.
    const auto text = [](const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; };
    // Truncates a file in place to its first keep bytes.
    const auto cut = [](const std::string& path, size_t keep) { fs::resize_file(path, keep); };
    struct Case {
        const char* what;
        std::function<void()> harm;
        std::string message;
    };
    const Case cases[] = {
        {"empty picture", [&] { text(dir + "rock.png", ""); }, rock + "empty" + rockPlace},
        {"text picture", [&] { text(dir + "rock.png", "not a picture"); }, rock + "not a PNG" + rockPlace},
        {"cut picture", [&] { cut(dir + "rock.png", 60); }, rock + "cut short or damaged" + rockPlace},
        {"folder picture", [&] { fs::remove(dir + "rock.png"); fs::create_directory(dir + "rock.png"); },
         rock + "not a regular file" + rockPlace},
        {"fifo picture", [&] { fs::remove(dir + "rock.png"); ASSERT_EQ(mkfifo((dir + "rock.png").c_str(), 0600), 0); },
         rock + "not a regular file" + rockPlace},
        {"endless picture", [&] { fs::remove(dir + "rock.png"); fs::create_symlink("/dev/zero", dir + "rock.png"); },
         rock + "not a regular file" + rockPlace},
        {"wide picture", [&] { WriteSolidPng(dir + "rock.png", 16386, 2); }, rock + "too large: 16386x2 pixels, more than 4096x4096" + rockPlace},
        {"text sound", [&] { text(dir + "laser.wav", "not a sound"); }, laser + "not a WAV or Ogg Vorbis sound" + laserPlace},
        {"cut sound", [&] { cut(dir + "laser.wav", 30); }, laser + "cut short or damaged" + laserPlace},
        {"text treasure", [&] { text(dir + "treasure.png", "x"); },
         "Can't load img game/arcades/minigames/tiny/treasure.png (not a PNG) level=1 context=LEVEL-0, field=TREASURE_NAME (slot 0)" + vidLine(6)},
        {"no treasure", [&] { fs::remove(dir + "treasure.png"); },
         "Can't load img game/arcades/minigames/tiny/treasure.png (No such file or directory) level=1 context=LEVEL-0, "
         "field=TREASURE_NAME (slot 0)" + vidLine(6)},
        {"text marquee", [&] { text(dir + "marquee.png", "x"); },
         "Can't load image game/arcades/minigames/tiny/marquee.png (not a PNG), the cabinet's marquee picture"},
        {"folder screen", [&] { fs::remove(dir + "screen.png"); fs::create_directory(dir + "screen.png"); },
         "Can't load image game/arcades/minigames/tiny/screen.png (not a regular file), the cabinet's screen picture"},
        {"looping screen", [&] { fs::remove(dir + "screen.png"); fs::create_symlink("screen.png", dir + "screen.png"); },
         "Can't load image game/arcades/minigames/tiny/screen.png (the link loops), the cabinet's screen picture"},
        {"stray huge picture", [&] { text(dir + "extra.png", ""); fs::resize_file(dir + "extra.png", 200u << 20); },
         "Error reading from stream: game/arcades/minigames/tiny/extra.png (more than 134217728 bytes)"},
        {"looping game.vid", [&] { fs::remove(dir + "game.vid"); fs::create_symlink("game.vid", dir + "game.vid"); },
         "Could not open file game/arcades/minigames/tiny/game.vid: the link loops"},
        {"UTF-16 game.vid", [&] { text(dir + "game.vid", std::string("\xFF\xFE[\0L\0", 6)); },
         "game/arcades/minigames/tiny/game.vid is not UTF-8 text: it starts with a UTF-16 byte-order mark"},
        {"0 byte in game.vid", [&] { text(dir + "game.vid", std::string("[LEVEL-1]\nK\0\n", 14)); },
         "game/arcades/minigames/tiny/game.vid is not UTF-8 text: line 2 holds a 0 byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a freshly built fixture folder, so the harm done in one case never
        // reaches the next.
        fs::remove_all(kTinyDir);
        MakeTinyMinigame();
        c.harm();
        // config is replaced inside the fatal block, so the member holds the last attempt for
        // TearDown.
        EXPECT_EQ(FatalMessageOf([&] {
                      config = std::make_shared<TMinigameConfig>();
                      config->Init("tiny", nullptr);
                  }),
                  c.message);
    }
    // Removes the harmed folder left by the last case.
    fs::remove_all(kTinyDir);
}

}  // namespace
