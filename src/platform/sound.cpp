/*
 * Loads sounds from files or embedded data as decoded PCM, and drives the channels the mixer
 * plays. Each setter validates its value and writes the channel's fields under MixerMutex. Play
 * and resume then call the optional event hook after releasing the lock.
 */
#include "platform/sound.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "platform/embedded.hpp"
#include "platform/file_system.hpp"
#include "platform/sound_decode.hpp"

using TLock = std::lock_guard<std::mutex>;

namespace {
std::function<void(const TChannelPtr&, bool)> soundEventHook;
}  // namespace

void SetSoundEventHook(std::function<void(const TChannelPtr& channel, bool resumed)> hook) {
    soundEventHook = std::move(hook);
}

TSoundPtr SndLoad(const std::string& path, int flags) {
    std::vector<unsigned char> bytes;
    if (!ReadMediaBytes(path, bytes)) return nullptr;
    auto sound = std::make_shared<TSound>();
    // A file that decodes to nothing gives null rather than a silent sound.
    if (!DecodeSound(bytes, sound->pcm)) return nullptr;
    sound->loop = (flags & SND_LOOP) != 0;
    return sound;
}

std::string SndLoadFailure(const std::string& path) {
    std::vector<unsigned char> bytes;
    std::string why;
    if (!ReadWholeFile(path, bytes, why)) return why;
    if (bytes.empty()) return "empty";
    // Applies the same signature test as DecodeSound, so that an unknown format gets its own
    // reason.
    const bool known = bytes.size() >= 4 && (std::memcmp(bytes.data(), "OggS", 4) == 0 || std::memcmp(bytes.data(), "RIFF", 4) == 0);
    if (!known) return "not a WAV or Ogg Vorbis sound";
    TPcm pcm;
    return DecodeSound(bytes, pcm) ? "" : "cut short or damaged";
}

TChannelPtr SndAllocChannel() { return std::make_shared<TChannel>(); }

TChannelPtr SndPlay(const TSoundPtr& sound, const TChannelPtr& channel) {
    TChannelPtr c = channel ? channel : SndAllocChannel();
    // With a null sound, a channel is still returned but is neither started nor registered, and
    // the hook does not run.
    if (!sound) return c;
    {
        TLock lock(MixerMutex());
        c->sound = sound;
        c->position = 0;
        c->active = true;
        c->paused = false;
        // The fields are reset before the channel is registered, so the mixer never sees an old
        // position on a newly started channel.
        MixerAddChannelLocked(c);
    }
    // The hook runs after the lock is released, so it may call back into these functions.
    if (soundEventHook) soundEventHook(c, false);
    return c;
}

void SndPauseChannel(const TChannelPtr& channel) {
    if (!channel) return;
    TLock lock(MixerMutex());
    channel->paused = true;
}

void SndResumeChannel(const TChannelPtr& channel) {
    if (!channel) return;
    {
        TLock lock(MixerMutex());
        channel->paused = false;
    }
    if (soundEventHook) soundEventHook(channel, true);
}

void SndStopChannel(const TChannelPtr& channel) {
    if (!channel) return;
    TLock lock(MixerMutex());
    channel->active = false;
    // Clearing paused keeps a stopped channel from also reporting itself as paused.
    channel->paused = false;
}

void SndSetVolume(const TChannelPtr& channel, float volume) {
    if (!channel) return;
    TLock lock(MixerMutex());
    channel->volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void SndSetPan(const TChannelPtr& channel, float pan) {
    if (!channel) return;
    TLock lock(MixerMutex());
    // NaN becomes centre. Other values are clamped to -1..1.
    channel->pan = std::isnan(pan) ? 0.0f : std::clamp(pan, -1.0f, 1.0f);
}

void SndSetRate(const TChannelPtr& channel, float rate) {
    if (!channel) return;
    TLock lock(MixerMutex());
    // A stopped or backwards clock makes no sense for a sample; keep it moving forwards.
    channel->rate = (std::isnan(rate) || rate <= 0) ? 1.0f : std::min(rate, 16.0f);
}

bool SndChannelPlaying(const TChannelPtr& channel) {
    if (!channel) return false;
    TLock lock(MixerMutex());
    return channel->active && !channel->paused;
}
