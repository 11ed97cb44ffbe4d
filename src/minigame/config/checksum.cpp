#include "minigame/config/checksum.hpp"

#include <stdexcept>

#include "foundation/error_report.hpp"
#include "foundation/line_files.hpp"
#include "foundation/md5.hpp"
#include "foundation/trace.hpp"
#include "platform/file_system.hpp"

namespace {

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

}  // namespace

std::string ComputeMinigameChecksum(const std::string& id) {
    Bench("crunch");
    const std::string dir = "game/arcades/minigames/" + id;
    std::string text;
    for (const std::string& line : ReadLines(dir + "/game.vid")) text += line;
    for (const std::string& entry : ListDirectory(dir)) {
        const std::string name = entry.substr(entry.rfind('/') + 1);
        // Only pictures count: a folder, a link that leads nowhere or a device named like one does not.
        if (!CountsInChecksum(Lower(name)) || !IsRegularFile(entry)) continue;
        std::string bytes, why;
        if (!ReadWholeFile(entry, bytes, why))
            throw std::runtime_error("Error reading from stream: " + entry + " (" + why + ")");
        text += bytes;
    }
    const std::string digest = MD5Hex(checksumSalt + text);
    std::string fingerprint;
    for (size_t i = 0; i < 32; i += 4) fingerprint += digest[i];
    Bench("crunch");
    return fingerprint;
}
