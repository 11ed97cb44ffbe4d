/*
 * Keeps a game clock in milliseconds that only moves forward, countdown timers measured against
 * it, and keyed throttles. GameMillisecs adds the steps of the platform counter to clockNowMS, and
 * every timer and throttle compares its expireMS with that sum. CreateTimer1 puts each timer in
 * timerRegistry, so pause, resume, delay and removal by context reach it. A stopped timer has
 * expireMS 0 and a paused one a non-zero pauseMS. Triggering also waits for frameCount to reach
 * endFrame.
 */
#include "foundation/game_clock.hpp"

#include "foundation/frame.hpp"
#include "platform/clock.hpp"

// Seeded at start-up, so the first step is the time since then and not the whole platform uptime.
int clockLastMS = SysTimeMs();
int clockNowMS = 0;
float framesPerMS = 0.0f;
TList<TTimer1> timerRegistry;
std::map<std::string, std::shared_ptr<TThrottle>> throttleMap;

namespace {
// Game times are Int and wrap after about 24.8 days of uptime; the sums wrap without overflowing.
int WrapAdd(int a, int b) { return int(unsigned(a) + unsigned(b)); }
}  // namespace

int GameMillisecs() {
    int now = SysTimeMs();
    // Unsigned difference: the platform counter may wrap; a step backwards counts as 1 ms.
    int step = int(unsigned(now) - unsigned(clockLastMS));
    if (step < 0) step = 1;
    clockNowMS = WrapAdd(clockNowMS, step);
    clockLastMS = now;
    return clockNowMS;
}

void SetFrameRate(float hz) { framesPerMS = hz / 1000.0f; }

int TTimer1::Pause() {
    if (pauseMS == 0) pauseMS = GameMillisecs();
    return 0;
}

int TTimer1::Resume() {
    if (pauseMS > 0) {
        // Moves the expiry on by the paused span: paused at 1000 and resumed at 1500, an expiry of
        // 3000 becomes 3500.
        expireMS = WrapAdd(expireMS, WrapAdd(GameMillisecs(), -pauseMS));
        pauseMS = 0;
    }
    return 0;
}

int TTimer1::isOn() {
    if (expireMS == 0) return 0;
    if (pauseMS > 0) return lastIsOn;
    // A timer that waits for its trigger stays on past its expiry until isTriggered or Stop turns
    // it off.
    lastIsOn = waitForTrigger ? 1 : (GameMillisecs() < expireMS ? 1 : 0);
    return lastIsOn;
}

int TTimer1::Stop() {
    expireMS = 0;
    startMS = 0;
    return 0;
}

int TTimer1::Start(int ms) {
    pauseMS = 0;
    currentDuration = ms > 0 ? ms : duration;
    startMS = GameMillisecs();
    expireMS = WrapAdd(startMS, currentDuration);
    lastMS = startMS;
    // The frame before which it cannot trigger. At 60 Hz framesPerMS is 0.06, so 500 ms started at
    // frame 100 gives frame 130. With no frame rate set, it is the current frame.
    endFrame = int(double(frameCount) + double(framesPerMS) * double(currentDuration));
    doLoop = 0;
    return 0;
}

int TTimer1::Loop(int ms) {
    Start(ms);
    doLoop = 1;
    return 0;
}

int TTimer1::isTriggered() {
    if (frameCount < endFrame) return 0;
    if (expireMS == 0) return 0;
    if (pauseMS > 0) return 0;
    int now = GameMillisecs();
    if (now < expireMS) return 0;
    if (!doLoop) {
        Stop();
        return 1;
    }
    // Carries the overshoot into the next period. With duration 1000 and expiry 5000, a check at
    // 5250 restarts the timer with expiry 6250 less 250, which is 6000.
    int rem = currentDuration > 0 ? (now - expireMS) % currentDuration : 0;
    Loop(0);
    expireMS -= rem;
    return 1;
}

int TTimer1::ElapsedMS() {
    if (!isOn()) return 0;
    lastMS = GameMillisecs();
    // Capped at the expiry, so a waiting timer past its expiry reports exactly its duration.
    return std::min(lastMS, expireMS) - startMS;
}

int TTimer1::FastForward(int ms) {
    if (expireMS > 0) expireMS -= ms;
    return 0;
}

float TTimer1::Progress() {
    if (pauseMS > 0) return lastProgress;
    if (expireMS == 0) {
        lastProgress = 0;
    } else if (isOn()) {
        lastProgress = currentDuration > 0 ? std::min(1.0f, float(ElapsedMS()) / float(currentDuration)) : 1.0f;
    } else {
        lastProgress = 1;
    }
    return lastProgress;
}

float TTimer1::InvProgress() { return 1.0f - Progress(); }

float TTimer1::StepProgress() {
    if (pauseMS > 0) return lastStepProgress;
    if (expireMS == 0 || numSteps == 0) {
        lastStepProgress = 0;
    } else if (isOn()) {
        float s = 1.0f / float(numSteps);
        // The fraction through the current step: 4 steps at progress 0.6 are in step 2, giving
        // (0.6 - 0.5) / 0.25 = 0.4.
        lastStepProgress = (Progress() - float(Steps()) * s) / s;
    } else {
        lastStepProgress = 1;
    }
    return lastStepProgress;
}

int TTimer1::Steps() { return int(Progress() * float(numSteps)); }

std::shared_ptr<TTimer1> CreateTimer1(int duration, int waitForTrigger, int numSteps) {
    auto t = std::make_shared<TTimer1>();
    t->duration = duration;
    t->waitForTrigger = waitForTrigger;
    t->numSteps = numSteps;
    timerRegistry.AddLast(t);
    return t;
}

std::shared_ptr<TTimer1> CreateStartedTimer(int duration, int waitForTrigger, int numSteps) {
    auto t = CreateTimer1(duration, waitForTrigger, numSteps);
    t->Start(0);
    return t;
}

std::shared_ptr<TTimer1> CreateContextTimer(const std::string& context, int duration, int waitForTrigger,
                                            int numSteps) {
    auto t = CreateTimer1(duration, waitForTrigger, numSteps);
    t->context = context;
    return t;
}

std::shared_ptr<TTimer1> CreateRunningTimer(int duration, int waitForTrigger, int numSteps) {
    auto t = CreateTimer1(duration, waitForTrigger, numSteps);
    // Takes back out the entry that CreateTimer1 has just added last.
    timerRegistry.RemoveLast();
    t->Start(0);
    return t;
}

void RemoveTimersByContext(const std::string& context) {
    timerRegistry.ForEach([&](const std::shared_ptr<TTimer1>& t) {
        if (t->context == context) timerRegistry.Remove(t);
    });
}

void PauseAllTimers() {
    timerRegistry.ForEach([](const std::shared_ptr<TTimer1>& t) {
        if (t->expireMS > 0) t->Pause();
    });
}

void ResumeAllTimers() {
    timerRegistry.ForEach([](const std::shared_ptr<TTimer1>& t) {
        if (t->pauseMS > 0) t->Resume();
    });
}

void DelayAllTimers(int ms) {
    timerRegistry.ForEach([&](const std::shared_ptr<TTimer1>& t) {
        if (t->expireMS > 0) t->expireMS = WrapAdd(t->expireMS, ms);
    });
}

int Throttle(const std::string& key, int ms) {
    int allow = 1;
    // A key whose window has passed is erased and re-armed below, while one still inside its
    // window refuses.
    auto it = throttleMap.find(key);
    if (it != throttleMap.end()) {
        if (GameMillisecs() > it->second->expireMS) {
            throttleMap.erase(it);
        } else {
            allow = 0;
        }
    }
    if (allow) {
        auto t = std::make_shared<TThrottle>();
        t->expireMS = WrapAdd(GameMillisecs(), ms);
        throttleMap[key] = t;
    }
    return allow;
}
