#pragma once
// The game clock, countdown timers with their registry, and per-key throttles.
#include <map>
#include <memory>
#include <string>

#include "foundation/list.hpp"
#include "foundation/object.hpp"

struct TTimer1 : TObject {
    int expireMS = 0;  // 0: stopped
    int duration = 0;
    int numSteps = 0;
    int startMS = 0;
    int lastMS = 0;
    int currentDuration = 0;
    int waitForTrigger = 0;
    int doLoop = 0;
    int pauseMS = 0;  // 0: not paused
    float lastProgress = 0;
    float lastStepProgress = 0;
    int lastIsOn = 0;
    std::string context = "MAIN";
    int endFrame = 0;

    int Pause();
    int Resume();
    int isOn();
    int Stop();
    int Start(int ms);
    int Loop(int ms);
    int isTriggered();
    int ElapsedMS();
    int FastForward(int ms);
    float Progress();
    float InvProgress();
    float StepProgress();
    int Steps();
};

struct TThrottle : TObject {
    int expireMS = 0;
};

extern int clockLastMS;
extern int clockNowMS;
extern float framesPerMS;
extern TList<TTimer1> timerRegistry;
extern std::map<std::string, std::shared_ptr<TThrottle>> throttleMap;

int GameMillisecs();
void SetFrameRate(float hz);

std::shared_ptr<TTimer1> CreateTimer1(int duration, int waitForTrigger, int numSteps);
std::shared_ptr<TTimer1> CreateStartedTimer(int duration, int waitForTrigger, int numSteps);
std::shared_ptr<TTimer1> CreateContextTimer(const std::string& context, int duration, int waitForTrigger,
                                            int numSteps);
// Started and not registered: pause, resume and delay leave it alone.
std::shared_ptr<TTimer1> CreateRunningTimer(int duration, int waitForTrigger, int numSteps);
void RemoveTimersByContext(const std::string& context);
void PauseAllTimers();
void ResumeAllTimers();
void DelayAllTimers(int ms);

// 1 when the key may fire now (and it is re-armed for ms milliseconds), else 0.
int Throttle(const std::string& key, int ms);
