#include "platform/lost_display.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

void (*displayLostHandler)() = nullptr;
bool displayGone = false;

// Xlib's handler types, with the display and the error event as opaque pointers: SDL loads libX11
// itself, so the game neither links it nor needs its headers.
using TIOErrorHandler = int (*)(void* display);
using TSetIOErrorHandler = TIOErrorHandler (*)(TIOErrorHandler);
using TErrorHandler = int (*)(void* display, void* event);
using TSetErrorHandler = TErrorHandler (*)(TErrorHandler);

[[noreturn]] void EndWithoutTheDisplay(const char* why) {
    displayGone = true;
    std::fprintf(stderr, "%s: the game ends.\n", why);
    if (displayLostHandler) displayLostHandler();
    std::fflush(nullptr);
    // No exit hooks: closing the window or showing a message would wait on the dead connection.
    _exit(1);
}

int OnConnectionLost(void*) { EndWithoutTheDisplay("The connection to the display was lost"); }

// Xlib's own handler would call exit(), whose hooks touch the display again and wait on it for ever.
int OnProtocolError(void*, void*) { EndWithoutTheDisplay("The display refused a request (its window is gone)"); }

}  // namespace

void WatchForLostDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    if (auto set = reinterpret_cast<TSetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(OnConnectionLost);
    if (auto set = reinterpret_cast<TSetErrorHandler>(dlsym(xlib, "XSetErrorHandler"))) set(OnProtocolError);
    dlclose(xlib);  // SDL's own handle keeps the library loaded
}

void GfxOnDisplayLost(void (*handler)()) { displayLostHandler = handler; }

bool GfxDisplayGone() { return displayGone; }
