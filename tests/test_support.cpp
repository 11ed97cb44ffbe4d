/*
 * Implements the shared test helpers. These cover a temporary working directory made with mkdtemp,
 * the 800x600 headless display, reading pixels back through SDL, and WAV and Ogg files built in
 * memory. FatalMessageIfAny captures the fatal error screen by replacing the crash screen's end
 * with an exception and pressing Escape from the pump hook, then reads the message back from the
 * support page. A global environment chooses the offscreen and dummy SDL drivers before any test
 * runs, and RunBuiltTool runs build programs through popen.
 */
#include "test_support.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "arcade/startup/program.hpp"
#include "foundation/crash_screen.hpp"
#include "foundation/error_report.hpp"
#include "foundation/line_files.hpp"
#include "platform/clock.hpp"
#include "platform/display.hpp"
#include "platform/image.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"
#include "vorbis_codec.hpp"

#include <SDL.h>

#include <cmath>
#include <fstream>
#include <utility>

TScopedWorkDir::TScopedWorkDir(bool inMemory) {
    char cwd[PATH_MAX];
    // When getcwd fails, previous stays empty and the destructor does not change directory.
    if (getcwd(cwd, sizeof cwd)) previous = cwd;
    std::error_code ec;
    // Uses /tmp when /dev/shm is not a directory; the error_code overload keeps a failed check
    // from throwing.
    const std::string base = inMemory && std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : "/tmp";
    std::string tmpl = base + "/quarxel-test-XXXXXX";
    // mkdtemp rewrites the XXXXXX in place, which is why it is given the string's writable buffer.
    const char* made = mkdtemp(tmpl.data());
    path = made ? made : base;
    if (chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
}

TScopedWorkDir::~TScopedWorkDir() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previous;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void OpenTestDisplay() {
    UseVirtualClock(true);
    // Reopens when the display is closed or is in another mode, such as the error screen's
    // 600-wide window, so each test gets the 800x600 display back.
    if (!GfxDisplayOpen() || GfxWidth() != 800 || GfxDepth() != 0) {
        ASSERT_TRUE(GfxOpenDisplay(800, 600, 0, 60, 0));
    }
}

void LoadSharedMediaOfBuild() {
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(BuildPath(""));
    RunStartupSequence(false);
    std::filesystem::current_path(previous);
}

std::string SourcePath(const std::string& relative) { return std::string(QUARXEL_SOURCE_DIR) + "/" + relative; }
std::string BuildPath(const std::string& relative) { return std::string(QUARXEL_BUILD_DIR) + "/" + relative; }

unsigned ReadBackPixel(int x, int y) {
    unsigned pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    // Reads a single pixel with a pitch of 4 bytes, and returns 0 when there is no renderer or the
    // read fails.
    if (!GfxSdlRenderer() || SDL_RenderReadPixels(GfxSdlRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
        return 0;
    return pixel;
}

std::vector<unsigned char> MakeWav(int rate, int channels, const std::vector<int16_t>& samples) {
    std::vector<unsigned char> out;
    // RIFF fields are little-endian, so the lowest byte is written first.
    auto u32 = [&](uint32_t v) {
        for (int i = 0; i < 4; ++i) out.push_back((unsigned char)(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
        out.push_back((unsigned char)v);
        out.push_back((unsigned char)(v >> 8));
    };
    // Two bytes per 16-bit sample: 100 samples give 200 data bytes and a RIFF size of 36 + 200 =
    // 236.
    uint32_t dataSize = uint32_t(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    u32(36 + dataSize);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    u32(16);
    // Format tag 1 is uncompressed PCM; the byte rate and block align follow, e.g. 44100 Hz stereo
    // gives 176400 and 4.
    u16(1);
    u16(uint16_t(channels));
    u32(uint32_t(rate));
    u32(uint32_t(rate * channels * 2));
    u16(uint16_t(channels * 2));
    u16(16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    u32(dataSize);
    for (int16_t s : samples) u16(uint16_t(s));
    return out;
}

std::vector<unsigned char> MakeOgg(int rate, int channels, int frames, float hz, float amplitude) {
    std::vector<int16_t> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(int16_t(std::lround(32767.0f * amplitude * std::sin(2.0f * float(M_PI) * hz * float(i) / float(rate)))));
    return synth::EncodeVorbis(samples, channels, rate, 0.4f, 1, "");
}

void WriteFileBytes(const std::string& path, const std::vector<unsigned char>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

namespace {
struct TFatalScreenEnded {};
}  // namespace

std::optional<std::string> FatalMessageIfAny(const std::function<void()>& body) {
    OpenTestDisplay();
    CreateDataFolders();
    snapshotWritten = 0;
    // Throwing from the crash screen's end unwinds out of the screen's loop and back to this
    // function.
    SetCrashScreenEndForTests([] { throw TFatalScreenEnded{}; });
    SetPumpHook([] {
        // Escape is pressed only once the error screen's own window is open, so the screen closes
        // without anyone at the keyboard.
        if (GfxWidth() == 600) InjectKeyPress(vk::ESCAPE);  // the error screen's own window is up
    });
    bool ended = false;
    try {
        try {
            body();
        } catch (const TFatalScreenEnded&) {
            // Rethrown so the sentinel reaches the outer catch and is not handed to
            // CatchException.
            throw;
        } catch (...) {
            // Any other exception goes through the game's catch-all, and the sentinel is thrown
            // from inside it when the crash screen ends.
            CatchException(std::current_exception());
        }
    } catch (const TFatalScreenEnded&) {
        ended = true;
    }
    // Hooks, keys and the display are restored on both paths, so later tests start from the usual
    // state.
    SetPumpHook(nullptr);
    SetCrashScreenEndForTests(nullptr);
    InputClearKeys();
    GfxOpenDisplay(800, 600, 0, 60, 0);
    if (!ended) return std::nullopt;
    std::vector<std::string> page = ReadLines(kSupportSnapshotPath);
    snapshotWritten = 0;
    std::string message = page.size() > 23 ? page[23] : "";
    // &amp; is undone last, so "&amp;lt;" becomes "&lt;" and not "<".
    for (auto [escaped, plain] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&amp;", "&"}})
        for (size_t at = message.find(escaped); at != std::string::npos; at = message.find(escaped, at + 1))
            message.replace(at, std::string(escaped).size(), plain);
    return message;
}

std::string FatalMessageOf(const std::function<void()>& body) {
    std::optional<std::string> message = FatalMessageIfAny(body);
    if (!message) ADD_FAILURE() << "no fatal error";
    return message.value_or("");
}

void WriteSolidPng(const std::string& path, int width, int height, unsigned argb) {
    auto pixels = std::make_shared<TPixmap>();
    pixels->width = width;
    pixels->height = height;
    // Multiplying as size_t keeps large sizes from overflowing int.
    pixels->argb.assign(size_t(width) * size_t(height), argb);
    if (!ImgSavePng(pixels, path, 1)) ADD_FAILURE() << "cannot write " << path;
}

namespace {
// Every test runs on the virtual clock and the headless drivers.
class TQuarxelEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        // Overwrite flag 0 keeps any driver already set in the environment.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        UseVirtualClock(true);
    }
};
// Registering during static initialisation makes gtest set this environment up before the first
// test.
const auto* registered = ::testing::AddGlobalTestEnvironment(new TQuarxelEnvironment);
}  // namespace

TToolRun RunBuiltTool(const std::string& program, const std::string& arguments) {
    TToolRun run;
    // 2>&1 sends stderr into the same pipe, so output holds both streams.
    FILE* pipe = popen((BuildPath(program) + " " + arguments + " 2>&1").c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    const int status = pclose(pipe);
    // A program killed by a signal reports -1.
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

std::string ReadToEndAndClose(int fd) {
    std::string text;
    char buf[512];
    // Stops at end of file (0) or on a read error (-1).
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) text.append(buf, size_t(n));
    close(fd);
    return text;
}
