/*
 * Turns a .song text into a TSong and renders it to interleaved samples. ReadSong reads lines in
 * order: voices must be declared before the lines that use them, patterns before any order line
 * that names them, and each "VOICE | tokens |" line joins the latest pattern. RenderSong first
 * renders each kit drum once with an rng seeded from the song's name. Then, voice by voice, it
 * walks the order, places tokens on an even grid warped by swing, renders notes into a mono buffer
 * with TVoiceRenderer, applies the voice's echo and pans the result into the output.
 */
#include "song.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <stdexcept>

#include "dsp.hpp"
#include "layer_render.hpp"
#include "mastering.hpp"

namespace synth {

namespace {
// The chip drum kit, made from the same layers as the sound effects.
struct TDrum {
    char token;
    // RenderSong reads pan only as zero or nonzero; nonzero hits go to a separate buffer panned at
    // -0.25.
    double gainDb, pan;
    std::vector<const char*> layers;
};
// K and k, and S and s, share their layers and differ only in gain; h and o differ only in decay.
const TDrum kKit[] = {
    {'K', 0, 0, {"sine freq=160>48 sweep=40 env=a0.5,d120", "noise len=2 env=a0.1,d2 gain=-8"}},
    {'k', -8, 0, {"sine freq=160>48 sweep=40 env=a0.5,d120", "noise len=2 env=a0.1,d2 gain=-8"}},
    {'S', -2, 0, {"lfsr15 clock=30000 hp=800 env=a0.5,d110", "tri4 freq=190 env=a0.5,d60 gain=-4"}},
    {'s', -12, 0, {"lfsr15 clock=30000 hp=800 env=a0.5,d110", "tri4 freq=190 env=a0.5,d60 gain=-4"}},
    {'h', -10, -0.25, {"noise hp=7000 env=a0.3,d25"}},
    {'o', -10, -0.25, {"noise hp=7000 env=a0.3,d120"}},
    {'c', -8, 0.1, {"noise hp=4000 env=a0.5,d900"}},
};

// Each drum is rendered once into a one-second buffer, with the same rng passed to every layer in
// kit order.
TBuffer RenderDrum(const TDrum& drum, TPcg32& rng) {
    TBuffer hit(MsToSamples(1000), 0.0f);
    for (const char* text : drum.layers) {
        auto words = SplitWords(text);
        TLayer layer{words[0], TParams::Parse({words.begin() + 1, words.end()}, "drum kit"), "drum kit"};
        std::vector<double> onsets;
        RenderLayer(layer, rng, hit, onsets);
    }
    return hit;
}

struct TNote {
    double start = 0, length = 0;  // seconds
    std::vector<int> midi;
};

double MidiHz(int midi) { return 440.0 * std::pow(2.0, (midi - 69) / 12.0); }

std::vector<int> ParseNote(const std::string& token, const std::string& where) {
    size_t slash = token.find('/');
    auto root = NoteNumber(token.substr(0, slash));
    if (!root) throw std::runtime_error(where + ": not a note: '" + token + "'");
    std::vector<int> notes;
    if (slash == std::string::npos) return {*root};
    // Each character after '/' is a semitone offset from the root, 0-9 then a-f for 10-15:
    // "D4/037" gives 62, 65 and 69.
    for (char c : token.substr(slash + 1)) {
        int offset = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : (c >= 'a' && c <= 'f') ? c - 'a' + 10 : -1;
        if (offset < 0) throw std::runtime_error(where + ": bad chord '" + token + "'");
        notes.push_back(*root + offset);
    }
    return notes;
}

class TVoiceRenderer {
public:
    TVoiceRenderer(const TSong::TVoice& v, double barSeconds) : voice(v) {
        TPcg32 noDraw(0);
        auto adsr = v.params.List("adsr", noDraw);
        // Drums ignore adsr= and use a 1 ms attack, no decay, full sustain and a 10 ms release.
        // Any other voice must give exactly four adsr values, since a missing key yields an empty
        // list and throws.
        if (v.wave == "drums") adsr = {1, 0, 100, 10};
        if (adsr.size() != 4) throw std::runtime_error("voice " + v.name + ": adsr=A,D,S%,R");
        attack = adsr[0] / 1000, decay = adsr[1] / 1000, sustain = adsr[2] / 100, release = adsr[3] / 1000;
        auto vib = v.params.List("vib", noDraw);
        // Vibrato is set only when exactly three values are given; otherwise it stays off.
        if (vib.size() == 3) vibRate = vib[0], vibCents = vib[1], vibDelay = vib[2] / 1000;
        arpSeconds = v.params.Num("arp", 0, noDraw) / 1000;
        detune = v.params.Num("detune", 7, noDraw);
        // 0 means no filter; pad voices default to a 1200 Hz low-pass.
        lowPass = v.params.Num("lp", v.wave == "pad" ? 1200 : 0, noDraw);
        if (v.params.Has("echo")) {
            auto parts = Split(v.params.Text("echo"), ',');
            auto frac = Split(parts.at(0), '/');
            // The echo time is a fraction of a bar: "3/16" with a 2-second bar gives 0.375 s. at()
            // throws when a part or the '/' is missing.
            echoSeconds = DrawNumber(frac.at(0), noDraw, v.name) / DrawNumber(frac.at(1), noDraw, v.name) * barSeconds;
            echoFeedback = DrawNumber(parts.at(1), noDraw, v.name);
            echoDb = DrawNumber(parts.at(2), noDraw, v.name);
        }
    }

    void Render(const TNote& note, TBuffer& out) const {
        // The note sounds for its held length plus the release tail, and it is cut off at the end
        // of out.
        double total = note.length + release;
        int start = MsToSamples(note.start * 1000), n = MsToSamples(total * 1000);
        EWave wave = voice.wave == "saw" || voice.wave == "pad" ? EWave::Saw
                     : voice.wave == "tri4"                    ? EWave::Triangle4
                     : voice.wave == "bell" || voice.wave == "sine" ? EWave::Sine
                                                               : EWave::Pulse;
        // square, pulse25 and pulse12 all fall through to Pulse, with duty 0.5, 0.25 and 0.125.
        double duty = voice.wave == "pulse25" ? 0.25 : voice.wave == "pulse12" ? 0.125 : 0.5;
        std::vector<std::pair<TOscillator, double>> oscs;  // oscillator, frequency ratio
        auto add = [&](EWave w, double ratio) { oscs.push_back({TOscillator(w, duty), ratio}); };
        // Pad stacks two oscillators detuned by plus and minus detune cents (7 cents is a ratio of
        // about 1.004); bell adds an overtone at 3.5 times the frequency.
        if (voice.wave == "pad") add(wave, std::pow(2.0, detune / 1200)), add(wave, std::pow(2.0, -detune / 1200));
        else if (voice.wave == "bell") add(wave, 1.0), add(wave, 3.5);
        else add(wave, 1.0);
        // The filter is built for each note, so its state starts fresh at every note.
        TBiquad lp;
        if (lowPass > 0) lp.Set(EFilter::LowPass, lowPass, 0.707);
        double vibPhase = 0;
        size_t chordSize = note.midi.size();
        bool arpeggio = arpSeconds > 0 && chordSize > 1;
        // An arpeggio plays one oscillator set and changes its frequency; a chord keeps one set
        // per note so each note keeps its own phase.
        std::vector<std::vector<TOscillator>> chordOscs(arpeggio ? 1 : chordSize, std::vector<TOscillator>());
        for (auto& set : chordOscs)
            for (auto& o : oscs) set.push_back(o.first);
        for (int i = 0; i < n && start + i < static_cast<int>(out.size()); ++i) {
            double t = static_cast<double>(i) / kSampleRate;
            double semis = 0;
            // The vibrato phase advances only after the delay, so the wobble starts from zero
            // pitch offset.
            if (vibRate > 0 && t > vibDelay) {
                vibPhase += vibRate / kSampleRate;
                semis = vibCents / 100 * std::sin(2 * kPi * vibPhase);
            }
            double sum = 0;
            for (size_t c = 0; c < chordOscs.size(); ++c) {
                // The arpeggio steps through the chord every arpSeconds: with arp=50 and three
                // notes, t = 0.12 s plays note index 2.
                int midi = arpeggio ? note.midi[static_cast<size_t>(t / arpSeconds) % chordSize] : note.midi[c];
                double f = MidiHz(midi) * std::pow(2.0, semis / 12);
                for (size_t k = 0; k < oscs.size(); ++k) {
                    double partial = chordOscs[c][k].Next(f * oscs[k].second);
                    // The bell's 3.5x overtone starts at 0.35 and decays with a 0.15-second time
                    // constant.
                    if (voice.wave == "bell" && k == 1) partial *= 0.35 * std::exp(-t / 0.15);
                    sum += partial;
                }
            }
            if (voice.wave == "pad") sum *= 0.5;
            double s = lowPass > 0 ? lp.Process(static_cast<float>(sum)) : sum;
            // Dividing by the square root of the set count keeps chords near the power of one
            // note: a three-note chord is scaled by about 0.577, and an arpeggio by 1.
            out[start + i] += static_cast<float>(s * Envelope(t, note.length) / std::sqrt(static_cast<double>(chordOscs.size())));
        }
    }

    void Finish(TBuffer& buf) const {
        // Echo runs once over the whole voice after all its notes, so the tails of different notes
        // pass through it together.
        if (echoSeconds > 0) Echo(buf, echoSeconds * 1000, echoFeedback, echoDb);
    }

private:
    // Linear attack to 1, then linear decay to sustain. After the gate the level falls linearly
    // over release seconds from the level it had at the gate. With adsr=10,100,50,200 and a 0.05-s
    // gate, the level is 0.8 at the gate and 0.4 at 0.15 s. A zero attack or decay is never
    // divided by, because its branch is skipped.
    double Envelope(double t, double gate) const {
        double level;
        if (t < attack) level = t / attack;
        else if (t < attack + decay) level = 1 - (1 - sustain) * (t - attack) / decay;
        else level = sustain;
        // The bell's extra 0.6-second decay is also applied at the gate, so the release starts
        // from the level that was actually sounding.
        if (voice.wave == "bell") level *= std::exp(-t / 0.6);
        if (t >= gate) {
            double atGate = gate < attack ? gate / attack : gate < attack + decay ? 1 - (1 - sustain) * (gate - attack) / decay : sustain;
            if (voice.wave == "bell") atGate *= std::exp(-gate / 0.6);
            level = release > 0 ? atGate * std::max(0.0, 1 - (t - gate) / release) : 0;
        }
        return level;
    }

    const TSong::TVoice& voice;
    double attack = 0.001, decay = 0, sustain = 1, release = 0.01;
    double vibRate = 0, vibCents = 0, vibDelay = 0;
    double arpSeconds = 0, detune = 7, lowPass = 0;
    double echoSeconds = 0, echoFeedback = 0, echoDb = -12;
};

// Swing delays the second eighth of every beat: it starts at swing% of the beat instead of 50%.
double Swung(double seconds, double beatSeconds, double swing) {
    // The small epsilon keeps a time that lands on a beat boundary from rounding down into the
    // previous beat. With swing 66, the half-beat point moves to 0.66 of the beat and the quarter
    // point to 0.33; swing 50 leaves times unchanged.
    double beat = std::floor(seconds / beatSeconds + 1e-9);
    double x = seconds / beatSeconds - beat, s = swing / 100;
    double warped = x < 0.5 ? x * 2 * s : s + (x - 0.5) * 2 * (1 - s);
    return (beat + warped) * beatSeconds;
}

void Pan(const TBuffer& mono, double gainDb, double pan, int channels, std::vector<float>& out) {
    double gain = DbToGain(gainDb);
    double theta = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
    // Equal-power pan scaled so that the centre is unity: pan 0 gives cos and sin of π/4 times √2,
    // which is 1 in each channel, while pan -1 gives √2 left and 0 right. Mono output ignores pan.
    // out must hold mono.size() frames of channels samples.
    double left = channels == 2 ? std::cos(theta) * std::sqrt(2.0) : 1, right = std::sin(theta) * std::sqrt(2.0);
    for (size_t i = 0; i < mono.size(); ++i) {
        if (channels == 2) {
            out[2 * i] += static_cast<float>(mono[i] * gain * left);
            out[2 * i + 1] += static_cast<float>(mono[i] * gain * right);
        } else {
            out[i] += static_cast<float>(mono[i] * gain);
        }
    }
}
}  // namespace

TSong ReadSong(const std::filesystem::path& file) {
    TSong song;
    TPcg32 noDraw(0);
    std::map<std::string, size_t> patternIndex;
    auto lines = ReadRecipeLines(file);
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string where = file.filename().string() + ":" + std::to_string(n + 1);
        auto words = SplitWords(lines[n]);
        if (words.empty()) continue;
        const std::string& head = words[0];
        // min keeps the start inside words when a line has fewer words than from.
        auto params = [&](size_t from) { return TParams::Parse({words.begin() + std::min(from, words.size()), words.end()}, where); };
        if (head == "@song") {
            if (words.size() < 2) throw std::runtime_error(where + ": @song needs a name");
            song.name = words[1];
            TParams p = params(2);
            song.tempo = p.Num("tempo", 120, noDraw);
            song.bars = static_cast<int>(p.Num("bars", 0, noDraw));
            song.swing = p.Num("swing", 50, noDraw);
            song.channels = static_cast<int>(p.Num("channels", 2, noDraw));
            // Unlike sound recipes, songs default to Rms mode with a -18 dB target; rmspk=
            // switches to RmsPeak.
            song.level = p.Has("rmspk") ? ELevel::RmsPeak : ELevel::Rms;
            song.targetDb = p.Num(p.Has("rmspk") ? "rmspk" : "rms", -18, noDraw);
            song.peakDb = p.Num("peak", -1.5, noDraw);
        } else if (head == "voice" || head == "drums") {
            if (words.size() < (head == "voice" ? 3u : 2u)) throw std::runtime_error(where + ": voice NAME WAVE ...");
            std::string wave = head == "drums" ? "drums" : words[2];
            static const char* kWaves[] = {"pulse25", "pulse12", "square", "saw", "tri4", "sine", "pad", "bell", "drums"};
            if (std::none_of(std::begin(kWaves), std::end(kWaves), [&](const char* w) { return wave == w; }))
                throw std::runtime_error(where + ": unknown wave " + wave);
            song.voices.push_back({words[1], wave, params(head == "drums" ? 2 : 3)});
        } else if (head == "pattern") {
            if (words.size() < 2) throw std::runtime_error(where + ": pattern needs a name");
            // Reusing a pattern name points the index at the newer pattern for any later order
            // line.
            patternIndex[words[1]] = song.patterns.size();
            song.patterns.push_back({words[1], static_cast<int>(params(2).Num("bars", 1, noDraw)), {}});
        } else if (head == "order") {
            for (size_t k = 1; k < words.size(); ++k) {
                size_t sign = words[k].find_first_of("+-");
                auto it = patternIndex.find(words[k].substr(0, sign));
                if (it == patternIndex.end()) throw std::runtime_error(where + ": unknown pattern " + words[k]);
                // The part from the first '+' or '-' is the transpose: "verse+2" plays verse two
                // semitones up, and "verse-12" an octave down.
                int transpose = sign == std::string::npos ? 0 : std::stoi(words[k].substr(sign));
                song.order.push_back({it->second, transpose});
            }
        } else {
            // Any other head is a voice line; it joins the most recent pattern, and its voice must
            // already be declared.
            if (song.patterns.empty() || words.size() < 2 || words[1] != "|")
                throw std::runtime_error(where + ": expected 'VOICE | tokens |' inside a pattern");
            auto voice = std::find_if(song.voices.begin(), song.voices.end(), [&](const auto& v) { return v.name == head; });
            if (voice == song.voices.end()) throw std::runtime_error(where + ": unknown voice " + head);
            TSong::TLine line{head, {}};
            // Every "|" is dropped, so bar lines inside a line only aid reading; all tokens share
            // the pattern's length evenly.
            for (size_t k = 2; k < words.size(); ++k)
                if (words[k] != "|") line.tokens.push_back(words[k]);
            for (const auto& t : line.tokens)
                if (t != "-" && t != ".") {
                    if (voice->wave == "drums" && (t.size() != 1 || std::string("KkSshoc").find(t[0]) == std::string::npos))
                        throw std::runtime_error(where + ": unknown drum '" + t + "'");
                    if (voice->wave != "drums") ParseNote(t, where);
                }
            song.patterns.back().lines.push_back(line);
        }
    }
    int bars = 0;
    for (const auto& s : song.order) bars += song.patterns[s.pattern].bars;
    if (song.name.empty()) throw std::runtime_error(file.string() + ": no @song line");
    // RenderSong sizes its output from song.bars, so the order must fill exactly that many bars.
    if (bars != song.bars)
        throw std::runtime_error(file.string() + ": the order plays " + std::to_string(bars) + " bars, @song says " +
                                 std::to_string(song.bars));
    return song;
}

std::vector<float> RenderSong(const TSong& song) {
    // Four beats to a bar: 120 BPM gives 0.5-second beats and 2-second bars.
    const double beat = 60.0 / song.tempo, bar = 4 * beat;
    const size_t frames = static_cast<size_t>(std::floor(song.bars * bar * kSampleRate + 0.5));
    std::vector<float> out(frames * song.channels, 0.0f);
    // Seeding from the song's name makes the kit render the same way on every run of the same
    // song.
    TPcg32 rng(Fnv1a64(song.name));
    std::map<char, TBuffer> kit;
    for (const auto& d : kKit) kit[d.token] = RenderDrum(d, rng);

    for (const auto& voice : song.voices) {
        TBuffer mono(frames, 0.0f), hats(voice.wave == "drums" ? frames : 0, 0.0f);
        TVoiceRenderer renderer(voice, bar);
        double barAt = 0;
        for (const auto& section : song.order) {
            const auto& pattern = song.patterns[section.pattern];
            for (const auto& line : pattern.lines) {
                if (line.voice != voice.name || line.tokens.empty()) continue;
                // Tokens split the pattern evenly: a one-bar line of 16 tokens at 120 BPM steps
                // every 0.125 s.
                double step = pattern.bars * bar / line.tokens.size();
                for (size_t k = 0; k < line.tokens.size(); ++k) {
                    const std::string& t = line.tokens[k];
                    if (t == "-" || t == ".") continue;
                    // Swing warps the grid position in absolute time, so beat starts stay fixed
                    // and only positions inside a beat move.
                    double start = Swung(barAt + k * step, beat, song.swing);
                    if (voice.wave == "drums") {
                        const TDrum& d = *std::find_if(std::begin(kKit), std::end(kKit), [&](const TDrum& x) { return x.token == t[0]; });
                        // Drums are mixed as the pre-rendered hits at their gain; ReadSong has
                        // already checked that each token is a single kit character.
                        MixInto(d.pan != 0 ? hats : mono, kit[t[0]], MsToSamples(start * 1000), DbToGain(d.gainDb));
                        continue;
                    }
                    // A note lasts through the '-' tokens that follow it: "C4 - - ." spans three
                    // steps, and its end is swung like its start.
                    size_t end = k + 1;
                    while (end < line.tokens.size() && line.tokens[end] == "-") ++end;
                    TNote note{start, Swung(barAt + end * step, beat, song.swing) - start, ParseNote(t, voice.name)};
                    for (int& m : note.midi) m += section.transpose;
                    renderer.Render(note, mono);
                }
            }
            barAt += pattern.bars * bar;
        }
        renderer.Finish(mono);
        TPcg32 noDraw(0);
        double gain = voice.params.Num("gain", 0, noDraw);
        Pan(mono, gain, voice.params.Num("pan", 0, noDraw), song.channels, out);
        // The hat buffer shares the voice's gain but not its pan.
        if (!hats.empty()) Pan(hats, gain, -0.25, song.channels, out);
    }
    // The 10-ms fade brings the end of the song down to silence rather than cutting it off.
    FadeOut(out, song.channels, 10);
    return out;
}

}  // namespace synth
