#include "test_support.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <filesystem>

#include "platform/clock.hpp"
#include "platform/display.hpp"

#include <SDL.h>

TScopedWorkDir::TScopedWorkDir() {
    char cwd[PATH_MAX];
    if (getcwd(cwd, sizeof cwd)) previous = cwd;
    char tmpl[] = "/tmp/quarxel-test-XXXXXX";
    const char* made = mkdtemp(tmpl);
    path = made ? made : "/tmp";
    if (chdir(path.c_str()) != 0) ADD_FAILURE() << "cannot enter " << path;
}

TScopedWorkDir::~TScopedWorkDir() {
    if (!previous.empty() && chdir(previous.c_str()) != 0) ADD_FAILURE() << "cannot return to " << previous;
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
}

void OpenTestDisplay() {
    UseVirtualClock(true);
    if (!GfxDisplayOpen() || GfxWidth() != 800 || GfxDepth() != 0) {
        ASSERT_TRUE(GfxOpenDisplay(800, 600, 0, 60, 0));
    }
}

std::string SourcePath(const std::string& relative) { return std::string(QUARXEL_SOURCE_DIR) + "/" + relative; }
std::string BuildPath(const std::string& relative) { return std::string(QUARXEL_BUILD_DIR) + "/" + relative; }

unsigned ReadBackPixel(int x, int y) {
    unsigned pixel = 0;
    SDL_Rect rect{x, y, 1, 1};
    if (!GfxSdlRenderer() || SDL_RenderReadPixels(GfxSdlRenderer(), &rect, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0)
        return 0;
    return pixel;
}

namespace {
// Every test runs on the virtual clock and the headless drivers.
class TQuarxelEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        UseVirtualClock(true);
    }
};
const auto* registered = ::testing::AddGlobalTestEnvironment(new TQuarxelEnvironment);
}  // namespace
