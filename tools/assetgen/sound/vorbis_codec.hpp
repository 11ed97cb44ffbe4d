#pragma once
// Ogg Vorbis encoding with fixed settings (so the same samples always give the same bytes) and
// decoding, for checking what the encoder made.
#include <cstdint>
#include <string>
#include <vector>

namespace synth {

std::vector<unsigned char> EncodeVorbis(const std::vector<int16_t>& samples, int channels, int rate, float quality,
                                        uint32_t serial, const std::string& title);
// Interleaved samples from -1 to 1; throws when the bytes are not Ogg Vorbis.
std::vector<float> DecodeVorbis(const std::vector<unsigned char>& bytes, int& channels, int& rate);

}  // namespace synth
