#include "platform/lost_display.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace {

void (*displayLostHandler)() = nullptr;

// Xlib's handler type, with the display as an opaque pointer: SDL loads libX11 itself, so the game
// neither links it nor needs its headers.
using TIOErrorHandler = int (*)(void* display);
using TSetIOErrorHandler = TIOErrorHandler (*)(TIOErrorHandler);

int OnConnectionLost(void*) {
    std::fprintf(stderr, "The connection to the display was lost: the game ends.\n");
    if (displayLostHandler) displayLostHandler();
    std::fflush(nullptr);
    // No exit hooks: closing the window or showing a message would wait on the dead connection.
    _exit(1);
}

}  // namespace

void WatchForLostDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return;
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return;
    if (auto set = reinterpret_cast<TSetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"))) set(OnConnectionLost);
    dlclose(xlib);  // SDL's own handle keeps the library loaded
}

void GfxOnDisplayLost(void (*handler)()) { displayLostHandler = handler; }
