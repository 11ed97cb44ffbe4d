#pragma once
// Turns one recipe into samples: the layers mixed, the mix's effects, and the edges shaped (a
// short fade at the end of a one-shot, a seamless seam for a loop). Not yet levelled.
#include "dsp.hpp"
#include "recipe.hpp"

namespace synth {

// seedKey names the output (its path); with the recipe's seed it fixes every random choice.
TBuffer RenderRecipe(const TSoundRecipe& recipe, const std::string& seedKey);

}  // namespace synth
