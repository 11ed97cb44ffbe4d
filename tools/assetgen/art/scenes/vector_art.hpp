#pragma once
// Shared by the vector-display games: their pictures are drawn at screen size as bright strokes.
#include "art/canvas.hpp"

// Surrounds every opaque pixel with a one-pixel halo of the colour at low alpha, under the strokes.
void Glow(TCanvas& c, unsigned col);
