#pragma once
// Sound effects at the player's effects volume, and the two menu sounds (shared media).
#include "platform/sound.hpp"

// Stops the channel unless it is null.
void StopChannelSafe(const TChannelPtr& channel);
// Plays the sound on a new channel at volume x the effects volume, with the pan (-1 left to 1
// right) and the rate (set only when not 1). Null, and nothing plays, when the effects volume is 0.
TChannelPtr PlaySoundFX(const TSoundPtr& sound, float volume, float pan, float rate);
// Sets the channel to volume x the effects volume and resumes it.
void ResumeChannelFX(const TChannelPtr& channel, float volume);
void PlayMenuMoveSound();
void PlayMenuHitSound();
