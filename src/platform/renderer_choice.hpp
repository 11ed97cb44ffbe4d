#pragma once
// Which SDL renderer the display makes. SDL's default on an X display is its OpenGL renderer, which
// on a machine without a GPU runs on a software GL driver: every present then rasterises the whole
// frame through that driver, several times the processor time of SDL's own software renderer drawing
// the same frame, and loads tens of MB of driver. So the default renderer is first tried in a child
// process, and where its GL turns out to be a software rasteriser the display takes SDL's software
// renderer instead.
#include <functional>
#include <string>

enum class TRendererKind { SdlDefault, OpenGL, Software };

struct TRendererChoice {
    TRendererKind kind = TRendererKind::SdlDefault;
    std::string reason;  // for the start-up log
};

// What SDL's default accelerated renderer turned out to be in the probe: its driver name, and the
// GL_RENDERER string when it draws with GL. Not answered when no such renderer could be made, the
// probe crashed or timed out, or no probe ran.
struct TRendererProbe {
    bool answered = false;
    std::string driver;
    std::string glRenderer;
};

// True for the GL drivers that rasterise on the CPU (Mesa's llvmpipe, softpipe and swrast, Windows'
// WARP under WSL).
bool IsSoftwareRasteriser(const std::string& glRenderer);

// The rule: a headless video driver draws in software; SDL's own hint (SDL_RENDER_DRIVER), when set,
// decides; the OpenGL setting (selected 1) keeps OpenGL; otherwise SDL's default, unless the probe found
// no accelerated renderer or one on a software rasteriser. The probe is asked only when it matters.
TRendererChoice ChooseRenderer(bool headless, const std::string& driverHint, int selected,
                               const std::function<const TRendererProbe&()>& probeAnswer);

// Starts the probe in a child process, so the parent never loads the GL driver it may not use. It must
// run before SDL's video starts in this process, while the process has a single thread; otherwise, or
// when the driver is headless or SDL's hint is set, no probe runs.
void StartRendererProbe();
// The probe's answer, waiting for it at most timeoutMs the first time; later calls return the same.
const TRendererProbe& AwaitRendererProbe(int timeoutMs);
