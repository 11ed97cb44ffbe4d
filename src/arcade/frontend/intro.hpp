#pragma once
// The intro that runs once at start (and again on Shift+ESC on the splash screen): the mascot's
// drop, the maker's logo with the intro track, the game logo, the virus and the hero, and a zoom
// into the front-end monitor.

// Draws the intro's images once to the back buffer so their first real frames do not stall.
void WarmUpIntroImages();
// 1 when the intro ran to its end (or was skipped in its last zoom), 0 when the player skipped it.
int PlayIntro();
