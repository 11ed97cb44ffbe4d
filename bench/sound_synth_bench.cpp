// How long the data set's sounds take to make: one music track, one crowd sound, and the encoder.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "mastering.hpp"
#include "recipe.hpp"
#include "song.hpp"
#include "sound_render.hpp"
#include "vorbis_codec.hpp"

using namespace synth;

namespace {
const std::filesystem::path kContent = std::filesystem::path(QUARXEL_SOURCE_DIR) / "content";

void BM_RenderMusicTrack(benchmark::State& state) {
    TSong song = ReadSong(kContent / "media/music/full/tovrin_ingame1.song");
    for (auto _ : state) benchmark::DoNotOptimize(RenderSong(song));
}
BENCHMARK(BM_RenderMusicTrack)->Unit(benchmark::kMillisecond);

void BM_RenderCrowdCheer(benchmark::State& state) {
    auto file = kContent / "embedded/sounds/ending/crowd.snd";
    TPresets presets;
    ReadSoundPresets(file, presets);
    auto recipes = ReadSoundRecipes(file, presets);
    for (auto _ : state) benchmark::DoNotOptimize(RenderRecipe(recipes.at(2), "sounds/ending/crowd/crowd_cheer.ogg"));
}
BENCHMARK(BM_RenderCrowdCheer)->Unit(benchmark::kMillisecond);

// Ten seconds of stereo, encoded as the music is.
void BM_EncodeTenSecondsOfMusic(benchmark::State& state) {
    std::vector<int16_t> samples(441000 * 2);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = static_cast<int16_t>((i * 7919) % 20000 - 10000);
    for (auto _ : state) benchmark::DoNotOptimize(EncodeVorbis(samples, 2, 44100, 0.4f, 1, "bench"));
}
BENCHMARK(BM_EncodeTenSecondsOfMusic)->Unit(benchmark::kMillisecond);
}  // namespace
