#pragma once
// What playmini does in place of the game's start-up and the arcade game: the program-wide tables
// and media, a minigame folder made reachable under game/arcades/minigames/, and the driver loop
// that plays the runner frame by frame the way the arcade game does.
#include <memory>
#include <string>

#include "play_input.hpp"

struct TPlayOptions {
    std::string folder;
    int level = 1;  // 1 to 4
    unsigned seed = 1;
    int frames = 0;  // 0: no limit (a headless run gets one)
    std::string inputPath;
    bool randomInput = false;
    bool headless = false;
    std::string shotPath;
    bool openingScene = true;  // false: the first level starts without its scene
};

struct TPlayOutcome {
    std::string state;  // "won", "lost" or "running"
    int level = 1;
    int score = 0;
};

// The id under game/arcades/minigames/ that names the folder, linking a folder from elsewhere into
// a scratch game tree (made the working directory) when needed. Empty with the reason in error.
std::string PrepareMinigameFolder(const std::string& folder, const std::string& buildDir, std::string& error);
// Removes the scratch tree, when one was made.
void RemoveScratchTree();

// The display, the clock, the tables, the profile and the shared media, as the game's start-up makes them.
void StartEngine(bool headless);

struct TMiniGame;
struct TGame1;

// One minigame played through the arcade game's own entry into a cabinet and its minigame frames:
// the runner with the cabinet's monitor and the game's countdown, input fed once per drawn frame,
// and a frame budget that also ends scenes.
// Data errors come out as exceptions carrying their message.
class TPlaySession {
public:
    TPlaySession(const std::string& id, const TPlayOptions& options, TInputScript* script);
    ~TPlaySession();
    // One frame of the minigame as the arcade game plays it (the clock, then the game's own minigame
    // frame). False once the minigame is won or lost, the player chose to leave, or the frames are spent.
    bool Frame();
    TPlayOutcome Outcome() const;
    TMiniGame& Runner() { return *runner; }
    TGame1& Game() { return *game; }

private:
    TPlayOptions options;
    TInputScript* script;
    TRandomInput randomInput;
    std::shared_ptr<TGame1> game;
    std::shared_ptr<TMiniGame> runner;
    long firstPresent = 0, lastPresent = -1;
    std::string state = "running";  // "won", "lost", or "stopped" when the frames are spent
};

// Plays to the end or the frame budget and returns the outcome; --shot is saved at the end.
TPlayOutcome PlayMinigame(const std::string& id, const TPlayOptions& options, TInputScript* script);
