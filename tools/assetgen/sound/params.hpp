#pragma once
// The key=value lists of the sound recipes. A number may be written as a range "a..b" (drawn anew
// for every instance), a note name ("G#6" stands for its frequency), a sweep "a>b" or a wobble
// "a~b@rate"; lists are comma-separated.
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "seeded_random.hpp"

namespace synth {

// A value that moves over a span: from `from` to `to` (a sweep), or between them at `rate` Hz.
struct TSweep {
    double from = 0, to = 0;
    double rate = 0;  // 0: a sweep; otherwise a sine wobble between from and to
    double At(double t01, double seconds) const;
};

// Frequency of a note name such as "A4", "C#5" or "Bb2"; nothing when the text is not a note.
std::optional<double> NoteFrequency(const std::string& text);
// MIDI number of a note name.
std::optional<int> NoteNumber(const std::string& text);

class TParams {
public:
    // Reads "key=value" words; a value may be quoted ("text with spaces"). Throws on a malformed word.
    static TParams Parse(const std::vector<std::string>& words, const std::string& where);
    void Merge(const TParams& other);  // adds the other's keys that this one lacks

    bool Has(const std::string& key) const { return values.count(key) != 0; }
    std::string Text(const std::string& key, const std::string& fallback = "") const;
    double Num(const std::string& key, double fallback, TPcg32& rng) const;
    std::vector<double> List(const std::string& key, TPcg32& rng) const;
    TSweep Sweep(const std::string& key, double fallback, TPcg32& rng) const;
    void Set(const std::string& key, const std::string& value) { values[key] = value; }

private:
    std::map<std::string, std::string> values;
    std::string where;
};

// One number: a plain number, a note name or a range drawn from rng. Throws on anything else.
double DrawNumber(const std::string& text, TPcg32& rng, const std::string& where);
// A sweep, wobble or plain number written as text (see TParams::Sweep).
TSweep ParseSweep(const std::string& text, TPcg32& rng, const std::string& where);
std::vector<std::string> SplitWords(const std::string& line);  // whitespace-separated, quotes kept whole
std::vector<std::string> Split(const std::string& text, char sep);

}  // namespace synth
