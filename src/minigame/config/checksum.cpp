/*
 * Computes a minigame folder's eight-digit fingerprint, and checks at load time that the pictures
 * it covers can be read. CountedPictures picks the folder's regular .png files, leaving out the
 * treasure, marquee and screen pictures. ComputeMinigameChecksum appends the game.vid lines and
 * those pictures' bytes to the salt and digests the result. CheckChecksumPictures walks the same
 * list, so a picture that would break the checksum fails while loading instead.
 */
#include "minigame/config/checksum.hpp"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "foundation/error_report.hpp"
#include "foundation/line_files.hpp"
#include "foundation/md5.hpp"
#include "foundation/trace.hpp"
#include "platform/file_system.hpp"

namespace {

// Lowers ASCII letters only, so the suffix tests ignore case: "Treasure.PNG" becomes
// "treasure.png".
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return text;
}

// The treasure, marquee and screen pictures are shown outside the minigame and do not count.
bool CountsInChecksum(const std::string& lowerName) {
    return lowerName.ends_with(".png") && !lowerName.ends_with("treasure.png") &&
           !lowerName.ends_with("marquee.png") && !lowerName.ends_with("screen.png");
}

// The pictures of the folder that count. Only pictures count: a folder, a link that leads nowhere or
// a device named like one does not.
std::vector<std::string> CountedPictures(const std::string& dir) {
    std::vector<std::string> pictures;
    for (const std::string& entry : ListDirectory(dir)) {
        // This is the name after the last '/'. With no '/', rfind gives npos, and npos + 1 wraps
        // to 0, so the whole entry is kept.
        const std::string name = entry.substr(entry.rfind('/') + 1);
        if (CountsInChecksum(Lower(name)) && IsRegularFile(entry)) pictures.push_back(entry);
    }
    return pictures;
}

[[noreturn]] void UnreadablePicture(const std::string& path, const std::string& why) {
    throw std::runtime_error("Error reading from stream: " + path + " (" + why + ")");
}

}  // namespace

std::string ComputeMinigameChecksum(const std::string& id) {
    Bench("crunch");
    const std::string dir = "game/arcades/minigames/" + id;
    std::string text;
    // The lines are appended with nothing between them.
    for (const std::string& line : ReadLines(dir + "/game.vid")) text += line;
    for (const std::string& entry : CountedPictures(dir)) {
        std::string bytes, why;
        // One unreadable picture ends the whole computation with the error, so no partial
        // fingerprint is returned.
        if (!ReadWholeFile(entry, bytes, why)) UnreadablePicture(entry, why);
        text += bytes;
    }
    const std::string digest = MD5Hex(checksumSalt + text);
    std::string fingerprint;
    // Keeps every fourth hex digit of the 32-digit digest (positions 0, 4, ..., 28), which gives
    // eight digits.
    for (size_t i = 0; i < 32; i += 4) fingerprint += digest[i];
    Bench("crunch");
    return fingerprint;
}

void CheckChecksumPictures(const std::string& dir) {
    for (const std::string& entry : CountedPictures(dir)) {
        // The size is tested before the open, so an oversize picture is reported with its limit
        // rather than with an open error.
        if (FileSizeOf(entry) > kMostFileBytes) UnreadablePicture(entry, "more than " + std::to_string(kMostFileBytes) + " bytes");
        if (!std::ifstream(entry, std::ios::binary)) UnreadablePicture(entry, std::strerror(errno));
    }
}
