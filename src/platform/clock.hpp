#pragma once
// The platform clock: milliseconds since the process started, sleeping, and the periodic frame
// timer. Tests switch to a virtual clock that moves only when something waits on it.
#include <cstdint>
#include <memory>

// Milliseconds since start-up, in 32 bits (it wraps like the system tick counter).
int SysTimeMs();
// The real-time clock in milliseconds since 1970. Unlike SysTimeMs it differs from one launch to the
// next, and the virtual clock leaves it alone; nothing in the game's timing reads it.
int64_t SysWallClockMs();
// Sleeps for ms milliseconds, pumping window events meanwhile so the window stays responsive.
void SysSleep(int ms);

// Virtual clock for tests: time stands still except when slept or waited on (or moved here). It
// starts at 0 and, switched on again, goes on from where it stood, never from the real clock: a
// seeded run does the same however fast the process got there.
void UseVirtualClock(bool on);
bool UsingVirtualClock();
void AdvanceVirtualClock(int ms);
// Sets the value SysTimeMs reports next (the virtual clock only); lets tests step it backwards.
void SetVirtualTime(int ms);

// A periodic timer: it ticks every period milliseconds from its creation (1000 / hz, truncated).
class TPeriodicTimer {
public:
    explicit TPeriodicTimer(float hz);
    int PeriodMs() const { return periodMs; }
    // Ticks that arrived so far.
    int64_t Ticks() const;
    // Returns as soon as at least one tick arrived since the previous wait (at once when one already
    // did), pumping window events while it blocks. Returns the number of ticks since that wait.
    int64_t Wait();

private:
    int periodMs;
    int64_t startMs;
    int64_t ticksSeen = 0;
};

std::unique_ptr<TPeriodicTimer> CreatePeriodicTimer(float hz);
