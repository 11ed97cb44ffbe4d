#pragma once
// The master palette of the data set: one letter per colour, the digits 0-7 as the grey tint ramp
// (ramp art is tinted by the engine) and '.' as transparent.
// Look the letters up with Pal('c'); an unknown letter throws.
unsigned Pal(char letter);
bool IsPaletteLetter(char letter);
