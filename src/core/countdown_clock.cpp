/*
 * Keeps a game's countdown. Init sets the starting seconds from the play mode, or otherwise from
 * the profile's time handicap. Update takes one second off on each tick of the clock timer and
 * rebuilds the m:ss text. TimePenalty takes five seconds off at once. The warning sounds go
 * through a player that tests can replace.
 */
#include "core/countdown_clock.hpp"

#include "core/profile.hpp"
#include "core/shared_media.hpp"
#include "core/sound_fx.hpp"

std::array<std::string, kHandicapCount> handicapNames;
std::array<int, kHandicapCount> handicapExtraMinutes;
std::array<int, kHandicapCount> handicapPointsPerSecond;

void InitHandicapTables() {
    handicapNames = {"EASY", "CASUAL", "NORMAL", "EXPERT", "HOT-SHOT"};
    // Added to 12 base minutes: EASY gives 14 minutes, HOT-SHOT gives 10.
    handicapExtraMinutes = {2, 1, 0, -1, -2};
    handicapPointsPerSecond = {25, 50, 100, 200, 400};
}

namespace {
TClockSoundPlayer& SoundPlayer() {
    static TClockSoundPlayer player;
    return player;
}

void PlayClockSound(const TSoundPtr& sound, float volume, float pan, float rate) {
    // An empty player is false, so the sound goes to PlaySoundFX.
    if (SoundPlayer()) SoundPlayer()(sound, volume, pan, rate);
    else PlaySoundFX(sound, volume, pan, rate);
}

// An index the tables hold; a profile value outside them counts as the middle one.
int HandicapIndex() {
    int handicap = profile ? profile->timeHandicap : 2;
    return handicap >= 0 && handicap < kHandicapCount ? handicap : 2;
}
}  // namespace

void SetClockSoundPlayerForTests(TClockSoundPlayer player) { SoundPlayer() = std::move(player); }

void TClock::TimePenalty(int, int) {
    numSecsLeft -= 5;
    if (numSecsLeft < 0) numSecsLeft = 0;
}

void TClock::Init(int mode) {
    playMode = mode;
    // The 1-dollar mode always gets 240 seconds, whatever the handicap.
    if (playMode == PLAYMODE_1DOLLAR) numSecsLeft = 240;
    else numSecsLeft = (12 + handicapExtraMinutes[HandicapIndex()]) * 60;
    clockTimer->Loop(0);
    Update();
}

void TClock::Update() {
    if (clockTimer->isTriggered()) {
        numSecsLeft -= 1;
        if (numSecsLeft <= 0) {
            numSecsLeft = 0;
            // playedWarning limits the sound at zero to a single play.
            if (!playedWarning) {
                PlayClockSound(sndCommonLastlife, 1.0f, 0, 1.0f);
                playedWarning = 1;
            }
        } else if (numSecsLeft < 20) {
            // Below 20 seconds, each tick clicks, at rate 1.5.
            PlayClockSound(sndCommonClick, 0.9f, 0, 1.5f);
        }
    }
    int minutes = numSecsLeft / 60;
    int seconds = numSecsLeft % 60;
    if (seconds < 0) seconds = 0;
    // Example: 125 seconds gives minutes 2 and seconds 5, so the text is "2:05".
    text = std::to_string(minutes) + ":" + (seconds < 10 ? "0" : "") + std::to_string(seconds);
}
