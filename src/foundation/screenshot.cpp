/*
 * Screenshots under time-stamped names that never collide. SaveScreenshot builds the stem from
 * TimestampString and the screen, FreeScreenshotPath probes for the first unused suffix, and
 * IsScreenshotName checks the shape of the names that come out.
 */
#include "foundation/screenshot.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "foundation/line_files.hpp"
#include "foundation/timestamp.hpp"
#include "foundation/trace.hpp"

namespace {
const std::string kScreenshotFolder = "data/screenshots/";

template <typename Kind>
bool AllOf(const std::string& text, Kind kind) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [kind](unsigned char c) { return kind(c); });
}

bool IsDigit(unsigned char c) { return std::isdigit(c) != 0; }
bool IsIdChar(unsigned char c) { return std::isalnum(c) || c == '_'; }

// The first free name for the picture: a second one in the same second gets "-2", then "-3", ...
std::string FreeScreenshotPath(const std::string& stem) {
    std::string path = kScreenshotFolder + stem + ".png";
    for (int n = 2; FileExists(path); ++n) path = kScreenshotFolder + stem + "-" + std::to_string(n) + ".png";
    return path;
}
}  // namespace

bool IsScreenshotName(const std::string& name) {
    const size_t stamp = 14;
    // More than 19 bytes (stamp, "_", ".png") leaves at least one byte of screen:
    // "12345678901234_menu-2.png" gives screen "menu-2" here.
    if (name.size() <= stamp + 1 + 4 || !name.ends_with(".png") || name[stamp] != '_') return false;
    std::string screen = name.substr(stamp + 1, name.size() - stamp - 5);
    const size_t dash = screen.rfind('-');
    // Only the last "-" starts the counter, and it must be followed by digits, since AllOf rejects
    // empty text: "menu-2" passes as "menu", while "menu-" fails.
    if (dash != std::string::npos) {
        if (!AllOf(screen.substr(dash + 1), IsDigit)) return false;
        screen.resize(dash);
    }
    return AllOf(name.substr(0, stamp), IsDigit) && AllOf(screen, IsIdChar);
}

void SaveScreenshot(const std::shared_ptr<TPixmap>& pixels, const std::string& screen) {
    const std::string path = FreeScreenshotPath(TimestampString() + "_" + screen);
    if (ImgSavePng(pixels, path, 0)) return;
    const std::string message = "Can't save screenshot " + path;
    std::fprintf(stderr, "%s\n", message.c_str());
    AddNote(message);
}
