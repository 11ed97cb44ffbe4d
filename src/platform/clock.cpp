/*
 * Keeps the game's time in milliseconds from one of two sources. Normally it reads the monotonic
 * clock, relative to its first reading; under tests it reads a counter that tests set and advance.
 * Sleeps and the periodic timer all go through NowMs, so they follow whichever clock is active.
 * Every sleep pumps window events, and on the virtual clock a sleep just moves time forward.
 */
#include "platform/clock.hpp"

#include <time.h>

#include <algorithm>

#include "platform/input.hpp"

namespace {

bool virtualClock = false;
int64_t virtualNowMs = 0;

int64_t MonotonicMs() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

int64_t ProcessStartMs() {
    // The start is fixed at the first call, so real time counts from the first clock reading.
    static const int64_t start = MonotonicMs();
    return start;
}

int64_t NowMs() { return virtualClock ? virtualNowMs : MonotonicMs() - ProcessStartMs(); }

void RealSleep(int ms) {
    timespec ts{ms / 1000, long(ms % 1000) * 1000000L};
    while (nanosleep(&ts, &ts) != 0) {
    }
}

// Sleeps until the clock reads at least target, pumping events in short slices.
void SleepUntil(int64_t targetMs) {
    if (virtualClock) {
        virtualNowMs = std::max(virtualNowMs, targetMs);
        PumpEvents();
        return;
    }
    for (;;) {
        PumpEvents();
        int64_t left = targetMs - NowMs();
        if (left <= 0) return;
        // Slices of at most 5 ms keep events pumped while sleeping.
        RealSleep(int(std::min<int64_t>(left, 5)));
    }
}

}  // namespace

// Cut to 32 bits, the value turns negative after about 24.8 days.
int SysTimeMs() { return int(uint32_t(uint64_t(NowMs()))); }

int64_t SysWallClockMs() {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SysSleep(int ms) { SleepUntil(NowMs() + std::max(ms, 0)); }

void UseVirtualClock(bool on) { virtualClock = on; }

bool UsingVirtualClock() { return virtualClock; }

void AdvanceVirtualClock(int ms) { virtualNowMs += std::max(ms, 0); }

void SetVirtualTime(int ms) { virtualNowMs = ms; }

// hz = 60 gives a 16 ms period, so about 62.5 ticks a second.
TPeriodicTimer::TPeriodicTimer(float hz) : periodMs(std::max(1, int(1000.0f / hz))), startMs(NowMs()) {}

int64_t TPeriodicTimer::Ticks() const { return std::max<int64_t>(0, (NowMs() - startMs) / periodMs); }

int64_t TPeriodicTimer::Wait() {
    if (Ticks() <= ticksSeen) SleepUntil(startMs + (ticksSeen + 1) * periodMs);
    PumpEvents();
    int64_t now = Ticks();
    int64_t arrived = now - ticksSeen;
    ticksSeen = now;
    return arrived;
}

std::unique_ptr<TPeriodicTimer> CreatePeriodicTimer(float hz) { return std::make_unique<TPeriodicTimer>(hz); }
