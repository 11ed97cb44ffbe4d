#pragma once
// Sound effects: sounds decoded whole at load, played on channels. Channels are allocated without
// limit; every call on a finished, stopped or null channel is harmless.
#include <functional>
#include <memory>
#include <string>

#include "platform/audio_mixer.hpp"

constexpr int SND_LOOP = 1;

using TSoundPtr = std::shared_ptr<TSound>;
using TChannelPtr = std::shared_ptr<TChannel>;

// A WAV or Ogg Vorbis file (or "incbin::" name); flags SND_LOOP makes it loop. Null when the file is
// missing, corrupt or empty.
TSoundPtr SndLoad(const std::string& path, int flags);
// Why SndLoad of the path gives null, in a few words: the file layer's reason, "empty", "not a WAV or
// Ogg Vorbis sound", "cut short or damaged"; empty when it loads.
std::string SndLoadFailure(const std::string& path);
// A new idle channel.
TChannelPtr SndAllocChannel();
// Plays the sound from its start on the channel (a new one when none is given) and returns the
// channel. The channel keeps its volume, pan and rate.
TChannelPtr SndPlay(const TSoundPtr& sound, const TChannelPtr& channel = nullptr);
void SndPauseChannel(const TChannelPtr& channel);
// Continues a paused channel where it was paused.
void SndResumeChannel(const TChannelPtr& channel);
void SndStopChannel(const TChannelPtr& channel);
// Linear, clamped to 0..1.
void SndSetVolume(const TChannelPtr& channel, float volume);
// -1 left .. 1 right.
void SndSetPan(const TChannelPtr& channel, float pan);
// The playback speed factor (pitch changes with it).
void SndSetRate(const TChannelPtr& channel, float rate);
// True while the channel plays: false once a one-shot ended, after a stop and while paused.
bool SndChannelPlaying(const TChannelPtr& channel);

// Called after every SndPlay of a sound and every SndResumeChannel, with the channel (its sound,
// volume and pan already set) and whether it was a resume; tests keep their sound log from here.
void SetSoundEventHook(std::function<void(const TChannelPtr& channel, bool resumed)> hook);
