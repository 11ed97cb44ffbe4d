#pragma once
// One game of the arcade, from the chosen arcade to its end. So far what a minigame runner, the front
// end's sound handling and the cabinets and rows read of it: the play mode, the minigame being played,
// the hero's tokens and selection, the rows, the boss and the boss area with its crowd murmur, the
// timers the cabinets draw by, the bonus letters collected and the floor's frame counter.
#include <memory>

#include "arcade/play/cabinet.hpp"
#include "arcade/play/row.hpp"
#include "core/countdown_clock.hpp"
#include "core/loading_tick.hpp"
#include "foundation/game_clock.hpp"
#include "foundation/list.hpp"
#include "foundation/object.hpp"
#include "platform/sound.hpp"

struct TMiniGame;

struct TGame1 : TObject, TLoadingFloor {
    int playMode = PLAYMODE_ARCADE;
    std::shared_ptr<TMiniGame> minigame;  // the cabinet being played; null on the floor
    std::shared_ptr<TCabinet> selected;  // the cabinet in front of the hero
    int numTokens = 0;
    std::shared_ptr<TClock> clock = std::make_shared<TClock>();
    TList<TRow> rows;
    int frame = 0;  // floor frames
    std::shared_ptr<TTimer1> reserveTimer = CreateContextTimer("TGAME", 150, 0, 1);  // a token flies to or off a cabinet
    std::shared_ptr<TTimer1> warpTimer = CreateContextTimer("TGAME", 1250, 1, 1);    // last stage of entering a cabinet
    std::shared_ptr<TTimer1> gameFlashTimer = CreateContextTimer("TGAME", 150, 0, 1);  // a character's screen flash
    std::shared_ptr<TTimer1> preEmergeTimer = CreateContextTimer("TGAME", 1500, 1, 1);
    std::shared_ptr<TTimer1> emergeTimer = CreateContextTimer("TGAME", 800, 1, 1);  // the hero comes out
    int isEnteringGame = 0;  // from a token insert to the first minigame frame
    std::shared_ptr<TCabinet> boss = std::make_shared<TCabinet>();
    int isBossArea = 0;
    int npcFrame = 0;        // the characters' animation cell 0..2
    int gameFlashColor = 0;  // 0..2: red, green or blue flash
    int numBonuses = 0;      // bonus letters summed over the minigames played
    int isTreasureView = 0;  // TAB held on the floor
    TChannelPtr chanMumble;  // the boss area's crowd murmur, or null
    int loaderStep = 0;      // cabinets loaded while the arcade is set up
    int numLoaderSteps = 0;

    // One floor frame while a minigame loads.
    void TickWhileLoading() override;
    // The arcade's loading display after a cabinet's images are read: a non-zero count is one more
    // cabinet loaded.
    virtual int RenderShufflingGames(int count);
};
