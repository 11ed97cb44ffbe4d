// playmini's answers to command lines it cannot carry out: each one ends before any play, with its
// exit code and a message that says what was wrong.
#include <gtest/gtest.h>

#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "test_support.hpp"

namespace {

// Runs the built playmini with the whole argument string and returns its exit code and output
// together.
TToolRun RunPlaymini(const std::string& arguments) { return RunBuiltTool("playmini", arguments); }

TEST(PlayminiCommandLine, WhatItCannotDoIsAnErrorBeforeThePlay) {
    TScopedWorkDir work;
    const struct {
        std::string arguments;
        int code;
        std::string says;
    } cases[] = {
        {"hogger --headless --frames 0", 2, "--frames takes a number of frames from 1 to 100000000"},
        {"hogger --headless --seed -1", 2, "--seed takes a number from 0 to 4294967295"},
        {"hogger --headless --level 5", 2, "usage: playmini FOLDER"},
        {"hogger --headless --input " + work.Path(), 1, "Can't read input script " + work.Path()},
        {"hogger --headless --frames 1 --shot " + work.Path() + "/missing/last.png", 1,
         "Can't write the screenshot " + work.Path() + "/missing/last.png: there is no folder"},
    };
    // The message only has to appear somewhere in the output, so extra lines around it do not fail
    // a case.
    for (const auto& c : cases) {
        const TToolRun run = RunPlaymini(c.arguments);
        EXPECT_EQ(run.code, c.code) << c.arguments << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.arguments << "\n" << run.output;
    }
}

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The temporary stream truncates the file, writes the bytes and closes at the end of the
// statement.
void WriteAll(const fs::path& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

// The picture with a header that claims 16384 x 16384 pixels, its checksum mended to match.
void ClaimHugeSize(const fs::path& png) {
    // A PNG starts with an 8-byte signature, then the IHDR chunk: its length at 8, its type at 12,
    // and its width and height as big-endian 32-bit numbers at 16 and 20.
    std::string bytes = ReadAll(png);
    // 0x00004000 in big-endian order is 16384, written as both width and height.
    for (int at : {16, 20}) bytes.replace(size_t(at), 4, std::string("\0\0\x40\0", 4));
    // The chunk's CRC covers its type and its 13 data bytes, which are 17 bytes from offset 12.
    const unsigned crc = unsigned(crc32(0, reinterpret_cast<const unsigned char*>(bytes.data() + 12), 17));
    // The CRC follows right after, at 12 + 17 = 29, stored high byte first.
    for (int i = 0; i < 4; ++i) bytes[size_t(29 + i)] = char(crc >> (24 - 8 * i));
    WriteAll(png, bytes);
}

// A minigame folder kept anywhere plays beside the built ones; a damaged one ends with what is wrong,
// in a bounded time and memory.
TEST(PlayminiFolder, AFolderOutsideTheBuildPlaysAndADamagedOneSaysWhatIsWrong) {
    // Each case copies a built minigame folder (from, hogger unless given) into the work folder
    // under its id, damages the copy, and runs it headless for 30 frames. A case that should still
    // play expects code 0 and a running-level line; a damaged one expects code 1 and its message.
    TScopedWorkDir work;
    const struct {
        const char* id;
        void (*harm)(const fs::path& folder);
        int code;
        std::string says;
        const char* from = "hogger";
    } cases[] = {
        {"as_built", [](const fs::path&) {}, 0, "level 1"},
        {"huge_picture", [](const fs::path& f) { ClaimHugeSize(f / "hog.png"); }, 1,
         "Can't load image game/arcades/minigames/huge_picture/hog.png (too large: 16384x16384 pixels, more than 4096x4096)"},
        {"not_ogg", [](const fs::path& f) { WriteAll(f / "bark.ogg", "RIFF but not a sound"); }, 1,
         "Can't load minigame sound 'bark' from game/arcades/minigames/not_ogg/bark.ogg (cut short or damaged)"},
        {"looping_vid", [](const fs::path& f) { fs::remove(f / "game.vid"); fs::create_symlink("game.vid", f / "game.vid"); }, 1,
         "looping_vid is a link that loops"},
        {"screen_folder", [](const fs::path& f) { fs::remove(f / "screen.png"); fs::create_directory(f / "screen.png"); }, 1,
         "Can't load image game/arcades/minigames/screen_folder/screen.png (not a regular file), the cabinet's screen picture"},
        {"counter_in_billions", [](const fs::path& f) {
             std::string vid = ReadAll(f / "game.vid");
             // The key is 13 characters long, so the value starts at at + 13 and runs up to the
             // end of its line. Stepping past the key keeps the search from finding the same place
             // again.
             for (size_t at = 0; (at = vid.find("COUNTER_GOAL ", at)) != std::string::npos; at += 13)
                 vid.replace(at + 13, vid.find('\n', at) - at - 13, "2e9");
             WriteAll(f / "game.vid", vid);
         }, 0, "level 1"},
        {"numbers_in_billions", [](const fs::path& f) {  // its player turns in far off the screen
             // Rewrites the file into out one piece at a time: either a number changed to 1e9, or
             // the text copied as it stands.
             const std::string vid = ReadAll(f / "game.vid");
             std::string out;
             auto digit = [&](size_t at) { return at < vid.size() && std::isdigit((unsigned char)vid[at]); };
             // Class numbers stay: one the level lacks is a data error of its own.
             auto namesClass = [&] {
                 for (const char* lead : {"SPAWN(", "SPAWN_RELATIVE(", "MORPH_SELF(", "MORPH_PARENT(", "APPLY_TO_CLASS(",
                                          "FLASH_BACKGROUND(", "ORIGIN ACTOR "})
                     if (out.ends_with(lead)) return true;
                 return false;
             };
             for (size_t i = 0; i < vid.size();) {
                 // A run of digits may go on with a dot and more digits. For example, "0.5" is
                 // taken whole, not as "0" and "5".
                 size_t end = i;
                 while (digit(end)) ++end;
                 if (end > i && end < vid.size() && vid[end] == '.' && digit(end + 1))
                     for (++end; digit(end); ++end) {}
                 // It counts as a number only if it stands on its own: preceded by a space, '(',
                 // ',' or '.', followed by a space, ')', ',', '.' or a line end, and not a class
                 // number. So "A2" is kept, and so is a number at the very start of the file. In
                 // "SPAWN(3, 12)", 3 is kept and 12 becomes 1e9.
                 const bool number = end > i && i > 0 && std::strchr(" (,.", vid[i - 1]) &&
                                     end < vid.size() && std::strchr(" ),.\n", vid[end]) && !namesClass();
                 // Anything that is not a number is copied one character at a time, or as a whole
                 // digit run, so the loop always moves forward.
                 out += number ? std::string("1e9") : vid.substr(i, std::max<size_t>(end - i, 1));
                 i = std::max(end, i + 1);
             }
             WriteAll(f / "game.vid", out);
         }, 0, "running level", "shape_invaders"},
    };
    for (const auto& c : cases) {
        const fs::path folder = fs::path(work.Path()) / c.id;
        fs::copy(BuildPath(std::string("game/arcades/minigames/") + c.from), folder);
        c.harm(folder);
        const TToolRun run = RunPlaymini(folder.string() + " --headless --frames 30 --random-input");
        EXPECT_EQ(run.code, c.code) << c.id << "\n" << run.output;
        EXPECT_NE(run.output.find(c.says), std::string::npos) << c.id << "\n" << run.output;
    }
}

// Escape asks before leaving the minigame, as in the game: the question stays up unanswered until the
// frames are spent, and YES (89) leaves.
TEST(PlayminiInput, EscapeAsksBeforeLeavingTheMinigame) {
    TScopedWorkDir work;
    const std::string script = work.Path() + "/keys.txt";
    // Escape at frame 100 is left unanswered in the first script. In the second, key 89 comes ten
    // frames later. Both runs must still end with code 0 and print the running-level line.
    for (const char* keys : {"100 escape\n", "100 escape\n110 89\n"}) {
        WriteAll(script, keys);
        const TToolRun run = RunPlaymini("hogger --headless --frames 200 --input " + script);
        EXPECT_EQ(run.code, 0) << keys << run.output;
        EXPECT_NE(run.output.find("running level 1 score"), std::string::npos) << keys << run.output;
    }
}

}  // namespace
