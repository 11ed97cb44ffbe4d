#pragma once
// A level with one player driven by scripted keys on the virtual clock, and a runner that records
// the sounds it is asked to play and the effect lists it is handed.
#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "foundation/game_input.hpp"
#include "minigame/runner/minigame.hpp"
#include "minigame/world/player.hpp"
#include "platform/input.hpp"
#include "sprite_fixture.hpp"

struct TRecordingGame : TMiniGame {
    std::vector<TSoundPtr> sounds;
    std::vector<TEffectListPtr> handed;
    int PlayMinigameSound(const TSoundPtr& sound, float) override {
        sounds.push_back(sound);
        return 0;
    }
    int HandleEffects(const TEffectListPtr& list) override {
        handed.push_back(list);
        return 0;
    }
};

// The keys a script holds down in a frame.
enum TKeys : unsigned { kNone = 0, kLeft = 1, kRight = 2, kUp = 4, kDown = 8, kFire = 16 };

// Keys held (and fire pressed, with kFire) for a number of frames.
struct TScriptStep {
    unsigned keys;
    int frames;
};

// A case description as a test name: letters and digits, the rest underscores.
inline std::string TestName(std::string text) {
    for (char& ch : text)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
    return text;
}

inline TSoundPtr TestSound() {
    auto sound = std::make_shared<TSound>();
    sound->pcm.rate = 22050;
    sound->pcm.channels = 1;
    sound->pcm.samples.assign(2205, 1000);
    sound->loop = true;
    return sound;
}

class PlayerWorld : public SpriteWorld {
protected:
    void SetUp() override {
        SpriteWorld::SetUp();
        InitKeyAngleTable();
        InputClearKeys();
        throttleMap.clear();
        level.minigame = &game;
        level.config = std::make_shared<TLevelConfig>();
        config->id = "0-PLAYER-0";
        pc = std::make_shared<TPlayerConfig>();
        pc->spriteConfig = config;
        pc->startX = 100;
        pc->startY = 100;
        pc->controlType = CONTROL_TYPE_NORMAL;
        pc->acceleration = 1;
        pc->speedRange = CreateRange(0, 4);
        pc->inertia = 1;
        pc->inertiaY = 1;
        pc->diagonalMove = 1;
    }
    void TearDown() override {
        InputClearKeys();
        SpriteWorld::TearDown();
    }

    // A new player from the configuration as it stands.
    TPlayer& Start() {
        player = std::make_shared<TPlayer>();
        player->level = &level;
        player->Init(pc);
        return *player;
    }
    // Reports only what changed since the last frame, as the keyboard does: a key forgotten by an
    // input flush stays forgotten while it is held.
    void Hold(unsigned keys) {
        const std::pair<unsigned, int> map[] = {{kLeft, vk::LEFT}, {kRight, vk::RIGHT}, {kUp, vk::UP}, {kDown, vk::DOWN}};
        for (const auto& [bit, code] : map) {
            if ((keys & bit) && !(held & bit)) InjectKeyDown(code);
            if (!(keys & bit) && (held & bit)) InjectKeyUp(code);
        }
        if (keys & kFire) InjectKeyPress(vk::SPACE);
        held = keys;
    }
    // The level's part of a frame for the player: its update, one 16 ms tick later.
    void Frame(unsigned keys) {
        AdvanceVirtualClock(16);
        Hold(keys);
        player->Update();
    }
    void Run(const std::vector<TScriptStep>& script) {
        for (const TScriptStep& step : script)
            for (int i = 0; i < step.frames; ++i) Frame(step.keys);
    }
    TSprite1& S() { return *player->sprite; }

    TRecordingGame game;
    std::shared_ptr<TPlayerConfig> pc;
    TPlayerPtr player;
    unsigned held = 0;
};
