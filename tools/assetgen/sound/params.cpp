/*
 * Turns the text values of recipe keys into numbers, note frequencies, ranges and sweeps, and
 * splits recipe lines into words. TParams::Parse only stores key and text pairs. Num, List and
 * Sweep convert a value when they are called, drawing any range from the caller's rng at that
 * moment, so reading one key twice can give two numbers. DrawNumber tries a plain number, then a
 * note name, then "lo..hi" with each end parsed recursively; ParseSweep first splits at '~' and
 * '@' or at '>' and passes each piece to DrawNumber.
 */
#include "params.hpp"

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace synth {

namespace {
constexpr double kPi = 3.14159265358979323846;

// Succeeds only when strtod consumes the whole text, so "12ms" or "A4" fail here and fall through
// to the other forms; empty text fails too.
bool ParsePlain(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}
}  // namespace

double TSweep::At(double t01, double seconds) const {
    // With a rate the value follows a raised cosine: rate=2 gives from at 0 s, to at 0.25 s and
    // from again at 0.5 s. Without one it moves linearly with t01.
    if (rate > 0) return from + (to - from) * 0.5 * (1.0 - std::cos(2.0 * kPi * rate * seconds));
    return from + (to - from) * t01;
}

std::optional<int> NoteNumber(const std::string& text) {
    static const int kSemis[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int semi = kSemis[text[0] - 'A'];
    size_t i = 1;
    if (text[i] == '#') semi++, i++;
    else if (text[i] == 'b') semi--, i++;
    if (i >= text.size()) return std::nullopt;
    double octave;
    if (!ParsePlain(text.substr(i), octave)) return std::nullopt;
    // The octave is read as a number and truncated: "A4" gives 12*(4+1)+9 = 69, and "Cb4" gives
    // 59, the same as B3.
    return 12 * (static_cast<int>(octave) + 1) + semi;
}

std::optional<double> NoteFrequency(const std::string& text) {
    auto n = NoteNumber(text);
    if (!n) return std::nullopt;
    // Equal temperament around A4 at 440 Hz; C5 (72) gives about 523.25 Hz.
    return 440.0 * std::pow(2.0, (*n - 69) / 12.0);
}

double DrawNumber(const std::string& text, TPcg32& rng, const std::string& where) {
    double v;
    if (ParsePlain(text, v)) return v;
    if (auto f = NoteFrequency(text)) return *f;
    // Only tried after the plain and note forms. The text splits at the first "..", so "C4..C5"
    // draws a frequency uniformly in Hz between the two notes.
    size_t dots = text.find("..");
    if (dots != std::string::npos) {
        double lo = DrawNumber(text.substr(0, dots), rng, where);
        double hi = DrawNumber(text.substr(dots + 2), rng, where);
        return rng.Between(lo, hi);
    }
    throw std::runtime_error(where + ": not a number: '" + text + "'");
}

std::vector<std::string> Split(const std::string& text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        // When no separator is left, at - start covers the rest, so empty text yields one empty
        // part and "1,,2" yields an empty middle part that DrawNumber rejects.
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return parts;
}

std::vector<std::string> SplitWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, any = false;
    for (char c : line) {
        // Quotes are dropped but still mark a word as present, so "" gives an empty word and
        // spaces inside quotes stay in the word.
        if (c == '"') {
            quoted = !quoted;
            any = true;
        } else if (!quoted && (c == ' ' || c == '\t')) {
            if (any) words.push_back(word);
            word.clear();
            any = false;
        } else {
            word += c;
            any = true;
        }
    }
    if (any) words.push_back(word);
    return words;
}

TParams TParams::Parse(const std::vector<std::string>& words, const std::string& where) {
    TParams p;
    p.where = where;
    for (const auto& w : words) {
        size_t eq = w.find('=');
        if (eq == std::string::npos || eq == 0) throw std::runtime_error(where + ": expected key=value, got '" + w + "'");
        // Splits at the first '=', so a value may itself hold '='; a repeated key keeps its last
        // value.
        p.values[w.substr(0, eq)] = w.substr(eq + 1);
    }
    return p;
}

void TParams::Merge(const TParams& other) {
    for (const auto& [k, v] : other.values) values.emplace(k, v);
}

std::string TParams::Text(const std::string& key, const std::string& fallback) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : it->second;
}

double TParams::Num(const std::string& key, double fallback, TPcg32& rng) const {
    auto it = values.find(key);
    return it == values.end() ? fallback : DrawNumber(it->second, rng, where + " " + key);
}

std::vector<double> TParams::List(const std::string& key, TPcg32& rng) const {
    std::vector<double> out;
    auto it = values.find(key);
    if (it == values.end()) return out;
    for (const auto& part : Split(it->second, ',')) out.push_back(DrawNumber(part, rng, where + " " + key));
    return out;
}

TSweep TParams::Sweep(const std::string& key, double fallback, TPcg32& rng) const {
    auto it = values.find(key);
    if (it == values.end()) return TSweep{fallback, fallback, 0};
    return ParseSweep(it->second, rng, where + " " + key);
}

TSweep ParseSweep(const std::string& text, TPcg32& rng, const std::string& w) {
    TSweep s;
    // '~' is checked first, so a value holding both '~' and '>' is read as a wobble; each piece
    // may itself be a range.
    size_t tilde = text.find('~'), arrow = text.find('>');
    if (tilde != std::string::npos) {
        size_t atSign = text.find('@');
        if (atSign == std::string::npos) throw std::runtime_error(w + ": a wobble needs @rate");
        s.from = DrawNumber(text.substr(0, tilde), rng, w);
        s.to = DrawNumber(text.substr(tilde + 1, atSign - tilde - 1), rng, w);
        s.rate = DrawNumber(text.substr(atSign + 1), rng, w);
    } else if (arrow != std::string::npos) {
        s.from = DrawNumber(text.substr(0, arrow), rng, w);
        s.to = DrawNumber(text.substr(arrow + 1), rng, w);
    } else {
        s.from = s.to = DrawNumber(text, rng, w);
    }
    return s;
}

}  // namespace synth
