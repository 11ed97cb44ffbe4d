/*
 * Streams one Ogg Vorbis track at a time for the mixer. TMusicSystem keeps the current
 * TMusicStream: CreateStream opens a file, and Play resets the stream and hands it to the mixer.
 * The mixer then pulls samples through MixInto, which decodes blocks on demand and interpolates
 * between neighbouring source frames to reach the mix rate. The flags playing, paused, ended and
 * volume are shared between the calls here and the mixer, and this file changes them only while
 * holding MixerMutex.
 */
#include "platform/music.hpp"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/audio_mixer.hpp"
#include "platform/file_system.hpp"

using TLock = std::lock_guard<std::mutex>;

// An open Ogg Vorbis file, decoded a block at a time as the mixer pulls it and resampled to the
// mix rate. A decoding error mid-track counts as the track's end.
class TMusicStream : public TStreamSource {
public:
    ~TMusicStream() override {
        if (isOpen) ov_clear(&file);
    }
    // isOpen is set as soon as ov_fopen succeeds, so the destructor still calls ov_clear when the
    // info check below fails.
    bool Open(const std::string& path) {
        if (ov_fopen(ResolvePath(path).c_str(), &file) != 0) return false;
        isOpen = true;
        vorbis_info* info = ov_info(&file, -1);
        if (!info || info->channels < 1 || info->rate <= 0) return false;
        // Source frames advanced per output frame: for example, a 22050 Hz file mixed at twice
        // that rate gives 0.5, so each source frame covers two output frames.
        step = double(info->rate) / double(kMixRate);
        return true;
    }
    // Back to the start, playing (lock held).
    void Restart() {
        ov_pcm_seek(&file, 0);
        decoded.clear();
        next = 0;
        t = 0;
        started = false;
        playing = true;
        paused = false;
        ended = false;
    }
    void MixInto(float* out, int frames) override {
        if (!playing || paused) return;
        // The first call loads both prev and cur so that interpolation has two endpoints. A file
        // with fewer than two frames leaves cur silent.
        if (!started) {
            started = true;
            if (!NextFrame(prevL, prevR) || !NextFrame(curL, curR)) curL = curR = 0;
        }
        for (int i = 0; i < frames && playing; ++i) {
            // When step is above 1, several source frames are consumed per output frame. For
            // example, step 2 passes over one frame each time.
            while (t >= 1.0) {
                prevL = curL;
                prevR = curR;
                t -= 1.0;
                // The end of the data, or a decoding error, stops the track and marks it ended.
                // The frames already written in this call stay in the mix.
                if (!NextFrame(curL, curR)) {
                    playing = false;
                    ended = true;
                    return;
                }
            }
            float f = float(t);
            // Adds to the interleaved stereo buffer instead of replacing it, so the sound channels
            // mixed alongside are kept.
            out[2 * i] += (prevL + (curL - prevL) * f) * volume;
            out[2 * i + 1] += (prevR + (curR - prevR) * f) * volume;
            t += step;
        }
    }
    bool playing = false, paused = false, ended = false;
    float volume = 1;

private:
    bool NextFrame(float& l, float& r) {
        // Decode only succeeds with at least one frame, so decoded always holds a whole left/right
        // pair at next.
        if (next >= decoded.size() && !Decode()) return false;
        l = decoded[next];
        r = decoded[next + 1];
        next += 2;
        return true;
    }
    // The next block as stereo samples; false at the end or on an error.
    bool Decode() {
        decoded.clear();
        next = 0;
        for (;;) {
            float** pcm = nullptr;
            int section = 0;
            // Each call may come from a different chained section, so that section's channel count
            // is looked up for every block.
            long n = ov_read_float(&file, &pcm, 2048, &section);
            if (n == OV_HOLE) continue;
            if (n <= 0) return false;
            vorbis_info* info = ov_info(&file, section);
            bool stereo = info && info->channels >= 2;
            for (long i = 0; i < n; ++i) {
                // Scales to the 16-bit range. A mono block writes the same channel to both the
                // left and right sides.
                decoded.push_back(pcm[0][i] * 32767.0f);
                decoded.push_back(pcm[stereo ? 1 : 0][i] * 32767.0f);
            }
            return true;
        }
    }
    OggVorbis_File file{};
    bool isOpen = false;
    double step = 1, t = 0;
    bool started = false;
    std::vector<float> decoded;
    size_t next = 0;
    float prevL = 0, prevR = 0, curL = 0, curR = 0;
};

bool TMusicSystem::Init(int count) {
    // A second Init fails until Close has run. count is only stored here.
    if (open) return false;
    open = true;
    channels = count;
    return true;
}

void TMusicSystem::Close() {
    // Stops the track, then detaches it from the mixer under the lock before dropping the last
    // reference held here.
    Stop();
    {
        TLock lock(MixerMutex());
        MixerSetStreamLocked(nullptr);
    }
    current = nullptr;
    open = false;
    channels = 0;
}

TMusicStreamPtr TMusicSystem::CreateStream(const std::string& path) {
    auto stream = std::make_shared<TMusicStream>();
    if (!stream->Open(path)) return nullptr;
    return stream;
}

void TMusicSystem::Play(const TMusicStreamPtr& stream) {
    TLock lock(MixerMutex());
    // The replaced stream stops mixing, even if the mixer still holds it.
    if (current && current != stream) current->playing = false;
    current = stream;
    if (!stream) {
        MixerSetStreamLocked(nullptr);
        return;
    }
    // The system volume is copied before the restart, so a new track starts at the current level.
    stream->volume = volume;
    stream->Restart();
    MixerSetStreamLocked(stream);
}

bool TMusicSystem::IsPlaying() const {
    TLock lock(MixerMutex());
    return current && current->playing;
}

bool TMusicSystem::IsPaused() const {
    TLock lock(MixerMutex());
    return current && current->playing && current->paused;
}

void TMusicSystem::SetPaused(bool paused) {
    TLock lock(MixerMutex());
    if (current) current->paused = paused;
}

void TMusicSystem::Stop() {
    TLock lock(MixerMutex());
    if (current) current->playing = false;
}

void TMusicSystem::SetVolume(float v) {
    TLock lock(MixerMutex());
    // NaN becomes silence. Other values are clamped, so 1.5 gives 1.
    volume = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
    if (current) current->volume = volume;
}

float TMusicSystem::Volume() const { return volume; }

bool TMusicSystem::Ended() const {
    TLock lock(MixerMutex());
    return current && current->ended;
}
