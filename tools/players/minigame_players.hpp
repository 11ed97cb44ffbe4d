#pragma once
// Small rule-based players for the minigames of the data set: each looks at the running level's
// world once a frame and answers with the keys it holds, as a person at the cabinet would.
#include <functional>
#include <map>
#include <string>
#include <vector>

struct TLevel;

struct TKeys {
    bool left = false, right = false, up = false, down = false, fire = false;
};

using TMinigamePlayer = std::function<TKeys(const TLevel&)>;

// The player for a minigame folder; an empty function for an unknown one.
TMinigamePlayer PlayerFor(const std::string& id);
// The data set's minigame folders, in the order the arcades first deal them, the prize game last.
const std::vector<std::string>& MinigameIds();
// The levels a visit to the folder can play: four, and one for the prize game.
int LevelsOf(const std::string& id);

// The keys of a player's answer pressed into the input: directions go down and up only as they change,
// and fire is one press.
class THeldKeys {
public:
    void Apply(const TKeys& keys);
    // Lets go of every held direction and forgets the input.
    void ReleaseAll();

private:
    void Hold(int key, bool down);
    std::map<int, bool> held;
};
