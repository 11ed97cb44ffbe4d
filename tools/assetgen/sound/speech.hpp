#pragma once
// Spoken lines from the espeak-ng speech synthesiser (Debian package espeak-ng), run at build time.
#include <string>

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
// The installed espeak-ng's version line, or "" when it is missing.
std::string SpeechSynthVersion();

}  // namespace synth
