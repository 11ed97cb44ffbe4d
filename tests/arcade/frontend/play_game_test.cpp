// A game started from the front end: the selected arcade and play mode handed to the game, its end
// counted and nothing of it left running.
#include <gtest/gtest.h>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"
#include "arcade/play/floor_fixture.hpp"
#include "arcade/startup/program.hpp"
#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "foundation/game_clock.hpp"
#include "platform/display.hpp"
#include "platform/input.hpp"
#include "platform/sound.hpp"

namespace {

// Notes what the running game reports on its first frame: the game passes itself to the focus check.
struct TWatchingTop : TTop {
    int stateSeen = -1;
    int modeSeen = -1;
    std::shared_ptr<TArcade> arcadeSeen;
    int HandleLostFocus(TGame1* game) override {
        if (game && stateSeen < 0) {
            stateSeen = gameState;
            modeSeen = game->playMode;
            arcadeSeen = game->arcade;
        }
        return TTop::HandleLostFocus(game);
    }
};

using PlayGameTest = FloorTest;

TEST_F(PlayGameTest, TheSelectedArcadeIsPlayedUntilTheGameEndsAndTheGameIsCounted) {
    auto arcade = std::make_shared<TArcade>();
    arcade->id = "MYSTERY";
    arcade->shortID = "MM";
    for (int i = 1; i <= kArcadeGames; ++i) arcade->minigames.push_back("m" + std::to_string(i));
    MakeMinigames(arcade->minigames);
    auto watching = std::make_shared<TWatchingTop>();
    top = watching;
    top->Init();
    top->selectedArcade = arcade;
    top->selectedPlayMode = PLAYMODE_MYSTERY;
    profile->musicVolume = 0;  // no waits for the music
    const std::string musicFolder = musicDir;
    musicDir = BuildPath("game/media/music/full/");

    // Fire cuts the lead-in short; ESC on the floor, then YES to leaving for the main menu.
    SetPumpHook([&watching, start = 0L, asked = 0L]() mutable {
        if (watching->stateSeen < 0) {
            InjectKeyPress(vk::SPACE);
            return;
        }
        if (start == 0) start = GfxPresentCount();
        const long frame = GfxPresentCount() - start;
        if (frame < 60) return;
        if (asked == 0) {
            asked = frame;
            InjectKeyPress(vk::ESCAPE);
        } else if (frame == asked + 2) {
            InjectKeyPress('Y');
        }
    });
    gameState = GAMESTATE_START_GAME;
    EXPECT_EQ(top->LoopPlayGame(), 1);
    SetPumpHook(nullptr);

    EXPECT_EQ(watching->stateSeen, GAMESTATE_FLOOR);
    EXPECT_EQ(watching->modeSeen, PLAYMODE_MYSTERY);
    EXPECT_EQ(watching->arcadeSeen, arcade);
    EXPECT_EQ(gameState, GAMESTATE_MAIN_MENU);
    EXPECT_EQ(top->numGamesPlayed, 1);
    EXPECT_FALSE(SndChannelPlaying(ambientChannel));
    int gameTimers = 0;
    timerRegistry.ForEach([&](const std::shared_ptr<TTimer1>& t) { gameTimers += t->context == "TGAME"; });
    EXPECT_EQ(gameTimers, 0);

    top->selectedArcade = nullptr;
    EXPECT_EQ(FatalMessageOf([] { top->LoopPlayGame(); }), "A game was started without an arcade chosen");
    EXPECT_EQ(top->numGamesPlayed, 1);
    musicDir = musicFolder;
}

}  // namespace
