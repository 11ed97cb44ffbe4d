#pragma once
// Levels a finished sound to its target, keeps its peak under a ceiling, shapes its edges and
// writes it as Ogg Vorbis. Samples are interleaved when there are two channels.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "recipe.hpp"

namespace synth {

struct TLevels {
    double peakDb = -200;     // the loudest sample
    double rmsDb = -200;      // the whole file
    double rmsPeakDb = -200;  // the loudest 50-ms window
};
TLevels MeasureLevels(const std::vector<float>& samples, int channels);

// Makes a loop seamless: the part beyond loopFrames is cross-faded into the start at equal power.
void CloseLoop(std::vector<float>& samples, int channels, size_t loopFrames);
void FadeOut(std::vector<float>& samples, int channels, double ms);

struct TMasterTarget {
    ELevel level = ELevel::RmsPeak;
    double targetDb = -14;
    double peakDb = -1.5;
    float quality = 0.5f;
};

// Levels, limits, encodes and writes the file; re-encodes quieter if the decoded peak overshoots
// -1 dBFS. The stream serial is the CRC32 of streamName and the only comment is TITLE=title.
// Returns the decoded file's levels.
TLevels WriteMastered(const std::filesystem::path& file, const std::string& streamName, std::vector<float> samples,
                      int channels, const TMasterTarget& target);

}  // namespace synth
