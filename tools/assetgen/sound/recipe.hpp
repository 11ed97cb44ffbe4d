#pragma once
// Sound recipes (.snd files): each "@sound NAME key=value..." block lists layers of synthesised
// voices ("layer SOURCE key=value...") and effects over the whole mix ("fx key=value...").
// "@preset NAME key=value..." defines keys that a layer of any file takes with preset=NAME.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "params.hpp"

namespace synth {

struct TLayer {
    std::string source;  // sine square pulse saw tri4 | noise lfsr15 lfsr7 pink brown | formant | speak
    TParams params;
    std::string where;   // file:line, for error messages
};

enum class ELevel { RmsPeak, Rms };

struct TSoundRecipe {
    std::string name;           // output name, relative to the recipe file's folder, without ".ogg"
    std::string where;
    double lengthMs = 0;        // 0: as long as the layers
    ELevel level = ELevel::RmsPeak;
    double targetDb = -14;
    double peakDb = -1.5;
    unsigned seed = 0;
    bool loop = false;
    std::string same;           // render another recipe of the file (a copy under a second name)
    std::vector<TLayer> layers;
    TParams fx;
};

using TPresets = std::map<std::string, TParams>;

// Adds the "@preset" lines of a file to presets; presets are shared by every recipe file, so a
// name defined twice is an error.
void ReadSoundPresets(const std::filesystem::path& file, TPresets& presets);
// Reads every recipe of one file. Throws with file:line on a malformed line.
std::vector<TSoundRecipe> ReadSoundRecipes(const std::filesystem::path& file, const TPresets& presets);
// Reads the text of a file as lines with "#" comments removed ('#' inside a word, as in "G#5", stays).
std::vector<std::string> ReadRecipeLines(const std::filesystem::path& file);

}  // namespace synth
