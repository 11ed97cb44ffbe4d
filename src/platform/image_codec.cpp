/*
 * Decodes PNG through libpng's simplified API into 0xAARRGGBB pixels, refusing sizes beyond fixed
 * limits, or beyond what the file's bytes could hold, before any pixel memory is allocated.
 * PngFailure explains in words why a PNG fails, using the same checks in the same order. The first
 * image of an ICO is read too, as an embedded PNG or a 32-bit BMP. Pixels are encoded back to PNG
 * through libpng's write API into a byte vector.
 */
#include "platform/image_codec.hpp"

#include <png.h>

#include <cstring>

#include "platform/file_system.hpp"

namespace {

// p[3] is widened before the shift: promoted to int, a byte of 128 or more shifted by 24 would
// overflow.
unsigned ReadLE32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (unsigned(p[3]) << 24); }
unsigned ReadLE16(const unsigned char* p) { return p[0] | (p[1] << 8); }

// A 32-bit BMP icon entry: a header, bottom-up BGRA rows (height counts the AND mask too).
bool DecodeIcoBmp(const unsigned char* p, size_t size, TDecodedImage& out) {
    if (size < 40) return false;
    unsigned headerSize = ReadLE32(p);
    // Height counts the AND mask under the colour rows, so it is halved: a stored 64 means 32
    // rows.
    int w = int(ReadLE32(p + 4)), h = int(ReadLE32(p + 8)) / 2;
    if (headerSize < 40 || headerSize > size || ReadLE16(p + 14) != 32 || w <= 0 || h <= 0 || w > 1024 || h > 1024)
        return false;
    // headerSize <= size was checked first, so this subtraction cannot wrap.
    if (size - headerSize < size_t(w) * size_t(h) * 4) return false;
    out.width = w;
    out.height = h;
    out.argb.assign(size_t(w * h), 0);
    const unsigned char* px = p + headerSize;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are stored bottom-up, so output row 0 reads the last stored row. Bytes B, G, R,
            // A become 0xAARRGGBB.
            const unsigned char* q = px + (size_t(h - 1 - y) * size_t(w) + size_t(x)) * 4;
            out.argb[size_t(y * w + x)] = (unsigned(q[3]) << 24) | (q[2] << 16) | (q[1] << 8) | q[0];
        }
    return true;
}

// The pixels are allocated from the size the header claims, before any of them is read: a file of a
// few bytes must not make the game reserve gigabytes. The game's pictures are far inside these
// bounds; a claim deflate could not have packed into the file's bytes (at most 1032 to 1, a pixel
// at least one bit) is a damaged or crafted file.
bool WithinSizeLimits(unsigned width, unsigned height) {
    constexpr unsigned kMostSide = 16384;
    // At most 16,777,216 pixels: 16384 x 1024 passes, 16384 x 2048 does not.
    constexpr unsigned long long kMostPixels = 4096ull * 4096ull;
    return width > 0 && height > 0 && width <= kMostSide && height <= kMostSide &&
           (unsigned long long)width * height <= kMostPixels;
}

bool FitsInBytes(unsigned width, unsigned height, size_t fileBytes) {
    // A 100-byte file can claim at most 100 * 1032 * 8 = 825,600 pixels.
    return (unsigned long long)width * height <= (unsigned long long)fileBytes * 1032 * 8;
}

bool SizeIsBelievable(unsigned width, unsigned height, size_t fileBytes) {
    return WithinSizeLimits(width, height) && FitsInBytes(width, height, fileBytes);
}

}  // namespace

bool DecodePng(const std::vector<unsigned char>& bytes, TDecodedImage& out) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (bytes.empty() || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return false;
    // Set between the header read and the finish, as the simplified API expects.
    image.format = PNG_FORMAT_BGRA;  // in memory: B, G, R, A = 0xAARRGGBB on little-endian machines
    // Checked before the pixel vector is allocated; the image is freed on each early return.
    if (!SizeIsBelievable(image.width, image.height, bytes.size())) {
        png_image_free(&image);
        return false;
    }
    std::vector<unsigned> pixels(size_t(image.width) * image.height);
    // A row stride of 0 lets libpng lay rows out at width pixels with no gaps.
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    out.width = int(image.width);
    out.height = int(image.height);
    out.argb = std::move(pixels);
    return true;
}

std::string PngFailure(const std::vector<unsigned char>& bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Checked first, so that a file that is not a PNG gets its own reason.
    if (bytes.size() < 8 || std::memcmp(bytes.data(), signature, 8) != 0) return "not a PNG";
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return "cut short or damaged";
    const std::string size = std::to_string(image.width) + "x" + std::to_string(image.height) + " pixels";
    // Taken before the free, which ends the image.
    const unsigned width = image.width, height = image.height;
    png_image_free(&image);
    if (!WithinSizeLimits(width, height)) return "too large: " + size + ", more than 4096x4096";
    if (!FitsInBytes(width, height, bytes.size()))
        return "cut short or damaged: " + size + " cannot come from " + std::to_string(bytes.size()) + " bytes";
    TDecodedImage decoded;
    // Headers that pass both checks are decoded in full, so a failure here lies in the data
    // itself.
    return DecodePng(bytes, decoded) ? "" : "cut short or damaged";
}

bool DecodeIcoFirstImage(const std::vector<unsigned char>& bytes, TDecodedImage& out) {
    // ICO header: reserved 0, type 1, at least one entry. 22 bytes cover the header and the first
    // directory entry.
    if (bytes.size() < 22 || ReadLE16(&bytes[0]) != 0 || ReadLE16(&bytes[2]) != 1 || ReadLE16(&bytes[4]) == 0)
        return false;
    // The first entry starts at byte 6, with its data size at +8 and its offset at +12.
    size_t size = ReadLE32(&bytes[6 + 8]), offset = ReadLE32(&bytes[6 + 12]);
    // Written as size > bytes.size() - offset so that offset + size cannot overflow.
    if (offset >= bytes.size() || size > bytes.size() - offset) return false;
    const unsigned char* p = &bytes[offset];
    static const unsigned char pngSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size >= 8 && std::memcmp(p, pngSignature, 8) == 0)
        return DecodePng(std::vector<unsigned char>(p, p + size), out);
    return DecodeIcoBmp(p, size, out);
}

bool EncodePng(const TDecodedImage& img, int compression, std::vector<unsigned char>& out) {
    if (img.width <= 0 || img.height <= 0 || img.argb.size() != size_t(img.width) * size_t(img.height)) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    out.clear();
    std::vector<unsigned char> row(size_t(img.width) * 4);
    // libpng reports errors by longjmp back here, and both structures are then freed.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    // Clamped to 0..9: -3 becomes 0 and 12 becomes 9.
    png_set_compression_level(png, compression < 0 ? 0 : compression > 9 ? 9 : compression);
    png_set_IHDR(png, info, png_uint_32(img.width), png_uint_32(img.height), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.height; ++y) {
        for (int x = 0; x < img.width; ++x) {
            unsigned c = img.argb[size_t(y * img.width + x)];
            // 0xAARRGGBB becomes the bytes R, G, B, A that PNG_COLOR_TYPE_RGBA rows expect.
            row[size_t(x) * 4 + 0] = (c >> 16) & 0xFF;
            row[size_t(x) * 4 + 1] = (c >> 8) & 0xFF;
            row[size_t(x) * 4 + 2] = c & 0xFF;
            row[size_t(x) * 4 + 3] = c >> 24;
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

bool ReadFileBytes(const std::string& path, std::vector<unsigned char>& out) {
    // Through the file layer: media named in another case or with "\" are found too, and only a
    // regular file is read, in one piece into a buffer of its size.
    std::string why;
    return ReadWholeFile(path, out, why);
}
