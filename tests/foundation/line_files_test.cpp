/*
 * Tests the file helpers inside a scratch work folder. Reading splits text into lines, writing
 * ends lines with CRLF, key-value files split at the first space, paths match case-insensitively
 * and accept backslashes, and listings come back sorted. Failures throw std::runtime_error naming
 * the file, and ErrorOf turns that into a string to compare. Non-regular and oversize files are
 * refused without blocking. A write forced to fail in a child process through a file-size limit
 * must leave the old file whole.
 */
#include "foundation/line_files.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>

#include "foundation/key_value_files.hpp"
#include "platform/file_system.hpp"
#include "platform/image_codec.hpp"
#include "test_support.hpp"

namespace {

void WriteBytes(const std::string& path, const std::string& bytes) {
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete before the next line reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string ReadBytes(const std::string& path) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// Returns the message of a std::runtime_error thrown by the action, or "" if nothing is thrown.
// Other exception types propagate.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::runtime_error& e) {
        return e.what();
    }
    return "";
}

class LineFilesTest : public ::testing::Test {
protected:
    TScopedWorkDir work;
};

TEST_F(LineFilesTest, ReadingSplitsAtLineEndsAndZeroBytesAndSkipsEmptyLines) {
    // sizeof raw - 1 keeps the embedded \0 that a plain C-string constructor would stop at. A lone
    // CR ends a line, the NUL splits "E" from "F", a line of spaces is kept, and the final line
    // without a line end is kept.
    const char raw[] = "A\r\n\r\nB\n   \nC\rD\n\nE\0F\n\xE9";
    WriteBytes("a.txt", std::string(raw, sizeof raw - 1));
    EXPECT_EQ(ReadLines("a.txt"), (std::vector<std::string>{"A", "B", "   ", "C", "D", "E", "F", "\xE9"}));
}

// Files saved by editors elsewhere: a byte-order mark before the first line, old Mac line ends.
TEST_F(LineFilesTest, AByteOrderMarkAndEveryKindOfLineEndReadAsTheTextTheyAre) {
    struct Case {
        const char* bytes;
        std::vector<std::string> lines;
    };
    // SplitTextLines keeps empty lines ("\r\r" yields ""), and ReadLines drops them. "\r\n\n\r"
    // gives three empty lines: CRLF, LF and CR each end one line.
    const Case cases[] = {
        {"\xEF\xBB\xBF[LEVEL-1]\r\nK 1\r\n", {"[LEVEL-1]", "K 1"}},
        {"[LEVEL-1]\rK 1\r\rK 2\r", {"[LEVEL-1]", "K 1", "", "K 2"}},
        {"\xEF\xBB\xBF" "A\rB\nC\r\nD", {"A", "B", "C", "D"}},
        {"\xEF\xBB\xBF", {}},
        {"A\xEF\xBB\xBF", {"A\xEF\xBB\xBF"}},  // only at the start is it a mark
        {"\r\n\n\r", {"", "", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitTextLines(c.bytes), c.lines) << c.bytes;
        WriteBytes("t.dat", c.bytes);
        // ReadLines' expected result is SplitTextLines' result with the empty lines removed.
        std::vector<std::string> nonEmpty;
        for (const auto& line : c.lines)
            if (!line.empty()) nonEmpty.push_back(line);
        EXPECT_EQ(ReadLines("t.dat"), nonEmpty) << c.bytes;
    }
    // Key-value files get the same mark stripping and lone-CR line ends.
    WriteBytes("kv.dat", "\xEF\xBB\xBFRED 255\rGREEN 10\r");
    EXPECT_EQ(ReadKeyValueFile("kv.dat"), (std::map<std::string, std::string>{{"GREEN", "10"}, {"RED", "255"}}));
}

// Only regular files are read, and none of these may block or read without end: a pipe nobody writes
// to, an endless device, a folder, a link that leads nowhere, a file past the limit.
TEST_F(LineFilesTest, WhatIsNotARegularFileIsAnErrorNamingItAndNeverBlocks) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> make;
        const char* why;
    };
    const Case cases[] = {
        {"pipe.dat", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a regular file"},
        {"zero.dat", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a regular file"},
        {"folder.dat", [](const std::string& p) { fs::create_directory(p); }, "not a regular file"},
        {"dangling.dat", [](const std::string& p) { fs::create_symlink("gone.dat", p); }, "No such file or directory"},
        {"huge.dat", [](const std::string& p) {
             WriteBytes(p, "");
             // The size reported in the error message is the limit, in bytes.
             fs::resize_file(p, uintmax_t(kMostFileBytes) + 1);  // sparse: nothing is written
         }, "more than 134217728 bytes"},
    };
    for (const Case& c : cases) {
        c.make(c.name);
        const std::string why = std::string(": ") + c.why + ".";
        if (std::string(c.name) != "dangling.dat") {  // that one does not exist for the readers
            EXPECT_EQ(ErrorOf([&] { ReadLines(c.name); }), "File '" + std::string(c.name) + "' could not be read" + why);
            EXPECT_EQ(ErrorOf([&] { ReadKeyValueFile(c.name); }),
                      "File '" + std::string(c.name) + "' could not be read" + why);
        }
        std::string text, reason;
        // With a reason argument, only the bare reason is given, without the file prefix, and the
        // text stays empty.
        EXPECT_FALSE(ReadWholeFile(c.name, text, reason)) << c.name;
        EXPECT_EQ(reason, c.why) << c.name;
        EXPECT_TRUE(text.empty()) << c.name;
        std::vector<unsigned char> media;
        EXPECT_FALSE(ReadFileBytes(c.name, media)) << c.name;  // pictures and sounds
    }
    // A link to a regular file is read as the file.
    WriteBytes("real.dat", "K v\n");
    // The link is followed to its target.
    fs::create_symlink("real.dat", "linked.dat");
    EXPECT_EQ(ReadLines("linked.dat"), std::vector<std::string>{"K v"});
}

TEST_F(LineFilesTest, WritingEndsEveryLineWithCrLfAndAnEmptyLineIsLostOnReading) {
    // An empty line is written as a bare CRLF and then dropped on reading.
    WriteLines("w.txt", {"one", "", "tw o", "\xFF"});
    EXPECT_EQ(ReadBytes("w.txt"), "one\r\n\r\ntw o\r\n\xFF\r\n");
    EXPECT_EQ(ReadLines("w.txt"), (std::vector<std::string>{"one", "tw o", "\xFF"}));
    WriteLines("w.txt", {"x"});  // a shorter file replaces a longer one whole
    EXPECT_EQ(ReadBytes("w.txt"), "x\r\n");
    // An existing file keeps its content; a missing one is created empty.
    EnsureFileExists("w.txt");
    EXPECT_EQ(ReadBytes("w.txt"), "x\r\n");
    EnsureFileExists("new.txt");
    EXPECT_EQ(FileSizeOf("new.txt"), 0);
    EXPECT_TRUE(ReadLines("new.txt").empty());
}

TEST_F(LineFilesTest, MissingAndUnwritableFilesAreErrorsNamingTheFile) {
    EXPECT_EQ(ErrorOf([] { ReadLines("game/none.dat"); }), "File 'game/none.dat' does not exist.");
    EXPECT_EQ(ErrorOf([] { ReadKeyValueFile("none.dat"); }), "File 'none.dat' does not exist.");
    EXPECT_EQ(ErrorOf([] { WriteLines("no/such/folder/x.dat", {"a"}); }),
              "File 'no/such/folder/x.dat' could not be written: No such file or directory");
    // The result is an int, 1 or 0.
    EXPECT_EQ(FileExists("."), 1);  // folders count
    EXPECT_EQ(FileExists("nothing"), 0);
}

TEST_F(LineFilesTest, KeyValueLinesSplitAtTheFirstSpaceAndALaterKeyWins) {
    // "EMPTY " gives an empty value, "KEYONLY" has no space and is dropped, and the later TWICE
    // wins. "  LEAD x" splits at its first space, giving the key "" and the value " LEAD x".
    WriteBytes("kv.dat", "KEY value with spaces\r\nEMPTY \nKEYONLY\nTWICE 1\nTWICE 2\n\n  LEAD x\n");
    auto kv = ReadKeyValueFile("kv.dat");
    EXPECT_EQ(kv, (std::map<std::string, std::string>{
                      {"KEY", "value with spaces"}, {"EMPTY", ""}, {"TWICE", "2"}, {"", " LEAD x"}}));
    WriteKeyValueFile("out.dat", {{"B", "1"}, {"A", ""}});
    // Pairs are written in the order given, B before A, and each keeps its space even when the
    // value is empty.
    EXPECT_EQ(ReadBytes("out.dat"), "B 1\r\nA \r\n");
}

TEST_F(LineFilesTest, BackslashesAndCaseDifferencesStillFindTheFile) {
    std::filesystem::create_directories("Game/Minigames/Walker");
    WriteBytes("Game/Minigames/Walker/Walker-1.PNG", "png");
    // Backslashes become slashes and each part is matched against existing names regardless of
    // case.
    EXPECT_EQ(ResolvePath("game\\minigames\\walker\\walker-1.png"), "Game/Minigames/Walker/Walker-1.PNG");
    EXPECT_EQ(FileSizeOf("GAME/minigames/WALKER/walker-1.png"), 3);
    // Parts with no match keep the spelling given, after the resolved folders.
    EXPECT_EQ(ResolvePath("game/minigames/nope/x.png"), "Game/Minigames/nope/x.png");
    std::vector<unsigned char> media;
    ASSERT_TRUE(ReadFileBytes("game\\Minigames/walker/WALKER-1.png", media));  // images and sounds read this way
    EXPECT_EQ(media.size(), 3u);
    // A differently cased path reaches the existing file rather than creating a second one.
    WriteLines("game/minigames/walker/walker-1.png", {"new"});  // writes over the existing file
    EXPECT_EQ(ReadBytes("Game/Minigames/Walker/Walker-1.PNG"), "new\r\n");
}

TEST_F(LineFilesTest, ListingIsSortedByUpperCasedNameWithoutDots) {
    std::filesystem::create_directory("dir");
    for (const char* name : {"b.png", "A.png", "_x", "a2.png", "Z"}) WriteBytes(std::string("dir/") + name, "");
    // "A.png" comes before "a2.png" because '.' sorts below '2' once both are upper-cased. "_x"
    // comes last because '_' sorts above 'Z'.
    EXPECT_EQ(ListDirectory("dir"),
              (std::vector<std::string>{"dir/A.png", "dir/a2.png", "dir/b.png", "dir/Z", "dir/_x"}));
    // A trailing backslash still yields entries joined with a single slash.
    EXPECT_EQ(ListDirectory("dir\\").front(), "dir/A.png");
    EXPECT_EQ(ErrorOf([] { ListDirectory("missing"); }), "failed to read directory: missing");
}

// The old file must survive a write that fails part-way (here the disk "fills" after 16 bytes), and
// the error says why.
TEST_F(LineFilesTest, AWriteThatFailsHalfWayLeavesTheOldFileWhole) {
    WriteLines("options.dat", {"FULLSCREEN 1", "MUSIC_VOLUME 0.500000000"});
    const std::string before = ReadBytes("options.dat");
    // Forking keeps the file-size limit and the ignored SIGXFSZ inside the child. With the signal
    // ignored, going past the limit becomes a "File too large" write error instead of killing the
    // process.
    pid_t child = fork();
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{16, 16};
        setrlimit(RLIMIT_FSIZE, &limit);
        std::vector<std::string> lines(100, "a line much longer than the limit allows");
        const bool single = ErrorOf([&] { WriteLines("options.dat", lines); }) ==
                            "File 'options.dat' could not be written: File too large";
        // The write of several files goes through "./together.journal" first, and that journal is
        // what fails.
        const bool together = ErrorOf([&] { WriteLineFilesTogether(".", {{"options.dat", lines}}); }) ==
                              "File './together.journal' could not be written: File too large";
        // _exit skips the test framework's exit handlers in the child, and the exit code reports
        // whether both errors matched.
        _exit(single && together ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write must be reported";
    EXPECT_EQ(ReadBytes("options.dat"), before);
    std::vector<std::string> names;
    ASSERT_TRUE(ListFolder(".", names));
    // No temporary file or journal may remain in the folder after the failures.
    EXPECT_EQ(names, std::vector<std::string>{"options.dat"}) << "no temporary file is left behind";
}

TEST_F(LineFilesTest, AReplacedFileKeepsItsPermissions) {
    WriteLines("p.dat", {"a"});
    // 0640 is set so the test can check it survives the replace.
    chmod("p.dat", 0640);
    WriteLines("p.dat", {"b"});
    struct stat st{};
    ASSERT_EQ(stat("p.dat", &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

}  // namespace
