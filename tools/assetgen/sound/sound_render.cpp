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
    for (const auto& layer : recipe.layers) RenderLayer(layer, rng, mix, onsets);
    ApplyEffects(mix, recipe.fx, rng, recipe.where);
    if (recipe.lengthMs <= 0) TrimTrailingSilence(mix);
    if (recipe.loop) CloseLoop(mix, 1, MsToSamples(recipe.lengthMs));
    else FadeOut(mix, 1, 5);
    return mix;
}

}  // namespace synth
