/*
 * Plays sound effects on newly allocated channels, scaling each requested volume by the profile's
 * effects volume, and resumes paused channels at that same scaled volume.
 */
#include "core/sound_fx.hpp"

#include "core/profile.hpp"
#include "core/shared_media.hpp"

namespace {
// With no profile loaded, the effects volume counts as 0, so PlaySoundFX plays nothing and returns
// null.
float FxVolume() { return profile ? profile->fxVolume : 0.0f; }
}  // namespace

void StopChannelSafe(const TChannelPtr& channel) {
    if (channel) SndStopChannel(channel);
}

TChannelPtr PlaySoundFX(const TSoundPtr& sound, float volume, float pan, float rate) {
    if (FxVolume() == 0) return nullptr;
    TChannelPtr channel = SndAllocChannel();
    SndSetPan(channel, pan);
    SndSetVolume(channel, FxVolume() * volume);
    if (rate != 1) SndSetRate(channel, rate);
    SndPlay(sound, channel);
    return channel;
}

void ResumeChannelFX(const TChannelPtr& channel, float volume) {
    if (!channel) return;
    SndSetVolume(channel, volume * FxVolume());
    SndResumeChannel(channel);
}

void PlayMenuMoveSound() { PlaySoundFX(sndMenuMenumove, 0.5f, 0, 1); }
void PlayMenuHitSound() { PlaySoundFX(sndMenuMenuhit, 0.25f, 0, 1); }
