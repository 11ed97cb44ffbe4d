// The picture decoders: PNG files and the first image of an icon file.
#include "fuzz_support.hpp"
#include "platform/image_codec.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<unsigned char> bytes = BytesOf(data, size);
    TDecodedImage image;
    DecodePng(bytes, image);
    DecodeIcoFirstImage(bytes, image);
    return 0;
}
