// The WAV decoder.
#include "fuzz_support.hpp"
#include "platform/sound_decode.hpp"

// The raw input is decoded as a WAV file and the result is thrown away.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TPcm pcm;
    DecodeWav(BytesOf(data, size), pcm);
    return 0;
}
