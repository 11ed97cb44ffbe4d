#pragma once
// Renders one recipe layer: its source (oscillators, noise, a crowd of formant voices or speech),
// the note's envelope, filters and effects, repeated as the layer asks (copies=, every=).
#include "dsp.hpp"
#include "recipe.hpp"

namespace synth {

// Adds the layer into mix, which is as long as the sound.
void RenderLayer(const TLayer& layer, TPcg32& rng, TBuffer& mix);
// The effects a layer or a whole mix may name (pitch harm ring hold crush hp lp bp peq comp drive am
// flange echo stutter tapestop), applied in that order.
void ApplyEffects(TBuffer& buf, const TParams& p, TPcg32& rng, const std::string& where);

}  // namespace synth
