/*
 * Tests ComputeMinigameChecksum, which reduces a minigame folder to an 8-character lowercase hex
 * fingerprint. The fingerprint is taken from the MD5 of the checksum salt, the non-empty lines of
 * game.vid and the bytes of the folder's covered .png pictures in listing order, keeping every
 * fourth hex digit. Before each test the fixture sets the global checksumSalt and builds the tiny
 * minigame. The tests then change files in place to show which bytes the fingerprint covers, which
 * it skips and which files make it fatal.
 */
#include "minigame/config/checksum.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "arcade/startup/program.hpp"
#include "foundation/error_report.hpp"
#include "foundation/md5.hpp"
#include "platform/file_system.hpp"
#include "test_support.hpp"
#include "tiny_minigame.hpp"

namespace {

class ChecksumTest : public ::testing::Test {
protected:
    void SetUp() override {
        OpenTestDisplay();
        checksumSalt = BuildChecksumSalt();
        MakeTinyMinigame();
    }
    // Computed again on each call, so it reflects the folder and checksumSalt as they stand at
    // that moment.
    std::string Tiny() { return ComputeMinigameChecksum("tiny"); }
    // Changes one bit of the last byte and leaves the file's length alone, so only the content
    // differs, never the size.
    static void FlipLastByte(const std::string& path) {
        std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
        file.seekg(-1, std::ios::end);
        char c = char(file.get());
        // The read moved the position past the last byte; seeking the put position back makes the
        // write overwrite that byte instead of appending one.
        file.seekp(-1, std::ios::end);
        file.put(char(c ^ 1));
    }
    TScopedWorkDir work;
};

TEST_F(ChecksumTest, DigestsTheSaltTheLinesAndThePicturesInListingOrder) {
    const std::string dir = "game/arcades/minigames/plain";
    std::filesystem::create_directories(dir);
    // The CR is dropped, the empty line is skipped, and a line that starts with a blank and then
    // '#' is kept as text. The lines join with no separator into "A # B".
    std::ofstream(dir + "/game.vid", std::ios::binary) << "A\r\n\r\n # B\n";
    std::ofstream(dir + "/b.PNG", std::ios::binary) << "second";
    // Holds a 0 byte, so the picture must be digested as raw bytes and not as a C string.
    std::ofstream(dir + "/A.png", std::ios::binary) << std::string("fir\0st\xff", 7);
    // None of these four count: a .txt file and the Treasure, title_screen and marquee pictures,
    // whatever the case of their extension.
    std::ofstream(dir + "/notes.txt", std::ios::binary) << "ignored";
    std::ofstream(dir + "/Treasure.PNG", std::ios::binary) << "ignored";
    std::ofstream(dir + "/title_screen.png", std::ios::binary) << "ignored";
    std::ofstream(dir + "/marquee.png", std::ios::binary) << "ignored";
    // A.png is listed before b.PNG, so its bytes go first.
    const std::string digest = MD5Hex(checksumSalt + "A # B" + std::string("fir\0st\xff", 7) + "second");
    std::string expected;
    // Keeps digits 0, 4, 8 and so on up to 28 of the 32-digit hex digest, which gives 8
    // characters.
    for (size_t i = 0; i < 32; i += 4) expected += digest[i];
    EXPECT_EQ(ComputeMinigameChecksum("plain"), expected);
}

TEST_F(ChecksumTest, IsStableAndChangesWithAnyCoveredByte) {
    const std::string fingerprint = Tiny();
    ASSERT_EQ(fingerprint.size(), 8u);
    EXPECT_EQ(fingerprint.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(Tiny(), fingerprint);

    const std::string dir = std::string(kTinyDir) + "/";
    // These are files the fingerprint does not cover, sounds included, so flipping a byte in each
    // must leave it unchanged.
    for (const char* unused : {"treasure.png", "marquee.png", "screen.png", "laser.wav", "boom.ogg"}) {
        FlipLastByte(dir + unused);
        EXPECT_EQ(Tiny(), fingerprint) << unused;
    }
    std::ofstream(dir + "game.vid", std::ios::app) << "\n\n";  // empty lines are not read
    EXPECT_EQ(Tiny(), fingerprint);

    std::string previous = fingerprint;
    // Each flip must change the value against the one before, which shows that every covered file
    // counts on its own.
    for (const char* covered : {"game.vid", "ship.png", "bkg_stars.png", "walker-4.png", "maze.png"}) {
        FlipLastByte(dir + covered);
        EXPECT_NE(Tiny(), previous) << covered;
        previous = Tiny();
    }
    std::ofstream(dir + "game.vid", std::ios::app) << " \n";  // a blank line holding a space is read
    EXPECT_NE(Tiny(), previous);
    previous = Tiny();
    // A new picture in the folder enters the digest.
    WriteSolidPng(dir + "bezel.png", 4, 6);
    EXPECT_NE(Tiny(), previous);
    // The salt is read at each computation, so changing the global changes the result for the same
    // files.
    checksumSalt = "another-salt-15";
    EXPECT_NE(Tiny(), previous);
}

TEST_F(ChecksumTest, MissingOrUnreadableFilesAreFatalAndNameTheFile) {
    std::filesystem::create_directories("game/arcades/minigames/hollow");
    EXPECT_EQ(FatalMessageOf([] { ComputeMinigameChecksum("hollow"); }),
              "File 'game/arcades/minigames/hollow/game.vid' does not exist.");
    const std::string huge = std::string(kTinyDir) + "/huge.png";
    std::ofstream(huge, std::ios::binary) << "";
    // One byte over the limit is fatal, and the message names both the file and the limit.
    std::filesystem::resize_file(huge, uintmax_t(kMostFileBytes) + 1);  // sparse: nothing is written
    EXPECT_EQ(FatalMessageOf([] { ComputeMinigameChecksum("tiny"); }),
              "Error reading from stream: " + huge + " (more than 134217728 bytes)");
}

// Entries named like pictures that are no regular files do not count, and none of them blocks the
// end of a won game or reads without end.
TEST_F(ChecksumTest, OnlyRegularFilesCount) {
    namespace fs = std::filesystem;
    const std::string fingerprint = Tiny();
    const std::string dir = std::string(kTinyDir) + "/";
    fs::create_directories(dir + "folder.png");
    fs::create_symlink("gone.png", dir + "dangling.png");
    // A link to an endless device that is named like a picture is skipped without being read.
    fs::create_symlink("/dev/zero", dir + "zero.png");
    ASSERT_EQ(mkfifo((dir + "pipe.png").c_str(), 0600), 0);
    EXPECT_EQ(Tiny(), fingerprint);
    fs::create_symlink("ship.png", dir + "linked.png");  // a link to a picture is the picture
    EXPECT_NE(Tiny(), fingerprint);
}

}  // namespace
