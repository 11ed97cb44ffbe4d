#pragma once
// The X server going away under the game (the server ends, the session closes). Xlib then reports a
// broken connection and ends the process when its handler returns; every later call on the dead
// connection would wait for an answer that never comes, so nothing may touch the display again.

// Called by InitVideo once SDL's video is up: with SDL's X11 driver, a lost connection, or an error
// the server reports (the window destroyed from outside), runs the handler set here (or nothing),
// then ends the process at once with code 1, without exit hooks.
void WatchForLostDisplay();
// What to do, without any drawing or display call, before the process ends: write what must be kept.
void GfxOnDisplayLost(void (*handler)());
// True once the display is gone: events are no longer pumped, since Xlib would wait on the dead
// connection (or on its own lock, inside its error handler) for ever.
bool GfxDisplayGone();
