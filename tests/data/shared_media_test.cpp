// The shared pictures, fonts and text files of the data set, as a build leaves them in <build>/game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/image_codec.hpp"
#include "players/minigame_players.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;

namespace {

// What the game's loaders ask of a picture: an exact size, a strip of cells cut row by row, or (where
// the game fixes no size) only an even size for a centred handle.
struct TPicture {
    // Load puts "game/" and the build folder in front of this. The struct holds only the pointer,
    // so a path built at run time must outlive the ExpectPicture call that uses it.
    const char* path;  // under game/
    // For a single picture these are its exact size and for a strip the size of one cell. A
    // kAnyWidth picture uses only cellHeight, and a kAny picture uses neither.
    int cellWidth = 0, cellHeight = 0;
    // A positive value is the least number of cells the grid must hold; each of those cells must
    // also have at least one pixel that is not fully transparent. kAnyWidth (-2) is the other
    // negative case.
    int cells = 0;  // 0 = a single picture of exactly cellWidth x cellHeight; -1 = any even size
};

// These share the cells field with 0 and the positive counts, so they must stay negative and
// distinct.
constexpr int kAny = -1;        // any even size (a centred handle)
// boss_bkg_shade uses this: any width, but exactly 1 pixel high.
constexpr int kAnyWidth = -2;   // a stretched strip: any width, the given height

// Start-up window (loaded directly) and the shared media of the loader.
const TPicture kPictures[] = {
    {"media/startup/loading.png", 378, 200},
    {"media/startup/loadbar.png", 180, 22},
    {"media/startup/screen.png", 60, 54, 3},
    {"media/startup/start_button.png", 0, 0, kAny},
    {"media/images/monitor/monitor_quad.png", 400, 300},
    {"media/images/monitor/bezel_inner.png", 400, 300},
    {"media/images/monitor/bezel_mid.png", 400, 300},
    {"media/images/monitor/bezel_outer.png", 400, 300},
    {"media/images/monitor/scanline.png", 4, 3},
    {"media/images/monitor/monitor_glow_quad.png", 400, 300},
    {"media/images/monitor/decoration.png", 400, 600},
    {"media/images/common/pixel.png", 1, 1},
    {"media/images/common/select_arrow.png", 0, 0, kAny},
    {"media/images/common/life_marker.png", 0, 0, kAny},
    {"media/images/common/vrs_screen.png", 0, 0, kAny},
    {"media/images/common/award_question.png", 0, 0, kAny},
    {"media/images/minigame/trophy.png", 0, 0, kAny},
    {"media/images/minigame/cage.png", 0, 0, kAny},
    {"media/images/minigame/chick_point.png", 0, 0, kAny},
    {"media/images/minigame/flare.png", 0, 0, kAny},
    {"media/images/minigame/counter_point.png", 0, 0, kAny},
    {"media/images/cabinet/backboard.png", 76, 68},
    {"media/images/cabinet/outer_bezel.png", 72, 64},
    {"media/images/cabinet/monitor_bezel.png", 66, 60},
    {"media/images/cabinet/screen_smooth.png", 60, 54},
    {"media/images/cabinet/cabinet_clean.png", 128, 300},
    {"media/images/cabinet/coinbox.png", 0, 0, kAny},
    {"media/images/cabinet/marquee_glow.png", 0, 0, kAny},
    {"media/images/cabinet/completed.png", 0, 0, kAny},
    {"media/images/cabinet/monitor_glare.png", 0, 0, kAny},
    {"media/images/arcade/shim.png", 0, 0, kAny},
    {"media/images/arcade/floor3.png", 0, 0, kAny},
    {"media/images/arcade/clutter.png", 0, 0, kAny},
    {"media/images/arcade/wall.png", 0, 0, kAny},
    {"media/images/arcade/crowd.png", 0, 0, kAny},
    {"media/images/arcade/bkg_bottom.png", 800, 120},
    {"media/images/arcade/sign_darevi_zuvuzo.png", 0, 0, kAny},
    {"media/images/arcade/sign_row2.png", 0, 0, kAny},
    {"media/images/arcade/boss_spotlight.png", 400, 395},
    {"media/images/arcade/boss_bkg_shade.png", 0, 1, kAnyWidth},
    {"media/images/arcade/boss_spotlight_floor.png", 0, 0, kAny},
    {"media/images/arcade/boss_sign_left.png", 0, 0, kAny},
    {"media/images/arcade/boss_sign_right.png", 0, 0, kAny},
    {"media/images/arcade/cabinet_bkg.png", 0, 0, kAny},
    {"media/images/arcade/token_small.png", 0, 0, kAny},
    {"media/images/arcade/token_select_arrow.png", 0, 0, kAny},
    {"media/images/arcade/vrs.png", 0, 0, kAny},
    {"media/images/arcade/dollar.png", 0, 0, kAny},
    {"media/images/arcade/halo.png", 0, 0, kAny},
    {"media/images/arcade/glow.png", 0, 0, kAny},
    {"media/images/arcade/hud_pixel.png", 0, 0, kAny},
    {"media/images/arcade/row_frame.png", 0, 0, kAny},
    {"media/images/arcade/connector.png", 0, 0, kAny},
    {"media/images/arcade/chick_hand.png", 0, 0, kAny},
    {"media/images/arcade/checkered_flag.png", 0, 0, kAny},
    {"media/images/intro/gribble.png", 0, 0, kAny},
    {"media/images/intro/vontaro_logo.png", 0, 0, kAny},
    {"media/images/intro/logo.png", 0, 0, kAny},
    {"media/images/intro/logo_clean.png", 0, 0, kAny},
    {"media/images/intro/scanline_splash.png", 800, 600},
    {"media/images/intro/ball.png", 0, 0, kAny},
    {"media/images/fonts/arcade.png", 8, 8, 50},
    {"media/images/fonts/bonus.png", 4, 8, 10},
    {"media/images/cabinet/controls.png", 62, 26, 3},
    {"media/images/minigame/pellox_transition.png", 128, 128, 5},
    {"media/images/minigame/explosion8.png", 8, 8, 2},
    {"media/images/minigame/explosion12.png", 12, 12, 2},
    {"media/images/minigame/explosion16.png", 16, 16, 2},
    {"media/images/arcade/door.png", 120, 362, 2},
    {"media/images/menu/goodbye.png", 32, 24, 2},
    {"media/images/menu/marquee_other.png", 100, 30, 6},
    {"media/images/menu/main_menu.png", 16, 16, 7},
    {"media/images/menu/fire.png", 10, 10, 2},
    {"media/images/common/cabinet_diagram.png", 22, 32, 5},
    {"media/images/intro/pellox_intro.png", 128, 128, 3},
    {"media/images/arcade/esc.png", 32, 32, 2},
    {"media/images/arcade/boss_border.png", 80, 80, 2},
    {"media/images/arcade/token.png", 66, 66, 10},
    {"media/images/arcade/pellox.png", 320, 320, 21},
    {"media/images/arcade/transition_arrow.png", 30, 60, 2},
    {"media/images/arcade/token_arrow.png", 48, 48, 2},
    {"media/images/arcade/token_arrow_sm.png", 24, 24, 2},
    {"media/images/arcade/vrs_arrow.png", 48, 48, 2},
    {"media/images/arcade/npc.png", 320, 320, 9},
    {"media/images/arcade/chick.png", 130, 260, 2},
    {"media/images/arcade/static.png", 20, 56, 25},
    {"media/images/victory/leader1.png", 19, 20, 2},
    {"media/images/victory/leader2.png", 19, 20, 2},
    {"media/images/victory/leader3.png", 19, 20, 2},
    {"media/images/victory/scene1.png", 50, 40, 2},
    {"media/images/victory/scene2.png", 50, 40, 2},
    {"media/images/victory/scene3.png", 50, 40, 2},
};

// Failures are recorded with EXPECT, not ASSERT, so the loop over kPictures goes on to the next
// entry. ExpectPicture then takes a zero width to mean there is nothing more to check.
TDecodedImage Load(const std::string& gamePath) {
    std::vector<unsigned char> bytes;
    TDecodedImage img;
    EXPECT_TRUE(ReadFileBytes(BuildPath("game/" + gamePath), bytes)) << gamePath << " is missing";
    EXPECT_TRUE(DecodePng(bytes, img)) << gamePath << " is not a PNG";
    return img;
}

// The pixels of cell i of a strip.
std::vector<unsigned> Cell(const TDecodedImage& img, int cw, int ch, int i) {
    // Cells are numbered left to right, then row by row. For an 8x8 font in an 80-wide image,
    // perRow is 10 and cell 23 starts at row 2, column 3, so its pixel (x, y) is argb[(16 + y) *
    // 80 + 24 + x]. The image must be at least cw wide, or perRow is 0 and the division fails.
    int perRow = img.width / cw;
    // Pixels are gathered row by row within the cell, so two cells are equal as vectors only when
    // every pixel matches. The font test relies on this.
    std::vector<unsigned> px;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            px.push_back(img.argb[size_t(((i / perRow) * ch + y) * img.width + (i % perRow) * cw + x)]);
    return px;
}

// The top byte of each ARGB value is alpha. A cell counts as blank when every pixel is fully
// transparent, whatever its colour; an empty vector is blank too.
bool IsBlank(const std::vector<unsigned>& px) {
    for (unsigned p : px)
        if (p >> 24) return false;
    return true;
}

void ExpectPicture(const TPicture& p) {
    SCOPED_TRACE(p.path);
    TDecodedImage img = Load(p.path);
    // A picture that failed to load has already been reported, and checking its sizes would only
    // add more failures.
    if (img.width == 0) return;
    if (p.cells == 0) {
        EXPECT_EQ(img.width, p.cellWidth);
        EXPECT_EQ(img.height, p.cellHeight);
    } else if (p.cells == kAnyWidth) {
        EXPECT_EQ(img.height, p.cellHeight);
    } else if (p.cells == kAny) {
        EXPECT_EQ(img.width % 2, 0) << "a centred picture needs an even width";
        EXPECT_EQ(img.height % 2, 0) << "a centred picture needs an even height";
    } else {
        // A strip may wrap onto several rows of cells but may be no wider than 2048 pixels.
        EXPECT_LE(img.width, 2048);
        // These ASSERTs return from ExpectPicture alone, so the other pictures are still checked.
        // They also keep Cell from reading cells that run past the edge of a row.
        ASSERT_EQ(img.width % p.cellWidth, 0);
        ASSERT_EQ(img.height % p.cellHeight, 0);
        // The grid may hold more cells than are used. For example, main_menu's 7 cells of 16x16
        // pass in a 64x32 image of 8 cells.
        EXPECT_GE((img.width / p.cellWidth) * (img.height / p.cellHeight), p.cells);
        // (the fonts' blank space is checked with the glyphs)
        if (std::string(p.path).find("/fonts/") != std::string::npos) return;
        // Only the first p.cells cells are checked, so padding cells after them may be empty.
        for (int i = 0; i < p.cells; ++i)
            EXPECT_FALSE(IsBlank(Cell(img, p.cellWidth, p.cellHeight, i))) << "cell " << i << " is empty";
    }
}

// Each entry is checked on its own, with its path in the trace, so one bad file does not hide the
// rest.
TEST(SharedMediaTest, EveryPictureHasTheSizeAndCellsItsLoaderCuts) {
    for (const auto& p : kPictures) ExpectPicture(p);
}

// The shared folder holds exactly the 57 pictures, 25 strips and 6 victory strips listed above.
TEST(SharedMediaTest, SharedImageFolderHoldsExactlyTheListedPictures) {
    // The four start-up pictures lie outside media/images, so the prefix test leaves them out of
    // listed.
    std::set<std::string> listed, found;
    for (const auto& p : kPictures)
        if (std::string(p.path).rfind("media/images/", 0) == 0) listed.insert(p.path);
    // generic_string gives forward slashes, so found paths match the listed ones on every
    // platform.
    for (const auto& e : fs::recursive_directory_iterator(BuildPath("game/media/images")))
        if (e.is_regular_file() && e.path().extension() == ".png")
            found.insert("media/images/" + fs::relative(e.path(), BuildPath("game/media/images")).generic_string());
    // A path listed twice would collapse in the set, and this count would then fall short of 88.
    EXPECT_EQ(listed.size(), 88u);
    // One set comparison reports both stray files in the folder and listed files that are missing.
    EXPECT_EQ(found, listed);
}

// Each line is split at its first space: the key comes before it and the rest, spaces included, is
// the value. "MAIN_COLOR 255,0,0" gives kv["MAIN_COLOR"] = "255,0,0". Lines with no space are
// skipped, and a repeated key keeps its last value. A missing file is reported and gives an empty
// map.
std::map<std::string, std::string> ReadKeyValues(const std::string& path) {
    std::map<std::string, std::string> kv;
    std::ifstream in(path);
    EXPECT_TRUE(in.good()) << path << " is missing";
    std::string line;
    while (std::getline(in, line)) {
        size_t blank = line.find(' ');
        if (blank != std::string::npos) kv[line.substr(0, blank)] = line.substr(blank + 1);
    }
    return kv;
}

// "r,g,b" with three numbers in 0..255.
bool IsColour(const std::string& text) {
    // Trace of "12,34,56": the loop reads 12, ',', 34, ',' and 56; reading one more comma then
    // fails at the end, so n is 3 with eof set.
    std::stringstream in(text);
    int n = 0, v = 0;
    char comma = ',';
    // "1;2;3" stops after 1 because ';' ends the loop. "1,2,3,4" reaches n = 4. "1,2,3x" reads 'x'
    // as the separator, so eof is not set. All three fail, and so does an empty string, where n
    // stays 0.
    while (comma == ',' && in >> v) {
        if (v < 0 || v > 255) return false;
        ++n;
        if (!(in >> comma)) break;
    }
    return n == 3 && in.eof();
}

// Each minigame folder has the fixed files its cabinet reads: settings, marquee, preview and treasure.
TEST(SharedMediaTest, MinigameFoldersHoldTheirFixedFiles) {
    // SCOPED_TRACE names the minigame in every failure inside the loop.
    for (const std::string& id : MinigameIds()) {
        SCOPED_TRACE(id);
        const std::string dir = "arcades/minigames/" + id + "/";
        // operator[] on a missing key inserts an empty string, so a missing key fails IsColour and
        // the CONTROL_TYPE test rather than throwing.
        auto kv = ReadKeyValues(BuildPath("game/" + dir + "cabinet.dat"));
        EXPECT_TRUE(IsColour(kv["MAIN_COLOR"])) << kv["MAIN_COLOR"];
        EXPECT_TRUE(IsColour(kv["BEZEL_COLOR"])) << kv["BEZEL_COLOR"];
        EXPECT_TRUE(kv["CONTROL_TYPE"] == "BUTTON" || kv["CONTROL_TYPE"] == "NOBUTTON" || kv["CONTROL_TYPE"] == "DUAL")
            << kv["CONTROL_TYPE"];
        // This key is optional, but when present its only accepted value is TRUE.
        if (kv.count("MONOCHROME_BEZEL")) {
            EXPECT_EQ(kv["MONOCHROME_BEZEL"], "TRUE");
        }
        // The treasure must be square, of even size and at most 10 pixels on a side.
        TDecodedImage treasure = Load(dir + "treasure.png");
        EXPECT_EQ(treasure.width, treasure.height);
        EXPECT_EQ(treasure.width % 2, 0);
        EXPECT_LE(treasure.width, 10);
        // The "special" folder has a two-cell cabinetwave strip in place of a marquee and a
        // screen, so it skips those checks.
        if (id == "special") {
            std::string wave = dir + "cabinetwave.png";
            ExpectPicture({wave.c_str(), 18, 18, 2});
            continue;
        }
        std::string marquee = dir + "marquee.png", screen = dir + "screen.png";
        // The marquee must be exactly 100x30. The screen is a strip of three 60x54 cells, like the
        // start-up screen.png.
        ExpectPicture({marquee.c_str(), 100, 30});
        ExpectPicture({screen.c_str(), 60, 54, 3});
    }
}

// rfind with position 0 is a prefix test, so the doctype must start the file, and the topic search
// that follows is case-sensitive.
TEST(SharedMediaTest, ManualIsAnHtmlPage) {
    std::ifstream in(BuildPath("game/doc/manual.htm"));
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.rfind("<!DOCTYPE html>", 0), 0u);
    for (const char* topic : {"Keys", "Tokens", "video virus", "countdown", "Bonuses", "Treasures", "modes"})
        EXPECT_NE(text.find(topic), std::string::npos) << topic;
}

// Every glyph the game draws has a frame of its own: digits, capitals, the braces, '*', ''', 'c', '!',
// ',', '-', '.', 'x', ':', '?' and the checker block; only the space is blank.
TEST(SharedMediaTest, BitmapFontsHoldADistinctGlyphForEveryCharacter) {
    // blank is the index of the one frame that must be empty, or -1 when every frame must have
    // pixels.
    struct TFont {
        const char* path;
        int cw, ch, frames, blank;
    };
    // The arcade font has 50 frames with frame 40 the only blank one. The bonus font has 10 frames
    // and none blank.
    for (const TFont& f : {TFont{"media/images/fonts/arcade.png", 8, 8, 50, 40}, TFont{"media/images/fonts/bonus.png", 4, 8, 10, -1}}) {
        SCOPED_TRACE(f.path);
        TDecodedImage img = Load(f.path);
        // Here an ASSERT is needed: with a zero width, Cell would divide by zero.
        ASSERT_GT(img.width, 0);
        // insert returns false for a cell equal to an earlier one, which catches two characters
        // drawn alike.
        std::set<std::vector<unsigned>> seen;
        for (int i = 0; i < f.frames; ++i) {
            auto cell = Cell(img, f.cw, f.ch, i);
            // This fails both for a blank frame other than f.blank and for a drawn frame at
            // f.blank.
            EXPECT_EQ(IsBlank(cell), i == f.blank) << "frame " << i;
            EXPECT_TRUE(seen.insert(cell).second) << "frame " << i << " repeats an earlier glyph";
        }
    }
    // I, L, T, Y and E advance by 7 pixels: their bodies stay within columns 0-5 (6 is the shadow).
    TDecodedImage img = Load("media/images/fonts/arcade.png");
    // The code takes capitals to start at frame 10, so 'E' is frame 14 and 'I' frame 18.
    for (char c : std::string("ILTYE")) {
        // Only opaque white (0xFFFFFFFF) counts as body in columns 6 and 7; any other colour
        // there, such as the shadow, passes.
        auto cell = Cell(img, 8, 8, c - 'A' + 10);
        for (int y = 0; y < 8; ++y)
            for (int x = 6; x < 8; ++x)
                EXPECT_NE(cell[size_t(y * 8 + x)], 0xFFFFFFFFu) << c << " is too wide at " << x << "," << y;
    }
}

// Only the first image in the icon file is decoded and checked.
TEST(SharedMediaTest, IconWrapsAPictureTheWindowCanUse) {
    std::vector<unsigned char> bytes;
    ASSERT_TRUE(ReadFileBytes(BuildPath("game/media/images/icon.ico"), bytes));
    TDecodedImage img;
    ASSERT_TRUE(DecodeIcoFirstImage(bytes, img));
    EXPECT_EQ(img.width, 32);
    EXPECT_EQ(img.height, 32);
}

// A TrueType file begins with the four bytes 00 01 00 00. The ASSERT on read fails when the file
// is missing or shorter than that.
TEST(SharedMediaTest, TrueTypeFacesAreInstalledUnderTheNamesTheGameOpens) {
    for (const char* name : {"bauhs93.ttf", "tahoma.ttf"}) {
        std::ifstream f(BuildPath(std::string("game/media/fonts/") + name), std::ios::binary);
        char magic[4] = {};
        ASSERT_TRUE(f.read(magic, 4)) << name;
        EXPECT_EQ(std::string(magic, 4), std::string("\0\1\0\0", 4)) << name << " is not a TrueType file";
    }
}

// A mistake in a text-art file stops the generator with the file and line, instead of writing a
// picture of the wrong size.
TEST(SharedMediaTest, BadPixelArtFailsNamingFileAndLine) {
    // message need only appear somewhere in the generator's error output.
    struct TCase {
        const char* art;
        const char* message;
    };
    const TCase cases[] = {
        {"@image media/images/bad.png\n@cell 4x2\nframes\n7777\n777\nend\n", "bad.art:5: row 1 of cell 0 is 3 wide"},
        {"@image media/images/bad.png\n@cell 2x1\nframes\n7@\nend\n", "bad.art:4: unknown colour letter '@'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        TScopedWorkDir work;
        // The generator sees all the real content plus the bad file, so its failure can come only
        // from bad.art.
        fs::copy(SourcePath("content"), "content", fs::copy_options::recursive);
        std::ofstream("content/media/images/bad.art") << c.art;
        // std::system runs this through the shell, and "2>" sends only the error stream to
        // errors.txt.
        std::string cmd = BuildPath("assetgen") + " content out/game out/embedded 2> errors.txt";
        EXPECT_NE(std::system(cmd.c_str()), 0);
        std::ifstream in("errors.txt");
        std::string errors((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        // A failed run must write no picture at all, not even a partial one.
        EXPECT_FALSE(fs::exists("out/game/media/images/bad.png"));
    }
}

// A second run of the generator into a fresh folder writes the same bytes for every file.
// A second run into folders holding files the content no longer makes (a removed sound, an old
// picture) leaves exactly what the build's run left: the same files, byte for byte, and no others.
TEST(SharedMediaTest, GeneratorIsDeterministic) {
    // Files are planted that no content makes. The run must remove them, because the file sets are
    // later compared with the build's.
    TScopedWorkDir work;
    for (const char* stale : {"again/game/special/chest.png", "again/embedded/sounds/removed.ogg"}) {
        fs::create_directories(fs::path(stale).parent_path());
        std::ofstream(stale) << "old";
    }
    // This regenerates from the source content into the again folders, the same way the build
    // fills its own game and embedded folders.
    std::string cmd = BuildPath("assetgen") + " " + SourcePath("content") + " again/game again/embedded";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    // The runs of the game cache each minigame's painted bezel in its folder (never generated).
    auto filesOf = [](const fs::path& root) {
        std::set<fs::path> files;
        for (const auto& e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().filename().string().rfind("bezel.png", 0) != 0)
                files.insert(fs::relative(e.path(), root));
        return files;
    };
    // Counting the comparisons makes sure at least one file was compared, so empty folders on both
    // sides do not pass.
    size_t compared = 0;
    for (const char* folder : {"game", "embedded"}) {
        const fs::path built = BuildPath(folder), again = fs::path("again") / folder;
        const std::set<fs::path> files = filesOf(built);
        // A planted stale file that survived would show up here as an extra file in the again
        // folder.
        EXPECT_EQ(files, filesOf(again)) << folder << " holds other files than a fresh run writes";
        for (const fs::path& rel : files) {
            std::vector<unsigned char> a, b;
            ASSERT_TRUE(ReadFileBytes((built / rel).string(), a));
            if (!ReadFileBytes((again / rel).string(), b)) continue;  // reported above
            EXPECT_TRUE(a == b) << rel << " differs between two runs";
            ++compared;
        }
    }
    EXPECT_GT(compared, 0u);
    // Neither a .new nor a .old folder beside the output may be left after a successful run.
    EXPECT_FALSE(fs::exists("again/game.new") || fs::exists("again/game.old")) << "a staging folder was left";
}

}  // namespace
