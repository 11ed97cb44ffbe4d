#include "arcade/frontend/screen_table.hpp"

#include <map>

#include "arcade/frontend/game_state.hpp"
#include "arcade/frontend/top.hpp"

const TScreenPass* ScreenForState(int state) {
    // A screen joins the front end with its line here. States that belong to a running game (its
    // floor, minigames and results) have none: the game runs them inside its own loop.
    static const std::map<int, TScreenPass> screens = {
        {GAMESTATE_SPLASH, {"ScreenSplash", &TTop::ScreenSplash, 1}},
        {GAMESTATE_START_GAME, {"LoopPlayGame", &TTop::LoopPlayGame, 0}},
        {GAMESTATE_SCOREBOARD, {"ScreenScoreboard", &TTop::ScreenScoreboard, 0}},
        {GAMESTATE_NEW_SCOREBOARD, {"ScreenNewScoreboard", &TTop::ScreenNewScoreboard, 0}},
        {GAMESTATE_MAIN_MENU, {"ScreenMainMenu", &TTop::ScreenMainMenu, 1}},
        {GAMESTATE_INSTRUCTIONS, {"ScreenInstructions", &TTop::ScreenInstructions, 0}},
        {GAMESTATE_OPTIONS, {"ScreenOptions", &TTop::ScreenOptions, 0}},
        {GAMESTATE_HANDICAP, {"ScreenHandicap", &TTop::ScreenHandicap, 0}},
        {GAMESTATE_SELECT_ARCADE, {"ScreenSelectArcade", &TTop::ScreenSelectArcade, 0}},
        {GAMESTATE_SELECT_1DOLLAR, {"ScreenSelect1Dollar", &TTop::ScreenSelect1Dollar, 0}},
        {GAMESTATE_TREASURES, {"ScreenTreasures", &TTop::ScreenTreasures, 0}},
    };
    auto found = screens.find(state);
    return found == screens.end() ? nullptr : &found->second;
}
