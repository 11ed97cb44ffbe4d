#pragma once
// Amplitude envelopes written as "a1,h400,d90,s0.7,r500": attack, hold and decay in ms, the level
// the decay falls to (0 ends the note), and the release at the end of the note.
#include <string>

namespace synth {

struct TEnvelope {
    double attackMs = 0.5, holdMs = 0, decayMs = 0, sustain = 1, releaseMs = 5;
    static TEnvelope Parse(const std::string& text, const std::string& where);
    // Level at tMs into a note that lasts lengthMs (the release ends at lengthMs).
    double At(double tMs, double lengthMs) const;
    // How long the note sounds when nothing cuts it (the decay to silence, or the hold and release).
    double NaturalMs() const;
};

}  // namespace synth
