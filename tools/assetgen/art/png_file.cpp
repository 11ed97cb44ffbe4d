/*
 * Converts between canvases and PNG or ICO bytes and writes byte buffers to disk. EncodeArtPng
 * streams a canvas row by row through libpng into memory as 8-bit RGBA. EncodeIco reuses it,
 * wrapping each encoded image in an icon directory. ReadPngFile uses libpng's simplified reader to
 * fill a canvas. WriteBytes is the final step for any encoded buffer.
 */
#include "art/png_file.hpp"

#include <png.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

std::vector<unsigned char> EncodeArtPng(const TCanvas& img) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // If either libpng struct could not be created, whatever was made is released before throwing.
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        throw std::runtime_error("libpng could not start");
    }
    std::vector<unsigned char> out;
    std::vector<unsigned char> row(size_t(img.Width()) * 4);
    // libpng reports encoding errors by jumping back here, so a nonzero return means a later call
    // failed; the structs are freed before the exception leaves.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng failed to encode");
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            auto* v = static_cast<std::vector<unsigned char>*>(png_get_io_ptr(p));
            v->insert(v->end(), data, data + n);
        },
        nullptr);
    // Maximum zlib effort, with the Paeth filter on every row.
    png_set_compression_level(png, 9);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    // The output is always 8-bit RGBA without interlacing, whatever the canvas holds.
    png_set_IHDR(png, info, png_uint_32(img.Width()), png_uint_32(img.Height()), 8, PNG_COLOR_TYPE_RGBA,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            unsigned c = img.Get(x, y);
            // Fully transparent pixels are stored as 0 so that hidden colour never differs between runs.
            if (Alpha(c) == 0) c = 0;
            row[size_t(x) * 4 + 0] = (unsigned char)Red(c);
            row[size_t(x) * 4 + 1] = (unsigned char)Green(c);
            row[size_t(x) * 4 + 2] = (unsigned char)Blue(c);
            row[size_t(x) * 4 + 3] = (unsigned char)Alpha(c);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

TCanvas ReadPngFile(const std::filesystem::path& path) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        throw std::runtime_error("not a PNG: " + path.string());
    // Requesting RGBA makes the simplified reader convert any PNG type to 4 bytes per pixel.
    image.format = PNG_FORMAT_RGBA;
    std::vector<unsigned char> bytes(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means rows are packed back to back in the buffer.
    if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) {
        png_image_free(&image);
        throw std::runtime_error("unreadable PNG: " + path.string());
    }
    TCanvas out(int(image.width), int(image.height));
    for (int y = 0; y < out.Height(); ++y)
        for (int x = 0; x < out.Width(); ++x) {
            // Pixels are packed 4 bytes each, so in a 10-wide image pixel (2,1) starts at (10+2)*4
            // = 48.
            const unsigned char* p = &bytes[(size_t(y) * image.width + size_t(x)) * 4];
            out.Set(x, y, Rgb(p[0], p[1], p[2], p[3]));
        }
    return out;
}

std::vector<unsigned char> EncodeIco(const std::vector<TCanvas>& images) {
    std::vector<unsigned char> out;
    auto put16 = [&](unsigned v) { out.push_back(v & 0xFF), out.push_back((v >> 8) & 0xFF); };
    auto put32 = [&](unsigned v) { put16(v & 0xFFFF), put16(v >> 16); };
    std::vector<std::vector<unsigned char>> pngs;
    for (const auto& img : images) {
        if (img.Width() > 256 || img.Height() > 256) throw std::runtime_error("icon images are at most 256 px");
        pngs.push_back(EncodeArtPng(img));
    }
    // Icon header: reserved 0, type 1, then the image count.
    put16(0), put16(1), put16(unsigned(images.size()));
    // Image data follows the 6-byte header and one 16-byte directory entry per image; with two
    // images the first PNG starts at 6+32 = 38, and each next offset adds the previous PNG's size.
    unsigned offset = 6 + 16 * unsigned(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        out.push_back((unsigned char)(images[i].Width() & 0xFF));  // 256 is written as 0
        out.push_back((unsigned char)(images[i].Height() & 0xFF));
        out.push_back(0), out.push_back(0);  // no palette, reserved
        put16(1), put16(32);                 // planes, bits per pixel
        put32(unsigned(pngs[i].size())), put32(offset);
        offset += unsigned(pngs[i].size());
    }
    for (const auto& p : pngs) out.insert(out.end(), p.begin(), p.end());
    return out;
}

void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // The stream state is checked once after writing, which also catches a file that failed to
    // open.
    if (!f) throw std::runtime_error("cannot write " + path.string());
}
