#pragma once
// The first arcade of the data set, its minigame folders copied into a scratch game tree, played
// through the game's own frame loop. A director called once per presented frame plays the part of
// the player.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <stdexcept>

#include "arcade/frontend/arcade_table.hpp"
#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"
#include "core/profile.hpp"
#include "players/minigame_players.hpp"
#include "minigame/config/effects.hpp"
#include "floor_fixture.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"
#include "platform/sound.hpp"

class ArcadePlayTest : public FloorTest {
protected:
    void SetUp() override {
        FloorTest::SetUp();
        arcade = std::make_shared<TArcade>();
        arcade->id = "ARCADE1";
        const auto& table = GameArcadeTable();
        arcade->minigames.assign(table.begin(), table.begin() + kArcadeGames);
        namespace fs = std::filesystem;
        fs::create_directories("game/arcades/minigames");
        for (const auto& e : fs::directory_iterator(BuildPath("game")))
            if (e.path().filename() != "arcades") fs::create_directory_symlink(e.path(), "game" / e.path().filename());
        for (const auto& id : arcade->minigames)
            if (!fs::exists("game/arcades/minigames/" + id))
                fs::copy(BuildPath("game/arcades/minigames/" + id), "game/arcades/minigames/" + id,
                         fs::copy_options::recursive);
        // Two zombies to zap make the first level short.
        std::ofstream("game/arcades/minigames/electron_zombies/game.vid", std::ios::app)
            << "\n[LEVEL-1]\n[ACTOR-0]\nTOTAL_ACTORS 2\n";
        profile->musicVolume = 0;  // no waits for the music
        profile->SaveScores();
        SeedRandom(7);
        SetPumpHook([this] {
            const long present = GfxPresentCount();
            if (present == lastPresent) return;
            lastPresent = present;
            if (!game->isInitialized) return InjectKeyPress(vk::SPACE);  // the lead-in cut short
            ++frame;
            if (frame > 6000) throw std::runtime_error("the script ran out of frames");
            if (director) director();
        });
        game->InitArcade(arcade);
        InputClearKeys();
        frame = 0;
        gameState = GAMESTATE_FLOOR;
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        SetSoundEventHook(nullptr);
        InputClearKeys();
        game->Cleanup();
        FloorTest::TearDown();
    }
    void Hold(int key, bool down) {
        if (held[key] == down) return;
        held[key] = down;
        down ? InjectKeyDown(key) : InjectKeyUp(key);
    }
    // The minigame's rule-based player holds its keys for the next frame.
    void PlayMinigameFrame(const TMinigamePlayer& player) {
        if (!game->minigame || !game->minigame->currentLevel) return;
        const TKeys keys = player(*game->minigame->currentLevel);
        Hold(vk::LEFT, keys.left), Hold(vk::RIGHT, keys.right), Hold(vk::UP, keys.up), Hold(vk::DOWN, keys.down);
        if (keys.fire) InjectKeyPress(vk::SPACE);
    }
    // A new game in the play mode in place of the one set up, on its floor; the 1-dollar dash picks
    // the first four minigames of the arcade.
    void NewGame(int playMode) {
        game->Cleanup();
        game = std::make_shared<TGame1>();
        game->playMode = playMode;
        if (playMode == PLAYMODE_1DOLLAR) arcade->minigames.resize(4);
        game->InitArcade(arcade);
        gameState = GAMESTATE_FLOOR;
    }
    // A token from the hand into the cabinet, and its minigame built at the level as the warp into it
    // builds it, the opening scene left out. The last token is the one for the virus.
    TMiniGame& Enter(const std::shared_ptr<TCabinet>& cabinet, int tokens, int levelIndex = 0) {
        game->numTokens = tokens;
        game->selected = cabinet;
        game->InsertToken();
        game->insertAnimTimer->Stop();  // the entry's stages, done here at once
        game->doLoadminigame = 0;
        game->StartMinigame();
        game->EnterMinigame(levelIndex, 1);
        return *game->minigame;
    }
    // The world hands the runner an effect list, as an actor or the player would.
    static void Happen(TMiniGame& runner, std::initializer_list<const char*> effects) {
        auto list = std::make_shared<TEffectList>();
        for (const char* e : effects) list->AddLast(ParseEffect(e));
        runner.HandleEffects(list);
    }
    // ESC, then YES to the question it asks; ESC again when a scene took the press and no question
    // came.
    void Leave() {
        if (!escapedAt || frame > escapedAt + 20) {
            InjectKeyPress(vk::ESCAPE);
            escapedAt = frame;
        } else if (frame > escapedAt + 2) {
            InjectKeyPress('Y');
        }
    }
    void ReleaseAll() {
        for (auto& [key, down] : held)
            if (down) InjectKeyUp(key), down = false;
    }

    std::shared_ptr<TArcade> arcade;
    std::function<void()> director;
    long lastPresent = -1;
    int frame = 0, escapedAt = 0;
    std::map<int, bool> held;
};
