#pragma once
// The countdown a game of the arcade is played against, and the time-limit tables it is set from.
#include <array>
#include <functional>
#include <memory>
#include <string>

#include "foundation/game_clock.hpp"
#include "foundation/object.hpp"
#include "platform/sound.hpp"

constexpr int PLAYMODE_ARCADE = 0;
constexpr int PLAYMODE_MYSTERY = 1;
constexpr int PLAYMODE_1DOLLAR = 2;

constexpr int kHandicapCount = 5;
// Indexed by the profile's timeHandicap; filled at start-up by InitHandicapTables.
extern std::array<std::string, kHandicapCount> handicapNames;
extern std::array<int, kHandicapCount> handicapExtraMinutes;
extern std::array<int, kHandicapCount> handicapPointsPerSecond;
void InitHandicapTables();

struct TClock : TObject {
    int numSecsLeft = 0;
    std::shared_ptr<TTimer1> clockTimer = CreateContextTimer("TGAME", 1000, 0, 1);
    std::string text;
    int playMode = PLAYMODE_ARCADE;
    int playedWarning = 0;  // the zero sound has played

    // Takes 5 seconds off, never below 0; the arguments have no effect.
    virtual void TimePenalty(int count, int result = 0);
    // The start time of the play mode and time limit, the tick restarted and the text built.
    virtual void Init(int mode);
    // At most one second off per tick, the warning sounds, and the text rebuilt.
    virtual void Update();
};

// Plays the clock's sounds as PlaySoundFX(sound, volume, pan, rate) would; tests record them here.
using TClockSoundPlayer = std::function<void(const TSoundPtr&, float, float, float)>;
void SetClockSoundPlayerForTests(TClockSoundPlayer player);  // empty: PlaySoundFX again
