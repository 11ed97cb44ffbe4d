/*
 * Checks image loading, cutting a picture into cells, mask colour, handles, pixel access, PNG
 * encoding and decoding, and grabbing pixels from the presented screen. Files are written into a
 * scoped work directory held by the fixture. Because mask colour, automatic centring and default
 * flags are global settings that later loads read, TearDown puts them back. A PNG built by hand
 * checks that a header claiming an absurd size is refused before its pixels are reserved, with the
 * memory use measured in a forked copy of the process.
 */
#include "platform/image.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>

#include "platform/display.hpp"
#include "platform/draw.hpp"
#include "platform/graphics_state.hpp"
#include "platform/image_codec.hpp"
#include "platform/screen_grab.hpp"
#include "test_support.hpp"

namespace {

void WritePng(const std::string& path, int w, int h, const std::vector<unsigned>& argb) {
    std::vector<unsigned char> bytes;
    // An ASSERT failing here returns only from this helper; the calling test carries on and fails
    // later when the file cannot be read.
    ASSERT_TRUE(EncodePng(TDecodedImage{w, h, argb}, 6, bytes));
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void WriteBytes(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

class ImageTest : public ::testing::Test {
protected:
    void TearDown() override {
        ImgSetAutoCenter(false);
        ImgSetMaskColor(0, 0, 0);
        ImgSetDefaultFlags(0);
    }
    TScopedWorkDir work;
};

TEST_F(ImageTest, StripsAreCutRowByRowFromTheFirstCell) {
    // Three 2x2 cells a row, two rows: the cell number is in the red channel.
    std::vector<unsigned> argb(6 * 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 6; ++x) argb[size_t(y * 6 + x)] = 0xFF000000u | unsigned((y / 2) * 3 + x / 2) << 16 | unsigned(x % 2);
    WritePng("strip.png", 6, 4, argb);

    // Cells 2, 3 and 4 are asked for: cell 2 ends the first row and 3 and 4 start the second, so
    // frame f holds cell 2 + f.
    TImagePtr cells = ImgLoadCells("strip.png", 2, 2, 2, 3, 0);
    ASSERT_TRUE(cells);
    EXPECT_EQ(ImgWidth(cells), 2);
    EXPECT_EQ(ImgHeight(cells), 2);
    ASSERT_EQ(ImgFrameCount(cells), 3);
    for (int f = 0; f < 3; ++f) {
        auto pixels = ImgLock(cells, f);
        EXPECT_EQ(ImgReadPixel(pixels, 0, 1), 0xFF000000u | unsigned(2 + f) << 16) << f;
        EXPECT_EQ(ImgReadPixel(pixels, 1, 0), 0xFF000001u | unsigned(2 + f) << 16) << f;
    }
    // A picture narrower than one cell, or with too few cells, gives no strip.
    EXPECT_FALSE(ImgLoadCells("strip.png", 2, 2, 4, 3, 0));
    EXPECT_FALSE(ImgLoadCells("strip.png", 7, 2, 0, 1, 0));
    EXPECT_FALSE(ImgLoadCells("strip.png", 0, 2, 0, 1, 0));
    // A 6 by 4 picture holds one 4 by 4 cell; its last two columns are left over.
    EXPECT_TRUE(ImgLoadCells("strip.png", 4, 4, 0, 1, 0)) << "the part past the last whole cell is dropped";
}

TEST_F(ImageTest, MaskColourTurnsTransparentOnlyForMaskedLoads) {
    // The second pixel differs from the mask only in blue, so only an exact match turns clear.
    WritePng("masked.png", 2, 1, {0xFFFFFFFF, 0xFFFFFFFE});
    ImgSetMaskColor(255, 255, 255);
    TImagePtr masked = ImgLoad("masked.png", IMG_MASKED);
    TImagePtr plain = ImgLoad("masked.png", 0);
    ASSERT_TRUE(masked && plain);
    EXPECT_EQ(ImgReadPixel(ImgLock(masked, 0), 0, 0) >> 24, 0u);
    EXPECT_EQ(ImgReadPixel(ImgLock(masked, 0), 1, 0), 0xFFFFFFFEu);
    EXPECT_EQ(ImgReadPixel(ImgLock(plain, 0), 0, 0), 0xFFFFFFFFu);

    // The default flags stand in for -1.
    ImgSetDefaultFlags(IMG_MASKED);
    EXPECT_EQ(ImgReadPixel(ImgLock(ImgLoad("masked.png"), 0), 0, 0) >> 24, 0u);
    ImgSetDefaultFlags(0);
    // After the defaults are reset, an explicit -1 loads unmasked as well.
    EXPECT_EQ(ImgReadPixel(ImgLock(ImgLoad("masked.png", -1), 0), 0, 0), 0xFFFFFFFFu);
}

TEST_F(ImageTest, HandlesFollowAutomaticCentring) {
    WritePng("odd.png", 5, 3, std::vector<unsigned>(15, 0xFF000000));
    float x, y;
    ImgGetHandle(ImgLoad("odd.png", 0), x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    ImgSetAutoCenter(true);
    TImagePtr centred = ImgLoad("odd.png", 0);
    ImgGetHandle(centred, x, y);
    // Centring halves the size without rounding: 5 by 3 gives (2.5, 1.5).
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(y, 1.5f);
    ImgSetHandle(centred, 2, 3);
    ImgGetHandle(centred, x, y);
    EXPECT_EQ(x, 2);
    EXPECT_EQ(y, 3);
}

TEST_F(ImageTest, BadFilesAndSizesGiveNull) {
    WritePng("good.png", 3, 3, std::vector<unsigned>(9, 0xFF102030));
    std::vector<unsigned char> good;
    ASSERT_TRUE(ReadFileBytes("good.png", good));
    WriteBytes("empty.png", "");
    WriteBytes("garbage.png", "this is not a picture at all");
    WriteBytes("truncated.png", std::string(good.begin(), good.begin() + long(good.size()) / 2));
    // Eight bytes hold only the PNG signature and nothing after it.
    WriteBytes("header_only.png", std::string(good.begin(), good.begin() + 8));
    std::filesystem::create_directory("folder.png");
    for (const char* path : {"missing.png", "empty.png", "garbage.png", "truncated.png", "header_only.png", "folder.png",
                             "incbin::missing.png"}) {
        EXPECT_FALSE(ImgLoad(path, 0)) << path;
        EXPECT_FALSE(ImgLoadCells(path, 1, 1, 0, 1, 0)) << path;
    }
    EXPECT_TRUE(ImgLoad("good.png", 0));
    EXPECT_FALSE(ImgCreate(0, 5, 1, 0));
    EXPECT_FALSE(ImgCreate(5, 5, 0, 0));
    EXPECT_FALSE(ImgCreate(-1, 5, 1, 0));
    // Calls on a null image or a frame out of range do nothing.
    EXPECT_EQ(ImgWidth(nullptr), 0);
    EXPECT_FALSE(ImgLock(nullptr, 0));
    // The picture has a single frame, so frame 1 is out of range.
    EXPECT_FALSE(ImgLock(ImgLoad("good.png", 0), 1));
    ImgUnlock(nullptr, 0);
    ImgCenterHandle(nullptr);
    EXPECT_FALSE(ImgSavePng(nullptr, "x.png", 0));
}

// A one-bit grey PNG of blank rows, its compressed data cut to `keep` bytes when keep > 0.
std::vector<unsigned char> BlankPng(unsigned w, unsigned h, size_t keep = 0) {
    // PNG stores numbers big-endian, highest byte first.
    auto put32 = [](std::vector<unsigned char>& v, unsigned x) {
        for (int shift = 24; shift >= 0; shift -= 8) v.push_back((unsigned char)(x >> shift));
    };
    auto chunk = [&](std::vector<unsigned char>& png, const char* type, const std::vector<unsigned char>& data) {
        put32(png, unsigned(data.size()));
        std::vector<unsigned char> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        // A chunk's CRC covers its type and data but not its length, so even cut data still forms
        // a valid chunk.
        put32(png, unsigned(crc32(0, body.data(), unsigned(body.size()))));
    };
    std::vector<unsigned char> ihdr;
    put32(ihdr, w);
    put32(ihdr, h);
    // Bit depth 1, grey colour type, and zero for compression, filter and interlace.
    ihdr.insert(ihdr.end(), {1, 0, 0, 0, 0});
    // Each row is a filter byte and then one bit per pixel: 16384 wide gives 1 + 2048 bytes.
    const std::vector<unsigned char> row(1 + (w + 7) / 8, 0);
    std::vector<unsigned char> packed(1 << 16);
    std::vector<unsigned char> idat;
    z_stream z{};
    deflateInit(&z, 9);
    // The extra pass at y == h gives no input and finishes the stream; each pass keeps draining
    // while deflate fills the whole 64 KiB buffer.
    for (unsigned y = 0; y <= h; ++y) {
        z.next_in = const_cast<unsigned char*>(row.data());
        z.avail_in = y < h ? unsigned(row.size()) : 0;
        do {
            z.next_out = packed.data();
            z.avail_out = unsigned(packed.size());
            deflate(&z, y < h ? Z_NO_FLUSH : Z_FINISH);
            idat.insert(idat.end(), packed.data(), z.next_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    if (keep > 0 && keep < idat.size()) idat.resize(keep);
    std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    chunk(png, "IHDR", ihdr);
    chunk(png, "IDAT", idat);
    chunk(png, "IEND", {});
    return png;
}

// The pixels are reserved from the size a header claims: a damaged or crafted header must be refused
// before that, or a small file costs gigabytes and minutes.
TEST_F(ImageTest, AbsurdSizesAreRefusedBeforeTheirPixelsAreReserved) {
    const struct {
        unsigned w, h;
        size_t keep;
        bool loads;
    } cases[] = {
        {16384, 16384, 100, false},  // a few hundred bytes claiming a gigabyte
        {8192, 8192, 0, false},      // a whole, valid picture of 64 million pixels
        {4096, 4097, 0, false},
        {16385, 1, 0, false},
        {16384, 2, 0, true},
        {1, 16384, 0, true},
    };
    for (const auto& c : cases) {
        const std::vector<unsigned char> png = BlankPng(c.w, c.h, c.keep);
        TDecodedImage out;
        EXPECT_EQ(DecodePng(png, out), c.loads) << c.w << "x" << c.h;
        if (c.loads) { EXPECT_EQ(out.argb.size(), size_t(c.w) * c.h); }
    }
    // What refusing costs, in a copy of this process so no earlier test's peak hides it.
    const std::vector<unsigned char> tiny = BlankPng(16384, 16384, 100);
    // The child's peak memory starts from this process's, so only growth during the decode is
    // measured.
    const pid_t child = fork();
    if (child == 0) {
        rusage before{}, after{};
        getrusage(RUSAGE_SELF, &before);
        TDecodedImage out;
        const bool loaded = DecodePng(tiny, out);
        getrusage(RUSAGE_SELF, &after);
        // ru_maxrss counts kilobytes on Linux, so the limit is 32 MiB; _exit leaves without
        // running the test framework's exit handlers in the child.
        _exit(!loaded && after.ru_maxrss - before.ru_maxrss < 32 * 1024 ? 0 : 1);
    }
    int status = -1;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a refused picture's pixels were reserved";
}

TEST_F(ImageTest, BlankImagesArePixelAccessibleAsArgb) {
    TImagePtr blank = ImgCreate(3, 2, 2, 0);
    ASSERT_TRUE(blank);
    EXPECT_EQ(ImgFrameCount(blank), 2);
    auto pixels = ImgLock(blank, 1);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) EXPECT_EQ(ImgReadPixel(pixels, x, y), 0u);
    ImgWritePixel(pixels, 2, 1, 0x7F123456);
    // Writes past either edge are ignored: column 3 is just past a width of 3.
    ImgWritePixel(pixels, 3, 0, 0xFFFFFFFF);  // outside: ignored
    ImgWritePixel(pixels, -1, 0, 0xFFFFFFFF);
    ImgUnlock(blank, 1);
    EXPECT_EQ(ImgReadPixel(ImgLock(blank, 1), 2, 1), 0x7F123456u);
    EXPECT_EQ(ImgReadPixel(ImgLock(blank, 0), 2, 1), 0u) << "frames are separate";
    // The handle taken before unlocking still reads, and a read outside the frame gives 0.
    EXPECT_EQ(ImgReadPixel(pixels, 3, 0), 0u);
}

TEST_F(ImageTest, PngRoundTripKeepsEveryChannel) {
    // Alphas of 0, 1, 0x40, 0x80 and 0xFF, including colour under zero alpha, which the round trip
    // must keep too.
    auto pixmap = std::make_shared<TPixmap>(TPixmap{3, 2, {0xFF000000, 0x80FF0000, 0x0000FF00, 0x400000FF, 0xFFFFFFFF, 0x01020304}});
    for (int level : {0, 9}) {
        ASSERT_TRUE(ImgSavePng(pixmap, "round.png", level));
        TImagePtr back = ImgLoad("round.png", 0);
        ASSERT_TRUE(back);
        EXPECT_EQ(ImgLock(back, 0)->argb, pixmap->argb) << level;
    }
    EXPECT_FALSE(ImgSavePng(pixmap, "no/such/folder/x.png", 0));
}

TEST_F(ImageTest, GrabsReadTheBackBufferAfterItWasPresented) {
    OpenTestDisplay();
    GfxSetViewport(0, 0, 800, 600);
    GfxSetOrigin(0, 0);
    GfxSetClsColor(0, 0, 0);
    GfxClear();
    // Solid blend writes the colours as they are, so the grab can expect pure red and blue; the
    // colour and blend are restored before presenting.
    GfxSetBlend(BLEND_SOLID);
    GfxSetColor(255, 0, 0);
    GfxFillRect(10, 10, 2, 2);
    GfxSetColor(0, 0, 255);
    GfxFillRect(12, 10, 2, 2);
    GfxSetColor(255, 255, 255);
    GfxSetBlend(BLEND_ALPHA);
    GfxFlip(0);

    // The red square fills columns 10 and 11 and the blue one 12 and 13, so pixel (0, 0) is red
    // and (3, 1) is blue.
    auto pixmap = ImgGrabPixmap(10, 10, 4, 2);
    ASSERT_TRUE(pixmap);
    EXPECT_EQ(ImgReadPixel(pixmap, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(ImgReadPixel(pixmap, 3, 1), 0xFF0000FFu);
    EXPECT_FALSE(ImgGrabPixmap(0, 0, 0, 10));

    // Into a masked frame: the mask colour turns transparent; beyond the back buffer stays empty.
    ImgSetMaskColor(255, 0, 0);
    TImagePtr frame = ImgCreate(4, 2, 1, IMG_MASKED);
    ImgGrabFrame(frame, 0, 10, 10);
    EXPECT_EQ(ImgReadPixel(ImgLock(frame, 0), 0, 0), 0u);
    EXPECT_EQ(ImgReadPixel(ImgLock(frame, 0), 2, 0), 0xFF0000FFu);
    // From column 798 only two columns lie on the 800-wide buffer: frame column 1 is opaque black
    // and columns 2 and 3 stay empty.
    ImgGrabFrame(frame, 0, 798, 0);
    EXPECT_EQ(ImgReadPixel(ImgLock(frame, 0), 1, 0) >> 24, 0xFFu);
    EXPECT_EQ(ImgReadPixel(ImgLock(frame, 0), 2, 0), 0u);
    auto edge = ImgGrabPixmap(-2, 0, 4, 1);
    ASSERT_TRUE(edge);
    // The two columns left of the buffer stay 0, and column 0 of the screen is opaque black.
    EXPECT_EQ(ImgReadPixel(edge, 0, 0), 0u);
    EXPECT_EQ(ImgReadPixel(edge, 2, 0), 0xFF000000u);
}

}  // namespace
