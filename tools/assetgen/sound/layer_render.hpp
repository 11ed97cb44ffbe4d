#pragma once
// Renders one recipe layer: its source (oscillators, noise, a crowd of formant voices or speech),
// the note's envelope, filters and effects, repeated as the layer asks (copies=, every=).
#include "dsp.hpp"
#include "recipe.hpp"

namespace synth {

// Adds the layer into mix, which is as long as the sound. onsets holds the start times (ms) of the
// layer's notes; a layer with sync=1 plays at the onsets of the layer before it instead.
void RenderLayer(const TLayer& layer, TPcg32& rng, TBuffer& mix, std::vector<double>& onsets);
// The effects a layer or a whole mix may name (pitch harm ring hold crush hp lp bp peq comp drive am
// flange echo stutter tapestop), applied in that order.
void ApplyEffects(TBuffer& buf, const TParams& p, TPcg32& rng, const std::string& where);

}  // namespace synth
