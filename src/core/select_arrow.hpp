#pragma once
// The menus' select arrow, drawn from the shared media.

// The blinking select arrow left of the menu line at (x, y); leaves the colour white.
void DrawSelectArrow(int x, int y);
