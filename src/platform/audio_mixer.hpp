#pragma once
// Our own mixer: every playing channel and the music stream are mixed into 16-bit stereo at
// kMixRate, pulled by the SDL audio callback (or straight by tests through MixAudio).
#include <cstdint>
#include <memory>
#include <mutex>

#include "platform/sound_decode.hpp"

constexpr int kMixRate = 44100;

struct TSound {
    TPcm pcm;
    bool loop = false;
};

// One voice. Its fields are guarded by the mixer lock.
struct TChannel {
    std::shared_ptr<const TSound> sound;
    double position = 0;  // in frames of the sound
    bool active = false;  // started, and neither ended nor stopped
    bool paused = false;
    bool queued = false;  // in the mixer's list
    float volume = 1, pan = 0, rate = 1;
};

// A source that renders itself, mixed beside the channels (the music stream).
class TStreamSource {
public:
    virtual ~TStreamSource() = default;
    // Adds frames of stereo at kMixRate into the buffer; called with the mixer lock held.
    virtual void MixInto(float* stereo, int frames) = 0;
};

// Held by every call that touches channels or the stream.
std::mutex& MixerMutex();
// Puts the channel in the mix (lock held); it leaves by itself once it is no longer active.
void MixerAddChannelLocked(const std::shared_ptr<TChannel>& channel);
// The one stream source, or null for none (lock held).
void MixerSetStreamLocked(std::shared_ptr<TStreamSource> source);

// Renders the next frames of the mix (interleaved stereo).
void MixAudio(int16_t* stereo, int frames);

// Opens the audio device and starts pulling the mix; false (and silence) when there is none.
bool AudioOpenDevice();
void AudioCloseDevice();
bool AudioDeviceOpen();
