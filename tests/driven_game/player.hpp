#pragma once
// The driven game's player: seeded keys pressed between frames the way a player presses them, on an
// errand that ends in a save of one kind. In a minigame it settles levels the way the game's own
// rules do (a level's goal reached, the game lost, a treasure touched), so the game runs its own
// scenes and saves.
#include <deque>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

struct TGame1;
struct TMenu;

enum class TErrand {
    Options,         // a volume or the time limit changed and the options left (options.dat)
    Unlock,          // every arcade unlocked on the arcade selection (score.dat)
    EraseScores,     // every score and the progress erased there (score.dat)
    EraseTreasures,  // every treasure erased on the treasures screen (treasures.dat)
    CleanSlate,      // the whole profile back to a new player's, in the options (all five files)
    Renderer,        // the renderer changed in the options: the display opened again (options.dat)
    ToMenu,          // past the splash to the main menu: served there
    ToTreasure,      // into arcade 1's virus cabinet, up to the level that holds a treasure: served there
    ToLastLevel,     // on to the virus cabinet's last level: served there
    Treasure,        // the level's treasure taken (treasures.dat)
    Virus,           // the virus cabinet's last level won (vrs.dat)
    Help,            // ... and the help shown as the hero comes out of it (state.dat)
    End,             // the game lost: its results, the board's question, the score lists (score.dat)
    // The online board, against a scoreboard server: from the main menu,
    FirstContact,  // the board opened, YES to contacting it: the first contact remembered (state.dat)
    BoardJoined,   // ... then JOIN NEW BOARD and another board's name typed (options.dat)
    // and as a lost game's score is offered to the board (YES):
    BoardNamed,    // a board named by a player who had none (options.dat)
    Initials,      // new initials entered (options.dat)
    ScoreOffered,  // the initials kept, the score sent and the board read again: the score lists (score.dat)
};

// The errand a command names; false for none.
bool ErrandNamed(const std::string& name, TErrand& errand);

class TPlayer {
public:
    TPlayer(unsigned seed, TErrand errand) : rng(seed), errand(errand) {}

    // Once a presented frame: the keys for the next one. The game is read only in its own states.
    void Frame(TGame1* game);
    // At the top of a game's frame, outside its update: levels settled as the game's rules settle them.
    void AtGameFrame(TGame1& game);
    // The kind of save a profile file's replacement is: what the player asked for, else what the
    // game is doing.
    std::string SaveKindOf(const std::string& file, const TGame1* game) const;
    // A save of this kind has finished.
    void Saved(const std::string& kind, const std::string& file);

    long Frames() const { return frame; }
    // The errand's save has finished.
    bool Done() const { return done; }
    // A deep errand has reached the point to be served from.
    bool AtServePoint() const { return servePoint; }

private:
    int Draw(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng); }
    void Tap(int key);
    void Hold(int key, bool down);
    void ReleaseAll();
    void Then(std::function<void()> step) { script.push_back(std::move(step)); }
    void MoveTo(const TMenu& menu, int option, int back, int forward);
    void Options();
    void SelectArcade();
    void Answer(std::initializer_list<int> keys);
    void Floor(TGame1& game);
    void Results();
    void PlayKeys();
    void TakeTreasure(TGame1& game);
    bool OffersScore() const;  // the errand answers YES to offering a lost game's score to the board
    bool AtTheBoard() const;   // the errand is one of the online board's
    void BoardName();
    void EnterInitials();

    std::mt19937 rng;
    TErrand errand;
    long frame = 0;
    int lastState = -1, optionsTarget = 0, changes = 0, steps = 0;
    bool done = false, servePoint = false, asked = false, finalPressed = false;
    bool answered = false;  // YES to the question the errand opens: what is saved next is its doing
    int advancedLevel = -1, treasureWait = 0;
    const void* advancedRunner = nullptr;
    std::vector<int> tapped;
    std::map<int, bool> held;
    std::deque<std::function<void()>> script;  // presses on later frames: answers to a question
    std::string boardName;                      // the board's name the player types, once drawn
    std::deque<int> initialsKeys;               // the keys that pick the initials, once drawn
    bool initialsDrawn = false;
};
