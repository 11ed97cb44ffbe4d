#pragma once
// The display: one SDL window and renderer for the whole run. "Opening a display" reconfigures that
// window (378x200 start-up window, 800x600 game, 600x300 error screen, full screen), so media loaded
// earlier stay valid. Everything is drawn into an 800x600 render target that still holds the frame
// after it was presented; presenting copies the display's part of it to the window.
#include <string>

struct SDL_Renderer;
struct SDL_Window;
struct SDL_Texture;
struct SDL_Surface;

constexpr int kRenderTargetWidth = 800;
constexpr int kRenderTargetHeight = 600;

// Starts SDL's video and event subsystems (idempotent) and stops them at exit.
void InitVideo();
void SetAppTitle(const std::string& title);
const std::string& AppTitle();

// Renderer choice: 0 is SDL's default renderer (SDL's software renderer where the default would draw
// with a software GL driver, see renderer_choice.hpp), 1 the OpenGL renderer; any other value keeps the
// current choice. Takes effect at the next display open (the renderer is re-created only if it changes).
void GfxSelectRenderer(int driver);
int GfxSelectedRenderer();

// Opens (or reconfigures) the display: depth 0 is a window, a depth above 0 is full screen.
// Returns false when the display could not be opened; a failed full screen leaves no display open.
bool GfxOpenDisplay(int width, int height, int depth, int hz, int flags);
void GfxCloseDisplay();
bool GfxDisplayOpen();
int GfxWidth();
int GfxHeight();
// Colour depth of the current display: 0 for a window.
int GfxDepth();
// True when the renderer can show a width x height full screen at that depth (any refresh rate).
bool GfxModeExists(int width, int height, int depth);
// Tests: make full-screen opens fail, as on a machine without such a mode.
void GfxSetFullscreenAvailable(bool available);

// Presents the frame: sync 0 at once, 1 after the vertical blank, -1 the platform's choice (paced to
// the next 1/60 s). The render target keeps the frame.
void GfxFlip(int sync);
// Frames presented since start-up.
long GfxPresentCount();
// Frames whose pixels nobody reads (a headless tool playing whole games): while skipped, every draw,
// clear, blend and present does nothing, and the frames' pacing and count go on as before.
void GfxSkipDrawing(bool skip);
bool GfxDrawingSkipped();

// Clear colour and clearing of the whole render target.
void GfxSetClsColor(int r, int g, int b);
void GfxGetClsColor(int& r, int& g, int& b);
void GfxClear();

// The SDL objects, for the drawing modules of this layer.
SDL_Window* GfxSdlWindow();
SDL_Renderer* GfxSdlRenderer();
// The render target of the renderers that draw into a texture; null for SDL's software renderer,
// which draws into the frame surface instead (800x600 ARGB8888, read and written directly once
// SDL_RenderFlush has run).
SDL_Texture* GfxRenderTarget();
SDL_Surface* GfxFrameSurface();
// True while there is a frame to draw into, of either kind.
bool GfxHasFrame();
// Counts renderer re-creations: textures made under an older value must be made again.
int GfxRendererGeneration();
// Runs just before the renderer and its textures go, while they can still be read.
void GfxOnRendererGoing(void (*handler)());
// True when SDL draws on the CPU (no GPU, or the headless drivers).
bool GfxSoftwareRenderer();
// "Renderer: NAME (why it was chosen)" for the last renderer made; empty before the first.
const std::string& GfxRendererNote();

// Window management.
void GfxSetWindowBordered(bool bordered);
void GfxSetWindowTopmost(bool topmost);
void GfxCenterWindow();
void GfxGetWindowRect(int& x, int& y, int& w, int& h);
void GfxGetDesktopSize(int& w, int& h);
void GfxWarpPointer(int x, int y);
// Sets the window icon from 0xAARRGGBB pixels.
void GfxSetWindowIcon(const unsigned* argb, int width, int height);
