#pragma once
// One minigame folder of the data set played level by level on the virtual clock, the keys chosen
// frame by frame: the runner alone (no countdown), as the data-set tests and the balance table play it.
#include <memory>
#include <string>

#include "players/minigame_players.hpp"

struct TLevel;
struct TMiniGame;

class TMinigameRun {
public:
    // From levelIndex (0-based) to the end of that level; a boss run plays the whole game from
    // levelIndex on, with three lives, the virus on level 4. The level's opening scene (the
    // transition in, "LEVEL n", the virus's taunt) plays only when asked for.
    TMinigameRun(const std::string& id, int levelIndex, unsigned seed, bool boss = false, bool withOpening = false);
    ~TMinigameRun();
    // One frame with these keys held (fire pressed); false once the minigame is over.
    bool Frame(const TKeys& keys, bool draw);
    const TLevel& Level() const;
    TMiniGame& Game() { return *game; }
    // The game time from the start of the run (its opening scene included) to its last frame: what
    // the level takes off a countdown, play and scenes.
    int ElapsedMs() const { return lastMs - startMs; }
    int frames = 0;

private:
    std::shared_ptr<TMiniGame> game;
    THeldKeys keysHeld;
    int foundTreasure = 0;  // as the last frame saw it
    int startMs = 0, lastMs = 0;
};
