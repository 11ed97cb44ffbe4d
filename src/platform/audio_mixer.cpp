#include "platform/audio_mixer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

std::vector<std::shared_ptr<TChannel>> channels;
std::shared_ptr<TStreamSource> stream;
SDL_AudioDeviceID device = 0;

// Mixes one channel into the buffer; the channel goes inactive when a one-shot runs out.
void MixChannel(TChannel& c, float* out, int frames) {
    const TPcm& pcm = c.sound->pcm;
    const double length = double(pcm.Frames());
    const double step = double(c.rate) * double(pcm.rate) / double(kMixRate);
    const float left = c.volume * std::min(1.0f, 1.0f - c.pan), right = c.volume * std::min(1.0f, 1.0f + c.pan);
    const int16_t* s = pcm.samples.data();
    const size_t last = pcm.Frames() - 1;
    const bool stereo = pcm.channels == 2;
    for (int i = 0; i < frames; ++i) {
        if (c.position >= length) {
            if (!c.sound->loop) {
                c.active = false;
                return;
            }
            c.position = std::fmod(c.position, length);
        }
        size_t at = size_t(c.position);
        size_t next = at < last ? at + 1 : (c.sound->loop ? 0 : at);
        float t = float(c.position - double(at));
        size_t a = stereo ? at * 2 : at, b = stereo ? next * 2 : next;
        float l = float(s[a]) + (float(s[b]) - float(s[a])) * t;
        float r = stereo ? float(s[a + 1]) + (float(s[b + 1]) - float(s[a + 1])) * t : l;
        out[2 * i] += l * left;
        out[2 * i + 1] += r * right;
        c.position += step;
    }
}

// Only the mixer holds it: no one can pause, resume or stop it any more.
bool Unheld(const std::shared_ptr<TChannel>& c) { return c.use_count() == 1; }

// Nothing more can come of it: ended or stopped, or paused with no one left to resume it.
bool Finished(const std::shared_ptr<TChannel>& c) { return !(c->active && c->sound) || (c->paused && Unheld(c)); }

// Channels kept for a pull of the mix without a device (tests pull it themselves).
constexpr size_t kUnpulledChannels = 16;

// Takes the channels that `leaves` picks out of the mix, oldest first (lock held).
template <class F>
void LeaveTheMix(F leaves) {
    std::erase_if(channels, [&leaves](const std::shared_ptr<TChannel>& c) {
        if (!leaves(c)) return false;
        c->queued = false;
        return true;
    });
}

void Callback(void*, Uint8* bytes, int length) { MixAudio(reinterpret_cast<int16_t*>(bytes), length / 4); }

// Loud moments (many effects at once, full volumes) would pass full scale: above the knee the sum
// bends smoothly towards it instead of being cut flat, which crackles. Quieter samples pass unchanged.
int16_t Limited(float sample) {
    constexpr float kKnee = 24576, kRoom = 32767 - kKnee;
    const float a = std::fabs(sample);
    const float out = a <= kKnee ? a : kKnee + kRoom * std::tanh((a - kKnee) / kRoom);
    return int16_t(std::lround(std::copysign(out, sample)));
}

}  // namespace

std::mutex& MixerMutex() {
    static std::mutex mutex;
    return mutex;
}

void MixerAddChannelLocked(const std::shared_ptr<TChannel>& channel) {
    if (channel->queued) return;
    LeaveTheMix([](const std::shared_ptr<TChannel>& c) { return Finished(c); });
    // Without a device nothing pulls the mix, so a one-shot no one holds would never end: only the
    // newest few stay for a pull.
    const size_t unheld = device ? 0 : size_t(std::count_if(channels.begin(), channels.end(), Unheld));
    if (unheld > kUnpulledChannels) {
        size_t extra = unheld - kUnpulledChannels;
        LeaveTheMix([&extra](const std::shared_ptr<TChannel>& c) {
            if (extra == 0 || !Unheld(c)) return false;
            --extra;
            return true;
        });
    }
    channel->queued = true;
    channels.push_back(channel);
}

void MixerSetStreamLocked(std::shared_ptr<TStreamSource> source) { stream = std::move(source); }

void MixAudio(int16_t* out, int frames) {
    std::vector<float> mix(size_t(frames) * 2, 0.0f);
    {
        std::lock_guard<std::mutex> lock(MixerMutex());
        for (const auto& c : channels)
            if (c->active && !c->paused && c->sound) MixChannel(*c, mix.data(), frames);
        if (stream) stream->MixInto(mix.data(), frames);
        LeaveTheMix([](const std::shared_ptr<TChannel>& c) { return Finished(c); });
    }
    for (size_t i = 0; i < mix.size(); ++i) out[i] = Limited(mix[i]);
}

bool AudioOpenDevice() {
    if (device) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        std::fprintf(stderr, "No audio: %s\n", SDL_GetError());
        return false;
    }
    SDL_AudioSpec want{}, have{};
    want.freq = kMixRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Callback;
    device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!device) {
        std::fprintf(stderr, "No audio device: %s\n", SDL_GetError());
        return false;
    }
    static bool closeRegistered = false;
    if (!closeRegistered) {
        closeRegistered = true;
        std::atexit(AudioCloseDevice);  // before the mix lists go away
    }
    SDL_PauseAudioDevice(device, 0);
    return true;
}

void AudioCloseDevice() {
    if (!device) return;
    SDL_CloseAudioDevice(device);
    device = 0;
}

bool AudioDeviceOpen() { return device != 0; }
