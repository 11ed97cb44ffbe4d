#pragma once
// Spoken lines from the espeak-ng speech synthesiser (Debian package espeak-ng), run at build time.
#include <string>
#include <vector>

#include "dsp.hpp"

namespace synth {

struct TSpeechVoice {
    std::string voice = "en-us";
    int speed = 150;      // words a minute
    int pitch = 50;       // 0-99
    int amplitude = 150;
};

// Speaks the text and returns it at the synthesiser's rate, upsampled to ours, with the silence
// around the words trimmed. Throws a clear error when espeak-ng is missing or fails.
TBuffer Speak(const std::string& text, const TSpeechVoice& voice);
// The installed espeak-ng's version line; throws the same clear error as Speak when it is missing.
std::string SpeechSynthVersion();
// One line per distinct utterance spoken so far: a hash of the synthesiser's raw output, the voice
// settings and the text, sorted. Kept beside the recipes so a changed voice is noticed.
std::vector<std::string> SpokenFingerprints();

}  // namespace synth
