#pragma once
// Whole plays from the splash screen through the front end's own screen loop. A director called once
// per presented frame plays the part of the player; by default each minigame is declared won (or
// lost) as soon as its runner starts, and the game takes its result as from a played one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>

#include "arcade/frontend/arcade_select.hpp"
#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/menu.hpp"
#include "arcade/frontend/top.hpp"
#include "core/profile.hpp"
#include "floor_fixture.hpp"
#include "foundation/trace.hpp"
#include "minigame/runner/minigame.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/random.hpp"

inline bool Traced(const std::string& name) { return std::find(traceList.begin(), traceList.end(), name) != traceList.end(); }

// Hands the running game to the director: the game passes itself to the focus check every frame.
struct TDirectedTop : TTop {
    std::function<void(TGame1*)> onGameFrame;
    int HandleLostFocus(TGame1* game) override {
        if (game && onGameFrame) onGameFrame(game);
        return TTop::HandleLostFocus(game);
    }
};

class WholePlayTest : public FloorTest {
protected:
    static void SetUpTestSuite() {
        FloorTest::SetUpTestSuite();
        built = top;  // the start-up's front end, with the arcades and their marquees
    }
    static void TearDownTestSuite() { built.reset(); }
    void SetUp() override {
        FloorTest::SetUp();
        std::filesystem::create_directory_symlink(BuildPath("game"), "game");
        directed = std::make_shared<TDirectedTop>();
        top = directed;
        top->Init();
        top->arcades = built->arcades;
        top->imgArcadeMarquee = built->imgArcadeMarquee;
        top->allGames = built->allGames;
        top->allBosses = built->allBosses;
        top->grid1Dollar = built->grid1Dollar;
        directed->onGameFrame = [this](TGame1* g) { game = g; };
        profile->musicVolume = 0;  // no waits for the music
        profile->SaveScores();
        SetPumpHook([this] {
            const long present = GfxPresentCount();
            if (present == lastPresent) return;
            lastPresent = present;
            if (++frame > maxFrames) throw std::runtime_error("the play ran out of frames");
            Direct();
        });
    }
    void TearDown() override {
        SetPumpHook(nullptr);
        InputClearKeys();
        gameState = GAMESTATE_SPLASH;
        FloorTest::TearDown();
    }
    // One play from the splash until the splash is back; then ESC and YES end the front end.
    void Play(bool win) {
        winning = win;
        game = nullptr;
        played.clear();
        games.clear();
        helps = 0;
        finalPressed = false;
        gameOver = false;
        gameState = GAMESTATE_SPLASH;
        EXPECT_EQ(top->MainLoop(), 0);
    }

    // Scenes forget held keys, so a held key is pressed again at every frame (as a repeat).
    void Hold(int key, bool down) {
        if (down) InjectKeyDown(key);
        else if (held[key]) InjectKeyUp(key);
        held[key] = down;
    }
    void Release() { Hold(vk::LEFT, false), Hold(vk::RIGHT, false), Hold(vk::DOWN, false); }
    void Every(int frames, int key) {
        if (frame % frames == 0) InjectKeyPress(key);
    }

    virtual void Direct() {
        const bool inGame = gameState == GAMESTATE_FLOOR || gameState == GAMESTATE_MINIGAME ||
                            gameState == GAMESTATE_GAME_LOST || gameState == GAMESTATE_GAME_WON;
        if (!inGame) game = nullptr;  // the front end lets it go
        if (game && game->isRenderingHelp != inHelp) {
            inHelp = game->isRenderingHelp;
            helps += inHelp;
        }
        if (gameOver && gameState == GAMESTATE_SPLASH) {  // quit
            Every(6, vk::ESCAPE);
            if (frame % 6 == 3) InjectKeyPress('Y');
            return;
        }
        switch (gameState) {
            case GAMESTATE_SPLASH:  // a coin, then start
            case GAMESTATE_MAIN_MENU:  // PLAY GAME!
                Every(25, vk::SPACE);
                break;
            case GAMESTATE_SELECT_ARCADE:
                if (top->menuArcade->option != kSelectArcade) {
                    Hold(vk::DOWN, frame % 25 == 0);
                } else {
                    Release();
                    Every(25, vk::SPACE);
                }
                break;
            case GAMESTATE_FLOOR:
                if (game) Floor();
                break;
            case GAMESTATE_MINIGAME:
                if (game) Minigame();
                break;
            case GAMESTATE_GAME_LOST:
            case GAMESTATE_GAME_WON:
                Results();
                break;
        }
    }

    // The cabinet to play next: a free one while tokens are to spare (a multiplier first), the
    // virus's with the last one, any open one on the third row, the boss in the boss area; none
    // when the row is done.
    std::shared_ptr<TCabinet> Target() const {
        if (game->isBossArea) return game->boss;
        if (game->numTokens == 0) return nullptr;
        std::shared_ptr<TCabinet> found;
        for (const auto& c : game->currentRow->cabinets->ToVector()) {
            if (c->isCompleted || c->isOccupied) continue;
            if (game->rowIndex != 2 && (game->numTokens == 1) != (c->hasVirus == 1)) continue;
            if (!found || c->multiplier > found->multiplier) found = c;
        }
        return found;
    }
    void Floor() {
        if (game->isRenderingHelp) return Every(4, vk::SPACE);
        if (game->newRowTransition) return Every(10, vk::SPACE);  // the time bonus waits for fire
        if (game->isEnteringGame || game->hidePellox || game->emergeTimer->isOn() || game->openEyesTimer->isOn())
            return Release();
        const auto target = Target();
        if (!target) {  // the row is done: off its right end
            Hold(vk::RIGHT, true);
            return;
        }
        if (game->selected == target && std::abs(game->playerX - target->x) < 30) {
            Release();
            Every(15, vk::SPACE);
            return;
        }
        Hold(vk::LEFT, target->x < game->playerX);
        Hold(vk::RIGHT, target->x >= game->playerX);
    }
    virtual void Minigame() {
        Release();
        auto& runner = *game->minigame;
        if (game->isRenderingHelp) return Every(4, vk::SPACE);
        if (!runner.currentLevel) return;
        if (played.insert(runner.minigameID + std::to_string(runner.currentLevelIndex)).second) {
            if (runner.currentLevelIndex == 0) games.push_back(runner.minigameID + (runner.isBoss ? "*" : ""));
        }
        // Declared won at once: the game takes its result as from a runner that played it.
        if (winning || games.size() < 2) runner.isWon = 1;
        else runner.doLoseGame = 1;
    }
    virtual void Results() {
        gameOver = true;
        ended = {game->isWon, game->numGamesWon, game->score};
        Release();
        if (!Traced("RenderFinalResults")) {  // one phase a press
            finalPressed = false;
            return Every(2, vk::SPACE);
        }
        if (!finalPressed) {
            finalPressed = true;
            finalAt = frame;
            InjectKeyPress(vk::SPACE);
        } else if (frame > finalAt + 3 && frame % 3 == 0) {
            AnswerBoard();
        }
    }

    // Answers the online scoreboard's question, again and again until the results end: N.
    virtual void AnswerBoard() { InjectKeyPress('N'); }

    static inline std::shared_ptr<TTop> built;
    std::shared_ptr<TDirectedTop> directed;
    TGame1* game = nullptr;
    struct TEnded {
        int isWon = 0, numGamesWon = 0, score = 0;
    } ended;  // the game as it ended
    bool winning = true, finalPressed = false, gameOver = false;
    int inHelp = 0;
    long lastPresent = -1;
    int frame = 0, finalAt = 0, helps = 0;
    int maxFrames = 20000;
    std::map<int, bool> held;
    std::set<std::string> played;  // minigame and level
    std::vector<std::string> games;  // in the order played; the boss marked
};
