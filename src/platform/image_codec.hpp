#pragma once
// PNG and ICO decoding and PNG encoding, to and from 0xAARRGGBB pixels.
#include <string>
#include <vector>

struct TDecodedImage {
    int width = 0;
    int height = 0;
    std::vector<unsigned> argb;  // row by row, 0xAARRGGBB
};

// False for anything that is not a whole, valid PNG, and for sizes no picture of the game comes near
// (more than 4096 x 4096 pixels, a side over 16384).
bool DecodePng(const std::vector<unsigned char>& bytes, TDecodedImage& out);
// Why DecodePng fails on the bytes, in a few words ("not a PNG", "too large: ...", "cut short or
// damaged"); empty when it decodes.
std::string PngFailure(const std::vector<unsigned char>& bytes);
// The first image of an .ico file: a PNG entry or a 32-bit BMP entry.
bool DecodeIcoFirstImage(const std::vector<unsigned char>& bytes, TDecodedImage& out);
// PNG bytes of the pixels at zlib level 0..9.
bool EncodePng(const TDecodedImage& image, int compression, std::vector<unsigned char>& out);
bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out);
