#pragma once
// Which screen the game is on: the front end's screen loop runs the screen of the current state, and
// a running game moves between its floor, its minigames and its results.

extern int gameState;

constexpr int GAMESTATE_SPLASH = 0;
constexpr int GAMESTATE_FLOOR = 1;     // the arcade floor of a running game
constexpr int GAMESTATE_MINIGAME = 2;  // a minigame of a running game
constexpr int GAMESTATE_START_GAME = 3;
constexpr int GAMESTATE_GAME_LOST = 4;  // a running game's results
constexpr int GAMESTATE_GAME_WON = 5;
constexpr int GAMESTATE_MAIN_MENU = 6;
constexpr int GAMESTATE_INSTRUCTIONS = 7;
constexpr int GAMESTATE_OPTIONS = 9;
constexpr int GAMESTATE_SELECT_ARCADE = 10;
constexpr int GAMESTATE_SCOREBOARD = 11;
constexpr int GAMESTATE_NEW_SCOREBOARD = 12;
constexpr int GAMESTATE_TREASURES = 15;
constexpr int GAMESTATE_SELECT_1DOLLAR = 16;
constexpr int GAMESTATE_HANDICAP = 17;
