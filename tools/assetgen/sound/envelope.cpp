/*
 * Parses the comma-separated envelope text into a TEnvelope and evaluates it per millisecond. The
 * attack ramps linearly to 1, the hold stays there, the decay falls along a squared curve to the
 * sustain level, and over the note's last releaseMs the level is scaled linearly down to 0.
 */
#include "envelope.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "params.hpp"

namespace synth {

TEnvelope TEnvelope::Parse(const std::string& text, const std::string& where) {
    TEnvelope e;
    bool decaySet = false;
    for (const auto& part : Split(text, ',')) {
        if (part.size() < 2) throw std::runtime_error(where + ": bad envelope part '" + part + "'");
        char* end = nullptr;
        double v = std::strtod(part.c_str() + 1, &end);
        if (*end != '\0') throw std::runtime_error(where + ": bad envelope part '" + part + "'");
        switch (part[0]) {
            case 'a': e.attackMs = v; break;
            case 'h': e.holdMs = v; break;
            case 'd': e.decayMs = v, decaySet = true; break;
            case 's': e.sustain = v; break;
            case 'r': e.releaseMs = v; break;
            default: throw std::runtime_error(where + ": bad envelope part '" + part + "'");
        }
    }
    // A decay given without an s part falls to silence, so "a1,d90" ends the note rather than
    // holding at 1.
    if (decaySet && text.find('s') == std::string::npos) e.sustain = 0;
    return e;
}

double TEnvelope::At(double t, double lengthMs) const {
    if (t < 0 || t >= lengthMs) return 0;
    double level;
    if (t < attackMs) level = t / attackMs;
    else if (t < attackMs + holdMs || decayMs <= 0) level = 1;
    else {
        double u = std::min(1.0, (t - attackMs - holdMs) / decayMs);
        // With u the fraction of the decay done, (1-u)² falls fast at first and eases in; at u=0.5
        // with sustain 0.2 the level is 0.2+0.8*0.25=0.4.
        level = sustain + (1 - sustain) * (1 - u) * (1 - u);
    }
    double untilEnd = lengthMs - t;
    if (untilEnd < releaseMs) level *= untilEnd / releaseMs;
    return level;
}

double TEnvelope::NaturalMs() const {
    if (sustain <= 0) return attackMs + holdMs + decayMs;
    return attackMs + holdMs + decayMs + releaseMs;
}

}  // namespace synth
