#pragma once
// Music written as note patterns (.song files) for a few chip voices:
//   @song NAME tempo=BPM bars=N rms=DB [rmspk=DB] [swing=PERCENT] [channels=1|2]
//   voice NAME WAVE adsr=A,D,S%,R gain=DB pan=P [vib=RATE,CENTS,DELAYMS] [echo=STEPS/16,FEEDBACK,DB]
//         [arp=MS] [detune=CENTS] [lp=HZ]          WAVE: pulse25 pulse12 square saw tri4 sine pad bell
//   drums NAME gain=DB
//   pattern NAME [bars=N]
//     VOICE | tokens |          a note (D5, C#4, chord D4/037), '-' holds, '.' rests;
//                               drums: K kick, k soft kick, S snare, s ghost snare, h hat, o open hat, c crash
//   order NAME NAME+2 ...       patterns in play order, optionally transposed in semitones
// A line may hold any number of tokens; they share its pattern's length evenly.
#include <filesystem>
#include <string>
#include <vector>

#include "recipe.hpp"

namespace synth {

struct TSong {
    std::string name;
    double tempo = 120;
    int bars = 0;
    double swing = 50;
    int channels = 2;
    ELevel level = ELevel::Rms;
    double targetDb = -18;
    double peakDb = -1.5;
    struct TVoice {
        std::string name, wave;
        TParams params;
    };
    struct TLine {
        std::string voice;
        std::vector<std::string> tokens;
    };
    struct TPattern {
        std::string name;
        int bars = 1;
        std::vector<TLine> lines;
    };
    struct TSection {
        size_t pattern;
        int transpose;
    };
    std::vector<TVoice> voices;
    std::vector<TPattern> patterns;
    std::vector<TSection> order;
};

TSong ReadSong(const std::filesystem::path& file);
// Interleaved samples (channels as the song sets), exactly `bars` long, ending in a 10-ms fade.
std::vector<float> RenderSong(const TSong& song);

}  // namespace synth
