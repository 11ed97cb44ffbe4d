#include "sound_render.hpp"

#include <cmath>

#include "layer_render.hpp"
#include "mastering.hpp"

namespace synth {

namespace {
constexpr double kAutoLengthMs = 12000;  // room for a recipe that takes its length from its layers
constexpr double kLoopOverlapMs = 1000;

void TrimTrailingSilence(TBuffer& buf) {
    size_t last = buf.size();
    float floorLevel = PeakOf(buf) * 1e-4f;
    while (last > 0 && std::fabs(buf[last - 1]) <= floorLevel) --last;
    buf.resize(last);
}
}  // namespace

TBuffer RenderRecipe(const TSoundRecipe& recipe, const std::string& seedKey) {
    TPcg32 rng(Fnv1a64(seedKey) ^ recipe.seed);
    double ms = recipe.lengthMs > 0 ? recipe.lengthMs : kAutoLengthMs;
    if (recipe.loop) ms += kLoopOverlapMs;
    TBuffer mix(MsToSamples(ms), 0.0f);
    std::vector<double> onsets;
    if (!recipe.loop) {
        for (const auto& layer : recipe.layers) RenderLayer(layer, rng, mix, onsets);
        ApplyEffects(mix, recipe.fx, rng, recipe.where);
        if (recipe.lengthMs <= 0) TrimTrailingSilence(mix);
        FadeOut(mix, 1, 5);
        return mix;
    }
    // A loop: steady layers run on past the loop point and are cross-faded into the start; notes
    // start within the loop and what rings past its end wraps round to the start, so a cross-fade
    // never doubles or dims them.
    const size_t loopSamples = static_cast<size_t>(MsToSamples(recipe.lengthMs));
    TBuffer notes(mix.size(), 0.0f);
    for (const auto& layer : recipe.layers) {
        bool isNotes = layer.params.Has("every") || layer.params.Text("sync") == "1";
        TLayer bounded = layer;
        if (isNotes && !bounded.params.Has("until")) bounded.params.Set("until", std::to_string(recipe.lengthMs));
        RenderLayer(bounded, rng, isNotes ? notes : mix, onsets);
    }
    CloseLoop(mix, 1, loopSamples);
    for (size_t i = loopSamples; i < notes.size(); ++i) mix[(i - loopSamples) % loopSamples] += notes[i];
    for (size_t i = 0; i < loopSamples; ++i) mix[i] += notes[i];
    ApplyEffects(mix, recipe.fx, rng, recipe.where);
    return mix;
}

}  // namespace synth
