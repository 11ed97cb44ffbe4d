// The players of the data set's minigames, steered through their first level as the runner plays
// it: each control type the games use moves its hero the way its keys ask, and shooters shoot.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "core/profile.hpp"
#include "foundation/drawing.hpp"
#include "foundation/frame.hpp"
#include "foundation/game_clock.hpp"
#include "minigame/config/const_map.hpp"
#include "minigame/config/minigame_config.hpp"
#include "minigame/world/bullet.hpp"
#include "minigame/world/level.hpp"
#include "minigame/world/player.hpp"
#include "minigame/world/sprite.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/screen_grab.hpp"
#include "minigame/world/recording_runner.hpp"
#include "test_support.hpp"

namespace {

// One case: the minigame folder id, the control type its hero must report, the key held, the
// frames it is held for, and the bullet count expected after one fire press.
struct TSteer {
    const char* id;
    int controlType;
    int key;     // held for the whole run
    int frames;
    int shoots;  // 1 when a fire press puts a bullet in the air
};

// gtest prints the folder id for a failing case instead of the raw struct bytes.
void PrintTo(const TSteer& k, std::ostream* out) { *out << k.id; }

class MinigamePlayer : public ::testing::TestWithParam<TSteer> {
protected:
    void SetUp() override {
        OpenTestDisplay();
        RegisterNamedConstants();
        InitKeyAngleTable();
        InputClearKeys();
        throttleMap.clear();
        profile = std::make_shared<TProfile>();
        // Links "game" in the current directory to the build's game folder; this throws if a
        // "game" entry already exists there.
        std::filesystem::create_directory_symlink(BuildPath("game"), "game");
        SetVirtualTime(200000);
        // Read after SetVirtualTime so the clock starts from the virtual time just set.
        clockLastMS = SysTimeMs();
    }
    void TearDown() override {
        InputClearKeys();
        // The level is cleaned before the config it was initialised from, in reverse order of
        // creation.
        if (level) level->Cleanup();
        if (config) config->Cleanup();
    }
    // The first level as the runner starts it, the player held for its first update.
    void StartLevel(const std::string& id) {
        config = std::make_shared<TMinigameConfig>();
        config->Init(id, nullptr);
        runner.config = config;
        runner.minigameID = id;
        level = std::make_shared<TLevel>();
        level->minigame = &runner;
        level->Init(config->Level(0));
        level->SpawnInitialActors();
        level->SetTransitionSprite();
        // Freezing the player for the first Update lets the level settle without moving the hero,
        // so the test's start position is the one after the runner's first update.
        level->freezePlayer = 1;
        level->Update();
        level->freezePlayer = 0;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Each frame advances virtual time by 16 ms before updating, about 60 frames a second.
            AdvanceVirtualClock(16);
            ++frameCount;
            level->Update();
        }
    }

    TScopedWorkDir work;
    std::shared_ptr<TMinigameConfig> config;
    RecordingRunner runner;
    std::shared_ptr<TLevel> level;
};

TEST_P(MinigamePlayer, KeysMoveTheHeroAndFireShoots) {
    const TSteer& k = GetParam();
    StartLevel(k.id);
    // Stops the case here, because the movement checks below depend on the control type.
    ASSERT_EQ(level->player->config->controlType, k.controlType);
    TSprite1& s = *level->player->sprite;
    const float x0 = s.x, y0 = s.y;
    const float fx = s.config->focalPointX, fy = s.config->focalPointY;
    InjectKeyDown(k.key);
    Frames(k.frames);
    const float dx = s.x - x0, dy = s.y - y0;
    // A move must exceed 4 pixels in the asked direction; Down has no check, and no case uses it.
    switch (k.key) {
        case vk::LEFT: EXPECT_LT(dx, -4) << k.id; break;
        case vk::RIGHT: EXPECT_GT(dx, 4) << k.id; break;
        case vk::UP: EXPECT_LT(dy, -4) << k.id; break;
        default: break;
    }
    if (k.controlType == CONTROL_TYPE_TUNNEL) {
        // Round the focal point at the start's distance, facing it.
        EXPECT_NEAR(DistanceBetween(fx, fy, s.x, s.y), DistanceBetween(fx, fy, x0, y0), 0.01f);
        // Facing the focal point means the hero's angle is the bearing from the focal point plus
        // 180. For example, a hero at bearing 90 from it should face 270.
        EXPECT_NEAR(std::fmod(AngleBetween(fx, fy, s.x, s.y) + 180, 360), s.angle, 0.5f);
    } else if (k.key == vk::LEFT || k.key == vk::RIGHT) {
        // For non-tunnel heroes, a left or right key must leave y unchanged.
        EXPECT_NEAR(dy, 0, 1e-3) << "a walk along one axis";
    }
    // Released before firing so the fire frame checks only shooting.
    InjectKeyUp(k.key);

    InjectKeyPress(vk::SPACE);
    Frames(1);
    // One press and one frame must give exactly k.shoots bullets, so heroes that do not shoot must
    // give none.
    EXPECT_EQ(level->lBullets.Count(), size_t(k.shoots)) << k.id;
    if (k.shoots) {
        // The reference tracks the first bullet while it moves over the next three frames.
        const TSprite1& b = *level->lBullets.First()->sprite;
        const float d0 = DistanceBetween(b.x, b.y, s.x, s.y);
        Frames(3);
        EXPECT_GT(DistanceBetween(b.x, b.y, s.x, s.y), d0) << "the shot flies off";
    }
}

// Six cases cover the normal, fly, drive, tunnel and AI control types, each named after its folder
// id.
INSTANTIATE_TEST_SUITE_P(Folders, MinigamePlayer,
                         ::testing::Values(TSteer{"hogger", CONTROL_TYPE_NORMAL, vk::UP, 10, 0},
                                           TSteer{"shape_invaders", CONTROL_TYPE_NORMAL, vk::RIGHT, 10, 1},
                                           TSteer{"pizzaroids", CONTROL_TYPE_FLY, vk::UP, 20, 1},
                                           TSteer{"electron_zombies", CONTROL_TYPE_DRIVE, vk::UP, 20, 1},
                                           TSteer{"world_war_iii", CONTROL_TYPE_TUNNEL, vk::RIGHT, 10, 1},
                                           TSteer{"fritz_ski", CONTROL_TYPE_AI, vk::LEFT, 10, 0}),
                         [](const auto& info) { return std::string(info.param.id); });

}  // namespace
