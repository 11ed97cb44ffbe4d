/*
 * Reads .snd files in two passes over the same comment-stripped lines. ReadSoundPresets stores
 * each "@preset" line's keys in a shared map. ReadSoundRecipes skips those lines, starts a
 * TSoundRecipe at each "@sound" and attaches later "layer" and "fx" lines to the newest one.
 * Layers resolve their preset chain while they are read, so the map must already hold every preset
 * they name.
 */
#include "recipe.hpp"

#include <fstream>
#include <map>
#include <stdexcept>

namespace synth {

std::vector<std::string> ReadRecipeLines(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // '#' starts a comment only at the start of a line or after a space or tab. Empty lines
        // stay in the list so that n + 1 matches the file's line number.
        for (size_t i = 0; i < line.size(); ++i)
            if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
                line.resize(i);
                break;
            }
        lines.push_back(line);
    }
    return lines;
}

void ReadSoundPresets(const std::filesystem::path& file, TPresets& presets) {
    auto lines = ReadRecipeLines(file);
    for (size_t n = 0; n < lines.size(); ++n) {
        auto words = SplitWords(lines[n]);
        if (words.empty() || words[0] != "@preset") continue;
        std::string where = file.filename().string() + ":" + std::to_string(n + 1);
        if (words.size() < 2) throw std::runtime_error(where + ": @preset needs a name");
        if (!presets.emplace(words[1], TParams::Parse({words.begin() + 2, words.end()}, where)).second)
            throw std::runtime_error(where + ": preset " + words[1] + " is defined twice");
    }
}

std::vector<TSoundRecipe> ReadSoundRecipes(const std::filesystem::path& file, const TPresets& presets) {
    std::vector<TSoundRecipe> recipes;
    auto lines = ReadRecipeLines(file);
    // Recipe-level keys are drawn from this fixed-seed generator, so a range there gives the same
    // value on every run.
    TPcg32 noDraw(0);
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string where = file.filename().string() + ":" + std::to_string(n + 1);
        auto words = SplitWords(lines[n]);
        if (words.empty()) continue;
        std::string head = words[0];
        // Checked before the head is examined, so every line, "fx" included, needs at least one
        // word after its head.
        if (words.size() < 2) throw std::runtime_error(where + ": '" + head + "' needs a name or source");
        std::vector<std::string> rest(words.begin() + 2, words.end());
        if (head == "@preset") {
            continue;
        } else if (head == "@sound") {
            TSoundRecipe r;
            r.name = words[1];
            r.where = where;
            TParams p = TParams::Parse(rest, where);
            r.lengthMs = p.Num("len", 0, noDraw);
            r.level = p.Has("rms") ? ELevel::Rms : ELevel::RmsPeak;
            // rms= selects Rms and wins when rmspk= is also given; without either key the target
            // is -14 in RmsPeak mode.
            r.targetDb = p.Num(p.Has("rms") ? "rms" : "rmspk", -14, noDraw);
            r.peakDb = p.Num("peak", -1.5, noDraw);
            r.seed = static_cast<unsigned>(p.Num("seed", 0, noDraw));
            r.loop = p.Text("loop") == "1";
            r.same = p.Text("same");
            if (r.loop && r.lengthMs <= 0) throw std::runtime_error(where + ": a loop needs len=");
            recipes.push_back(r);
        } else if (head == "layer" || head == "fx") {
            if (recipes.empty()) throw std::runtime_error(where + ": '" + head + "' before any @sound");
            if (head == "fx") {
                // fx has no source word, so every word after the head is a key; a later fx line
                // replaces the earlier one.
                words.erase(words.begin());
                recipes.back().fx = TParams::Parse(words, where);
                continue;
            }
            TLayer layer{words[1], TParams::Parse(rest, where), where};
            // A preset may name another preset; the nearest keys win.
            for (std::string name = layer.params.Text("preset"), depth = ""; !name.empty(); depth += "+") {
                auto it = presets.find(name);
                if (it == presets.end() || depth.size() > 8) throw std::runtime_error(where + ": unknown or circular preset " + name);
                layer.params.Merge(it->second);
                name = it->second.Text("preset");
            }
            recipes.back().layers.push_back(layer);
        } else {
            throw std::runtime_error(where + ": unknown line '" + head + "'");
        }
    }
    return recipes;
}

}  // namespace synth
