/*
 * Turns each pump of the event loop into frame bookkeeping for a blocking scene. Run records the
 * starting frameCount, so the frames a scene has flipped are frameCount minus that start. On each
 * pump during Run, OnPump saves a due frame, reports newly flipped frames to the watcher, throws
 * TFrameCapHit once the cap is reached, and injects the key presses scheduled up to the next
 * frame. TSoundLog points the file-scope liveLog at its event vector and installs a capture-free
 * sound hook that appends each event, named by NameOf. A second live log takes over that pointer,
 * and destroying either log clears it.
 */
#include "scene_harness.hpp"

#include <gtest/gtest.h>

#include "core/shared_media.hpp"
#include "foundation/frame.hpp"
#include "platform/clock.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/screen_grab.hpp"

namespace {

// Thrown only from OnPump to unwind a scene stuck past its cap; Run catches only this type, so any
// other exception from the scene propagates.
struct TFrameCapHit {};

// Function-local static keyed by raw sound pointer, so names given through TSoundLog::Name outlive
// any one log and stay for the rest of the process.
std::map<const TSound*, std::string>& ExtraNames() {
    static std::map<const TSound*, std::string> names;
    return names;
}

// Lookup order is null to empty string, then test-given names, then the shared media table, then
// the sound now held by a named channel, else "?". For example, a sound that is not in the table
// but is playing on typewriterChannel logs as "typewriter", which the cutscene test expects.
std::string NameOf(const TSound* sound) {
    if (!sound) return "";
    auto extra = ExtraNames().find(sound);
    if (extra != ExtraNames().end()) return extra->second;
    // Holds the addresses of the shared pointers rather than their values, so it matches whatever
    // sound each slot holds at the moment of the lookup.
    const std::pair<const TSoundPtr*, const char*> table[] = {
        {&sndCrowdOoh, "sndCrowdOoh"},
        {&sndCrowdClappingShort, "sndCrowdClappingShort"},
        {&sndCrowdCheer, "sndCrowdCheer"},
        {&sndCrowdOh, "sndCrowdOh"},
        {&sndMinigameDerez, "sndMinigameDerez"},
        {&sndMinigameTreasure, "sndMinigameTreasure"},
        {&sndMinigameLevelComplete, "sndMinigameLevelComplete"},
        {&sndMinigamePerfect, "sndMinigamePerfect"},
        {&sndMinigamePerfectDouble, "sndMinigamePerfectDouble"},
        {&sndMinigamePerfectTriple, "sndMinigamePerfectTriple"},
        {&sndMinigameVrsExplode, "sndMinigameVrsExplode"},
        {&sndMinigameExplode, "sndMinigameExplode"},
        {&sndMinigameBonus, "sndMinigameBonus"},
        {&sndMinigameCounter, "sndMinigameCounter"},
        {&sndMinigameEpilogue, "sndMinigameEpilogue"},
        {&sndMinigamePreexplode, "sndMinigamePreexplode"},
        {&sndMinigameWhiteNoise, "sndMinigameWhiteNoise"},
        {&sndMinigameLose, "sndMinigameLose"},
        {&sndMinigameBonusSet, "sndMinigameBonusSet"},
        {&sndMinigameBonusSetLast, "sndMinigameBonusSetLast"},
        {&sndMinigameLevelUp, "sndMinigameLevelUp"},
        {&sndArcadeEmerge, "sndArcadeEmerge"},
        {&sndMinigameTextClutter, "sndMinigameTextClutter"},
        {&sndMinigameLostMultiplier, "sndMinigameLostMultiplier"},
        {&sndMinigameGameComplete, "sndMinigameGameComplete"},
        {&sndMenuMenumove, "sndMenuMenumove"},
        {&sndMenuMenuhit, "sndMenuMenuhit"},
        {&sndVirusDeath[0], "sndVirusDeath0"},
        {&sndVirusDeath[1], "sndVirusDeath1"},
        {&sndVirusTaunt[0], "sndVirusTaunt0"},
        {&sndVirusTaunt[1], "sndVirusTaunt1"},
        {&sndVirusTaunt[2], "sndVirusTaunt2"},
        {&sndVrsHa1, "sndVrsHa1"},
    };
    for (const auto& [ptr, name] : table)
        if (ptr->get() == sound) return name;
    const std::pair<const TChannelPtr*, const char*> channels[] = {
        {&bossRumbleChannel, "bossRumble"},
        {&typewriterChannel, "typewriter"},
    };
    // The channel pointer is tested before it is dereferenced, because either channel may be
    // empty.
    for (const auto& [ptr, name] : channels)
        if (*ptr && (*ptr)->sound.get() == sound) return name;
    return "?";
}

// The sound hook lambda captures nothing, so it reaches the current log only through this pointer;
// null means no log is recording.
std::vector<TSoundEvent>* liveLog = nullptr;

}  // namespace

TSceneHarness::TSceneHarness(int frameCap) : cap(frameCap) {
    // The hook captures this, and the destructor removes it, so the harness must not be copied or
    // outlive its hook.
    SetPumpHook([this] { OnPump(); });
}

TSceneHarness::~TSceneHarness() { SetPumpHook(nullptr); }

void TSceneHarness::PressAt(int frame, int vkCode) { presses.emplace(frame, vkCode); }

void TSceneHarness::SaveFrame(int frame, const std::string& path) { saves[frame] = path; }

void TSceneHarness::OnPump() {
    // Pumps between runs, or after the cap was hit, do nothing.
    if (!running) return;
    int flipped = frameCount - startFrame;
    auto save = saves.find(flipped);
    if (save != saves.end()) {
        // The first pump after a frame is counted comes from its own flip, with its drawing complete.
        ImgSavePng(ImgGrabPixmap(0, 0, 800, 600), save->second, 6);
        // Erased once saved, so several pumps within one frame save it only once, and a later Run
        // on the same harness does not save it again.
        saves.erase(save);
    }
    // Catches the watcher up one frame at a time, so it sees every frame in order even when one
    // pump follows several flips.
    while (watched < flipped) {
        ++watched;
        if (watcher) watcher(watched);
    }
    // Checked after the save and the watcher, so the cap frame itself is still saved and reported;
    // running is cleared before the throw so pumps during unwinding return early.
    if (flipped >= cap) {
        running = false;
        hitCap = true;
        throw TFrameCapHit{};
    }
    // Delivers up to frame flipped+1: after frame 4 flips, delivered goes from 4 to 5 and the
    // presses for frame 5 go out, which the scene reads while building frame 5. Presses are never
    // erased, so each Run replays them because delivered restarts at 0.
    while (delivered <= flipped) {
        ++delivered;
        auto [from, to] = presses.equal_range(delivered);
        for (auto it = from; it != to; ++it) InjectKeyPress(it->second);
    }
}

int TSceneHarness::Run(const std::function<void()>& scene) {
    // Resets all counters so one harness can run several scenes in turn, as the blink test does.
    startFrame = frameCount;
    delivered = 0;
    watched = 0;
    hitCap = false;
    running = true;
    // A scene follows paced frames of play: the time spent loading the level is not a frame late.
    frameTimer = CreatePeriodicTimer(60);
    try {
        scene();
    } catch (const TFrameCapHit&) {
        ADD_FAILURE() << "the scene was still running after " << cap << " frames";
    }
    running = false;
    // When the cap stopped the scene, this is the count at which it stopped.
    return frameCount - startFrame;
}

TSoundLog::TSoundLog() {
    liveLog = &events;
    SetSoundEventHook([](const TChannelPtr& channel, bool resumed) {
        if (!liveLog) return;
        // Keeps the channel itself so a test can later ask whether that sound is still playing.
        liveLog->push_back({NameOf(channel->sound.get()), channel->volume, channel->pan, resumed, channel});
    });
}

TSoundLog::~TSoundLog() {
    // The hook is removed before the pointer is cleared.
    SetSoundEventHook(nullptr);
    liveLog = nullptr;
}

std::vector<std::string> TSoundLog::Started() const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (!e.resumed) out.push_back(e.name);
    return out;
}

std::vector<std::string> TSoundLog::Resumed() const {
    std::vector<std::string> out;
    for (const auto& e : events)
        if (e.resumed) out.push_back(e.name);
    return out;
}

// Static: the name goes into the process-wide map, persists after the log is gone, and a later
// call for the same sound overwrites it.
void TSoundLog::Name(const TSoundPtr& sound, const std::string& name) { ExtraNames()[sound.get()] = name; }
