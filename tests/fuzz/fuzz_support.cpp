/*
 * Setup and input helpers for the fuzz targets. StartFuzzEngine works only on its first call. It
 * picks headless SDL drivers unless the environment already names some, moves into a new temporary
 * folder that is deleted at exit, and turns on the virtual clock. It can also open an 800 by 600
 * display, then registers the named constants and makes fatal errors throw. The other helpers turn
 * the input into a file, a byte vector or lines.
 */
#include "fuzz_support.hpp"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "foundation/crash_screen.hpp"
#include "minigame/config/const_map.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"

namespace {

// Set once the temporary folder exists; the exit handler deletes the folder at this path.
std::string scratchFolder;

void RemoveScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(scratchFolder, ignored);
}

}  // namespace

void StartFuzzEngine(bool withDisplay) {
    static bool started = false;
    if (started) return;
    started = true;
    // The final 0 keeps any value that is already set in the environment.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // mkdtemp fills in the XXXXXX in place, so this must be a writable array, not a literal
    // pointer.
    char folder[] = "/tmp/quarxel-fuzz-XXXXXX";
    if (!mkdtemp(folder) || chdir(folder) != 0) {
        std::perror("quarxel fuzz scratch folder");
        std::abort();
    }
    scratchFolder = folder;
    std::atexit(RemoveScratchFolder);
    UseVirtualClock(true);
    if (withDisplay && !GfxOpenDisplay(800, 600, 0, 60, 0)) {
        std::fprintf(stderr, "cannot open the headless display\n");
        std::abort();
    }
    RegisterNamedConstants();
    // Fatal errors become exceptions, so a target can catch a rejected input and go on to the next
    // run.
    SetFatalErrorHandlerForTools([](const std::string& message) { throw std::runtime_error(message); });
}

void WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data), std::streamsize(size));
}

std::vector<unsigned char> BytesOf(const uint8_t* data, size_t size) { return {data, data + size}; }

std::vector<std::string> LinesOf(const uint8_t* data, size_t size) {
    // Starting with one empty line means empty input gives one empty line, and a trailing LF adds
    // an empty last line.
    std::vector<std::string> lines(1);
    for (size_t i = 0; i < size; ++i) {
        const char c = char(data[i]);
        if (c == '\n') lines.emplace_back();
        else if (c != '\r') lines.back() += c;
    }
    return lines;
}
