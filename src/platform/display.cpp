#include "platform/display.hpp"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/clock.hpp"
#include "platform/frame_blend.hpp"
#include "platform/graphics_state.hpp"
#include "platform/input.hpp"
#include "platform/lost_display.hpp"
#include "platform/renderer_choice.hpp"

namespace {

std::string appTitle = "Quarxel";
SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* target = nullptr;  // what the other renderers draw into
// What SDL's software renderer draws into: a surface of our own, so that the frame's pixels can be
// blended in place (frame_blend.hpp) and shown without a renderer's copy.
SDL_Surface* frame = nullptr;
int rendererInUse = -1;  // the driver the current renderer was made for
int selectedRenderer = 0;
int rendererGeneration = 0;
bool softwareRenderer = false;
std::string rendererNote;
bool displayOpen = false;
bool closeRegistered = false;
bool fullscreenAvailable = true;
int width = 0, height = 0, depth = 0;
int vsyncSet = -1;
int clsR = 0, clsG = 0, clsB = 0;
long presentCount = 0;
bool drawingSkipped = false;
int64_t lastAutoFlipMs = 0;
void (*rendererGoing)() = nullptr;

bool HeadlessDriver() {
    const char* d = SDL_GetCurrentVideoDriver();
    return d && (std::strcmp(d, "offscreen") == 0 || std::strcmp(d, "dummy") == 0);
}

void DestroyRenderer() {
    if (renderer && rendererGoing) rendererGoing();
    if (target) SDL_DestroyTexture(target);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (frame) SDL_FreeSurface(frame);
    DropFrameBlendTables();
    target = nullptr;
    renderer = nullptr;
    frame = nullptr;
    rendererInUse = -1;
    vsyncSet = -1;
}

// A trial of SDL's default renderer takes about half a second on a software GL driver; past this
// something is wrong with the driver, and the software renderer is the safe choice.
constexpr int kProbeTimeoutMs = 5000;

bool CreateRenderer() {
    const char* hint = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    auto probe = []() -> const TRendererProbe& { return AwaitRendererProbe(kProbeTimeoutMs); };
    const TRendererChoice choice = ChooseRenderer(HeadlessDriver(), hint ? hint : "", selectedRenderer, probe);
    int index = -1;
    if (choice.kind == TRendererKind::OpenGL) {
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && std::strcmp(info.name, "opengl") == 0) index = i;
        }
    }
    if (choice.kind != TRendererKind::Software)
        renderer = SDL_CreateRenderer(window, index, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (renderer) {
        target = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kRenderTargetWidth,
                                   kRenderTargetHeight);
        if (!target) {
            DestroyRenderer();
            return false;
        }
        SDL_SetTextureBlendMode(target, SDL_BLENDMODE_NONE);
        SDL_SetRenderTarget(renderer, target);
    } else {
        frame = SDL_CreateRGBSurfaceWithFormat(0, kRenderTargetWidth, kRenderTargetHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        if (frame) renderer = SDL_CreateSoftwareRenderer(frame);
        if (!renderer) {
            DestroyRenderer();
            return false;
        }
        SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    rendererInUse = selectedRenderer;
    ++rendererGeneration;
    SDL_RendererInfo info;
    const bool named = SDL_GetRendererInfo(renderer, &info) == 0;
    softwareRenderer = named && std::strcmp(info.name, "software") == 0;
    rendererNote = "Renderer: " + std::string(named ? info.name : "?") + " (" + choice.reason + ")";
    return true;
}

void CloseAtExit() { GfxCloseDisplay(); }

void SetVSync(int on) {
    if (vsyncSet == on) return;
    SDL_RenderSetVSync(renderer, on);
    vsyncSet = on;
}

// Where the display's part of the frame goes in an output of outW x outH: scaled to fit, centred.
SDL_Rect LetterboxedIn(int outW, int outH) {
    const float scale = std::min(float(outW) / float(width), float(outH) / float(height));
    const int dw = int(float(width) * scale), dh = int(float(height) * scale);
    return SDL_Rect{(outW - dw) / 2, (outH - dh) / 2, dw, dh};
}

// The window surface keeps what it showed, so only the bars beside a letterboxed frame need
// clearing. A window surface of the frame's size in a 32-bit RGB layout takes the frame's rows as
// they stand (the alpha byte lands in the unused one); anything else goes through SDL's conversion.
void PresentFrame() {
    SDL_RenderFlush(renderer);  // any drawing SDL still holds back lands in the frame first
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return;
    const SDL_Rect src{0, 0, width, height};
    SDL_Rect dst = LetterboxedIn(shown->w, shown->h);
    const Uint32 format = shown->format->format;
    const bool sameLayout = format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
    if (sameLayout && dst.x == 0 && dst.y == 0 && dst.w == width && dst.h == height && width <= frame->w &&
        height <= frame->h && !SDL_MUSTLOCK(shown)) {
        for (int y = 0; y < height; ++y)
            std::memcpy(static_cast<char*>(shown->pixels) + size_t(y) * size_t(shown->pitch),
                        static_cast<const char*>(frame->pixels) + size_t(y) * size_t(frame->pitch), size_t(width) * 4);
    } else {
        if (dst.x != 0 || dst.y != 0 || dst.w != shown->w || dst.h != shown->h)
            SDL_FillRect(shown, nullptr, SDL_MapRGB(shown->format, 0, 0, 0));
        SDL_Rect from = src;
        SDL_BlitScaled(frame, &from, shown, &dst);
    }
    SDL_UpdateWindowSurface(window);
}

// The display's part of the render target, scaled into the window and letterboxed in full screen.
void PresentTarget() {
    if (frame) {
        PresentFrame();
        return;
    }
    SDL_SetRenderTarget(renderer, nullptr);
    int outW = width, outH = height;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    SDL_Rect src{0, 0, width, height};
    SDL_Rect dst = LetterboxedIn(outW, outH);
    SDL_RenderSetClipRect(renderer, nullptr);
    // On these renderers the window's buffer holds nothing defined after a present.
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, target, &src, &dst);
    SDL_RenderPresent(renderer);
    SDL_SetRenderTarget(renderer, target);
}

// The full-screen request is answered by the window manager; with none running the window would keep
// its size while the frame is scaled for the whole display, and be cropped. So the window is first
// placed over the display itself.
void CoverDisplay() {
    SDL_Rect bounds;
    const int display = SDL_GetWindowDisplayIndex(window);
    if (SDL_GetDisplayBounds(display < 0 ? 0 : display, &bounds) != 0) return;
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
}

}  // namespace

void InitVideo() {
    if (SDL_WasInit(SDL_INIT_VIDEO)) return;
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // Ctrl+C and SIGTERM become the event system's quit request, which ends the game as closing the
    // window does. SDL takes over only signals left at their default, and a program started in the
    // background by a shell inherits Ctrl+C ignored, so both are put back to the default first. A
    // closed terminal (SIGHUP) is a close request too.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    TreatHangUpAsCloseRequest();
    // SDL's software renderer would otherwise show its window surface through a texture of an
    // accelerated renderer, which without a GPU is the software GL driver again: the surface goes to
    // the window as it stands.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    StartRendererProbe();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "Cannot start the video system: %s\n", SDL_GetError());
        return;
    }
    WatchForLostDisplay();
}

void SetAppTitle(const std::string& title) {
    appTitle = title;
    if (window) SDL_SetWindowTitle(window, appTitle.c_str());
}

const std::string& AppTitle() { return appTitle; }

void GfxSelectRenderer(int driver) {
    if (driver == 0 || driver == 1) selectedRenderer = driver;
}

int GfxSelectedRenderer() { return selectedRenderer; }

void GfxSetFullscreenAvailable(bool available) { fullscreenAvailable = available; }

bool GfxOpenDisplay(int w, int h, int d, int /*hz*/, int /*flags*/) {
    InitVideo();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    bool full = d > 0;
    if (displayOpen) GfxCloseDisplay();
    if (full && !fullscreenAvailable) return false;
    if (!window) {
        window = SDL_CreateWindow(appTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                  SDL_WINDOW_HIDDEN);
        if (!window) {
            std::fprintf(stderr, "Cannot open a window: %s\n", SDL_GetError());
            return false;
        }
    }
    if (renderer && rendererInUse != selectedRenderer) DestroyRenderer();
    if (!renderer && !CreateRenderer()) {
        std::fprintf(stderr, "Cannot create a renderer: %s\n", SDL_GetError());
        return false;
    }
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowSize(window, w, h);
    if (full) CoverDisplay();
    if (full && SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        std::fprintf(stderr, "Full screen is not available: %s\n", SDL_GetError());
        return false;
    }
    // Every open gives a normal window; the start-up window takes its own look afterwards.
    SDL_SetWindowBordered(window, SDL_TRUE);
    SDL_SetWindowAlwaysOnTop(window, SDL_FALSE);
    SDL_ShowWindow(window);
    if (!full) SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
    width = w;
    height = h;
    depth = full ? d : 0;
    displayOpen = true;
    // A window manager tells us about focus by events; without one (headless drivers) we always have it.
    InjectFocus(HeadlessDriver() || (SDL_GetWindowFlags(window) & SDL_WINDOW_INPUT_FOCUS) != 0 ||
                SDL_GetKeyboardFocus() == window);
    if (!closeRegistered) {
        closeRegistered = true;
        std::atexit(CloseAtExit);
    }
    if (target) SDL_SetRenderTarget(renderer, target);
    GfxApplyViewport();
    return true;
}

void GfxCloseDisplay() {
    if (!displayOpen) return;
    displayOpen = false;
    if (window) {
        SDL_SetWindowFullscreen(window, 0);
        SDL_HideWindow(window);
    }
    depth = 0;
}

bool GfxDisplayOpen() { return displayOpen; }
int GfxWidth() { return width; }
int GfxHeight() { return height; }
int GfxDepth() { return depth; }

bool GfxModeExists(int w, int h, int d) {
    InitVideo();
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return false;
    if (d != 16 && d != 24 && d != 32) return false;
    // Full screen covers the desktop and scales our frame into it, so any depth we can render is
    // offered as long as the desktop is at least as large as the frame.
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) return false;
    return mode.w >= w && mode.h >= h;
}

void GfxFlip(int sync) {
    if (!renderer) return;
    if (sync == 1) {
        SetVSync(1);
        // The virtual clock has no monitor: it waits for the next 1/60 s, as a 60 Hz blank would.
        if (UsingVirtualClock()) {
            int64_t now = SysTimeMs();
            int64_t nextBlank = ((now * 60 / 1000 + 1) * 1000 + 59) / 60;
            SysSleep(int(nextBlank - now));
        }
    } else {
        SetVSync(0);
        if (sync < 0) {
            int64_t now = SysTimeMs();
            int64_t next = lastAutoFlipMs + 16;
            if (now < next) SysSleep(int(next - now));
            lastAutoFlipMs = SysTimeMs();
        }
    }
    if (!drawingSkipped) PresentTarget();
    ++presentCount;
    PumpEvents();
}

long GfxPresentCount() { return presentCount; }

void GfxSkipDrawing(bool skip) { drawingSkipped = skip; }
bool GfxDrawingSkipped() { return drawingSkipped; }

void GfxSetClsColor(int r, int g, int b) {
    clsR = std::clamp(r, 0, 255);
    clsG = std::clamp(g, 0, 255);
    clsB = std::clamp(b, 0, 255);
}

void GfxGetClsColor(int& r, int& g, int& b) {
    r = clsR;
    g = clsG;
    b = clsB;
}

void GfxClear() {
    if (!renderer || drawingSkipped) return;
    SDL_Rect clip;
    bool clipped = SDL_RenderIsClipEnabled(renderer);
    if (clipped) SDL_RenderGetClipRect(renderer, &clip);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, Uint8(clsR), Uint8(clsG), Uint8(clsB), 255);
    SDL_RenderClear(renderer);
    if (clipped) SDL_RenderSetClipRect(renderer, &clip);
}

SDL_Window* GfxSdlWindow() { return window; }
SDL_Renderer* GfxSdlRenderer() { return renderer; }
SDL_Texture* GfxRenderTarget() { return target; }
SDL_Surface* GfxFrameSurface() { return frame; }
bool GfxHasFrame() { return target || frame; }
int GfxRendererGeneration() { return rendererGeneration; }
void GfxOnRendererGoing(void (*handler)()) { rendererGoing = handler; }
bool GfxSoftwareRenderer() { return renderer && softwareRenderer; }
const std::string& GfxRendererNote() { return rendererNote; }

void GfxSetWindowBordered(bool bordered) {
    if (window) SDL_SetWindowBordered(window, bordered ? SDL_TRUE : SDL_FALSE);
}

void GfxSetWindowTopmost(bool topmost) {
    if (window) SDL_SetWindowAlwaysOnTop(window, topmost ? SDL_TRUE : SDL_FALSE);
}

void GfxCenterWindow() {
    if (window) SDL_SetWindowPosition(window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void GfxGetWindowRect(int& x, int& y, int& w, int& h) {
    x = y = w = h = 0;
    if (!window) return;
    SDL_GetWindowPosition(window, &x, &y);
    SDL_GetWindowSize(window, &w, &h);
}

void GfxGetDesktopSize(int& w, int& h) {
    SDL_DisplayMode mode;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDesktopDisplayMode(0, &mode) == 0) {
        w = mode.w;
        h = mode.h;
    } else {
        w = h = 0;
    }
}

void GfxWarpPointer(int x, int y) {
    if (window && displayOpen && !HeadlessDriver()) SDL_WarpMouseInWindow(window, x, y);
}

void GfxSetWindowIcon(const unsigned* argb, int w, int h) {
    if (!window || !argb || w <= 0 || h <= 0) return;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<unsigned*>(argb), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_ARGB8888);
    if (!s) return;
    SDL_SetWindowIcon(window, s);
    SDL_FreeSurface(s);
}
