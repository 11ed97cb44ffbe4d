#pragma once
// Drives blocking scenes on the virtual clock: counts the frames a scene flips, feeds scripted key
// presses before chosen frames, saves chosen frames as PNG, and fails the test (instead of hanging)
// when a scene flips more frames than its cap. The sound log records every sound started or resumed.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/sound.hpp"

class TSceneHarness {
public:
    explicit TSceneHarness(int frameCap = 2000);
    ~TSceneHarness();
    // A press of the key that the scene can read while it builds frame n (frames count from 1).
    void PressAt(int frame, int vkCode);
    // Frame n as drawn, saved as PNG when it is flipped.
    void SaveFrame(int frame, const std::string& path);
    // Called once for every frame flipped, with its number, after it was drawn.
    void EachFrame(std::function<void(int frame)> watch) { watcher = std::move(watch); }
    // Runs the scene and returns the frames it flipped; a scene that passes the cap is stopped there
    // and fails the test.
    int Run(const std::function<void()>& scene);
    bool HitCap() const { return hitCap; }

private:
    void OnPump();
    int cap;
    int startFrame = 0;
    int delivered = 0;  // frames whose presses went out
    bool running = false;
    bool hitCap = false;
    std::multimap<int, int> presses;
    std::map<int, std::string> saves;
    std::function<void(int)> watcher;
    int watched = 0;
};

struct TSoundEvent {
    std::string name;  // the shared-media name of the sound, or "?" for one not in the table
    float volume = 0, pan = 0;
    bool resumed = false;
    TChannelPtr channel;
};

// Records sounds from construction to destruction.
class TSoundLog {
public:
    TSoundLog();
    ~TSoundLog();
    const std::vector<TSoundEvent>& Events() const { return events; }
    // Names of the sounds started (not resumed), in order.
    std::vector<std::string> Started() const;
    // Names of the channels resumed, in order.
    std::vector<std::string> Resumed() const;
    void Clear() { events.clear(); }
    // Gives a sound loaded by the test a name in the log.
    static void Name(const TSoundPtr& sound, const std::string& name);

private:
    std::vector<TSoundEvent> events;
};
