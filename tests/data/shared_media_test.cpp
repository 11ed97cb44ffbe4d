// The shared pictures, fonts and text files of the data set, as a build leaves them in <build>/game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "platform/image_codec.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;

namespace {

// What the game's loaders ask of a picture: an exact size, a strip of cells cut row by row, or (where
// the game fixes no size) only an even size for a centred handle.
struct TPicture {
    const char* path;  // under game/
    int cellWidth = 0, cellHeight = 0;
    int cells = 0;  // 0 = a single picture of exactly cellWidth x cellHeight; -1 = any even size
};

constexpr int kAny = -1;

const TPicture kPictures[] = {
    {"media/startup/loading.png", 378, 200},
    {"media/startup/loadbar.png", 180, 22},
    {"media/startup/screen.png", 60, 54, 3},
    {"media/startup/start_button.png", 0, 0, kAny},
    {"media/images/fonts/arcade.png", 8, 8, 50},
    {"media/images/fonts/bonus.png", 4, 8, 10},
};

TDecodedImage Load(const std::string& gamePath) {
    std::vector<unsigned char> bytes;
    TDecodedImage img;
    EXPECT_TRUE(ReadFileBytes(BuildPath("game/" + gamePath), bytes)) << gamePath << " is missing";
    EXPECT_TRUE(DecodePng(bytes, img)) << gamePath << " is not a PNG";
    return img;
}

// The pixels of cell i of a strip.
std::vector<unsigned> Cell(const TDecodedImage& img, int cw, int ch, int i) {
    int perRow = img.width / cw;
    std::vector<unsigned> px;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            px.push_back(img.argb[size_t(((i / perRow) * ch + y) * img.width + (i % perRow) * cw + x)]);
    return px;
}

bool IsBlank(const std::vector<unsigned>& px) {
    for (unsigned p : px)
        if (p >> 24) return false;
    return true;
}

TEST(SharedMediaTest, EveryPictureHasTheSizeAndCellsItsLoaderCuts) {
    for (const auto& p : kPictures) {
        SCOPED_TRACE(p.path);
        TDecodedImage img = Load(p.path);
        if (img.width == 0) continue;
        if (p.cells == 0) {
            EXPECT_EQ(img.width, p.cellWidth);
            EXPECT_EQ(img.height, p.cellHeight);
        } else if (p.cells == kAny) {
            EXPECT_EQ(img.width % 2, 0) << "a centred picture needs an even width";
            EXPECT_EQ(img.height % 2, 0) << "a centred picture needs an even height";
        } else {
            EXPECT_LE(img.width, 2048);
            ASSERT_EQ(img.width % p.cellWidth, 0);
            ASSERT_EQ(img.height % p.cellHeight, 0);
            EXPECT_GE((img.width / p.cellWidth) * (img.height / p.cellHeight), p.cells);
            // (the fonts' blank space is checked with the glyphs)
            if (std::string(p.path).find("/fonts/") != std::string::npos) continue;
            for (int i = 0; i < p.cells; ++i)
                EXPECT_FALSE(IsBlank(Cell(img, p.cellWidth, p.cellHeight, i))) << "cell " << i << " is empty";
        }
    }
}

// Every glyph the game draws has a frame of its own: digits, capitals, the braces, '*', ''', 'c', '!',
// ',', '-', '.', 'x', ':', '?' and the checker block; only the space is blank.
TEST(SharedMediaTest, BitmapFontsHoldADistinctGlyphForEveryCharacter) {
    struct TFont {
        const char* path;
        int cw, ch, frames, blank;
    };
    for (const TFont& f : {TFont{"media/images/fonts/arcade.png", 8, 8, 50, 40}, TFont{"media/images/fonts/bonus.png", 4, 8, 10, -1}}) {
        SCOPED_TRACE(f.path);
        TDecodedImage img = Load(f.path);
        ASSERT_GT(img.width, 0);
        std::set<std::vector<unsigned>> seen;
        for (int i = 0; i < f.frames; ++i) {
            auto cell = Cell(img, f.cw, f.ch, i);
            EXPECT_EQ(IsBlank(cell), i == f.blank) << "frame " << i;
            EXPECT_TRUE(seen.insert(cell).second) << "frame " << i << " repeats an earlier glyph";
        }
    }
    // I, L, T, Y and E advance by 7 pixels: their bodies stay within columns 0-5 (6 is the shadow).
    TDecodedImage img = Load("media/images/fonts/arcade.png");
    for (char c : std::string("ILTYE")) {
        auto cell = Cell(img, 8, 8, c - 'A' + 10);
        for (int y = 0; y < 8; ++y)
            for (int x = 6; x < 8; ++x)
                EXPECT_NE(cell[size_t(y * 8 + x)], 0xFFFFFFFFu) << c << " is too wide at " << x << "," << y;
    }
}

TEST(SharedMediaTest, IconWrapsAPictureTheWindowCanUse) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadFileBytes(BuildPath("game/media/images/icon.ico"), bytes));
    TDecodedImage img;
    ASSERT_TRUE(DecodeIcoFirstImage(bytes, img));
    EXPECT_EQ(img.width, 32);
    EXPECT_EQ(img.height, 32);
}

TEST(SharedMediaTest, TrueTypeFacesAreInstalledUnderTheNamesTheGameOpens) {
    for (const char* name : {"bauhs93.ttf", "tahoma.ttf"}) {
        std::ifstream f(BuildPath(std::string("game/media/fonts/") + name), std::ios::binary);
        char magic[4] = {};
        ASSERT_TRUE(f.read(magic, 4)) << name;
        EXPECT_EQ(std::string(magic, 4), std::string("\0\1\0\0", 4)) << name << " is not a TrueType file";
    }
}

// A second run of the generator into a fresh folder writes the same bytes for every file.
TEST(SharedMediaTest, GeneratorIsDeterministic) {
    TScopedWorkDir work;
    std::string cmd = BuildPath("assetgen") + " " + SourcePath("content") + " again/game again/embedded";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    size_t compared = 0;
    for (const auto& e : fs::recursive_directory_iterator(BuildPath("game"))) {
        if (!e.is_regular_file() || e.path().filename() == "bezel.png") continue;
        fs::path rel = fs::relative(e.path(), BuildPath("game"));
        std::vector<unsigned char> a, b;
        ASSERT_TRUE(ReadFileBytes(e.path().string(), a));
        ASSERT_TRUE(ReadFileBytes((fs::path("again/game") / rel).string(), b)) << rel << " was not written again";
        EXPECT_TRUE(a == b) << rel << " differs between two runs";
        ++compared;
    }
    EXPECT_GT(compared, 0u);
}

}  // namespace
