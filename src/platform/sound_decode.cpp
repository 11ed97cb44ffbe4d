#include "platform/sound_decode.hpp"

#include <SDL.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>

namespace {

// Memory reading for vorbisfile.
struct TMemoryFile {
    const std::vector<unsigned char>* bytes;
    size_t pos = 0;
};

size_t MemRead(void* dst, size_t size, size_t count, void* source) {
    auto* f = static_cast<TMemoryFile*>(source);
    size_t want = size * count, left = f->bytes->size() - f->pos, n = want < left ? want : left;
    if (n) std::memcpy(dst, f->bytes->data() + f->pos, n);  // an empty file has no data pointer
    f->pos += n;
    return size ? n / size : 0;
}

int MemSeek(void* source, ogg_int64_t offset, int whence) {
    auto* f = static_cast<TMemoryFile*>(source);
    ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(f->pos) : ogg_int64_t(f->bytes->size());
    ogg_int64_t to = base + offset;
    if (to < 0 || to > ogg_int64_t(f->bytes->size())) return -1;
    f->pos = size_t(to);
    return 0;
}

long MemTell(void* source) { return long(static_cast<TMemoryFile*>(source)->pos); }

// Keeps the first two channels of a wider layout.
void AppendFrames(TPcm& out, const int16_t* interleaved, long frames, int sourceChannels) {
    for (long i = 0; i < frames; ++i)
        for (int c = 0; c < out.channels; ++c) out.samples.push_back(interleaved[i * sourceChannels + c]);
}

// SDL sizes a chunk's buffer by its declared length before reading it, so a short file claiming
// gigabytes would have them reserved: each length is cut to the bytes the file still holds. SDL also
// reads a file that lacks the RIFF header and starts at "WAVE".
std::vector<unsigned char> WithChunksInsideFile(const std::vector<unsigned char>& bytes) {
    std::vector<unsigned char> fixed = bytes;
    for (size_t at = std::memcmp(fixed.data(), "WAVE", 4) == 0 ? 4 : 12; at + 8 <= fixed.size();) {
        uint32_t length = 0;
        for (int i = 3; i >= 0; --i) length = length << 8 | fixed[at + 4 + size_t(i)];
        const size_t left = fixed.size() - at - 8;
        if (length > left) {
            length = uint32_t(left);
            for (int i = 0; i < 4; ++i) fixed[at + 4 + size_t(i)] = static_cast<unsigned char>(length >> (8 * i));
        }
        at += 8 + size_t(length) + (length & 1);
    }
    return fixed;
}

}  // namespace

bool DecodeWav(const std::vector<unsigned char>& bytes, TPcm& out) {
    if (bytes.size() < 12) return false;
    const std::vector<unsigned char> wav = WithChunksInsideFile(bytes);
    SDL_RWops* rw = SDL_RWFromConstMem(wav.data(), int(wav.size()));
    if (!rw) return false;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return false;
    bool ok = false;
    SDL_AudioCVT cvt;
    int channels = spec.channels >= 2 ? 2 : 1;
    if (spec.channels >= 1 && length > 0 &&
        SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, Uint8(channels), spec.freq) >= 0) {
        std::vector<Uint8> buffer(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
        std::memcpy(buffer.data(), data, length);
        cvt.buf = buffer.data();
        cvt.len = int(length);
        if (SDL_ConvertAudio(&cvt) == 0) {
            out.rate = spec.freq;
            out.channels = channels;
            out.samples.assign(reinterpret_cast<int16_t*>(buffer.data()),
                               reinterpret_cast<int16_t*>(buffer.data()) + cvt.len_cvt / 2);
            out.samples.resize(out.Frames() * size_t(channels));
            ok = out.Frames() > 0 && out.rate > 0;
        }
    }
    SDL_FreeWAV(data);
    return ok;
}

bool DecodeOgg(const std::vector<unsigned char>& bytes, TPcm& out) {
    TMemoryFile file{&bytes};
    OggVorbis_File vf;
    ov_callbacks callbacks{MemRead, MemSeek, nullptr, MemTell};
    if (ov_open_callbacks(&file, &vf, nullptr, 0, callbacks) != 0) return false;
    vorbis_info* info = ov_info(&vf, -1);
    bool ok = info && info->channels >= 1 && info->rate > 0;
    if (ok) {
        out.rate = int(info->rate);
        out.channels = info->channels >= 2 ? 2 : 1;
        out.samples.clear();
        // Sized once from the length the stream claims (no more than a few samples per byte of the
        // file, as a crafted length could ask for gigabytes); grown by doubling, a sound would keep up
        // to twice its samples for the whole game.
        const ogg_int64_t claimed = ov_pcm_total(&vf, -1), bound = ogg_int64_t(bytes.size()) * 32;
        if (claimed > 0) out.samples.reserve(size_t(std::min(claimed * out.channels, bound)));
        std::vector<int16_t> chunk(4096 * size_t(info->channels));
        int section = 0;
        for (;;) {
            long n = ov_read(&vf, reinterpret_cast<char*>(chunk.data()), int(chunk.size() * 2), SDL_BYTEORDER == SDL_BIG_ENDIAN,
                             2, 1, &section);
            if (n == OV_HOLE) continue;  // a gap in the data: skip it
            if (n < 0) {
                ok = false;
                break;
            }
            if (n == 0) break;
            vorbis_info* now = ov_info(&vf, section);
            int channels = now ? now->channels : info->channels;
            if (channels < out.channels) {
                ok = false;
                break;
            }
            AppendFrames(out, chunk.data(), n / 2 / channels, channels);
        }
        ok = ok && out.Frames() > 0;
        out.samples.shrink_to_fit();
    }
    ov_clear(&vf);
    return ok;
}

bool DecodeSound(const std::vector<unsigned char>& bytes, TPcm& out) {
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes, out);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) return DecodeWav(bytes, out);
    return false;
}
