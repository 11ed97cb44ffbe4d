#pragma once
// Marquees: the backlit 100x30 prints over each cabinet's screen, with the game's name in arcade
// glyphs on a ground of its key colour, and the menu's special marquees.
#include <string>

#include "art/canvas.hpp"
#include "generator.hpp"

struct TMarqueeStyle {
    unsigned key;         // the ground colour, brightest in the middle band
    bool cool = false;    // white-cyan-blue lettering instead of yellow-orange-red
};

// The name is the folder id: upper case, '_' as a space; names over 11 characters break onto two lines.
TCanvas Marquee(const TAssetContext& ctx, const std::string& id, const TMarqueeStyle& style);
