/*
 * Forwards window requests to the platform layer. The instance check asks the system for a named
 * lock and ends the process at once when another copy holds it.
 */
#include "foundation/window.hpp"

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/display.hpp"
#include "platform/image_codec.hpp"
#include "platform/input.hpp"
#include "platform/system.hpp"

void EnsureSingleInstance(const std::string& name) {
    std::string heldBy;
    if (AcquireInstanceLock(name, heldBy)) return;
    std::fprintf(stderr, "Quarxel is not starting: %s.\n", heldBy.c_str());
    // std::_Exit skips exit handlers and stream flushing; stderr is unbuffered, so the message has
    // already gone out.
    std::_Exit(0);
}

void CenterActiveWindow() { CenterWindow(); }

void CenterWindow() { GfxCenterWindow(); }

void AddMinimizeBox() {}

void SetWindowIconFromFile(const std::string& path) {
    std::vector<unsigned char> bytes;
    TDecodedImage icon;
    if (ReadFileBytes(path, bytes) && DecodeIcoFirstImage(bytes, icon)) GfxSetWindowIcon(icon.argb.data(), icon.width, icon.height);
}

int IsAppInBackground() { return AppHasFocus() ? 0 : 1; }

void MakeSplashWindow() {
    GfxSetWindowBordered(false);
    GfxSetWindowTopmost(true);
    GfxCenterWindow();
}
