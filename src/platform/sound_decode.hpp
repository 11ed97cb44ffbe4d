#pragma once
// Sound files decoded whole to 16-bit PCM: WAV (any format SDL reads) and Ogg Vorbis.
#include <cstddef>
#include <cstdint>
#include <vector>

struct TPcm {
    int rate = 0;      // frames per second
    int channels = 0;  // 1 or 2
    std::vector<int16_t> samples;  // interleaved
    size_t Frames() const { return channels ? samples.size() / size_t(channels) : 0; }
};

// False for anything that is not a whole, readable sound with at least one frame.
bool DecodeWav(const std::vector<unsigned char>& bytes, TPcm& out);
bool DecodeOgg(const std::vector<unsigned char>& bytes, TPcm& out);
// By the file's signature.
bool DecodeSound(const std::vector<unsigned char>& bytes, TPcm& out);
