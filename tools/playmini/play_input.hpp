#pragma once
// The input playmini feeds the minigame: a script of key events by frame, or random play.
#include <map>
#include <random>
#include <string>
#include <vector>

struct TKeyEvent {
    enum Kind { Press, Down, Up } kind = Press;
    int vkCode = 0;
};

// Lines "FRAME KEY [press|down|up]" (press when left out); KEY is left, right, up, down, fire,
// escape, enter or a virtual-key number; "#" starts a comment. Frames count from 1.
class TInputScript {
public:
    // Reads the file; false with the reason in error for an unreadable file or a bad line.
    bool Load(const std::string& path, std::string& error);
    // Parses script text; false with the reason in error.
    bool Parse(const std::string& text, std::string& error);
    const std::vector<TKeyEvent>* EventsAt(int frame) const;

private:
    std::map<int, std::vector<TKeyEvent>> events;
};

// Random play: directions held for a while, and fire pressed now and then.
class TRandomInput {
public:
    explicit TRandomInput(unsigned seed) : random(seed) {}
    // The key events of the next frame.
    std::vector<TKeyEvent> NextFrame();

private:
    std::mt19937 random;
    int heldKey = 0;
    int holdFrames = 0;
};
