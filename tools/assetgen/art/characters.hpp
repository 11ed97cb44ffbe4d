#pragma once
// The recurring figures of the data set, drawn by recipe so that every picture of them matches:
// the video virus's face and the brass arcade token.
#include "art/canvas.hpp"

// Colours of a virus face: ramp tones for the tinted pictures, phosphor greens for the full-colour ones.
struct TVirusColours {
    unsigned fill, dark, outline, eye, pupil, brow, tooth, toothLit, mouth;
};
TVirusColours VirusRamp();
TVirusColours VirusGreen();

// The face in art pixels: a rounded monitor blob with three stair-step horns, V brows over big eyes, a
// wide grin of square teeth and a tail of scanline fragments. look -1, 0, 1 turns the eyes left, ahead,
// right; glitch shifts two slices of the face sideways.
TCanvas VirusFace(int width, int height, int look, const TVirusColours& colours, bool glitch = true);

// A brass token seen face on, size x size art pixels, with a rim of the given colour and 0-4 pips.
TCanvas Token(int size, unsigned rim, int pips);
